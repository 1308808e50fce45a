#pragma once
// The set-item panels (collection, detail, draw) and the cow-room panel on the menu canvas, the cow-room
// button on the special-stage panel.
#include "screens/LobbyScreens.h"

namespace kelvaris::screens {

void BuildSetItems(ScreenContext& context);

}  // namespace kelvaris::screens
