/*
 * The point and the camera play no part; only the object's active state counts.
 */
#include "ui_kit/IgnoreUiRaycastWhenInactive.h"

#include "engine/core/SceneObject.h"

bool IgnoreUiRaycastWhenInactive::IsRaycastLocationValid(engine::Vector2, engine::render::Camera*) const {
  return gameObject()->activeInHierarchy();
}
