#pragma once
// Base of the pooled skill effects that the caster's clean-up can cancel (SkillEntity::RemoveAllSpawnedSkill).
// The clean-up first deactivates the effect's object, then calls RemoveObject: an override ends what the
// effect still has running (its id'd timers, a continuous area attack, the caster's enhanced-skill flag) and
// puts the object back into its pool. An override that acts only on an active object does nothing then; the
// clean-up puts such an object back into the object pool under its own name (a copy carries its pool item's
// name). Giving a copy back twice is harmless: the pool lists a free copy once.
//
// The steps the effects share (hit recipe, contact list, movement, facing, timer ids, returns) are in
// FxCommon; the colours and text sizes of their hits in FxHitStyle.
#include "engine/core/Component.h"

class FxSkill : public engine::Component {
 public:
  // Cancels the running effect and returns it to its pool. Nothing in the base.
  virtual void RemoveObject() {}
};
