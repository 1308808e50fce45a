#pragma once
// What the store offer panels do every frame: a timed offer shows its time left, closes itself once its
// timer key reads 0 or less, and every offer shows the store's price when the store has one.
#include <cstdint>
#include <string_view>

namespace engine {
class SceneObject;
}
namespace engine::ui {
class Text;
}

namespace kelvaris::screens {

// The price label gets the store's text for pid; a price the store has not delivered leaves it. A label
// that reads it already is not written (nothing allocates in a steady frame).
void ShowStorePrice(engine::ui::Text* price, std::string_view pid);
// A timed offer's frame: the timer label from timerKey (rewritten only when the seconds differ from
// shownSeconds, which it updates), the panel off at 0 or less, then the price.
void StepTimedOffer(engine::SceneObject& panel, std::string_view timerKey, engine::ui::Text* timer,
                    engine::ui::Text* price, std::string_view pid, int32_t& shownSeconds);
// A bought timed offer stops: its timer key becomes 0, which hides its menu button.
void EndTimedOffer(std::string_view timerKey);

}  // namespace kelvaris::screens
