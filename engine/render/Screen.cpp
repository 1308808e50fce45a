/*
 * Keeps the screen values in a per-engine state object that the static accessors look up on each
 * call. Without a current engine they read and write one process-wide fallback.
 */
#include "engine/render/Screen.h"

#include <string>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"

namespace engine::render {

namespace {

struct ScreenState : EngineSystem {
  explicit ScreenState(Engine& e) {
    // Width and height are taken together or not at all: 720 x 0 leaves the default 1080 x 1920. A
    // side of 65536 is still accepted.
    auto w = e.settings().GetInt("screen.width", 1080);
    auto h = e.settings().GetInt("screen.height", 1920);
    if (w > 0 && h > 0 && w <= 1 << 16 && h <= 1 << 16) {
      width = static_cast<int>(w);
      height = static_cast<int>(h);
    }
    dpi = static_cast<float>(e.settings().GetDouble("screen.dpi", 420.0));
  }
  ScreenState() = default;
  int width = 1080;
  int height = 1920;
  float dpi = 420.0f;
  int sleepTimeout = Screen::SystemSetting;
};

ScreenState& State() {
  if (Engine* e = Engine::Current()) return e->System<ScreenState>();
  // Built without settings, so it starts from the member defaults.
  static ScreenState none;
  return none;
}

}  // namespace

int Screen::width() { return State().width; }
int Screen::height() { return State().height; }

void Screen::SetResolution(int width, int height) {
  if (width <= 0 || height <= 0) {
    Debug::LogError("Screen: refused resolution " + std::to_string(width) + "x" + std::to_string(height));
    return;
  }
  State().width = width;
  State().height = height;
}

float Screen::dpi() { return State().dpi; }
void Screen::SetDpi(float dpi) {
  // Zero, negative and NaN densities are ignored without a log.
  if (dpi > 0.0f) State().dpi = dpi;
}
int Screen::sleepTimeout() { return State().sleepTimeout; }
void Screen::SetSleepTimeout(int value) { State().sleepTimeout = value; }

}  // namespace engine::render
