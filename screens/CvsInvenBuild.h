#pragma once
// The menu canvas's own tree: its panels and questions, the side buttons with their dots, the offer
// buttons, and (built last, so it lies over every screen) the tab bar.
#include "screens/LobbyScreens.h"

namespace kelvaris::screens {

// The side buttons with their dots and the offer buttons, under every panel.
void BuildMenuButtons(ScreenContext& context);
// The panel list with the screens built so far, the special-stage panel, the offer, event and question
// panels, the save notice and the level-up banner.
void BuildMenuPanels(ScreenContext& context);
// A plain panel for every tab slot no screen has taken, then the tab bar over everything.
void BuildMenuBar(ScreenContext& context);

}  // namespace kelvaris::screens
