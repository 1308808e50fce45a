#include "engine/core/FrameRunner.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/num/Num.h"

namespace engine {

int64_t FastForwardFrames(double seconds, float step) {
  if (step <= 0.0f) step = 1.0f / 60.0f;
  if (!(seconds > 0.0)) return 0;
  // Counted up front in whole frames: summing a float step into a double drifts and, over long runs,
  // ends a frame early. A step that is a whole frame rate (1/60 as a float) counts at that exact rate;
  // the small slack keeps an exact multiple from gaining a frame.
  const double rate = 1.0 / static_cast<double>(step);
  const double wholeRate = std::round(rate);
  const double frames = wholeRate >= 1.0 && std::abs(rate - wholeRate) < 1e-4 * wholeRate
                            ? seconds * wholeRate
                            : seconds / static_cast<double>(step);
  return std::max<int64_t>(0, num::ToInt64(std::ceil(frames - 1e-6)));
}

RunResult RunFastForward(Engine& engine, double seconds, float step) {
  RunResult r;
  if (step <= 0.0f) step = 1.0f / 60.0f;
  const int64_t total = FastForwardFrames(seconds, step);
  while (r.frames < total) {
    engine.Step(step);
    ++r.frames;
    r.seconds = static_cast<double>(r.frames) * static_cast<double>(step);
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
