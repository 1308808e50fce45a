/*
 * Holds the time values as plain fields with zero or absent defaults and names them once more for
 * the serializer, so a new member has to be added to both lists to be saved.
 */
#pragma once
// The time record's saved form: passes, season and event ends, the offline start.
#include <cstdint>
#include <optional>
#include <string>

#include "engine/serial/Fields.h"

struct TimeData {
  int64_t lastLogin = 0;
  int64_t adFreeT = 0;
  int32_t adsDay = 0;
  int32_t jewelDay = 0;
  int32_t goldDay = 0;
  int32_t attDay = 0;
  // An optional keeps a time that was never set apart from an empty text.
  std::optional<std::string> initTime;
  std::optional<std::string> pvpEndTime;
  std::optional<std::string> eventEndTime;
  std::optional<std::string> saveOfflineTime;
  double lastSaveTime = 0;
  bool forceChanged = false;

  KELVARIS_SERIAL(TimeData, KELVARIS_FIELD(lastLogin), KELVARIS_FIELD(adFreeT), KELVARIS_FIELD(adsDay),
                  KELVARIS_FIELD(jewelDay), KELVARIS_FIELD(goldDay), KELVARIS_FIELD(attDay), KELVARIS_FIELD(initTime),
                  KELVARIS_FIELD(pvpEndTime), KELVARIS_FIELD(eventEndTime), KELVARIS_FIELD(saveOfflineTime),
                  KELVARIS_FIELD(lastSaveTime), KELVARIS_FIELD(forceChanged))
};
