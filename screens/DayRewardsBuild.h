#pragma once
// The daily rewards' trees: the login board on the time keeper's panel (BuildDayRewardBoard), the two day-pass claims on the
// menu's panels, the ad-gold button and the auto-skill offer on the HUD's panels, and the compensation
// panel on the menu canvas.
#include "screens/LobbyScreens.h"

class PopupDayReward;

namespace kelvaris::screens {

void BuildDayRewards(ScreenContext& context);
// The login board's tree on its panel; the time keeper's builder calls it, since the board is made with
// the time keeper, after the lobby's screens.
void BuildDayRewardBoard(PopupDayReward& board);

}  // namespace kelvaris::screens
