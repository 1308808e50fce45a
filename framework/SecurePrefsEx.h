#pragma once
// Typed access to the enciphered store under free-form keys; the game keeps the per-user save records
// here as object values (see PrefsWrapper.h). Its key space is its own: nothing written through
// LocalPrefsEx is seen here. The cipher key comes from the engine's store set-up.
#include <string_view>

#include "framework/PrefsWrapper.h"

class SecurePrefsEx : public kelvaris::PrefsWrapper<SecurePrefsEx> {
 private:
  friend class kelvaris::PrefsWrapper<SecurePrefsEx>;
  static constexpr std::string_view kName = "SecurePrefsEx";
  static engine::KeyValueStore& Store();
};
