#pragma once
// The reward panels' trees on the reward popups' canvas "LobbyPopups": the equipment draw result, the
// currency and scroll notices and the item detail panel; and the draw-odds popup's template.
#include <string>
#include <string_view>

#include "screens/LobbyScreens.h"
#include "screens/ScreenBuild.h"

namespace kelvaris::screens {

// A draw shows at most this many items at once (the shop's largest draw).
inline constexpr int32_t kDrawResultCells = 11;

void BuildRewardPopups(ScreenContext& context);

// The scene's panel object as a faded panel of that size; it takes the pointer when blocking.
void DressRewardPanel(SceneObject* panel, Vector2 size, bool blocking);
// A button that only closes its panel (with the panel's fade).
engine::ui::Button* CloseButton(SceneObject* panel, std::string_view field, Vector2 position, Vector2 size,
                                std::string caption);

}  // namespace kelvaris::screens
