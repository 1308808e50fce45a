#pragma once
// The six equipment slots of a preset and the marks that fill them: items of type 0..3 sit in the slot
// of their number, accessories in slot 4 (mark 1) or slot 5 (mark 2); a slot holds at most one marked
// item per preset.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "data/spec/eSkillType.h"

class MNData;
struct SSItemData;

namespace kelvaris::screens {

inline constexpr int32_t kEqSlotCount = 6;
inline constexpr int32_t kSecondAccessorySlot = 5;

// The mark an item carries in the current preset while it sits in slot.
constexpr int32_t NeededMark(int32_t slot) { return slot == kSecondAccessorySlot ? 2 : 1; }

// The first item of the slot's list marked for the slot in the current preset; null when the slot is empty.
std::shared_ptr<SSItemData> EquippedItem(MNData& data, int32_t slot);

// Fills every slot of the current preset with its strongest items (grade value, highest first; equal
// values keep the owned-list order), clearing their new flags. Slot 5 takes the strongest accessory
// not already in slot 4, or stays empty. The owned lists keep their order.
void AutoEquipMarks(MNData& data);

// The hero summary's attack speed: rounded to two decimals, or the orange cap text from the cap on.
std::string AtkSpeedText(float atkSpeed);

// The keys of the set-bonus lines: per set with two or more equipped pieces, in the table's order,
// pieces / 2 lines "set_item_desc_<set>_<j>".
std::vector<std::string> SetBonusKeys(const std::map<eSkillType, int32_t>& setPieces);

}  // namespace kelvaris::screens
