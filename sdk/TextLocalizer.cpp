/*
 * Finds the label in Awake and writes its text in Start, which does nothing without a label or a
 * key.
 */
#include "sdk/TextLocalizer.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "sdk/BuiltinLocalization.h"

namespace Zandrel {

void TextLocalizer::Awake() { _target = gameObject()->GetComponent<engine::ui::Text>(); }

void TextLocalizer::Start() {
  if (!_target || _key.empty()) return;
  _target->SetText(BuiltinLocalization::Instance().GetValue(_key));
}

}  // namespace Zandrel
