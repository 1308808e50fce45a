#pragma once
// App settings: a JSON object read from a file, with defaults. Keys are dotted paths into nested
// objects ("app.version"); a flat key holding the whole dotted name is found too.
//
// The JSON value is held out of line, so this header (and Engine.h with it) needs only the
// library's forward declarations; code that builds or reads values includes <nlohmann/json.hpp>.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace engine {

class Settings {
 public:
  Settings();
  explicit Settings(nlohmann::json values);
  Settings(const Settings& other);
  Settings(Settings&& other);
  Settings& operator=(const Settings& other);
  Settings& operator=(Settings&& other);
  ~Settings();

  // Reads a JSON object file. Nothing when it is missing, a folder, unreadable, not JSON or not an object:
  // the reason goes to *reason when given, else to the log (a missing file stays quiet).
  static std::optional<Settings> LoadFile(const std::string& path, std::string* reason = nullptr);

  std::string GetString(std::string_view key, std::string_view fallback = "") const;
  int64_t GetInt(std::string_view key, int64_t fallback = 0) const;
  double GetDouble(std::string_view key, double fallback = 0.0) const;
  bool GetBool(std::string_view key, bool fallback = false) const;
  bool Has(std::string_view key) const { return Find(key) != nullptr; }
  void Set(std::string_view key, nlohmann::json value);
  const nlohmann::json& values() const { return *values_; }

  // The settings of the current engine (empty ones when none runs).
  static Settings& Current();

 private:
  const nlohmann::json* Find(std::string_view key) const;
  std::unique_ptr<nlohmann::json> values_;  // never null
};

}  // namespace engine
