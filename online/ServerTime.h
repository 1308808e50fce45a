#pragma once
// The time source of the offline start. It reads the server-corrected UTC clock, the same clock the
// offline reward later compares with, so the device's time zone cannot shift the reward.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/time/DateTime.h"

class ServerTime : public engine::Component {
 public:
  static inline engine::Ref<ServerTime> instance;

  // The last Unix time stamp handed to OnTimeReceived.
  double _timeStamp = 0.0;

  // NetworkManager::UtcNow(), with or without a ServerTime component.
  static engine::DateTime GetTimeNow();
  void OnTimeReceived(double timeStamp) { _timeStamp = timeStamp; }
  // 1970-01-01 00:00:00 UTC plus the seconds.
  static engine::DateTime UnixTimeStampToDateTime(double unixTimeStamp);

 protected:
  void Awake() override { instance = this; }
};
