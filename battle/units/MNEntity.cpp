/*
 * Keeps registered units in three lists and answers target searches by scanning them in order.
 * ICreate and IRemove change a list together with a mark on the unit, which holds this registry's
 * instance id and one bit per list, so duplicate checks need no search. The player's side and the
 * opponent search a merged list built by GetEnemyList, while the other searches scan a stored list
 * directly. Removing a monster can call into the stage for the next group, and the clearing
 * methods loop over copies because removal changes the lists.
 */
#include "battle/units/MNEntity.h"

#include <algorithm>

#include "battle/units/Entity.h"
#include "battle/units/HeroEntity.h"
#include "engine/math/Vector2.h"
#include "engine/random/Random.h"
#include "flow/MNGame.h"
#include "flow/RandomTileSetting.h"
#include "flow/eStageType.h"

namespace {

// Starting distance of both nearest searches. The comparison is strict, so a unit at 9999 or
// farther is not picked.
constexpr float kFar = 9999.0f;
// Separate bits, because one unit can be in two lists: a hero of team My carries 1 | 4 = 5.
constexpr uint8_t kMy = 1;
constexpr uint8_t kEnemy = 2;
constexpr uint8_t kHero = 4;

float Distance(const Entity* a, const Entity* b) {
  return engine::Vector2::Distance(a->GetPosition(), b->GetPosition());
}

}  // namespace

// ---- Membership

uint8_t MNEntity::Bit(const EntityList& list) const {
  // Lists are told apart by address, so pass this registry's own members; a copy of a list would
  // read as the heroes' list.
  if (&list == &_myEntityList) return kMy;
  if (&list == &_enemyEntityList) return kEnemy;
  return kHero;
}

bool MNEntity::Marked(const Entity* entity, uint8_t bit) const {
  // The id check keeps bits set by another registry from counting as membership here.
  return entity->registryMarks_.registry == GetInstanceID() && (entity->registryMarks_.lists & bit) != 0;
}

void MNEntity::Mark(Entity* entity, uint8_t bit, bool on) const {
  Entity::RegistryMarks& marks = entity->registryMarks_;
  if (marks.registry != GetInstanceID()) {
    // Marks of another (gone) registry mean nothing here.
    marks.registry = GetInstanceID();
    marks.lists = 0;
  }
  marks.lists = on ? static_cast<uint8_t>(marks.lists | bit) : static_cast<uint8_t>(marks.lists & ~bit);
}

bool MNEntity::IsListed(const Entity* entity, const EntityList& list) const {
  return entity && Marked(entity, Bit(list));
}

void MNEntity::Unlist(Entity* entity, EntityList& list) {
  Mark(entity, Bit(list), false);
  // Entries of destroyed units go too, so an emptied list reads empty.
  std::erase_if(list, [entity](const engine::Ref<Entity>& e) { return !e || e.get() == entity; });
}

void MNEntity::ICreate(Entity* entity) {
  if (!entity) return;
  auto add = [&](EntityList& list) {
    const uint8_t bit = Bit(list);
    // Units register at every enable, so a unit already marked keeps its one entry and its place
    // in the order.
    if (Marked(entity, bit)) return;
    Mark(entity, bit, true);
    list.emplace_back(entity);
  };
  // Independent tests, not a chain: a hero of team My enters two lists, one of team AI only the
  // heroes, and an AI unit that is no hero enters none.
  if (entity->GetTeamType() == eTeamType::Enemy) add(_enemyEntityList);
  if (entity->GetTeamType() == eTeamType::My) add(_myEntityList);
  if (entity->GetUnitType() == eUnitType::Hero) add(_heroEntityList);
}

void MNEntity::IRemove(Entity* entity) {
  if (!entity) return;
  // The mark makes a second removal do nothing, so a monster is counted once. The lists are chosen
  // by current team and kind, so these must still be what they were at registration.
  if (entity->GetTeamType() == eTeamType::Enemy && Marked(entity, kEnemy)) {
    Unlist(entity, _enemyEntityList);
    MNGame* game = MNGame::ins.get();
    if (game && game->_stageType != eStageType::Training) {
      // Unlist has already run, so the list is empty here exactly when the last monster has left.
      if (_enemyEntityList.empty()) {
        if (RandomTileSetting* map = game->_tileSetting.get()) map->NextEnemyGroupSummon();
      }
      game->RefreshWaveGauge(false);
    }
  }
  if (entity->GetTeamType() == eTeamType::My && Marked(entity, kMy)) Unlist(entity, _myEntityList);
  if (entity->GetUnitType() == eUnitType::Hero && Marked(entity, kHero)) Unlist(entity, _heroEntityList);
}

// ---- Queries

Entity* MNEntity::IGetNearTarget(Entity* entity) {
  if (!entity) return nullptr;
  const EntityList* candidates = &_myEntityList;
  if (entity->GetTeamType() == eTeamType::My || entity->GetTeamType() == eTeamType::AI) {
    // Fills the shared member buffer, which GetRandomEnemy also overwrites, so its contents hold
    // only until the next such query.
    GetEnemyList(entity, nullptr, candidates_);
    candidates = &candidates_;
  }
  Entity* nearest = nullptr;
  Entity* marker = nullptr;
  float best = kFar;
  for (const engine::Ref<Entity>& ref : *candidates) {
    Entity* candidate = ref.get();
    if (!candidate) continue;
    // Set aside whatever its distance: a marker 1 away still loses to a hero 50 away.
    if (candidate->GetUnitType() == eUnitType::EndPos) {
      marker = candidate;
      continue;
    }
    const float distance = Distance(entity, candidate);
    if (distance < best) {
      best = distance;
      nearest = candidate;
    }
  }
  return nearest ? nearest : marker;
}

const MNEntity::EntityList& MNEntity::Opposite(eTeamType team) const {
  return team == eTeamType::My ? _enemyEntityList : _myEntityList;
}

Entity* MNEntity::IGetNearTarget(Entity* entity, eTeamType team) {
  if (!entity) return nullptr;
  Entity* nearest = nullptr;
  float best = kFar;
  for (const engine::Ref<Entity>& ref : Opposite(team)) {
    Entity* candidate = ref.get();
    // Dead units are skipped here, unlike in the search without a team, which accepts a dead
    // monster still listed. End markers get no special treatment and compete by distance.
    if (!candidate || candidate->IsDeath()) continue;
    const float distance = Distance(entity, candidate);
    if (distance < best) {
      best = distance;
      nearest = candidate;
    }
  }
  return nearest;
}

MNEntity::EntityList MNEntity::GetEnemyList(Entity* entity, Entity* origEntity) {
  EntityList list;
  GetEnemyList(entity, origEntity, list);
  return list;
}

void MNEntity::GetEnemyList(Entity* entity, Entity* origEntity, EntityList& out) {
  // Cleared before the registry's lists are read, so out must not be one of those lists.
  out.clear();
  for (const engine::Ref<Entity>& ref : _enemyEntityList) {
    if (ref) out.push_back(ref);
  }
  for (const engine::Ref<Entity>& ref : _heroEntityList) {
    const Entity* hero = ref.get();
    if (hero && hero != entity && !hero->IsDeath()) out.push_back(ref);
  }
  if (!origEntity) return;
  // The merged list is searched, so origEntity may be a monster or a hero.
  auto it = std::find_if(out.begin(), out.end(),
                         [origEntity](const engine::Ref<Entity>& e) { return e.get() == origEntity; });
  if (it != out.end()) out.erase(it);
}

Entity* MNEntity::GetRandomEnemy(Entity* entity, Entity* origEntity) {
  GetEnemyList(entity, origEntity, candidates_);
  if (candidates_.empty()) return nullptr;
  const int n = static_cast<int>(candidates_.size());
  return candidates_[static_cast<size_t>(engine::Random::Default().Range(0, n))].get();
}

MNEntity::EntityList MNEntity::IGetDistanceTargetList(Entity* entity, eTeamType team, float distance) {
  EntityList list;
  IGetDistanceTargetList(entity, team, distance, list);
  return list;
}

void MNEntity::IGetDistanceTargetList(Entity* entity, eTeamType team, float distance, EntityList& out) {
  out.clear();
  if (!entity) return;
  for (const engine::Ref<Entity>& ref : Opposite(team)) {
    const Entity* candidate = ref.get();
    // The limit is inclusive: a unit at exactly the given distance is taken.
    if (candidate && Distance(entity, candidate) <= distance) out.push_back(ref);
  }
}

// ---- Clearing the field

void MNEntity::RemoveAllEnemy() {
  // A copy, because RemoveEntity can lead back to IRemove, which erases from the member list
  // during the loop.
  const EntityList monsters = _enemyEntityList;
  for (const engine::Ref<Entity>& ref : monsters) {
    if (Entity* monster = ref.get()) {
      monster->_isDropGold = false;
      monster->RemoveEntity(true);
    }
  }
  // Units still listed must lose their mark before the list is cleared, or ICreate would take them
  // for listed and never add them again.
  for (const engine::Ref<Entity>& ref : _enemyEntityList) {
    if (Entity* left = ref.get()) Mark(left, kEnemy, false);
  }
  _enemyEntityList.clear();
}

void MNEntity::RemoveAllAI() {
  const Entity* stageHero = MNGame::StageHero();
  const EntityList heroes = _heroEntityList;
  for (const engine::Ref<Entity>& ref : heroes) {
    Entity* hero = ref.get();
    // Without a stage hero the pointer is null and no living hero is spared.
    if (!hero || hero == stageHero) continue;
    hero->_isDropGold = false;
    hero->RemoveEntity(true);
  }
  for (const engine::Ref<Entity>& ref : _heroEntityList) {
    // This lets the stage's hero register again at its next enable. Its place among the player's
    // side is untouched.
    if (Entity* left = ref.get()) Mark(left, kHero, false);
  }
  _heroEntityList.clear();
}
