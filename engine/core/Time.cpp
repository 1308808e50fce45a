/*
 * Serves the static clock calls from the TimeState of the current engine, looked up anew on each
 * call. deltaTime() and time() switch to the fixed-step values while inFixed is set; the other
 * getters return their field directly.
 */
#include "engine/core/Time.h"

#include "engine/core/Engine.h"

namespace engine {

namespace {
// With no engine running, reads and writes share one static state, so a value set then can be read
// back.
Engine::TimeState& State() {
  if (Engine* e = Engine::Current()) return e->time();
  static Engine::TimeState none;
  return none;
}
}  // namespace

float Time::deltaTime() {
  auto& t = State();
  return t.inFixed ? t.fixedDeltaTime : t.deltaTime;
}
float Time::unscaledDeltaTime() { return State().unscaledDeltaTime; }
float Time::fixedDeltaTime() { return State().fixedDeltaTime; }
void Time::SetFixedDeltaTime(float seconds) {
  // A zero, negative or NaN step leaves the old value in place.
  if (seconds > 0.0f) State().fixedDeltaTime = seconds;
}
float Time::timeScale() { return State().timeScale; }
void Time::SetTimeScale(float scale) { State().timeScale = scale < 0.0f ? 0.0f : scale; }
float Time::maximumDeltaTime() { return State().maximumDeltaTime; }
void Time::SetMaximumDeltaTime(float seconds) {
  if (seconds > 0.0f) State().maximumDeltaTime = seconds;
}
double Time::time() {
  auto& t = State();
  return t.inFixed ? t.fixedTime : t.time;
}
double Time::unscaledTime() { return State().unscaledTime; }
double Time::fixedTime() { return State().fixedTime; }
double Time::realtimeSinceStartup() { return State().realtime; }
int Time::frameCount() { return State().frameCount; }
bool Time::inFixedTimeStep() { return State().inFixed; }

}  // namespace engine
