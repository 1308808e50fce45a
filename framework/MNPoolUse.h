#pragma once
// The use generation of a pooled copy: every pop from a pool starts a new use and bumps it. Whoever holds a
// copy keeps the generation it was handed out with (MNPoolHandle), so a copy that went back to its pool and
// out again to someone else is never taken for the earlier use.
#include <cstdint>

#include "engine/core/Component.h"

namespace engine {
class SceneObject;
}

class MNPoolUse : public engine::Component {
 public:
  // Pops so far; 0 until the copy first leaves its pool.
  uint32_t generation = 0;

  // The copy's use component, added on the first call (pools add it when they make a copy, so warm pops
  // allocate nothing). Null for a null copy.
  static MNPoolUse* On(engine::SceneObject* copy);
  // Starts a new use of the copy and answers its generation; 0 for a null copy.
  static uint32_t Bump(engine::SceneObject* copy);
  // The copy's current generation; 0 for a null copy or one that never left a pool.
  static uint32_t Of(const engine::SceneObject* copy);

 protected:
  bool WantsFrameCalls() const override { return false; }
};
