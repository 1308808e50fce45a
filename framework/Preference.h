#pragma once
// Typed start-up and settings preferences in the plain store, keyed by the Pref member's name. Every save
// makes the store durable at once; a read of a missing key (or of a value stored as another type) gives
// the default.
#include <cstdint>
#include <string>
#include <string_view>

#include "framework/Pref.h"

class Preference {
 public:
  Preference() = delete;

  static void SavePreference(Pref pref, int32_t value);
  static int32_t LoadPreference(Pref pref, int32_t defaultValue);

  // Stored as the int 1 or 0; reads true for any stored int above 0.
  static void SavePreference(Pref pref, bool value);
  static bool LoadPreference(Pref pref, bool defaultValue);

  static void SavePreference(Pref pref, std::string_view value);
  static std::string LoadPreference(Pref pref, std::string_view defaultValue);
  // A text literal would otherwise pick the bool overloads.
  static void SavePreference(Pref pref, const char* value) { SavePreference(pref, std::string_view(value)); }
  static std::string LoadPreference(Pref pref, const char* defaultValue) {
    return LoadPreference(pref, std::string_view(defaultValue));
  }

  static void SavePreference(Pref pref, float value);
  static float LoadPreference(Pref pref, float defaultValue);

  // Deletes every key of the plain store.
  static void Clear();

  static std::string Key(Pref pref) { return engine::text::EnumToString(pref); }
};
