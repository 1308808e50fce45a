#pragma once
// The options panel with its nickname dialog, and the patch-note panel, on the menu canvas; the menu's
// options button opens the panel.
#include "screens/LobbyScreens.h"

namespace kelvaris::screens {

void BuildOptions(ScreenContext& context);

}  // namespace kelvaris::screens
