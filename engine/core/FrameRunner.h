#pragma once
// Drives an engine: fast-forward with a fixed step and no sleeping, or paced by the wall clock.
// Both stop early once the game asks to quit, and then run the quit hooks.
#include <cstdint>

namespace engine {

class Engine;

struct RunResult {
  int64_t frames = 0;
  double seconds = 0.0;  // real seconds handed to Step
  bool quit = false;
};

RunResult RunFastForward(Engine& engine, double seconds, float step = 1.0f / 60.0f);
// The frames RunFastForward steps for that time: seconds / step, rounded up.
int64_t FastForwardFrames(double seconds, float step = 1.0f / 60.0f);
// Paced at the target frame rate (60 when none is set); dt is the measured wall-clock time.
RunResult RunRealtime(Engine& engine, double seconds);

}  // namespace engine
