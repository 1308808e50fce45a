#pragma once
// The crowd-control handler of a unit: takes the stun records of hits and runs the stun.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class Entity;

// pending: the stun record, the star effect and the stun routine
class CCEntity : public engine::Component {
 public:
  // Binds the unit and clears any crowd control; run by every enable step of the unit.
  void Init(Entity* entity) {
    _entity = entity;
    ClearCC();
  }
  void ClearCC() {
    // pending: the star effect back to the pool, the stun routine stopped, an empty record
  }

  engine::Ref<Entity> _entity;
};
