#pragma once
// Moves the battle camera after a tracked object: each late frame it covers cameraTrackingSpeed of the
// remaining x-y distance to the object's position plus offSet (per frame, not per second), and stops once
// it sits on the object exactly. z never changes; with _posX only x follows. The scene's camera follower
// publishes itself in Follower::insatance.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace engine {
class SceneObject;
class Transform;
}  // namespace engine

class Follower : public engine::Component {
 public:
  static inline engine::Ref<Follower> insatance;

  void SetUpdate(bool update) { _update = update; }
  // Starts following when there is an object to track; run on the first frame.
  void Init();
  void ResetPos() {}

  engine::Vector3 offSet;
  engine::Ref<engine::SceneObject> playerObject;
  float cameraTrackingSpeed = 0.2f;
  engine::Vector3 lastTargetPosition;
  engine::Vector3 currentTargetPosition;
  float currentLerpDistance = 0.0f;
  bool _posX = false;    // follow along x only
  bool _camera = false;  // the scene's camera follower
  engine::Ref<engine::Transform> _transform;
  bool _update = false;

 protected:
  void Awake() override;
  void Start() override { Init(); }
  void LateUpdate() override;
};
