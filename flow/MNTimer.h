#pragma once
// The lobby scene's time keeper: day start and daily reset, season and event periods, power saving and
// the offline reward. Reached through MNTimer::ins.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"

// pending: the time keeper (day start, daily reset, power saving, offline reward)
class MNTimer : public engine::Component {
 public:
  // Set at creation; null outside the lobby scene.
  static inline engine::Ref<MNTimer> ins;

  // The power-saving screen: while it is active every sound stays silent.
  engine::Ref<engine::SceneObject> _goSafeModeCvs;
  // The battle camera (the camera shake moves it).
  engine::Ref<engine::render::Camera> _camInGame;
  // Seconds spent in the cow room; the HUD's cow-room bar sets it to 0.
  float _cowRoomPlayTime = 0.0f;

 protected:
  void Awake() override { ins = this; }
};
