/*
 * Reads SDK settings records, keeps the launch count in the plain store and wraps text in color
 * tags. AssetFields joins its prefix to a field name and asks the current settings, while HasAsset
 * looks for the whole record. Values read through ReadKey or Keys are given to Debug as secrets
 * before they reach the caller. The launch count is held both in the store and in _appLaunchCount,
 * which the two count methods update together.
 */
#include "sdk/Util.h"

#include <cstdio>
#include <limits>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Settings.h"
#include "engine/core/SettingsValue.h"
#include "engine/math/Mathf.h"
#include "engine/store/StoreSystem.h"

namespace Zandrel {

namespace {

engine::KeyValueStore& PlainStore() { return engine::Engine::Require().System<engine::StoreSystem>().plain(); }

// The settings object "sdk.<name>", nested or under its whole dotted name; null when there is none.
const nlohmann::json* FindAsset(std::string_view name) {
  const nlohmann::json& root = engine::Settings::Current().values();
  if (!root.is_object()) return nullptr;
  const std::string flat = "sdk." + std::string(name);
  // The dotted name wins: if it exists but is not an object, the answer is null even when a nested
  // record is there too.
  if (auto it = root.find(flat); it != root.end()) return it->is_object() ? &*it : nullptr;
  auto sdk = root.find("sdk");
  if (sdk == root.end() || !sdk->is_object()) return nullptr;
  auto it = sdk->find(name);
  return it != sdk->end() && it->is_object() ? &*it : nullptr;
}

// The records found missing in this run, each logged once.
struct MissingAssets : engine::EngineSystem {
  explicit MissingAssets(engine::Engine&) {}
  std::set<std::string, std::less<>> names;
};

}  // namespace

std::string AssetFields::String(std::string_view field, std::string_view fallback) const {
  return engine::Settings::Current().GetString(prefix_ + std::string(field), fallback);
}

int32_t AssetFields::Int(std::string_view field, int32_t fallback) const {
  const std::string key = prefix_ + std::string(field);
  const engine::Settings& s = engine::Settings::Current();
  if (!s.Has(key)) return fallback;
  const int64_t v = s.GetInt(key, fallback);
  // Checked at 64 bits, before the cast: 3000000000 does not fit, so the fallback is used instead
  // of a wrapped number.
  if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max()) {
    Debug::LogWarning("The setting " + key + " is out of range; " + std::to_string(fallback) + " is used.");
    return fallback;
  }
  return static_cast<int32_t>(v);
}

float AssetFields::Float(std::string_view field, float fallback) const {
  return static_cast<float>(engine::Settings::Current().GetDouble(prefix_ + std::string(field), fallback));
}

std::vector<std::string> AssetFields::Keys(std::string_view field) const {
  std::vector<std::string> keys;
  const std::string key = prefix_ + std::string(field);
  const nlohmann::json* list = engine::FindSetting(engine::Settings::Current(), key);
  if (!list) return keys;
  if (!list->is_array()) {
    Debug::LogWarning("The setting " + key + " is not a list; it is left empty.");
    return keys;
  }
  // Bad entries are dropped one by one, so the result can be shorter than the list and positions
  // need not match.
  for (const nlohmann::json& item : *list) {
    if (!item.is_string() || item.get_ref<const std::string&>().empty()) {
      Debug::LogWarning("The setting " + key + " holds an entry that is not a text; it is skipped.");
      continue;
    }
    Debug::AddSecret(item.get<std::string>());
    keys.push_back(item.get<std::string>());
  }
  return keys;
}

std::string AssetFields::Key(std::string_view field) const {
  // prefix_ is "sdk.<owner>."
  std::string_view owner(prefix_);
  // Drops the four characters of "sdk." and the last dot, so "sdk.Store." gives "Store". The
  // prefix must have at least five characters, or these cuts are undefined.
  owner.remove_prefix(4);
  owner.remove_suffix(1);
  return Util::ReadKey(owner, field);
}

bool Util::HasAsset(std::string_view name) {
  if (FindAsset(name)) return true;
  auto& logged = engine::Engine::Require().System<MissingAssets>().names;
  // insert reports true only for a new name, so repeated checks of one missing record log a single
  // warning.
  if (logged.insert(std::string(name)).second) {
    Debug::LogWarning("The settings record sdk." + std::string(name) + " is missing; its values are empty.");
  }
  return false;
}

std::string Util::ReadKey(std::string_view owner, std::string_view field) {
  const std::string key = "sdk." + std::string(owner) + "." + std::string(field);
  std::string value = engine::Settings::Current().GetString(key);
  if (!value.empty()) Debug::AddSecret(value);
  return value;
}

void Util::IncreaseAppLaunchCount() {
  engine::KeyValueStore& store = PlainStore();
  // With nothing stored, the default 0 makes the first launch 1; a stored 4 becomes 5.
  _appLaunchCount = store.GetInt(LAUNCH_COUNT_KEY, 0) + 1;
  store.SetInt(LAUNCH_COUNT_KEY, _appLaunchCount);
  store.Save();
}

void Util::CleastAppLaunchCount() {
  engine::KeyValueStore& store = PlainStore();
  store.SetInt(LAUNCH_COUNT_KEY, 0);
  store.Save();
  _appLaunchCount = 0;
}

std::string Util::WithColorTag(std::string_view text, engine::Color color) {
  // Clamping first keeps each channel within two hex digits: 1.5 counts as 1.0 and gives FF, while
  // 0.5 gives 127.5, rounded to 128, or 80.
  auto byte = [](float c) { return static_cast<unsigned>(engine::Mathf::Round(engine::Mathf::Clamp01(c) * 255.0f)); };
  // Room for eight digits and the closing zero byte.
  char hex[9];
  std::snprintf(hex, sizeof hex, "%02X%02X%02X%02X", byte(color.r), byte(color.g), byte(color.b), byte(color.a));
  return "<color=#" + std::string(hex) + ">" + std::string(text) + "</color>";
}

}  // namespace Zandrel
