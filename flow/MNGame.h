#pragma once
// The lobby scene's stage controller: the current stage type, the stage maps, the player's hero and the
// per-run counters battle code reads. Everyone reaches it through MNGame::ins.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "flow/eStageType.h"

// pending: the stage controller (stage switches, maps, hero, wave gauge, counters)
class MNGame : public engine::Component {
 public:
  // Set at creation; null outside the lobby scene.
  static inline engine::Ref<MNGame> ins;

  // The stage type being played; None is the endless main stage line.
  eStageType _stageType = eStageType::None;

 protected:
  void Awake() override { ins = this; }
};
