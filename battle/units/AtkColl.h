#pragma once
// The attack-range circle of a unit (its template's child "AtkColl") or of an area attack: the opposing
// units whose body circles are inside it, in order of entry, each once. A unit attacks only what is
// listed here.
//
// The circle takes the layer of its owner's side at every Init (BattleLayers), so which bodies it meets is
// the layer matrix's choice; it never lists its owner or an end marker, and lists only living units. A
// body that leaves (or whose circle is switched off) is unlisted, alive or dead.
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

  // Binds the owner and the layer of its side (an owner of team None, or none, gets the template's layer
  // back), shows the circle's object and empties the list.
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
  void OnTriggerEnter2D(engine::Collider2D* other) override;
  void OnTriggerExit2D(engine::Collider2D* other) override;

 private:
  engine::CircleCollider2D* Coll() const;
  // The unit of a body circle that this circle may list; null for other colliders, the owner and end
  // markers.
  Entity* Opponent(engine::Collider2D* other) const;

  // The layer the template gave the circle: its own (>= 0) or the object's (-1); read at the first Init.
  int templateLayer_ = -1;
  bool templateLayerRead_ = false;
};
