#pragma once
// The shop's tree on the menu canvas (menu panel kPanelShop, opened by the menu's shop button): a scroll
// view over the sale row, the hero sales, the packs, the jewel packs, the day passes, the draws and the
// gold packs, with the restore button last.
#include <cstdint>

#include "screens/LobbyScreens.h"
#include "screens/MenuPanelSlots.h"

namespace kelvaris::screens {

void BuildPopupShop(ScreenContext& context);

}  // namespace kelvaris::screens
