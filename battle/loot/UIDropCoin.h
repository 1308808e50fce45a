#pragma once
// The gold coin of the menu screens: flies to the HUD's gold icon and credits its amount when it lands
// (on arrival or 4.5 s after set-up). Pooled in MNObjectPool as "UI_DropCoin".
#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace engine {
class Transform;
}

class UIDropCoin : public engine::Component {
 public:
  static constexpr const char* kPoolName = "UI_DropCoin";

  // Template values: forward speed and turn rate (0 or less never turns). The time-out is a fixed 4.5 s;
  // _duration is not read.
  float _moveSpeed = 0.0f;
  float _angle = 0.0f;
  float _duration = 0.0f;
  engine::Ref<engine::Transform> _transform;
  bool _update = false;
  int32_t _coinCnt = 0;

  void Init(int32_t coinCnt, engine::Vector3 pos);
  // Credits _coinCnt (its sign kept) once per set-up and goes back to the pool.
  void EndFx();
  float GetHomingAngle() const { return _angle; }

 protected:
  void Awake() override;
  void Update() override;

 private:
  std::string _timeOutId;
};
