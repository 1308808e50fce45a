#pragma once
// The relic screen's tree on the menu canvas (its grid, description area, equip buttons and slot line),
// the relic reveal's cells on the reward popups' canvas, and the pooled flying relic cell.
#include "screens/LobbyScreens.h"

namespace kelvaris::screens {

// The reveal shows at most this many relics at once (the thunder pack's seven).
inline constexpr int32_t kRelicRevealCells = 7;
// Flying relic cells made at start; the pool grows when more fly at once.
inline constexpr int kRelicFxCopies = 4;

void BuildPopupRelics(ScreenContext& context);

}  // namespace kelvaris::screens
