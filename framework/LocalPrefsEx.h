#pragma once
// Typed access to the plain store under free-form keys: every setting, counter, timer and one-shot flag
// of the game, and records as object values (see PrefsWrapper.h). An int written here is also mirrored
// into the live player-data store's in-memory key-value list.
#include <cstdint>
#include <string_view>

#include "framework/PrefsWrapper.h"

class LocalPrefsEx : public kelvaris::PrefsWrapper<LocalPrefsEx> {
 public:
  static void setInt(std::string_view key, int32_t inInt);

 private:
  friend class kelvaris::PrefsWrapper<LocalPrefsEx>;
  static constexpr std::string_view kName = "LocalPrefsEx";
  static engine::KeyValueStore& Store();
};
