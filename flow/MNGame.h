#pragma once
// The lobby scene's stage controller: the current stage type, the stage maps, the player's hero and the
// per-run counters battle code reads. Everyone reaches it through MNGame::ins.
//
// A stage switch runs: request (InitStage) -> wait while the hero is dead or a fade runs -> summons
// stopped, monsters and arena fighters removed, type set -> EndStage (the fade-out) -> the map of the
// type -> 0.05 s -> StartStage (the fade-in) -> the first group, or the arena fighters placed.
//
// Sources: MNGame.cpp (creation, switch, stage end and start, death, rebirth, gauge), MNGame_Pvp.cpp
// (the arena rooms' set-up and result).
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "flow/eStageType.h"
#include "online/PvpType.h"

class CvsLoading;
class Follower;
class HeroEntity;
class MNHeroPool;
class PopupPvpResult;
class PvpController;
class RandomTileSetting;
namespace engine {
class Routine;
class SceneObject;
}  // namespace engine
namespace engine::ui {
class Text;
}

class MNGame : public engine::Component {
 public:
  // Set at creation; null outside the lobby scene, which readers treat as no stage.
  static inline engine::Ref<MNGame> ins;

  // Tween room made at creation: every monster of a group is summoned by a sequence of its own.
  static constexpr int kTweenCapacity = 1500;
  static constexpr int kSequenceCapacity = 150;
  // The pause between the fade-out's end and the next stage's start.
  static constexpr float kStartDelay = 0.05f;
  // The lobby menu canvas fades out for an arena room in this time.
  static constexpr float kCanvasFadeTime = 0.5f;
  // The arena fighters' companions stand within this radius of their hero.
  static constexpr float kPetCircle = 1.3f;
  // An arena opponent is filled up to this many companions.
  static constexpr int kAiPetCount = 5;

  // ---- Fields
  // The current stage map; replaced at every stage switch.
  engine::Ref<RandomTileSetting> _tileSetting;
  // One map per stage type, indexed by the type's value; the scene fills it. A type without a map plays
  // the main line; an empty list keeps the scene's one map for every type.
  std::vector<engine::Ref<RandomTileSetting>> _tileSettingList;
  // The player's hero unit; null until the scene has placed it.
  engine::Ref<HeroEntity> _heroEntity;
  // The camera follower: disabled and at the origin between stages; effects that move with the camera
  // hang under its object.
  engine::Ref<Follower> _camFollower;
  // The hero's root object: hidden after the fade-out, shown after the fade-in.
  engine::Ref<engine::SceneObject> _hero;
  // The loading blocker, activated at creation so that it wakes and publishes itself.
  engine::Ref<CvsLoading> _cvsLoading;
  // The stage title on the HUD.
  engine::Ref<engine::ui::Text> _txtWave;
  // Monsters killed in this stage (the wave gauge's numerator).
  int32_t _killMonster = 0;
  // The stage type being played; None is the endless main stage line.
  eStageType _stageType = eStageType::None;
  // From EndStage until the next stage's fade-in has finished.
  bool _isFadeTweening = false;
  // A switch asked through InitStage is waiting.
  bool _isStageInitCheck = false;
  // Damage numbers running now; raised and lowered only by the numbers themselves.
  int32_t _damageTextCnt = 0;
  // The running arena match; null outside one. The match clears it when it ends.
  std::shared_ptr<PvpController> pvpController;
  // Holds the arena opponent's hero "AIHero" and its companion "Pet_20".
  engine::Ref<MNHeroPool> _heroPool;
  // The arena result popup.
  engine::Ref<PopupPvpResult> _popupPvpResult;
  // Defence fraction of the main-stage monsters (0.25 = 25 %); written by the map at every stage set-up.
  float _monsterDefensePer = 0.0f;
  // The chosen cow-room difficulty, 0..3.
  int32_t _cowRoomDiff = 0;
  // The set skill of the cow room being played (2, 5, 8, 11 or 15).
  int32_t _cowRoomSkillIdx = 0;
  // The chosen cow-room tower, 0-based (the HUD shows it plus 1), and the set items found in this visit.
  int32_t _cowRoomIdx = 0;
  int32_t _setItemCnt = 0;
  // Bumped by every EndStage: what a stage scheduled for later (a double cast's repeat) checks it against
  // the serial it was scheduled in, and is dropped once that stage has ended.
  int32_t _stageSerial = 0;

  // The stage's hero unit; null without a stage or before the hero has spawned.
  static HeroEntity* StageHero() { return ins ? ins->_heroEntity.get() : nullptr; }

  // ---- Stage line (MNGame.cpp)
  eStageType GetStageType() const { return _stageType; }
  // The stage's hero is dead; false without a hero.
  bool IsHeroDeath() const;
  // Asks for a switch to stageType; dropped while another switch waits. None is refused (logged): the
  // way back to the main line is GiveUp.
  void InitStage(eStageType stageType);
  // Ends the current stage and schedules the next one; answers true.
  bool EndStage(bool stageClear);
  // Starts the stage of the current type on the current map.
  void StartStage();
  // The hero died outside the arena rooms: the stage goes back one and starts again.
  void OnDownWave();
  // Leaves a special stage or an arena room for the main line with the stage number it was entered
  // from; nothing on the main line. Waits like a switch.
  void GiveUp();
  // Restart after a rebirth (the rebirth screen has reset the stage number to 0 before).
  void OnReBirth();
  // A monster left the field: the wave gauge counts it (refresh only with notAdd).
  void RefreshWaveGauge(bool notAdd);
  void NextEnemyGroupSummon();
  // The lobby menu canvas fades out when the type now set is an arena room.
  void FadeOutCanvasInven();

  // ---- Arena rooms (MNGame_Pvp.cpp)
  // Places the fighters of the arena room after its fade-in.
  void CheckPVPState();
  void OnShowPvpResultPopup(PvpType pvpType, const std::vector<HeroEntity*>& heroList);

  // ---- Counters and pools
  // One more set item found in the cow room: the count and the HUD's cow-room display.
  void AddSetItemCow();
  // A free copy of the opponent hero / companion from the hero pool, still inactive; null without the pool
  // or the template.
  engine::SceneObject* GetHero();
  engine::SceneObject* GetPet();
  void DeleteTest() {}
  void SaveTest() {}

  static bool IsPvpRoom(eStageType type) {
    return type == eStageType::PVPRoom || type == eStageType::PVPRoomMulti || type == eStageType::Training;
  }

 protected:
  void Awake() override;
  void OnEnable() override;
  bool WantsFrameCalls() const override { return false; }

 private:
  engine::Routine FirstStage();
  engine::Routine SwitchStage(eStageType stageType);
  engine::Routine GiveUpRoutine();
  engine::Routine ReBirthRoutine();
  // Waits one frame at a time while the hero is dead or a fade runs.
  bool MustWait() const;
  // Summons stopped and monsters removed (the arena fighters too when leaving an arena room).
  void StopStage(bool removeAi);
  void OnStageFadeOut();
  void OnStageFadeIn();
  // The map of the type; null (logged, once per type) when the list has none for it.
  RandomTileSetting* MapOf(eStageType type);
  void CheckTileSettingList();
  void SetTitle();

  // The player's hero's death in a match goes to that match; bound anew for every match.
  void BindPvpDeath(HeroEntity* hero);

  std::vector<bool> missingLogged_;
  engine::Ref<HeroEntity> pvpDeadHero_;
  int pvpDeadHandle_ = 0;
  bool chatStarted_ = false;  // the world chat starts once, not at every enable
};
