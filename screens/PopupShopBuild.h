#pragma once
// The shop's tree on the menu canvas (menu panel kPanelShop, opened by the menu's shop button): a scroll
// view over the sale row, the hero sales, the packs, the jewel packs, the day passes, the draws and the
// gold packs, with the restore button last.
#include <cstdint>

#include "screens/LobbyScreens.h"

namespace kelvaris::screens {

// The menu panel slot of the shop.
inline constexpr int32_t kPanelShop = 7;

void BuildPopupShop(ScreenContext& context);

}  // namespace kelvaris::screens
