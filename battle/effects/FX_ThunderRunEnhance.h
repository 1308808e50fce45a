#pragma once
// Puts a unit into the fast run with the thunder trail. Nothing in the class ends the run: whoever starts it
// ends it (the skills' own enhanced thunder run goes through HeroEntity::SetThunderRunEnhance instead).
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class Entity;

class FX_ThunderRunEnhance : public engine::Component {
 public:
  static constexpr float kAddMoveSpeed = 99.0f;

  // Extra move speed 99 and, on a hero, the thunder trail.
  void Init(Entity* entity);

  engine::Ref<Entity> _entity;

 protected:
  bool WantsFrameCalls() const override { return false; }
};
