/*
 * Holds settings as one JSON object and reads them by key with typed fallbacks. LoadFile turns a
 * file into a Settings, Set creates nested objects from a dotted key, and the getters share the
 * lookup in FindIn. A getter answers the fallback when the key is missing or its value has an
 * unsuitable type. Current picks the current engine's settings, or a shared set when there is no
 * engine.
 */
#include "engine/core/Settings.h"
#include "engine/core/SettingsValue.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"

namespace engine {

Settings::Settings() : values_(std::make_unique<nlohmann::json>(nlohmann::json::object())) {}

Settings::Settings(nlohmann::json values) : values_(std::make_unique<nlohmann::json>(std::move(values))) {
  // Set indexes the top value by name, which throws on an array or a plain value, so anything but
  // an object is replaced by an empty one.
  if (!values_->is_object()) *values_ = nlohmann::json::object();
}

// A moved-from Settings keeps a value of its own (the library's moved-from null), so every member
// still works on it.
Settings::Settings(const Settings& other) : values_(std::make_unique<nlohmann::json>(*other.values_)) {}
Settings::Settings(Settings&& other) : values_(std::make_unique<nlohmann::json>(std::move(*other.values_))) {}
Settings& Settings::operator=(const Settings& other) {
  *values_ = *other.values_;
  return *this;
}
Settings& Settings::operator=(Settings&& other) {
  *values_ = std::move(*other.values_);
  return *this;
}
Settings::~Settings() = default;

namespace {

std::optional<nlohmann::json> ReadObjectFile(const std::string& path, std::string& reason) {
  std::error_code ec;
  // The error code form reports a failure through the status instead of throwing.
  const auto status = std::filesystem::status(path, ec);
  if (!std::filesystem::exists(status)) {
    reason = "no such file";
    return std::nullopt;
  }
  if (std::filesystem::is_directory(status)) {
    reason = "is a folder, not a file";
    return std::nullopt;
  }
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  if (in) text << in.rdbuf();
  // An empty file passes this check, since inserting nothing marks the text stream and not the
  // file; the parser then rejects it.
  if (!in) {
    reason = "cannot be read";
    return std::nullopt;
  }
  nlohmann::json parsed;
  try {
    parsed = nlohmann::json::parse(text.str());
  } catch (const nlohmann::json::parse_error& e) {
    reason = "not valid JSON (at byte " + std::to_string(e.byte) + ")";
    return std::nullopt;
  }
  // Valid JSON such as [1] still has no keys to look up.
  if (!parsed.is_object()) {
    reason = std::string("holds a JSON ") + parsed.type_name() + ", not an object";
    return std::nullopt;
  }
  return parsed;
}

}  // namespace

std::optional<Settings> Settings::LoadFile(const std::string& path, std::string* reason) {
  std::string why;
  auto parsed = ReadObjectFile(path, why);
  if (!parsed) {
    // A missing file is the caller's to judge; only a file that is there and cannot serve is logged.
    if (reason) *reason = why;
    else if (std::filesystem::exists(path)) Debug::LogError("settings file " + path + ": " + why);
    return std::nullopt;
  }
  return Settings(std::move(*parsed));
}

namespace {

// The flat key at the top level, else the dotted path through nested objects.
const nlohmann::json* FindIn(const nlohmann::json& values, std::string_view key) {
  // The whole key is tried first, so a top-level entry named "a.b" wins over b inside a.
  if (auto it = values.find(key); it != values.end()) return &*it;
  const nlohmann::json* node = &values;
  size_t start = 0;
  // The bound includes the key's length, so a key ending in a dot still looks up an empty last
  // part.
  while (start <= key.size()) {
    size_t dot = key.find('.', start);
    std::string_view part = key.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start);
    // The path "a.b" is not found when a is a plain value such as 5.
    if (!node->is_object()) return nullptr;
    auto it = node->find(part);
    if (it == node->end()) return nullptr;
    node = &*it;
    if (dot == std::string_view::npos) return node;
    start = dot + 1;
  }
  return nullptr;
}

}  // namespace

const nlohmann::json* Settings::Find(std::string_view key) const { return FindIn(*values_, key); }

const nlohmann::json* FindSetting(const Settings& settings, std::string_view key) {
  return FindIn(settings.values(), key);
}

std::string Settings::GetString(std::string_view key, std::string_view fallback) const {
  const auto* v = Find(key);
  if (v && v->is_string()) return v->get<std::string>();
  // A number is given as its JSON text, so 5 reads as "5".
  if (v && v->is_number()) return v->dump();
  return std::string(fallback);
}

int64_t Settings::GetInt(std::string_view key, int64_t fallback) const {
  const auto* v = Find(key);
  if (v && v->is_number_integer()) return v->get<int64_t>();
  // The cast drops the fraction: 2.9 gives 2 and -2.9 gives -2.
  if (v && v->is_number_float()) return static_cast<int64_t>(v->get<double>());
  return fallback;
}

double Settings::GetDouble(std::string_view key, double fallback) const {
  const auto* v = Find(key);
  if (v && v->is_number()) return v->get<double>();
  return fallback;
}

bool Settings::GetBool(std::string_view key, bool fallback) const {
  const auto* v = Find(key);
  if (v && v->is_boolean()) return v->get<bool>();
  // Integers other than 0 read as true; 1.0 or the string "true" gives the fallback.
  if (v && v->is_number_integer()) return v->get<int64_t>() != 0;
  return fallback;
}

// Follows the dotted key and creates objects on the way: "ui.scale" opens "ui", then stores the
// value under "scale" inside it.
void Settings::Set(std::string_view key, nlohmann::json value) {
  nlohmann::json* node = values_.get();
  size_t start = 0;
  for (;;) {
    size_t dot = key.find('.', start);
    std::string part(key.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start));
    if (dot == std::string_view::npos) {
      (*node)[part] = std::move(value);
      return;
    }
    nlohmann::json& next = (*node)[part];
    // A plain value in the middle of the path is lost: setting "a.b" while a is 5 turns a into an
    // object.
    if (!next.is_object()) next = nlohmann::json::object();
    node = &next;
    start = dot + 1;
  }
}

Settings& Settings::Current() {
  if (Engine* e = Engine::Current()) return e->settings();
  // This one object serves every call made without an engine, so a value set on it stays for later
  // callers.
  static Settings empty;
  return empty;
}

}  // namespace engine
