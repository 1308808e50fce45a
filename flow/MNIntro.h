#pragma once
// The alternative intro controller; absent during normal play.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

// pending: the alternative intro
class MNIntro : public engine::Component {
 public:
  // Set at creation; null during normal play.
  static inline engine::Ref<MNIntro> ins;

 protected:
  void Awake() override { ins = this; }
};
