#pragma once
// The hero screen (inside the equipment screen, opened by its hero button), the stat-upgrade tab (menu
// panel 0) with the button that opens the rebirth screen (menu panel 6), and the rebirth screen with its
// eight wing cells.
#include <array>
#include <cstdint>

#include "screens/LobbyScreens.h"
#include "screens/MenuPanelSlots.h"

namespace kelvaris::screens {

// The rebirth level from which wings 1..8 can be equipped; wing 8 is bought besides.
inline constexpr std::array<int32_t, 8> kWingNeedLv = {0, 3, 5, 10, 20, 30, 50, 0};

// Runs after the equipment screen's builder.
void BuildHeroScreens(ScreenContext& context);

}  // namespace kelvaris::screens
