#pragma once
// The holder of the in-game skill buttons; it publishes itself at creation so that the debug options
// can switch the buttons off and on.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class CvsSkillRoot : public engine::Component {
 public:
  // null until the skill buttons' holder is created.
  static inline engine::Ref<CvsSkillRoot> ins;

 protected:
  void Awake() override { ins = this; }
  bool WantsFrameCalls() const override { return false; }
};
