/*
 * Turns Unix stamps into local times and keeps the device clock's lead over the last one, while
 * GetTimeNow goes straight to NetworkManager and uses none of that stored state.
 */
#include "online/ServerTime.h"

#include "engine/core/Debug.h"
#include "engine/time/Clock.h"
#include "online/NetworkManager.h"

engine::DateTime ServerTime::GetTimeNow() { return NetworkManager::UtcNow(); }

void ServerTime::OnTimeReceived(double timeStamp) {
  _timeStamp = timeStamp;
  // Converted to local time because the unbiased clock is local too; a UTC stamp would add the
  // zone offset to the difference.
  const engine::DateTime stamp = engine::DateTime::UnixEpoch().AddSeconds(timeStamp).ToLocalTime();
  serverTime = engine::Clocks::UnbiasedNow() - stamp;
  Debug::Log(serverTime.ToString() + " =============================+TEST");
  _serverTime = serverTime;
}

engine::DateTime ServerTime::UnixTimeStampToDateTime(double unixTimeStamp) {
  const engine::DateTime local = engine::DateTime::UnixEpoch().AddSeconds(unixTimeStamp).ToLocalTime();
  Debug::Log(local.ToString() + "================TEST");
  return local;
}
