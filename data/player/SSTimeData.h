/*
 * Holds login, daily and end-time values in memory between Import from TimeData and Export back to
 * it.
 */
#pragma once
// The time record's working copy.
#include <cstdint>
#include <optional>
#include <string>

struct TimeData;

struct SSTimeData {
  int64_t lastLogin = 0;
  int64_t adFreeT = 0;
  int32_t adsDay = 0;
  int32_t jewelDay = 0;
  int32_t goldDay = 0;
  int32_t attDay = 0;
  // An empty optional means no text at all, which differs from an empty string.
  std::optional<std::string> initTime;
  std::optional<std::string> pvpEndTime;
  std::optional<std::string> eventEndTime;
  std::optional<std::string> saveOfflineTime;
  double lastSaveTime = 0;

  void Import(const TimeData& data);
  void Export(TimeData& data) const;
};
