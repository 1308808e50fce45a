#pragma once
// The invisible end-of-stage marker: the registry offers it as the last target when no monster is left.
// It never acts and is never hit.
#include "battle/units/Entity.h"

class EndPosEntity : public Entity {
 public:
  // Never ends, so the base per-frame step returns at once.
  void OnIntroMotion() override {}
  bool BeHit(HitInfo& hitInfo) override {
    (void)hitInfo;
    return false;
  }
  // The hero within reach of the marker ends the stage; the marker hides once the stage has ended.
  void TargetCheck();

  // Hero-to-marker distance (foot points) that ends the stage.
  static constexpr float kReach = 2.0f;

 protected:
  // Only leaves the registry.
  void OnDisable() override { RemoveEntityManager(); }
};
