#pragma once
// Base of the tween components: something a scene, a group or another tween component can begin and
// restore to its start.
#include "engine/core/Component.h"

class STween : public engine::Component {
 public:
  virtual void Begin() {}
  virtual void Restore() {}
};
