/*
 * Creates a child node and spins it by a tween, restarting from zero rotation at each showing;
 * without a bound node nothing happens.
 */
#include "battle/effects/FX_FireBreath.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/tween/Shortcuts.h"

void FX_FireBreath::Build(engine::SceneObject& root) {
  engine::SceneObject* spin = engine::SceneObject::Create("Root", &root);
  root.AddComponent<FX_FireBreath>()->_tsFxRoot = spin->transform();
}

void FX_FireBreath::StartFx() {
  engine::Transform* root = _tsFxRoot.get();
  if (!root) return;
  // A spin left from the previous showing must not fight this one.
  engine::tween::Kill(root);
  root->SetLocalRotation(engine::Quaternion::identity());
  // 5000 degrees are about 13.9 turns, so the mode has to allow angles past 360.
  engine::tween::LocalRotateZ(root, _value1, kSpinTime, engine::tween::RotateMode::Beyond360)
      .SetEase(engine::tween::Ease::Linear);
}
