#pragma once
// A visual part that spins its root about its local z axis by _value1 degrees in 1 s, linear, each time
// its object is shown.
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class SceneObject;
class Transform;
}  // namespace engine

class FX_FireBreath : public engine::Component {
 public:
  static constexpr float kSpinTime = 1.0f;
  // The template: the spinning child "Root".
  static void Build(engine::SceneObject& root);

  void StartFx();

  engine::Ref<engine::Transform> _tsFxRoot;
  float _value1 = 5000.0f;

 protected:
  void OnEnable() override { StartFx(); }
  bool WantsFrameCalls() const override { return false; }
};
