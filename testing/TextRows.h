#pragma once
// Text rows for a screen test that must see the arguments a screen formats into its texts: the rows
// given answer with their own text, every other key with itself (as the lobby's rows do). Current from
// construction to destruction.
//
//   kelvaris::testing::TextRows rows(TextRows::Rows{{"local_154", "full {0}"}});
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "framework/TextRowSource.h"

namespace kelvaris::testing {

class TextRows : public TextRowSource {
 public:
  using Rows = std::map<std::string, std::string, std::less<>>;
  explicit TextRows(Rows rows) : rows_(std::move(rows)) { SetCurrent(this); }
  ~TextRows() override { ClearCurrent(this); }

  std::optional<std::string_view> GetLanguageText(std::string_view name) const override {
    auto it = rows_.find(name);
    return it == rows_.end() ? name : std::string_view(it->second);
  }
  std::optional<std::string_view> GetLanguageText(int) const override { return std::nullopt; }

 private:
  Rows rows_;
};

}  // namespace kelvaris::testing
