#pragma once
// The lobby scene's stage controller: the current stage type, the stage maps, the player's hero and the
// per-run counters battle code reads. Everyone reaches it through MNGame::ins.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "flow/eStageType.h"

class Follower;
class HeroEntity;
class MNHeroPool;
class PvpController;
class RandomTileSetting;
namespace engine {
class SceneObject;
}
namespace engine::ui {
class Text;
}

// pending: the stage controller (stage switches, maps, hero, wave gauge, counters)
class MNGame : public engine::Component {
 public:
  // Set at creation; null outside the lobby scene, which readers treat as no stage.
  static inline engine::Ref<MNGame> ins;

  // The stage type being played; None is the endless main stage line.
  eStageType _stageType = eStageType::None;
  // The set skill of the cow room being played (2, 5, 8, 11 or 15).
  int32_t _cowRoomSkillIdx = 0;
  // The chosen cow-room tower, 0-based (the HUD shows it plus 1), and the set items found in this visit.
  int32_t _cowRoomIdx = 0;
  int32_t _setItemCnt = 0;
  // The chosen cow-room difficulty, 0..3.
  int32_t _cowRoomDiff = 0;
  // Defence fraction of the main-stage monsters (0.25 = 25 %); written by the map at every stage set-up.
  float _monsterDefensePer = 0.0f;
  // The stage title on the HUD.
  engine::Ref<engine::ui::Text> _txtWave;
  // The player's hero unit; null until the stage has spawned it.
  engine::Ref<HeroEntity> _heroEntity;
  // Damage numbers running now; raised and lowered only by the numbers themselves.
  int32_t _damageTextCnt = 0;
  // The running arena match; null outside one.
  std::shared_ptr<PvpController> pvpController;
  // Holds the arena opponent's hero "AIHero" and its companion "Pet_20".
  engine::Ref<MNHeroPool> _heroPool;
  // The current stage map; null between stages.
  engine::Ref<RandomTileSetting> _tileSetting;
  // Bumped by every EndStage: what a stage scheduled for later (a double cast's repeat) checks it against
  // the serial it was scheduled in, and is dropped once that stage has ended.
  int32_t _stageSerial = 0;
  // The battle camera's follower; effects that move with the camera hang under its object.
  engine::Ref<Follower> _camFollower;

  // The stage's hero unit; null without a stage or before the hero has spawned.
  static HeroEntity* StageHero() { return ins ? ins->_heroEntity.get() : nullptr; }

  // The hero died outside the arena rooms: the stage goes back one and starts again.
  void OnDownWave() {
    // pending: the stage set back and restarted
    ++downWaveCount;
  }
  // A monster left the field: the wave gauge counts it (refresh only, without counting).
  void RefreshWaveGauge(bool isRefresh) {
    // pending: the gauge and the boss button
    if (!isRefresh) ++waveGaugeCount;
  }

  // A free copy of the opponent hero / companion from the hero pool, still inactive; null without the pool
  // or the template.
  engine::SceneObject* GetHero();
  engine::SceneObject* GetPet();
  // The stage's hero is dead; false without a hero.
  bool IsHeroDeath() const;
  // One more set item found in the cow room: the count and the HUD's cow-room display.
  void AddSetItemCow();
  // Ends the current stage and schedules the next one; answers true.
  bool EndStage(bool stageClear) {
    // pending: the stage end, the fade and the next stage
    ++_stageSerial;
    endStages.push_back(stageClear);
    return endStageAnswer;
  }

  // ---- Pending: what the calls above were asked, recorded until the stage controller is built
  std::vector<bool> endStages;  // stageClear of each EndStage
  bool endStageAnswer = true;
  int32_t downWaveCount = 0;
  int32_t waveGaugeCount = 0;

 protected:
  void Awake() override { ins = this; }
};
