#pragma once
// Small reads and writes every lobby screen makes: texts by key (the current language's row, "" without
// a language manager), the floating message of a key, and showing, hiding or writing an optional object.
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace kelvaris::screens {

std::string LocalText(std::string_view key);
// The floating message of the text key.
void FloatText(std::string_view key);
// Nothing for an unset or destroyed object.
inline void Show(const engine::Ref<engine::SceneObject>& obj, bool shown) {
  if (engine::SceneObject* o = obj.get()) o->SetActive(shown);
}
inline void ShowButton(const engine::Ref<engine::ui::Button>& button, bool shown) {
  if (engine::ui::Button* b = button.get()) b->gameObject()->SetActive(shown);
}
// Nothing for an unset or destroyed label.
inline void Write(const engine::Ref<engine::ui::Text>& label, std::string text) {
  if (engine::ui::Text* l = label.get()) l->SetText(std::move(text));
}

}  // namespace kelvaris::screens
