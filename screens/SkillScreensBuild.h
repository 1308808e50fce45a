#pragma once
// The skill screen's tree on the menu canvas (tab 2) and the skill-card reveal on the reward popups'
// canvas "LobbyPopups".
#include "screens/LobbyScreens.h"
#include "screens/ScreenBuild.h"

namespace kelvaris::screens {

// The reveal's grid holds the largest list shown (a random draw over all sixteen skill types).
inline constexpr int32_t kSkillRevealCells = kMinSkillCells;

void BuildSkillScreens(ScreenContext& context);

}  // namespace kelvaris::screens
