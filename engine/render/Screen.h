#pragma once
// The screen of the current engine: size in pixels (settings "screen.width" / "screen.height",
// 1080 x 1920 by default; tests set it), density and the sleep timeout.
#include "engine/math/Vector2.h"

namespace engine::render {

class Screen {
 public:
  static constexpr int NeverSleep = -1;
  static constexpr int SystemSetting = -2;

  static int width();
  static int height();
  static Vector2 size() { return Vector2(static_cast<float>(width()), static_cast<float>(height())); }
  // Non-positive sizes are refused (logged).
  static void SetResolution(int width, int height);
  static float dpi();
  static void SetDpi(float dpi);
  static int sleepTimeout();
  static void SetSleepTimeout(int value);
};

}  // namespace engine::render
