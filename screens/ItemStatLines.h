#pragma once
// The text block that lists an item's stats, shared by every item panel (the item list, the enhance
// panels, the item detail): the nine stats in a fixed order, a zero stat skipped, each line the stat's
// language text with {0} → the orange value.
//
//   WriteItemStatLines(item, view->_txtStatsList);  // "_damage" "{0}" → "<color=orange>120</color>"
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"

struct SSItemData;

namespace engine::ui {
class Text;
}

namespace kelvaris::screens {

// v rounded half to even to two decimals, without trailing zeros: 24.994 → "24.99", 1.5 → "1.5", 3 → "3".
std::string RoundedText(double v);

// The lines for the item's non-zero stats, in order; text gives a key's language text.
std::vector<std::string> ItemStatLines(const SSItemData& item,
                                       const std::function<std::string(std::string_view key)>& text);

// Empties every label, then writes the lines from the first label on, with the language manager's texts.
// Lines past the last label are dropped (logged): a panel is built with nine.
void WriteItemStatLines(const SSItemData& item, std::span<const engine::Ref<engine::ui::Text>> labels);

}  // namespace kelvaris::screens
