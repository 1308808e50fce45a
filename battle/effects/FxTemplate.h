#pragma once
// Parts that effect templates built in code share: the trigger circle a contact effect hits with, and the
// timed return of a template that gives itself back.
#include <functional>
#include <string_view>

namespace engine {
class SceneObject;
}
class AtkColl;
class Entity;
class PushObject;

class FxTemplate {
 public:
  // A child "AtkColl" with a circle of that radius; the effect binds it to its caster at each use.
  static AtkColl* AddAtkColl(engine::SceneObject& root, float radius);
  // The circle child "AtkColl" of an effect's object with its enter event bound to onEnter (once, at the
  // effect's creation); null without one.
  static AtkColl* BindContact(engine::SceneObject& root, std::function<void(Entity*)> onEnter);
  // Returns the object to the object pool under poolName `delay` seconds after each activation.
  static PushObject* AddPushObject(engine::SceneObject& root, std::string_view poolName, float delay);
};
