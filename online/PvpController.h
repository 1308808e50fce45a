#pragma once
// One arena match, played locally against generated opponents: made by the stage controller for a PvP
// stage and held in MNGame::pvpController while the match runs (always through std::make_shared: the
// match's routines, tweens and death hooks hold it weakly and do nothing once it is gone).
//
// Ready (placed and frozen, the 3 s count-in once the field is full) -> Fight (the time limit counts
// down in scaled physics steps) -> Finished (the second-to-last fall, or the time-out). The finish plays
// on real time: slow motion and zoom after a fall, then 2.5 s later the hand-over to the result popup,
// the stage end and the lobby. A match finishes once; later finishes and falls change nothing.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "flow/eStageType.h"
#include "online/PvpState.h"
#include "online/PvpType.h"

class AIEntity;
class EnemyEntity;
class Entity;
class Follower;
class HeroEntity;
namespace engine {
class Routine;
}

class PvpController : public std::enable_shared_from_this<PvpController> {
 public:
  // The companions of the fighter at start point i lean towards direction i: left, right, up, down.
  static constexpr std::array<engine::Vector3, 4> startPositionDirections{
      engine::Vector3(-1, 0, 0), engine::Vector3(1, 0, 0), engine::Vector3(0, 1, 0), engine::Vector3(0, -1, 0)};
  // Seconds of a training match, and of any other match.
  static constexpr float TRAING_TIME = 10.0f;
  static constexpr float kTimeLimit = 40.0f;
  // Scaled seconds from the full field to the fight.
  static constexpr float kCountIn = 3.0f;
  // The finish, in real seconds from the finishing call.
  static constexpr float kSlowMotionAt = 0.25f;
  static constexpr float kSlowMotionScale = 0.08f;
  static constexpr float kSlowMotionEndAt = 1.35f;
  static constexpr float kSlowMotionEndTime = 1.0f;
  static constexpr float kZoomIn = 7.0f;
  static constexpr float kZoomInTime = 0.5f;
  static constexpr float kZoomHold = 0.85f;
  static constexpr float kZoomOut = 11.5f;
  static constexpr float kZoomOutTime = 1.0f;
  static constexpr float kHandOverAt = 2.5f;
  // The camera looks from the player's side while the fighters stand ready.
  static constexpr float kReadyCameraDistance = 3.0f;
  static constexpr float kLobbyFadeTime = 0.5f;

  // The mode follows the stage type: PVPRoomMulti a battle royale (start point drawn from 0..3),
  // Training a training match, any other type one against one (start point 0). The match starts Ready.
  explicit PvpController(eStageType stageType);

  // ---- Fields
  // Seconds of fight left.
  float TimeLimit = kTimeLimit;
  // Fighters standing, the player's hero included, once the field is full; stays 0 in training.
  int32_t alive = 0;
  // The enrolled opponents (AI heroes, or the training dummy) in enrolment order; never the player's
  // hero; a fighter leaves it when it falls.
  std::vector<engine::Ref<Entity>> entities;
  // The finishing order: the first to fall first, the winner last.
  std::vector<engine::Ref<HeroEntity>> _resultEntityList;
  // The result hand-off at the hand-over: the mode and the finishing order.
  std::function<void(PvpType, const std::vector<HeroEntity*>&)> OnShowResultPopup;
  // The player's start point 0..3.
  int32_t PositionIndex = 0;
  // Damage dealt to the training dummy.
  uint64_t TotalDamage = 0;

  PvpType pvpType() const { return pvpType_; }
  PvpState pvpState() const { return pvpState_; }
  // Stores the state; Fight sets the camera offset to zero, Ready to -3 x the player's start direction.
  void SetState(PvpState state);
  const std::vector<engine::Ref<Entity>>& GetEntities() const { return entities; }
  void UpdateState() {}
  void SetDummyData(AIEntity*) {}

  // ---- The match
  // Enrols an opponent and hooks its fall; the first in one against one, the third in a battle royale
  // completes the field and starts the count-in. Null is refused (logged).
  void EnrollEntity(AIEntity* ai);
  // Enrols the training dummy: its hits add up in TotalDamage, and the count-in starts at once.
  void EnrollEntity(EnemyEntity* dummy);
  // A fighter fell (hooked to each fighter's OnDead). The second-to-last fall finishes the match and
  // frames the finishing blow. A fighter the match does not hold, or a fall after the finish, changes
  // nothing (logged).
  void OnEntityDead(HeroEntity* fallen);
  // Ends the match (the first call only): fighters frozen and unhooked, at a time-out the standing
  // fighters ranked by HP share, after a fall the slow motion and zoom; 2.5 s of real time later the
  // hand-over.
  void SetPvpToFinished(bool timeOut);

 private:
  // The count-in, then the match timer; both run on the stage controller.
  static engine::Routine CountIn(std::weak_ptr<PvpController> match);
  static engine::Routine MatchTimer(std::weak_ptr<PvpController> match);
  void StartCountIn();
  void BeginFight();
  void SlowMotionFinish();
  void FrameFinishingBlow(HeroEntity& fallen);
  // The ten steps back to the lobby; only the match the stage controller still holds runs them.
  void HandOver(bool timeOut);
  // Whether the fighter is the player's hero or still enrolled.
  bool Holds(const HeroEntity* fighter) const;
  bool InResult(const HeroEntity* fighter) const;
  static HeroEntity* PlayerHero();
  static Follower* CameraFollower();

  void Unhook(HeroEntity& fighter);

  struct DeathHook {
    engine::Ref<HeroEntity> fighter;
    int handle = 0;
  };
  std::vector<DeathHook> deathHooks_;
  PvpType pvpType_;
  PvpState pvpState_ = PvpState::Ready;
};
