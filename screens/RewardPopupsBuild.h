#pragma once
// The reward panels' trees on the reward popups' canvas "LobbyPopups": the equipment draw result, the
// currency and scroll notices and the item detail panel; and the draw-odds popup's template.
#include "screens/LobbyScreens.h"

namespace kelvaris::screens {

// A draw shows at most this many items at once (the shop's largest draw).
inline constexpr int32_t kDrawResultCells = 11;

void BuildRewardPopups(ScreenContext& context);

}  // namespace kelvaris::screens
