#pragma once
// The studio SDK's static utilities: settings records by name, keys from settings, the app launch
// counter and decimal rounding.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/math/Color.h"
#include "engine/num/DecimalDigits.h"
#include "engine/num/Num.h"

namespace Zandrel {

// The fields of one settings record: the settings object "sdk." + the record's name, one key per field
// ("sdk.GameServerInfo._projectID"). A missing field reads as its fallback.
class AssetFields {
 public:
  explicit AssetFields(std::string_view name) : prefix_("sdk." + std::string(name) + ".") {}

  std::string String(std::string_view field, std::string_view fallback = {}) const;
  // A value outside the 32-bit range reads as the fallback, logged.
  int32_t Int(std::string_view field, int32_t fallback = 0) const;
  float Float(std::string_view field, float fallback = 0.0f) const;
  // A key or id of an outside service (see Util::ReadKey).
  std::string Key(std::string_view field) const;
  // A list of them: the field's array of texts, each registered as a secret; anything else in the array
  // is skipped (logged without its value).
  std::vector<std::string> Keys(std::string_view field) const;

  const std::string& prefix() const { return prefix_; }

 private:
  std::string prefix_;
};

class Util {
 public:
  static constexpr std::string_view LAUNCH_COUNT_KEY = "app_launch_count";
  static constexpr std::string_view LOCAL_POST_LIST_DATA_KEY = "LOCAL_POST_LIST_DATA_KEY";

  // The settings record of that name, filled by T::Load(const AssetFields&); null when the settings hold
  // no object "sdk." + name (logged once per name).
  template <class T>
  static std::unique_ptr<T> LoadAsset(std::string_view name) {
    if (!HasAsset(name)) return nullptr;
    auto record = std::make_unique<T>();
    record->Load(AssetFields(name));
    return record;
  }
  static bool HasAsset(std::string_view name);

  // The settings record of that name for the running engine: loaded and Init once on first use, then
  // kept; a missing record is an empty one (every field at its fallback).
  template <class T>
  static T& LoadedAsset(std::string_view name) {
    auto& holder = engine::Engine::Require().System<AssetHolder<T>>();
    if (!holder.record) {
      HasAsset(name);  // logs a missing record
      holder.record = std::make_unique<T>();
      holder.record->Load(AssetFields(name));
      holder.record->Init();
    }
    return *holder.record;
  }

  // The setting "sdk." + owner + "." + field: a built-in key or id of an outside service. It is added to
  // the log's redaction before it is handed out, so it never reaches a log line; empty when absent.
  static std::string ReadKey(std::string_view owner, std::string_view field);

  // Stored "app_launch_count" + 1, stored back and flushed; once per connector creation.
  static void IncreaseAppLaunchCount();
  // This run's counter; 0 before the connector's creation.
  static int32_t GetAppLaunchCount() { return _appLaunchCount; }
  static void CleastAppLaunchCount();

  // Decimal arithmetic, halves away from zero (2.5 → 3, -2.5 → -3).
  static int32_t RoundToInt(float value) { return engine::num::DecimalRoundToInt(value); }
  static float Round(float value, int32_t digits) { return engine::num::DecimalRound(value, digits); }
  // Truncated toward zero; NaN and values outside the 32-bit range give the minimum value.
  static int32_t ToInt(float value) { return engine::num::ToInt32(static_cast<double>(value)); }

  // "<color=#RRGGBBAA>text</color>".
  static std::string WithColorTag(std::string_view text, engine::Color color);

  // True when the collection exists and 0 <= index < its size.
  template <class C>
  static bool IsSafeRange(const C* collection, int32_t index) {
    return collection != nullptr && index >= 0 && static_cast<size_t>(index) < collection->size();
  }

 private:
  template <class T>
  struct AssetHolder : engine::EngineSystem {
    explicit AssetHolder(engine::Engine&) {}
    std::unique_ptr<T> record;
  };

  static inline int32_t _appLaunchCount = 0;
};

}  // namespace Zandrel
