#pragma once
// Small reads and writes every lobby screen makes: texts by key (the current language's row, "" without
// a language manager), the floating message of a key, and showing or hiding an optional scene object.
#include <string>
#include <string_view>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace kelvaris::screens {

std::string LocalText(std::string_view key);
// The floating message of the text key.
void FloatText(std::string_view key);
// Nothing for an unset or destroyed object.
inline void Show(const engine::Ref<engine::SceneObject>& obj, bool shown) {
  if (engine::SceneObject* o = obj.get()) o->SetActive(shown);
}

}  // namespace kelvaris::screens
