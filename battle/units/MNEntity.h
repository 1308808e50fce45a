#pragma once
// The lobby scene's unit registry: the registered units by side and the target queries over them; it asks
// the stage for the next monster group when the last monster of one leaves. Published in MNEntity::ins at
// creation.
//
// Each list keeps registration order, each unit once; membership is a mark on the unit (O(1)). Units
// register at every enable step and leave at death or removal, not when merely disabled. An entry reads
// null once its unit is destroyed; the queries skip such entries.
#include <vector>

#include "battle/units/IEntityManagement.h"
#include "battle/units/eTeamType.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class Entity;

class MNEntity : public engine::Component, public IEntityManagement {
 public:
  using EntityList = std::vector<engine::Ref<Entity>>;

  static inline engine::Ref<MNEntity> ins;

  // Team Enemy into the monsters, team My into the player's side, kind Hero (any team) into the heroes.
  void ICreate(Entity* entity) override;
  // Out of each list it is in. A monster's leaving counts on the wave gauge, and the last one asks the
  // map for the next group, outside the training room.
  void IRemove(Entity* entity) override;
  // The player's side and the opponent search the monsters and the other heroes, everyone else the
  // player's side: the nearest by foot point (ties to the earlier in list order); else the last end
  // marker among them; else null.
  Entity* IGetNearTarget(Entity* entity) override;
  // The nearest living unit of the list opposite to team (the monsters for My, else the player's side)
  // nearer than 9999; null when none.
  Entity* IGetNearTarget(Entity* entity, eTeamType team);

  // The monsters, then the living heroes other than the searcher, without origEntity.
  EntityList GetEnemyList(Entity* entity, Entity* origEntity);
  // The same into a caller's list (cleared first), which allocates only when it has to grow.
  void GetEnemyList(Entity* entity, Entity* origEntity, EntityList& out);
  // One of GetEnemyList's units, uniformly at random; null when it is empty.
  Entity* GetRandomEnemy(Entity* entity, Entity* origEntity);
  // Every unit of the list opposite to team within distance of the searcher, dead ones included.
  EntityList IGetDistanceTargetList(Entity* entity, eTeamType team, float distance);
  void IGetDistanceTargetList(Entity* entity, eTeamType team, float distance, EntityList& out);

  // Every monster leaves without its gold and goes back to the pool (each counted as IRemove counts it).
  void RemoveAllEnemy();
  // Every hero but the stage's own leaves without its gold and is destroyed; the heroes' list is emptied,
  // the stage's hero included until it registers again.
  void RemoveAllAI();

  bool IsListed(const Entity* entity, const EntityList& list) const;

  EntityList _myEntityList;
  EntityList _enemyEntityList;
  EntityList _heroEntityList;

 protected:
  void Awake() override { ins = this; }

 private:
  uint8_t Bit(const EntityList& list) const;
  void Mark(Entity* entity, uint8_t bit, bool on) const;
  bool Marked(const Entity* entity, uint8_t bit) const;
  void Unlist(Entity* entity, EntityList& list);
  const EntityList& Opposite(eTeamType team) const;

  EntityList candidates_;  // reused by the nearest query
};
