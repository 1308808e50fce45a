#pragma once
// The lobby scene's time keeper: day start and daily reset, season and event periods, power saving and
// the offline reward. Reached through MNTimer::ins.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/time/DateTime.h"
#include "engine/time/TimeSpan.h"
#include "engine/ui/Text.h"
#include "online/NetworkManager.h"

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
  // The power-saving screen's stage label; the stage controller writes the main-stage title into it.
  engine::Ref<engine::ui::Text> _txtSafeModeStage;

  // Time left until the daily reset; negative once the day has passed.
  engine::TimeSpan GetEndTime() const {
    // pending: the day's end kept by the day start; meanwhile the next UTC midnight less 1 s
    engine::DateTime now = NetworkManager::UtcNow();
    engine::DateTime midnight = now.Date().AddDays(1);
    return (midnight - now) - engine::TimeSpan::FromSeconds(1);
  }

  // ---- Pending: the offline reward's start mark
  // Marks now as the start of an offline stretch (the stage controller calls it at every stage end).
  void SaveOfflineTime() {
    // pending: the offline start time and its save
    ++offlineTimeSaves;
  }
  int32_t offlineTimeSaves = 0;  // recorded until the offline reward is built

 protected:
  void Awake() override { ins = this; }
};
