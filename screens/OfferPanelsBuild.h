#pragma once
// The store offer panels in the menu's offer slots: the four timed packs (grow, thunder, pet, skill),
// the hero-8 offer and the wing-8 offer, each with its price, its buy button and a close button.
#include "screens/LobbyScreens.h"

namespace kelvaris::screens {

// Runs after the menu's panels (it fills their offer slots) and the reward popups (the item detail).
void BuildOfferPanels(ScreenContext& context);

}  // namespace kelvaris::screens
