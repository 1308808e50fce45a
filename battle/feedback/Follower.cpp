/*
 * Eases an object toward playerObject plus offSet in LateUpdate, once Init has found an object to
 * track and set _update. The lerp restarts from the current position on each moving frame, so the
 * steps shrink with the distance.
 */
#include "battle/feedback/Follower.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"

void Follower::Awake() {
  if (_camera) insatance = this;
}

void Follower::Init() {
  const engine::SceneObject* tracked = playerObject.get();
  if (!tracked) return;
  _transform = transform();
  lastTargetPosition = currentTargetPosition = tracked->transform()->position();
  _update = true;
}

void Follower::LateUpdate() {
  const engine::SceneObject* tracked = playerObject.get();
  engine::Transform* own = _transform.get();
  if (!_update || !tracked || !own) return;
  const engine::Vector3 c = own->position();
  const engine::Vector3 p = tracked->transform()->position();
  // Compared with the object itself, not with the object plus the offset.
  if (c.x != p.x || c.y != p.y) {
    // Restarting at 0 makes the lerp factor equal to cameraTrackingSpeed: from x 0 to 10 at 0.2,
    // the next x is 2, then 3.6.
    currentLerpDistance = 0.0f;
    lastTargetPosition = c;
    currentTargetPosition = p + offSet;
  } else {
    // Both ends are the current position, so the lerp below yields no move.
    lastTargetPosition = currentTargetPosition = c;
    currentLerpDistance = 1.0f;
  }
  currentLerpDistance += cameraTrackingSpeed;
  const engine::Vector3 l = engine::Vector3::Lerp(lastTargetPosition, currentTargetPosition, currentLerpDistance);
  own->SetPosition(_posX ? engine::Vector3(l.x, c.y, c.z) : engine::Vector3(l.x, l.y, c.z));
}
