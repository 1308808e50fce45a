#pragma once
// The canvas that holds the in-game skill buttons; it publishes itself at creation.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

// ---- Pending: the skill screen builds and places this canvas
class CvsSkillRoot : public engine::Component {
 public:
  // null until the skill-button canvas is created.
  static inline engine::Ref<CvsSkillRoot> ins;

 protected:
  // pending: placed by the skill screen's builder
  void Awake() override { ins = this; }
};
