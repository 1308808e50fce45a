/*
 * Aims both animations at offsets from the rest scale, not the current one, so a bounce ends at
 * rest whatever it interrupted.
 */
#include "ui_kit/BtnScaleBounce.h"

#include "engine/core/Transform.h"
#include "engine/tween/Shortcuts.h"
#include "engine/tween/Tween.h"

namespace btn_scale {

namespace {
// The offset is absolute: (2, 2, 1) with -0.1 becomes (1.9, 1.9, 0.9).
engine::Vector3 Add(engine::Vector3 v, float d) { return engine::Vector3(v.x + d, v.y + d, v.z + d); }
}  // namespace

void Shrink(engine::Transform* t, engine::Vector3 rest) {
  if (!t) return;
  engine::tween::Scale(t, Add(rest, -0.1f), 0.15f).SetUpdate(true);
}

void Bounce(engine::Transform* t, engine::Vector3 rest) {
  if (!t) return;
  // A shrink still running would otherwise drive the same scale as the sequence.
  engine::tween::Kill(t);
  engine::tween::NewSequence()
      .Append(engine::tween::Scale(t, Add(rest, 0.15f), 0.1f))
      .Append(engine::tween::Scale(t, Add(rest, -0.1f), 0.1f))
      .Append(engine::tween::Scale(t, rest, 0.1f))
      .SetTarget(t)
      .SetUpdate(true);
}

}  // namespace btn_scale
