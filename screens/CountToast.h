#pragma once
// The count toasts' one step (scrolls, event tokens): fade the toast in with "x" + cnt, out `seconds` later.
#include <cstdint>

#include "engine/core/Ref.h"

namespace engine {
class Component;
namespace ui {
class Text;
}
}  // namespace engine

namespace kelvaris::screens {

void ShowCountToast(engine::Component& toast, const engine::Ref<engine::ui::Text>& label, int32_t cnt, float seconds);

}  // namespace kelvaris::screens
