#pragma once
// The dated event's two shop panels (one per season) with their rows, pet lines and the store bundle,
// the flying event token's pool entry and the weekly reward popup's template.
#include "screens/LobbyScreens.h"

namespace kelvaris::screens {

// Flying tokens made at start; the pool grows when more fly at once.
inline constexpr int kEventTokenCopies = 10;

// Runs after the menu's own panels: the two event panels and the special-stage list exist by then.
void BuildHalloweenEvent(ScreenContext& context);

}  // namespace kelvaris::screens
