/*
 * Builds the parts of effect templates and wires their contact event; AddAtkColl and BindContact
 * meet only through the child name "AtkColl", so both strings must stay equal.
 */
#include "battle/effects/FxTemplate.h"

#include <string>
#include <utility>

#include "battle/units/AtkColl.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/CircleCollider2D.h"
#include "framework/PushObject.h"

AtkColl* FxTemplate::AddAtkColl(engine::SceneObject& root, float radius) {
  engine::SceneObject* child = engine::SceneObject::Create("AtkColl", &root);
  child->AddComponent<engine::CircleCollider2D>()->SetRadius(radius);
  return child->AddComponent<AtkColl>();
}

PushObject* FxTemplate::AddPushObject(engine::SceneObject& root, std::string_view poolName, float delay) {
  auto* push = root.AddComponent<PushObject>();
  push->_name = std::string(poolName);
  push->_destroyDelay = delay;
  return push;
}

AtkColl* FxTemplate::BindContact(engine::SceneObject& root, std::function<void(Entity*)> onEnter) {
  engine::SceneObject* child = root.FindChild("AtkColl");
  AtkColl* circle = child ? child->GetComponent<AtkColl>() : nullptr;
  // Each call adds a handler, so binding again at every reuse of a pooled object would multiply
  // the hits per contact.
  if (circle) circle->OnRangeEnter.Add(std::move(onEnter));
  return circle;
}
