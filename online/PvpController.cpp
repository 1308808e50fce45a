/*
 * Runs a local arena match from enrolment to the return to the lobby. EnrollEntity fills the field
 * and starts CountIn, whose sequence calls BeginFight, which releases the fighters and starts
 * MatchTimer. Either that timer or OnEntityDead then calls SetPvpToFinished, and a delayed
 * HandOver passes _resultEntityList to the popup and closes the stage. Callbacks and routines
 * stored elsewhere reach the match through weak pointers, so a shared_ptr must own it before
 * anyone is enrolled. pvpState_ turns late calls away.
 */
#include "online/PvpController.h"

#include <algorithm>

#include "battle/feedback/Follower.h"
#include "battle/skills/SkillEntity.h"
#include "battle/units/AIEntity.h"
#include "battle/units/EnemyEntity.h"
#include "battle/units/MNEntity.h"
#include "battle/units/eState.h"
#include "engine/core/Debug.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/random/Random.h"
#include "engine/render/Camera.h"
#include "engine/routine/Routine.h"
#include "engine/tween/Shortcuts.h"
#include "engine/tween/Tween.h"
#include "engine/tween/UiShortcuts.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "flow/MNGame.h"
#include "flow/MNTimer.h"
#include "framework/Util.h"
#include "online/CvsPvp.h"
#include "screens/CvsInven.h"

using engine::tween::Ease;

namespace {

// Both backward distances count from the spot of the fall: the fighter goes to 2.5 behind it,
// pauses, then travels another 2.5 to end 5 behind.
constexpr float kKnockUp = 2.0f;
constexpr float kKnockBack = 2.5f;
constexpr float kKnockUpTime = 0.1f;
constexpr float kKnockPause = 0.5f;
constexpr float kKnockDown = 5.0f;
constexpr float kKnockDownTime = 0.35f;

// The battle camera the finish zooms: the follower's own, else the time keeper's.
engine::render::Camera* GameCamera(Follower* follower) {
  if (follower) {
    if (auto* own = follower->gameObject()->GetComponent<engine::render::Camera>()) return own;
  }
  MNTimer* timer = MNTimer::ins.get();
  return timer ? timer->_camInGame.get() : nullptr;
}

void Freeze(Entity& fighter) { fighter.SetAnimation(eState::Freeze, true); }

float NormalTimeScale() { return kelvaris::Util::GetTimeScale(); }

}  // namespace

// SetState comes last because the Ready camera offset depends on PositionIndex, which a battle
// royale has just drawn.
PvpController::PvpController(eStageType stageType)
    : pvpType_(stageType == eStageType::PVPRoomMulti ? PvpType::BattleRoyale
               : stageType == eStageType::Training   ? PvpType::Training
                                                     : PvpType::OneOnOne) {
  if (pvpType_ == PvpType::BattleRoyale) PositionIndex = engine::Random::Default().Range(0, 4);
  if (pvpType_ == PvpType::Training) TimeLimit = TRAING_TIME;
  SetState(PvpState::Ready);
}

HeroEntity* PvpController::PlayerHero() { return MNGame::StageHero(); }

Follower* PvpController::CameraFollower() {
  if (MNGame* game = MNGame::ins.get()) {
    if (Follower* follower = game->_camFollower.get()) return follower;
  }
  return Follower::insatance.get();
}

void PvpController::SetState(PvpState state) {
  pvpState_ = state;
  Follower* follower = CameraFollower();
  if (!follower) return;
  if (state == PvpState::Fight) {
    follower->offSet = engine::Vector3::zero();
  } else if (state == PvpState::Ready) {
    // The offset points away from the start direction: index 0 has direction (-1, 0, 0), which
    // gives (3, 0, 0). The mask keeps the lookup inside the four entries.
    follower->offSet = startPositionDirections[static_cast<size_t>(PositionIndex & 3)] * -kReadyCameraDistance;
  }
}

// ---- Enrolment and the count-in

void PvpController::EnrollEntity(AIEntity* ai) {
  if (!ai) {
    Debug::LogError("PvpController: no opponent to enrol");
    return;
  }
  _resultEntityList.clear();
  entities.emplace_back(static_cast<Entity*>(ai));
  std::weak_ptr<PvpController> self = weak_from_this();
  // The handle is kept with the fighter so that Unhook can remove just this listener. The weak
  // capture keeps the fighter's event from prolonging the match's life.
  deathHooks_.push_back({engine::Ref<HeroEntity>(ai), ai->OnDead.Add([self](HeroEntity* dead) {
                           if (auto match = self.lock()) match->OnEntityDead(dead);
                         })});
  // Testing for the exact size starts the count-in when the last place is filled. alive is one
  // more than the enrolled count, because the player's hero is not in entities: 1 + 1 = 2, or 3 +
  // 1 = 4.
  const size_t enrolled = entities.size();
  if (pvpType_ == PvpType::OneOnOne && enrolled == 1) {
    alive = 2;
    StartCountIn();
  } else if (pvpType_ == PvpType::BattleRoyale && enrolled == 3) {
    alive = 4;
    StartCountIn();
  }
}

void PvpController::EnrollEntity(EnemyEntity* dummy) {
  if (!dummy) {
    Debug::LogError("PvpController: no training dummy to enrol");
    return;
  }
  entities.emplace_back(static_cast<Entity*>(dummy));
  StartCountIn();
  std::weak_ptr<PvpController> self = weak_from_this();
  // Listeners from earlier use are dropped, so the dummy's hits go to this match alone. No fall is
  // hooked, so the dummy's death does not end the match.
  dummy->OnHit.Clear();
  dummy->OnHit.Add([self](int64_t damage) {
    if (auto match = self.lock()) match->TotalDamage += static_cast<uint64_t>(damage);
  });
}

void PvpController::StartCountIn() {
  MNGame* game = MNGame::ins.get();
  if (!game) {
    Debug::LogError("PvpController: no stage controller to run the count-in");
    return;
  }
  game->StartRoutine(CountIn(weak_from_this()));
}

engine::Routine PvpController::CountIn(std::weak_ptr<PvpController> match) {
  co_await engine::NextFrame{};
  // The match may have been dropped during the frame just waited. The sequence below outlives this
  // routine, so its callback has to check again.
  if (match.expired()) co_return;
  auto show = [] { CvsPvp::Instance().ShowCounter(); };
  auto fight = [match] {
    if (auto m = match.lock()) m->BeginFight();
  };
  engine::tween::NewSequence().AppendCallback(show).AppendInterval(kCountIn).AppendCallback(fight);
}

void PvpController::BeginFight() {
  // A give-up during the count-in has finished the match already.
  if (pvpState_ != PvpState::Ready) return;
  // Must come before MatchTimer starts, as that routine ends as soon as it sees any state but
  // Fight.
  SetState(PvpState::Fight);
  if (MNGame* game = MNGame::ins.get()) game->StartRoutine(MatchTimer(weak_from_this()));
  CvsPvp::Instance().HideCounter();
  if (HeroEntity* hero = PlayerHero()) hero->UnFreeze();
  for (const auto& ref : entities) {
    if (Entity* fighter = ref.get()) fighter->UnFreeze();
  }
}

engine::Routine PvpController::MatchTimer(std::weak_ptr<PvpController> match) {
  for (;;) {
    {
      // The lock lives in this inner block so that it is released before the wait; held across it,
      // the suspended routine would keep a dropped match alive.
      auto m = match.lock();
      if (!m || m->pvpState_ != PvpState::Fight) co_return;
      if (m->TimeLimit <= 0.0f) {
        m->SetPvpToFinished(true);
        co_return;
      }
      m->TimeLimit -= engine::Time::fixedDeltaTime();
    }
    co_await engine::WaitForFixedUpdate{};
  }
}

// ---- Falls

void PvpController::Unhook(HeroEntity& fighter) {
  // Only the match's own hook goes: other listeners of the fighter's fall keep theirs.
  std::erase_if(deathHooks_, [&fighter](const DeathHook& hook) {
    if (hook.fighter.get() != &fighter) return false;
    fighter.OnDead.Remove(hook.handle);
    return true;
  });
}

bool PvpController::InResult(const HeroEntity* fighter) const {
  return std::any_of(_resultEntityList.begin(), _resultEntityList.end(),
                     [fighter](const engine::Ref<HeroEntity>& r) { return r.get() == fighter; });
}

bool PvpController::Holds(const HeroEntity* fighter) const {
  if (!fighter) return false;
  // The hero is not in entities, so its place is judged by the result list: once it has fallen it
  // is listed there, and a second report of its fall is refused.
  if (fighter == PlayerHero()) return !InResult(fighter);
  return std::any_of(entities.begin(), entities.end(),
                     [fighter](const engine::Ref<Entity>& r) { return r.get() == fighter; });
}

void PvpController::OnEntityDead(HeroEntity* fallen) {
  if (pvpState_ == PvpState::Finished || !Holds(fallen)) {
    Debug::LogWarning("PvpController: a fall outside the match ignored");
    return;
  }
  _resultEntityList.emplace_back(fallen);
  --alive;
  std::erase_if(entities, [fallen](const engine::Ref<Entity>& r) { return r.get() == fallen; });
  Unhook(*fallen);

  // In a battle royale alive goes 4, 3, 2, 1, and the last value ends the match. Until then a fall
  // just moves the camera to the front of entities, if it followed the fallen fighter and more
  // than one opponent remains.
  if (alive != 1 || pvpState_ != PvpState::Fight) {
    Follower* follower = CameraFollower();
    if (follower && follower->playerObject.get() == fallen->gameObject() && entities.size() > 1) {
      if (Entity* next = entities.front().get()) follower->playerObject = next->gameObject();
    }
    return;
  }

  // With all opponents down the hero is the winner; otherwise the hero has fallen and one opponent
  // is left. The survivor is added here because SetPvpToFinished ranks fighters at a time-out but
  // not after a fall.
  HeroEntity* survivor = entities.empty() ? PlayerHero() : dynamic_cast<HeroEntity*>(entities.front().get());
  if (survivor) _resultEntityList.emplace_back(survivor);
  // Keeps this match through the finish even when a caller's hold on it was the last.
  std::shared_ptr<PvpController> keep = weak_from_this().lock();
  SetPvpToFinished(false);
  FrameFinishingBlow(*fallen);
}

void PvpController::FrameFinishingBlow(HeroEntity& fallen) {
  Follower* follower = CameraFollower();
  const engine::Vector3 right(1, 0, 0);
  const engine::Vector3 up(0, 1, 0);
  const engine::Vector3 d = fallen.GetPosition();
  const float dir = static_cast<float>(fallen.GetDirection());
  if (follower) {
    engine::Vector3 s = d;
    if (&fallen != PlayerHero()) {
      if (const engine::SceneObject* followed = follower->playerObject.get()) s = followed->transform()->position();
    } else if (!entities.empty() && entities.front()) {
      s = entities.front()->GetPosition();
    }
    const engine::Vector3 camera = follower->transform()->position();
    // Aims at the midpoint between the other fighter and the knocked-back spot, taken relative to
    // the camera. With s at x = 0, d at x = 4 and dir = 1 that is (0 + 4 - 2.5) / 2 = 0.75, less
    // the camera's x.
    follower->offSet = (s + d - right * (kKnockBack * dir)) / 2.0f - camera;
  }
  // Both moves on scaled time, so the slow motion slows them; they end with the fighter.
  engine::Transform* t = fallen.transform();
  // At a normal scale of 1 the rise ends at 0.1 s, before the slow motion at 0.25 s. The slow
  // stretch up to 1.35 s then advances the pause by just 1.1 x 0.08 = 0.088 s, so the fighter
  // hangs in the air until the speed returns.
  engine::tween::NewSequence()
      .Append(engine::tween::Move(t, d + up * kKnockUp - right * (kKnockBack * dir), kKnockUpTime)
                  .SetEase(Ease::OutCirc))
      .AppendInterval(kKnockPause)
      .Append(engine::tween::Move(t, d - right * (kKnockDown * dir), kKnockDownTime).SetEase(Ease::InCirc))
      .SetTarget(t);
}

// ---- The finish

void PvpController::SetPvpToFinished(bool timeOut) {
  if (pvpState_ == PvpState::Finished) return;
  SetState(PvpState::Finished);

  HeroEntity* hero = PlayerHero();
  // The player's hero's hook is the stage controller's; a fall after the finish is ignored anyway.
  if (hero && !hero->IsDeath()) Freeze(*hero);
  for (const auto& ref : entities) {
    auto* fighter = dynamic_cast<HeroEntity*>(ref.get());
    if (!fighter) continue;
    fighter->OnHit.Clear();
    Unhook(*fighter);
    if (!fighter->IsDeath()) Freeze(*fighter);
  }

  if (timeOut && pvpType_ != PvpType::Training) {
    std::vector<HeroEntity*> standing;
    for (const auto& ref : entities) {
      if (auto* fighter = dynamic_cast<HeroEntity*>(ref.get())) standing.push_back(fighter);
    }
    if (hero) standing.push_back(hero);
    // Stable: at equal shares the enrolment order holds and the player's hero, listed last, ranks higher.
    std::stable_sort(standing.begin(), standing.end(),
                     [](const HeroEntity* a, const HeroEntity* b) { return a->GetHpPer() < b->GetHpPer(); });
    // Lowest share first, so the winner comes last, behind those who fell earlier. A fallen hero
    // is in standing too, and InResult keeps it from being listed twice: with the hero listed and
    // opponents at 0.9, 0.2 and 0.5, the result is hero, 0.2, 0.5, 0.9.
    for (HeroEntity* fighter : standing) {
      if (!InResult(fighter)) _resultEntityList.emplace_back(fighter);
    }
  }
  if (!timeOut) SlowMotionFinish();

  std::weak_ptr<PvpController> self = weak_from_this();
  // Shared by both lambdas, so the kill handler can tell a sequence stopped early from one that
  // has handed over.
  auto handedOver = std::make_shared<bool>(false);
  engine::tween::NewSequence()
      .AppendInterval(kHandOverAt)
      .AppendCallback([self, timeOut, handedOver] {
        *handedOver = true;
        if (auto match = self.lock()) {
          match->HandOver(timeOut);
        } else {
          engine::Time::SetTimeScale(NormalTimeScale());
        }
      })
      // Stopped before it ran (a restart stops every tween): the slow motion must not outlive the match.
      .OnKill([handedOver] {
        if (!*handedOver) engine::Time::SetTimeScale(NormalTimeScale());
      })
      .SetUpdate(true);
}

void PvpController::SlowMotionFinish() {
  // The return to normal speed runs from 1.35 s to 2.35 s, and the zoom below takes 0.5 + 0.85 +
  // 1.0 = 2.35 s as well, so both are over before the hand-over at 2.5 s.
  engine::tween::NewSequence()
      .InsertCallback(kSlowMotionAt, [] { engine::Time::SetTimeScale(kSlowMotionScale); })
      .Insert(kSlowMotionEndAt, engine::tween::To<float>([] { return engine::Time::timeScale(); },
                                                         [](float s) { engine::Time::SetTimeScale(s); },
                                                         NormalTimeScale(), kSlowMotionEndTime))
      .SetUpdate(true);
  engine::render::Camera* camera = GameCamera(CameraFollower());
  if (!camera) return;
  auto size = [camera] { return camera->orthographicSize; };
  auto setSize = [camera](float s) { camera->orthographicSize = s; };
  engine::tween::NewSequence()
      .Append(engine::tween::To<float>(size, setSize, kZoomIn, kZoomInTime).SetEase(Ease::OutCirc))
      .AppendInterval(kZoomHold)
      .Append(engine::tween::To<float>(size, setSize, kZoomOut, kZoomOutTime).SetEase(Ease::InCirc))
      .SetTarget(camera)
      .SetUpdate(true);
}

void PvpController::HandOver(bool timeOut) {
  MNGame* game = MNGame::ins.get();
  std::shared_ptr<PvpController> keep = shared_from_this();
  // A time-out does not slow the game, so its normal hand-over leaves the time scale alone. The
  // other paths restore it, including that of a replaced match, which is why this stands before
  // the early return.
  if (!timeOut || !game || game->pvpController != keep) engine::Time::SetTimeScale(NormalTimeScale());
  // A match the stage controller no longer holds (a restart, a new stage) ends here.
  if (!game || game->pvpController != keep) return;

  HeroEntity* hero = PlayerHero();
  Follower* follower = CameraFollower();
  if (follower && hero) follower->playerObject = hero->gameObject();

  std::vector<HeroEntity*> order;
  order.reserve(_resultEntityList.size());
  for (const auto& ref : _resultEntityList) {
    if (HeroEntity* fighter = ref.get()) order.push_back(fighter);
  }
  if (order.size() != _resultEntityList.size()) Debug::LogError("PvpController: a fighter of the result is gone");
  // Called while the controller still holds the match and the stage has not ended, because the
  // receiver may read both.
  if (OnShowResultPopup) OnShowResultPopup(pvpType_, order);
  // keep holds the object from here on, as _resultEntityList is still needed below.
  game->pvpController.reset();
  if (MNEntity* registry = MNEntity::ins.get()) registry->RemoveAllEnemy();
  for (const auto& ref : _resultEntityList) {
    HeroEntity* fighter = ref.get();
    if (SkillEntity* skills = fighter ? fighter->GetSkillEntity() : nullptr) skills->RemoveAllSpawnedSkill();
  }
  game->EndStage(true);
  CvsPvp::Instance().Hide();
  if (CvsInven* inven = CvsInven::ins.get()) {
    if (engine::ui::Canvas* canvas = inven->_canvas.get()) canvas->SetEnabled(true);
    if (engine::ui::CanvasGroup* group = inven->_canvasGroup.get()) {
      group->SetInteractable(true);
      group->SetBlocksRaycasts(true);
      engine::tween::FadeAlpha(group, 1.0f, kLobbyFadeTime);
    }
  }
  if (follower) follower->offSet = engine::Vector3::zero();
}
