#pragma once
// The raw JSON value of a setting (an object or a list the typed getters do not read), by the same dotted
// key as Settings' getters; null when absent.
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/core/Settings.h"

namespace engine {

const nlohmann::json* FindSetting(const Settings& settings, std::string_view key);

}  // namespace engine
