#pragma once
// The time source of the offline start. It reads the server-corrected UTC clock, the same clock the
// offline reward later compares with, so the device's time zone cannot shift the reward. The offset kept
// by OnTimeReceived is recorded for diagnostics only.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/time/DateTime.h"
#include "engine/time/TimeSpan.h"

class ServerTime : public engine::Component {
 public:
  static inline engine::Ref<ServerTime> instance;
  // Unbiased device clock minus the last received stamp (in local time); zero until one arrives.
  static inline engine::TimeSpan serverTime;

  // The static offset as it was when the last stamp arrived.
  engine::TimeSpan _serverTime;
  // The last Unix time stamp handed to OnTimeReceived.
  double _timeStamp = 0.0;

  // NetworkManager::UtcNow(), with or without a ServerTime component.
  static engine::DateTime GetTimeNow();
  void OnTimeReceived(double timeStamp);
  // 1970-01-01 00:00:00 UTC plus the seconds, as local time.
  static engine::DateTime UnixTimeStampToDateTime(double unixTimeStamp);

 protected:
  void Awake() override { instance = this; }
};
