/*
 * Reads the built-in texts from a JSON file and answers them by key and language. The first call
 * of Instance in an engine builds BuiltinTexts, which loads the rows and then indexes them; later
 * calls return the same table. The index points into the row vector, so Init must follow every
 * load.
 */
#include "sdk/BuiltinLocalization.h"

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Settings.h"

namespace Zandrel {

namespace {

// Kept as an engine system, so the table belongs to the running engine and a new engine loads it
// afresh.
struct BuiltinTexts : engine::EngineSystem {
  explicit BuiltinTexts(engine::Engine&) {
    const std::string path = engine::Settings::Current().GetString("content.dir", "content") + "/" +
                             std::string(BuiltinLocalization::kAssetName) + ".json";
    std::ifstream in(path, std::ios::binary);
    if (!in) {
      Debug::LogWarning("The built-in texts " + path + " cannot be read; keys show as they are.");
    } else {
      std::ostringstream text;
      text << in.rdbuf();
      table.LoadJson(text.str());
    }
    table.Init();
  }
  BuiltinLocalization table;
};

// A missing or non-text field becomes an empty string instead of an exception.
std::string Field(const nlohmann::json& row, const char* name) {
  auto it = row.find(name);
  return it != row.end() && it->is_string() ? it->get<std::string>() : std::string();
}

}  // namespace

BuiltinLocalization& BuiltinLocalization::Instance() {
  return engine::Engine::Require().System<BuiltinTexts>().table;
}

bool BuiltinLocalization::LoadJson(std::string_view text) {
  // With exceptions off, bad JSON gives a discarded value, which is neither object nor array and
  // so fails the check below.
  nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
  const nlohmann::json* list = &doc;
  if (doc.is_object()) {
    auto it = doc.find("_localizedRows");
    list = it != doc.end() ? &*it : nullptr;
  }
  if (!list || !list->is_array()) {
    Debug::LogWarning("The built-in texts are not a list of rows; keys show as they are.");
    return false;
  }
  std::vector<LocalizedObject> rows;
  for (const auto& row : *list) {
    if (!row.is_object()) continue;
    LocalizedObject o{Field(row, "_key"), Field(row, "_eng"), Field(row, "_kor"), Field(row, "_zho")};
    if (o._key.empty()) continue;
    rows.push_back(std::move(o));
  }
  _localizedRows = std::move(rows);
  // The old pointers refer to rows that are gone. Until Init runs again, every key answers itself.
  _localizedTable.clear();
  return true;
}

void BuiltinLocalization::Init() {
  _localizedTable.clear();
  for (const LocalizedObject& row : _localizedRows) {
    if (!_localizedTable.emplace(row._key, &row).second) {
      Debug::LogWarning("The built-in text key " + row._key + " is repeated; its first row is kept.");
    }
  }
}

std::string BuiltinLocalization::GetValue(const std::string& key) const {
  return GetValue(key, engine::Application::systemLanguage());
}

std::string BuiltinLocalization::GetValue(const std::string& key, engine::SystemLanguage language) const {
  auto it = _localizedTable.find(key);
  if (it == _localizedTable.end()) return key;
  // An empty column answers empty text; the key is returned only for a missing row or another
  // language.
  switch (language) {
    case engine::SystemLanguage::Korean: return it->second->_kor;
    case engine::SystemLanguage::English: return it->second->_eng;
    case engine::SystemLanguage::Chinese:
    case engine::SystemLanguage::ChineseSimplified: return it->second->_zho;
    default: return key;
  }
}

}  // namespace Zandrel
