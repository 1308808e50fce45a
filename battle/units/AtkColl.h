#pragma once
// The attack-range circle of a unit (its template's child "AtkColl") or of an area attack: the opposing
// units whose body circles are inside it, in order of entry, each once. A unit attacks only what is
// listed here.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine {
class CircleCollider2D;
class Collider2D;
}  // namespace engine
class Entity;

class AtkColl : public engine::Component {
 public:
  // Raised when an opposing body enters the circle, and when one leaves it.
  engine::Event<Entity*> OnRangeEnter;
  engine::Event<Entity*> OnRangeExit;

  // Binds the owner, shows the circle's object and empties the list.
  void Init(Entity* entity);

  void SetCollSize(float size);
  // The circle's radius; 0 without a circle.
  float GetCollSize() const;

  // Appended unless null, the owner itself or listed already.
  void PushEntity(Entity* entity);
  // Removed when listed; null is ignored.
  void PopEntity(Entity* entity);
  void ClearEntityList() { _entityList.clear(); }
  // The live list; an entry reads null once its unit is destroyed.
  const std::vector<engine::Ref<Entity>>& GetEntityList() const { return _entityList; }
  bool IsContainsEntity(const Entity* entity) const;
  bool IsEntityExist() const { return !_entityList.empty(); }
  // The listed unit nearest to the searcher by foot-point distance in x and y (a strictly smaller distance
  // wins, from 9999 down); null for an empty list.
  Entity* GetNearTarget(const Entity* entity) const;

  engine::Ref<Entity> _entity;
  std::vector<engine::Ref<Entity>> _entityList;
  engine::Ref<engine::CircleCollider2D> _coll;

 protected:
  void Awake() override;
  void OnTriggerEnter2D(engine::Collider2D* other) override {
    // pending: the enter filtering (body circles only, never an end marker or the owner; alive to be listed)
    (void)other;
  }
  void OnTriggerExit2D(engine::Collider2D* other) override {
    // pending: the exit filtering and unlisting
    (void)other;
  }

 private:
  engine::CircleCollider2D* Coll() const;
};
