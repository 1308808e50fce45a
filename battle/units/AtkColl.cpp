/*
 * Keeps the list of units inside an attack circle, fed by the physics trigger callbacks. Init has
 * to run first, because it sets the owner and the layer that decides which bodies reach the
 * callbacks; no team is compared here. Each callback turns the collider into a unit, raises its
 * event and then updates the list that target searches read.
 */
#include "battle/units/AtkColl.h"

#include <algorithm>

#include "battle/units/BattleLayers.h"
#include "battle/units/Entity.h"
#include "battle/units/HitColl.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Vector2.h"
#include "engine/physics/CircleCollider2D.h"

void AtkColl::Awake() { _coll = GetComponent<engine::CircleCollider2D>(); }

engine::CircleCollider2D* AtkColl::Coll() const {
  if (engine::CircleCollider2D* c = _coll.get()) return c;
  // A circle added after creation (a template built in code) is still found.
  return GetComponent<engine::CircleCollider2D>();
}

void AtkColl::Init(Entity* entity) {
  _entity = entity;
  if (engine::CircleCollider2D* c = Coll()) {
    // Read once, before the first SetLayer below overwrites it; a later Init would otherwise take
    // the previous owner's side for the template's layer.
    if (!templateLayerRead_) {
      templateLayer_ = c->hasOwnLayer() ? c->layer() : -1;
      templateLayerRead_ = true;
    }
    // Always the current owner's: a pooled attack never keeps its previous user's side.
    const int layer = entity ? BattleLayers::AttackLayer(entity->GetTeamType()) : -1;
    if (layer >= 0) {
      c->SetLayer(layer);
    } else if (templateLayer_ >= 0) {
      c->SetLayer(templateLayer_);
    } else {
      c->UseObjectLayer();
    }
  }
  gameObject()->SetActive(true);
  _entityList.clear();
}

void AtkColl::SetCollSize(float size) {
  if (engine::CircleCollider2D* c = Coll()) c->SetRadius(size);
}

float AtkColl::GetCollSize() const {
  const engine::CircleCollider2D* c = Coll();
  return c ? c->radius() : 0.0f;
}

Entity* AtkColl::Opponent(engine::Collider2D* other) const {
  HitColl* body = other ? other->GetComponent<HitColl>() : nullptr;
  Entity* unit = body ? body->GetEntity() : nullptr;
  if (!unit || unit->GetUnitType() == eUnitType::EndPos || unit == _entity.get()) return nullptr;
  return unit;
}

void AtkColl::OnTriggerEnter2D(engine::Collider2D* other) {
  Entity* unit = Opponent(other);
  if (!unit) return;
  // Listeners are told before the unit is listed, and of dead units as well. Death is checked
  // afterwards, so a unit killed by a listener stays out of the list.
  OnRangeEnter.Invoke(unit);
  if (!unit->IsDeath()) PushEntity(unit);
}

void AtkColl::OnTriggerExit2D(engine::Collider2D* other) {
  Entity* unit = Opponent(other);
  if (!unit) return;
  // The unit is still listed while the listeners run.
  OnRangeExit.Invoke(unit);
  PopEntity(unit);
}

void AtkColl::PushEntity(Entity* entity) {
  if (!entity || entity == _entity.get() || IsContainsEntity(entity)) return;
  _entityList.emplace_back(entity);
}

void AtkColl::PopEntity(Entity* entity) {
  if (!entity) return;
  auto it = std::find_if(_entityList.begin(), _entityList.end(),
                         [entity](const engine::Ref<Entity>& e) { return e.get() == entity; });
  if (it != _entityList.end()) _entityList.erase(it);
}

bool AtkColl::IsContainsEntity(const Entity* entity) const {
  // Entries of destroyed units read null, so a null argument would match one of them without this
  // check.
  if (!entity) return false;
  for (const engine::Ref<Entity>& e : _entityList) {
    if (e.get() == entity) return true;
  }
  return false;
}

Entity* AtkColl::GetNearTarget(const Entity* entity) const {
  if (!entity) return nullptr;
  const engine::Vector2 from = entity->GetPosition();
  Entity* nearest = nullptr;
  float best = 9999.0f;
  for (const engine::Ref<Entity>& e : _entityList) {
    Entity* candidate = e.get();
    if (!candidate) continue;
    const float distance = engine::Vector2::Distance(from, candidate->GetPosition());
    // On equal distances the earlier entry stays: with 3, 2 and 2 the second unit is returned.
    if (distance < best) {
      best = distance;
      nearest = candidate;
    }
  }
  return nearest;
}
