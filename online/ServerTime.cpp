#include "online/ServerTime.h"

#include "online/NetworkManager.h"

engine::DateTime ServerTime::GetTimeNow() { return NetworkManager::UtcNow(); }

engine::DateTime ServerTime::UnixTimeStampToDateTime(double unixTimeStamp) {
  return engine::DateTime::UnixEpoch().AddSeconds(unixTimeStamp);
}
