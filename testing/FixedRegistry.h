#pragma once
// A unit registry for tests and benchmarks that answers one fixed unit to every target query and lists
// nobody: a unit given it (Entity::AddEntityManagerListener) keeps walking towards that unit.
#include "battle/units/Entity.h"
#include "battle/units/IEntityManagement.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace kelvaris::testing {

class FixedRegistry : public engine::Component, public IEntityManagement {
 public:
  void ICreate(Entity*) override {}
  void IRemove(Entity*) override {}
  Entity* IGetNearTarget(Entity*) override { return answer.get(); }
  engine::Ref<Entity> answer;
};

}  // namespace kelvaris::testing
