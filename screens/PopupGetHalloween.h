#pragma once
// The event-token toast: "x" + the count, fading out 2 s after it shows. Nothing opens it.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine::ui {
class Text;
}

class PopupGetHalloween : public engine::Component {
 public:
  static constexpr float kShowSeconds = 2.0f;

  engine::Ref<engine::ui::Text> _txtCnt;

  void Init(int32_t cnt);

 protected:
  bool WantsFrameCalls() const override { return false; }
};
