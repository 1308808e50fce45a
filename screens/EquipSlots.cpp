/*
 * Reads and rewrites the equip marks that items carry per preset, and builds two kinds of hero
 * text. EquippedItem finds a slot's item by its mark; AutoEquipMarks re-marks slots 0 to 5 in
 * ascending order, which lets slot 4 claim the best accessory before slot 5 looks for an unmarked
 * one. AtkSpeedText and SetBonusKeys touch no player data.
 */
#include "screens/EquipSlots.h"

#include <algorithm>

#include "data/player/MNData.h"
#include "data/player/SSItemData.h"
#include "framework/Util.h"
#include "screens/ItemStatLines.h"

namespace kelvaris::screens {

std::shared_ptr<SSItemData> EquippedItem(MNData& data, int32_t slot) {
  const int32_t preset = data.GetUserEqSlotIdx();
  for (const auto& item : data.GetItemTypeList(slot)) {
    if (item && item->GetEqIdx(preset) == NeededMark(slot)) return item;
  }
  return nullptr;
}

void AutoEquipMarks(MNData& data) {
  const int32_t preset = data.GetUserEqSlotIdx();
  for (int32_t slot = 0; slot < kEqSlotCount; ++slot) {
    std::vector<std::shared_ptr<SSItemData>> sorted;
    for (const auto& item : data.GetItemTypeList(slot)) {
      if (item) sorted.push_back(item);
    }
    std::stable_sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) {
      return a->GetItemGradeValue() > b->GetItemGradeValue();
    });
    const int32_t mark = NeededMark(slot);
    auto held = std::find_if(sorted.begin(), sorted.end(),
                             [&](const auto& item) { return item->GetEqIdx(preset) == mark; });
    // Unmarking the old holder first keeps one marked item per slot and lets slot 5 pick its
    // former item again, since the search below wants mark 0.
    if (held != sorted.end()) (*held)->SetEq(preset, 0);
    if (sorted.empty()) continue;
    std::shared_ptr<SSItemData> chosen = sorted.front();
    if (slot == kSecondAccessorySlot) {
      auto free = std::find_if(sorted.begin(), sorted.end(),
                               [&](const auto& item) { return item->GetEqIdx(preset) == 0; });
      if (free == sorted.end()) continue;
      chosen = *free;
    }
    chosen->isNew = 0;
    chosen->SetEq(preset, mark);
  }
}

std::string AtkSpeedText(float atkSpeed) {
  // The cap is tested before rounding, so 24.999 gives "25" and 25.0 the orange text.
  if (atkSpeed >= kelvaris::Util::MAX_ATKSPD) return "<color=orange>MAX 25</color>";
  return RoundedText(atkSpeed);
}

std::vector<std::string> SetBonusKeys(const std::map<eSkillType, int32_t>& setPieces) {
  std::vector<std::string> keys;
  for (const auto& [set, pieces] : setPieces) {
    if (pieces < 2) continue;
    // An odd piece adds no line: 5 / 2 gives j = 0 and 1.
    for (int32_t j = 0; j < pieces / 2; ++j) {
      keys.push_back("set_item_desc_" + std::to_string(static_cast<int32_t>(set)) + "_" + std::to_string(j));
    }
  }
  return keys;
}

}  // namespace kelvaris::screens
