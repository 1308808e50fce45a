/*
 * Reads and writes single preferences in the engine's plain store, which is looked up anew on each
 * call, so an engine must exist by then. Each write goes to the store first and is then saved by
 * Flush; reads go straight to the store and leave the default to it.
 */
#include "framework/Preference.h"

#include "engine/core/Engine.h"
#include "engine/store/StoreSystem.h"

namespace {

engine::PlainStore& Store() { return engine::Engine::Require().System<engine::StoreSystem>().plain(); }

// A failed save keeps the write staged; the store system tries again at the end of the frame.
void Flush() { Store().Save(); }

}  // namespace

void Preference::SavePreference(Pref pref, int32_t value) {
  Store().SetInt(Key(pref), value);
  Flush();
}

int32_t Preference::LoadPreference(Pref pref, int32_t defaultValue) { return Store().GetInt(Key(pref), defaultValue); }

// Goes through the int overload, which also does the one save.
void Preference::SavePreference(Pref pref, bool value) { SavePreference(pref, value ? 1 : 0); }

bool Preference::LoadPreference(Pref pref, bool defaultValue) {
  // Compares with 0 rather than 1, so a stored 2 is true and a stored -1 is false even when the
  // default is true.
  return Store().GetInt(Key(pref), defaultValue ? 1 : 0) > 0;
}

void Preference::SavePreference(Pref pref, std::string_view value) {
  Store().SetString(Key(pref), std::string(value));
  Flush();
}

std::string Preference::LoadPreference(Pref pref, std::string_view defaultValue) {
  return Store().GetString(Key(pref), defaultValue);
}

void Preference::SavePreference(Pref pref, float value) {
  Store().SetFloat(Key(pref), value);
  Flush();
}

float Preference::LoadPreference(Pref pref, float defaultValue) { return Store().GetFloat(Key(pref), defaultValue); }

void Preference::Clear() {
  Store().DeleteAll();
  Flush();
}
