#pragma once
// The pet screen's tree on the menu canvas (menu panel kPanelPet, opened by the menu's pet button) and
// the pet reveal's tree on its panel of "LobbyPopups".
#include <cstdint>

#include "screens/LobbyScreens.h"
#include "screens/MenuPanelSlots.h"

namespace kelvaris::screens {

// The reveal shows at most this many pets at once (the shop's largest draw).
inline constexpr int32_t kPetRevealCells = 11;

void BuildPetScreens(ScreenContext& context);

}  // namespace kelvaris::screens
