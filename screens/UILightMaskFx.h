#pragma once
// A looping shine across a panel: from its first frame the light waits _delay seconds, then moves from
// _startPos to _endPos in _duration seconds while its image fades to 0.3 alpha over 1.2 s, again and
// again.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace engine {
class Transform;
}
namespace engine::ui {
class Image;
}

class UILightMaskFx : public engine::Component {
 public:
  static constexpr float kFadeAlpha = 0.3f;
  static constexpr float kFadeSeconds = 1.2f;

  engine::Ref<engine::ui::Image> _imgLight;
  engine::Ref<engine::Transform> _tsLight;
  engine::Vector3 _startPos;
  engine::Vector3 _endPos;
  float _duration = 0.5f;
  float _delay = 1.0f;

 protected:
  void Start() override;
};
