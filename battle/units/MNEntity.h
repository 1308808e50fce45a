#pragma once
// The lobby scene's unit registry: the registered units by side and the target queries over them.
// Published in MNEntity::ins at creation.
#include "battle/units/IEntityManagement.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class Entity;

// pending: the registry's lists, its target queries and the next group when the last monster leaves
class MNEntity : public engine::Component, public IEntityManagement {
 public:
  static inline engine::Ref<MNEntity> ins;

  void ICreate(Entity* entity) override {
    // pending: listing the unit by team and kind
    (void)entity;
  }
  void IRemove(Entity* entity) override {
    // pending: unlisting the unit, the wave gauge and the next group
    (void)entity;
  }
  Entity* IGetNearTarget(Entity* entity) override {
    // pending: the nearest opponent, else the end marker
    (void)entity;
    return nullptr;
  }
  // A random opponent of the searcher other than origEntity; null when there is none.
  Entity* GetRandomEnemy(Entity* entity, Entity* origEntity) {
    // pending: the opponent list and the draw
    (void)entity, (void)origEntity;
    return nullptr;
  }

 protected:
  void Awake() override { ins = this; }
};
