#pragma once
// The SDK's built-in texts in three languages, for the texts that must show before any downloaded text
// exists. The rows are build data: content/BuiltinLocalization.json, loaded once per engine on first use.
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Application.h"

namespace Zandrel {

struct LocalizedObject {
  std::string _key;
  std::string _eng;
  std::string _kor;
  std::string _zho;
};

class BuiltinLocalization {
 public:
  static constexpr std::string_view kAssetName = "BuiltinLocalization";

  BuiltinLocalization() = default;
  explicit BuiltinLocalization(std::vector<LocalizedObject> rows) : _localizedRows(std::move(rows)) {}

  // The running engine's table, loaded and indexed on first use; a missing or unreadable file leaves it
  // empty (logged), so every key answers itself.
  static BuiltinLocalization& Instance();

  // Fills the rows from the JSON text (an array of row objects, or an object with "_localizedRows");
  // false (rows unchanged, logged) when the text is no such document.
  bool LoadJson(std::string_view text);
  // Indexes every row by its key; a repeated key keeps its first row.
  void Init();

  // The text of the key in the device's language: Korean, English, Chinese or Chinese Simplified have
  // their column; any other language, and a key without a row, answers the key itself.
  std::string GetValue(const std::string& key) const;
  std::string GetValue(const std::string& key, engine::SystemLanguage language) const;

  const std::vector<LocalizedObject>& rows() const { return _localizedRows; }

 private:
  std::vector<LocalizedObject> _localizedRows;
  std::unordered_map<std::string, const LocalizedObject*> _localizedTable;
};

}  // namespace Zandrel
