#pragma once
// Frame time of the current engine. Scaled values follow timeScale (0 allowed); unscaled and
// real values do not. Inside FixedUpdate, deltaTime reads the fixed step.
namespace engine {

struct Time {
  static float deltaTime();
  static float unscaledDeltaTime();
  static float fixedDeltaTime();
  static void SetFixedDeltaTime(float seconds);
  static float timeScale();
  static void SetTimeScale(float scale);
  static float maximumDeltaTime();
  static void SetMaximumDeltaTime(float seconds);
  static double time();
  static double unscaledTime();
  static double fixedTime();
  // Sum of the real frame times handed to Engine::Step (the clock the frames were driven by).
  static double realtimeSinceStartup();
  static int frameCount();
  static bool inFixedTimeStep();
};

}  // namespace engine
