/*
 * Turns an item's stats into display lines and writes them into a panel's labels. A fixed table
 * pairs each language key with a getter and a number format; ItemStatLines walks it, skips zeros
 * and puts the formatted value into the text. WriteItemStatLines supplies the language lookup and
 * spreads the lines over the labels.
 */
#include "screens/ItemStatLines.h"

#include "data/player/SSItemData.h"
#include "engine/core/Debug.h"
#include "engine/num/Num.h"
#include "engine/text/NumberFormat.h"
#include "engine/text/Text.h"
#include "engine/ui/Text.h"
#include "framework/LanguageManager.h"

namespace kelvaris::screens {

namespace {

// Percent is for a stat already held in percent, so 2.5 reads 2.5%. ScaledPercent is for one held
// as a fraction, so 0.125 reads 12.5%.
enum class Shown { Integer, Rounded, Percent, ScaledPercent };

struct StatLine {
  const char* key;
  // A plain function pointer is enough because the table's lambdas capture nothing, which also
  // lets the table be constexpr.
  double (*value)(const SSItemData&);
  Shown shown;
};

// The order the panels list an item's stats in.
constexpr StatLine kStatLines[] = {
    {"_maxHp", [](const SSItemData& i) { return static_cast<double>(i.maxHp); }, Shown::Integer},
    {"_damage", [](const SSItemData& i) { return static_cast<double>(i.damage); }, Shown::Integer},
    {"_moveSpeed", [](const SSItemData& i) { return static_cast<double>(i.moveSpeed); }, Shown::Rounded},
    {"_damagePer", [](const SSItemData& i) { return static_cast<double>(i.damagePer); }, Shown::ScaledPercent},
    {"_atkSpd", [](const SSItemData& i) { return static_cast<double>(i.atkSpd); }, Shown::Rounded},
    {"_criticalPer", [](const SSItemData& i) { return static_cast<double>(i.criticalPer); }, Shown::Percent},
    {"_criticalDmg", [](const SSItemData& i) { return static_cast<double>(i.criticalDmg); }, Shown::ScaledPercent},
    {"_maxMana", [](const SSItemData& i) { return static_cast<double>(i.maxMana); }, Shown::Integer},
    {"_manaSpeed", [](const SSItemData& i) { return static_cast<double>(i.manaSpeed); }, Shown::ScaledPercent},
};

std::string ValueText(double v, Shown shown) {
  switch (shown) {
    case Shown::Integer:
      return engine::text::ToString(static_cast<int64_t>(v));
    case Shown::Rounded:
      return RoundedText(v);
    case Shown::Percent:
      return RoundedText(v) + "%";
    case Shown::ScaledPercent:
      // Scaled as the float stat is, so 0.3 reads 30 and not 30.000001 rounded away.
      return RoundedText(static_cast<double>(static_cast<float>(v) * 100.0f)) + "%";
  }
  return {};
}

}  // namespace

std::string RoundedText(double v) {
  double rounded = engine::num::RoundHalfEven(v, 2);
  // A small negative value rounds to -0, which reads as "0".
  if (rounded == 0.0) rounded = 0.0;
  return engine::text::ToString(rounded);
}

std::vector<std::string> ItemStatLines(const SSItemData& item,
                                       const std::function<std::string(std::string_view key)>& text) {
  std::vector<std::string> lines;
  for (const StatLine& stat : kStatLines) {
    const double v = stat.value(item);
    // Zero is tested before rounding, so a stat is left out for being exactly 0 and not for being
    // small.
    if (v == 0.0) continue;
    // A language text without {0} stays as it is, and the value is then not shown.
    lines.push_back(engine::text::Replace(text(stat.key), "{0}", "<color=orange>" + ValueText(v, stat.shown) + "</color>"));
  }
  return lines;
}

void WriteItemStatLines(const SSItemData& item, std::span<const engine::Ref<engine::ui::Text>> labels) {
  // Clearing comes first because an item with fewer stats than the previous one would otherwise
  // leave old lines at the bottom.
  for (const auto& label : labels) {
    if (label) label->SetText({});
  }
  auto language = LanguageManager::Instance();
  // Without a language manager the key itself serves as the text, so the panel still lists its
  // stats.
  const std::vector<std::string> lines = ItemStatLines(
      item, [&](std::string_view key) { return language ? language->GetText(key) : std::string(key); });
  if (lines.size() > labels.size()) {
    Debug::LogError("WriteItemStatLines: " + std::to_string(lines.size()) + " stat lines for " +
                    std::to_string(labels.size()) + " labels");
  }
  for (size_t i = 0; i < lines.size() && i < labels.size(); ++i) {
    // An unset label still uses up its line: line i belongs to label i and is not moved to the
    // next one.
    if (labels[i]) labels[i]->SetText(lines[i]);
  }
}

}  // namespace kelvaris::screens
