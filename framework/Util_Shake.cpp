// kelvaris::Util: camera shake.
#include "framework/Util.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/random/Random.h"
#include "engine/render/Camera.h"
#include "engine/routine/Routine.h"
#include "flow/MNGame.h"
#include "flow/MNTimer.h"
#include "framework/LocalPrefsEx.h"

namespace kelvaris {

namespace {

constexpr std::string_view kCameraShake = "CAMERA_SHAKE";

bool ShakeOff() { return LocalPrefsEx::getInt(kCameraShake, 0) != 0; }

// The camera's own draws: the shake setting must not move the battle's rolls (criticals, procs), so
// switching it leaves every hit the same.
engine::Random& ShakeRandom() {
  static engine::Random random;
  return random;
}

}  // namespace

void Util::StartNewEarthQuake(float _dur, float delay, float factor) {
  if (ShakeOff()) return;
  MNGame* game = MNGame::ins.get();
  if (!game) return;
  game->StartRoutine(NewEarthQuake(_dur, delay, factor));
}

engine::Routine Util::NewEarthQuake(float _dur, float delay, float factor) {
  if (ShakeOff()) co_return;
  co_await engine::WaitForSecondsRealtime{delay};
  MNTimer* timer = MNTimer::ins.get();
  engine::Ref<engine::render::Camera> camera = timer ? timer->_camInGame : nullptr;
  if (!camera) co_return;
  const engine::Vector3 origin = camera->transform()->position();
  float remaining = _dur;
  engine::Random& random = ShakeRandom();
  while (remaining > 0.0f) {
    remaining -= engine::Time::unscaledDeltaTime();
    engine::Transform* t = camera->transform();
    // x keeps drifting from where it is now: the camera follower sets it anew every frame.
    const float x = t->position().x + random.Range(-factor, factor);
    const float y = origin.y + random.Range(-factor, factor);
    t->SetPosition({x, y, origin.z});
    co_await engine::NextFrame{};
    if (!camera) co_return;
  }
  engine::Transform* t = camera->transform();
  t->SetPosition({t->position().x, origin.y, origin.z});
}

}  // namespace kelvaris
