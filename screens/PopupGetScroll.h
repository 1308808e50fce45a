#pragma once
// The lobby panel that notes the enhance scrolls just received; it fades in and out again 2.2 s later.
// The caller grants the scrolls. The lobby places it on the reward popups' canvas as "PopupGetScroll";
// the menu canvas is how callers reach it.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine::ui {
class Text;
}

class PopupGetScroll : public engine::Component {
 public:
  // Nothing sets it: callers go through the menu canvas.
  static inline engine::Ref<PopupGetScroll> Instance;

  static constexpr float kShowSeconds = 2.2f;

  engine::Ref<engine::ui::Text> _txtCnt;

  // Fades in with "x" + cnt and out 2.2 s later.
  void Init(int32_t cnt);
};
