#pragma once
// A companion that walks beside a hero: the player's pets, and the arena opponent's.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

// pending: the companion's look, walk, skill gauge and effects
class PetEntity : public engine::Component {
 public:
  // What the companion follows (its hero).
  void SetTarget(engine::Transform* transform) { _target = transform; }
  // How close the companion stands to what it follows before it stops walking.
  void SetDistanceRange(float value) { _distanceRange = value; }

  // Fades the companion in with its hero's intro.
  void OnIntro() {
    // pending: the fade-in
  }
  // Fades the companion out with its hero.
  void OnHide() {
    // pending: the fade-out
  }

  engine::Ref<engine::Transform> _target;
  float _distanceRange = 0.0f;
};
