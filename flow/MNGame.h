#pragma once
// The lobby scene's stage controller.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "flow/eStageType.h"

// pending: stages, maps, the hero, the wave gauge and the rest of the stage controller
class MNGame : public engine::Component {
 public:
  // The lobby scene's stage controller; null in the intro scene, which readers treat as no stage.
  static inline engine::Ref<MNGame> ins;

  eStageType _stageType = eStageType::None;
  // The set skill of the cow room being played (2, 5, 8, 11 or 15).
  int32_t _cowRoomSkillIdx = 0;

 protected:
  void Awake() override { ins = this; }
};
