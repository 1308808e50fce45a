#pragma once
// Where LanguageManager reads the installed text rows (id, key, text). The spec store implements it
// and makes itself the current source; a source stops being current when it is destroyed.
//
//   class SpecDataManager : public SceneObjectSingleton<SpecDataManager>, public TextRowSource { ... };
//   TextRowSource::SetCurrent(this);   // in its creation step
#include <optional>
#include <string_view>

class TextRowSource {
 public:
  TextRowSource() = default;
  TextRowSource(const TextRowSource&) = delete;
  TextRowSource& operator=(const TextRowSource&) = delete;
  virtual ~TextRowSource();

  // The text of the row with this key (`name`) or id; nothing when there is none, after the source
  // has logged the missing key or id itself. The text stays valid until rows are installed again.
  virtual std::optional<std::string_view> GetLanguageText(std::string_view name) const = 0;
  virtual std::optional<std::string_view> GetLanguageText(int id) const = 0;

  // Null while no source is set.
  static const TextRowSource* Current();
  // Null clears it.
  static void SetCurrent(const TextRowSource* source);
  // Clears the current source when it is this one (a store that goes away); any other stays.
  static void ClearCurrent(const TextRowSource* source);
};
