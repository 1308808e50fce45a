#pragma once
// The equipment screen's tree on the menu canvas: six slot buttons with their dots, the stat summary,
// storage and scroll counts, the set-bonus lines, auto-equip and close, and the item list panel over it.
#include "screens/LobbyScreens.h"

namespace kelvaris::screens {

void BuildPopupItem(ScreenContext& context);

}  // namespace kelvaris::screens
