#pragma once
// What a unit asks of the registry that answers its target queries (MNEntity).
#include <cstddef>
#include <type_traits>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class Entity;

class IEntityManagement {
 public:
  virtual void ICreate(Entity* entity) = 0;
  virtual void IRemove(Entity* entity) = 0;
  // The searcher's opponent to head for; null when there is none.
  virtual Entity* IGetNearTarget(Entity* entity) = 0;

 protected:
  ~IEntityManagement() = default;
};

// A registry held weakly: reads as null once the registry's component is destroyed.
class EntityManagerRef {
 public:
  EntityManagerRef() = default;
  EntityManagerRef(std::nullptr_t) {}
  template <class T>
  requires std::is_base_of_v<engine::Component, T> && std::is_base_of_v<IEntityManagement, T> EntityManagerRef(
      T* registry)
      : life_(registry), registry_(registry) {}

  IEntityManagement* get() const { return life_ ? registry_ : nullptr; }
  explicit operator bool() const { return get() != nullptr; }

 private:
  engine::Ref<engine::Component> life_;
  IEntityManagement* registry_ = nullptr;
};
