// The stage controller's arena rooms: the fighters' start points, companions, facing and enrolment, and
// the result hand-off.
#include <memory>

#include "battle/units/AIEntity.h"
#include "battle/units/EnemyEntity.h"
#include "battle/units/HeroEntity.h"
#include "battle/units/PetEntity.h"
#include "battle/units/eState.h"
#include "engine/core/Debug.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/random/Random.h"
#include "flow/MNGame.h"
#include "flow/RandomTileSetting.h"
#include "online/CvsPvp.h"
#include "online/PopupPvpResult.h"
#include "online/PvpController.h"

namespace {

// Only the battle royale uses this rule; the one-on-one case works out its facing from the
// position index directly.
bool Mirrored(int32_t point) { return point == 1 || point == 3; }

// The fighter onto start point `point`; false (logged) when the map has none there.
bool PlaceAt(const RandomTileSetting& map, HeroEntity& hero, int32_t point) {
  // The bounds are checked before the index is used, so a negative or too large point gives null
  // just as an empty slot does, and both leave through the same logged exit.
  const engine::Transform* start = point >= 0 && static_cast<size_t>(point) < map._tsStartPos.size()
                                       ? map._tsStartPos[static_cast<size_t>(point)].get()
                                       : nullptr;
  if (!start) {
    Debug::LogError("MNGame: the arena map has no start point " + std::to_string(point));
    return false;
  }
  hero.transform()->SetPosition(start->position());
  return true;
}

// An opponent at start point `point` with its companions and facing, enrolled; null when it could not
// be spawned (the spawner logs why).
AIEntity* SpawnOpponent(RandomTileSetting& map, PvpController& match, int32_t point, bool flipped,
                        engine::Vector3 petOffset) {
  AIEntity* ai = map.SpawnAI(point, flipped);
  if (!ai) return nullptr;
  // Companions already in the list count towards kAiPetCount. The break on a null pet matters:
  // without it a failed spawn would leave the size unchanged and the loop would never end.
  while (ai->_petList.size() < static_cast<size_t>(MNGame::kAiPetCount)) {
    PetEntity* pet = map.SpawnAIPet(ai);
    if (!pet) break;
    ai->AddPetEntity(pet);
  }
  ai->RefreshPetSetting();
  ai->ResetPetPosition(petOffset);
  match.EnrollEntity(ai);
  return ai;
}

}  // namespace

// Moves the death subscription to the current match. The old handler is removed first, otherwise a
// hero who plays a second match would report one death twice. The handler holds only a weak_ptr,
// so it does not keep a finished match alive and does nothing once that match is gone.
void MNGame::BindPvpDeath(HeroEntity* hero) {
  if (HeroEntity* old = pvpDeadHero_.get()) old->OnDead.Remove(pvpDeadHandle_);
  std::weak_ptr<PvpController> match = pvpController;
  pvpDeadHero_ = hero;
  pvpDeadHandle_ = hero->OnDead.Add([match](HeroEntity* dead) {
    if (auto m = match.lock()) m->OnEntityDead(dead);
  });
}

void MNGame::CheckPVPState() {
  PvpController* match = pvpController.get();
  RandomTileSetting* map = _tileSetting.get();
  HeroEntity* hero = _heroEntity.get();
  if (!match || !map || !hero) {
    Debug::LogError("MNGame: an arena room needs its match, its map and the hero");
    return;
  }
  const auto& dirs = PvpController::startPositionDirections;
  const int32_t p = match->PositionIndex;
  switch (match->pvpType()) {
    case PvpType::OneOnOne:
    case PvpType::Training: {
      // A missing start point is only logged: the hero then stays where it stands and the set-up
      // goes on.
      PlaceAt(*map, *hero, p);
      hero->ResetPetPosition(dirs[p == 0 ? 0 : 1]);
      hero->SetFlipped(p == 1);
      hero->SetAnimation(eState::Freeze, true);
      // Training leaves the case here, with a scarecrow in place of an opponent and without
      // binding the hero's death to this match.
      if (match->pvpType() == PvpType::Training) {
        if (EnemyEntity* dummy = map->SpawnScarecrow()) match->EnrollEntity(dummy);
        break;
      }
      BindPvpDeath(hero);
      // The opponent takes the other point: p = 0 gives point 1, flipped, with dirs[1]; p = 1
      // gives point 0, unflipped, with dirs[0].
      SpawnOpponent(*map, *match, 1 - p, p != 1, dirs[p == 0 ? 1 : 0]);
      break;
    }
    case PvpType::BattleRoyale: {
      PlaceAt(*map, *hero, p);
      hero->ResetPetPosition(dirs[static_cast<size_t>(p & 3)]);
      hero->SetFlipped(Mirrored(p));
      const engine::Vector3 at = hero->transform()->position();
      // Replaces the formation set just above with a random spot for each companion within
      // kPetCircle of the hero, at the hero's own depth.
      for (const auto& ref : hero->_petList) {
        if (PetEntity* pet = ref.get()) {
          const engine::Vector2 r = engine::Random::Default().InsideUnitCircle() * kPetCircle;
          pet->transform()->SetPosition(at + engine::Vector3(r.x, r.y, 0.0f));
        }
      }
      hero->SetAnimation(eState::Freeze, true);
      BindPvpDeath(hero);
      // Walks the other three points in a ring, so no two fighters share one: p = 2 gives 3, 0, 1,
      // which is also the order of enrolment.
      for (int32_t i = 1; i <= 3; ++i) {
        const int32_t point = (p + i) % 4;
        SpawnOpponent(*map, *match, point, Mirrored(point), dirs[static_cast<size_t>(point)]);
      }
      break;
    }
  }
  // Runs after the switch, when the fighters of the chosen mode have been placed and enrolled.
  CvsPvp::Instance().Show()->Sync();
}

void MNGame::OnShowPvpResultPopup(PvpType pvpType, const std::vector<HeroEntity*>& heroList) {
  if (PopupPvpResult* popup = _popupPvpResult.get()) {
    popup->Init(pvpType, heroList);
  } else {
    Debug::LogError("MNGame: no arena result popup");
  }
}
