#pragma once
// The menu panel slots (CvsInven::_goPopupList) that the scene fixes for its screens, in one table so two
// screens never take one slot. The menu's own slots are CvsInven's kPanel constants.
#include <algorithm>
#include <array>
#include <cstdint>

#include "screens/CvsInven.h"

namespace kelvaris::screens {

inline constexpr int32_t kPanelPet = 5;
inline constexpr int32_t kPanelRebirth = 6;
inline constexpr int32_t kPanelShop = 7;
inline constexpr int32_t kPanelSetItemCollection = 15;
inline constexpr int32_t kPanelSetItemBuy = 16;
inline constexpr int32_t kPanelCowRoom = 17;

namespace detail {
inline constexpr std::array kTakenPanels{
    CvsInven::kPanelUpgrade, CvsInven::kPanelItem, CvsInven::kPanelSkill,      CvsInven::kPanelRelics,
    CvsInven::kPanelStages,  kPanelPet,            kPanelRebirth,              kPanelShop,
    kPanelSetItemCollection, kPanelSetItemBuy,     kPanelCowRoom,              CvsInven::kPanelEventShop};
constexpr bool AllDistinct() {
  auto sorted = kTakenPanels;
  std::sort(sorted.begin(), sorted.end());
  return std::adjacent_find(sorted.begin(), sorted.end()) == sorted.end();
}
}  // namespace detail
static_assert(detail::AllDistinct(), "two screens share a menu panel slot");

}  // namespace kelvaris::screens
