#include "engine/core/FrameRunner.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"

namespace engine {

RunResult RunFastForward(Engine& engine, double seconds, float step) {
  RunResult r;
  if (step <= 0.0f) step = 1.0f / 60.0f;
  while (r.seconds + 1e-9 < seconds) {
    engine.Step(step);
    ++r.frames;
    r.seconds += step;
    if (Application::quitRequested()) {
      r.quit = true;
      break;
    }
  }
  if (r.quit) engine.Quit();
  return r;
}

RunResult RunRealtime(Engine& engine, double seconds) {
  using clock = std::chrono::steady_clock;
  RunResult r;
  auto start = clock::now();
  auto last = start;
  while (std::chrono::duration<double>(clock::now() - start).count() < seconds) {
    int fps = Application::targetFrameRate();
    if (fps <= 0) fps = 60;
    auto frameEnd = last + std::chrono::duration_cast<clock::duration>(std::chrono::duration<double>(1.0 / fps));
    std::this_thread::sleep_until(frameEnd);
    auto now = clock::now();
    float dt = static_cast<float>(std::chrono::duration<double>(now - last).count());
    last = now;
    engine.Step(std::min(dt, 1.0f / 3.0f));
    ++r.frames;
    r.seconds += dt;
    if (Application::quitRequested()) {
      r.quit = true;
      break;
    }
  }
  if (r.quit) engine.Quit();
  return r;
}

}  // namespace engine
