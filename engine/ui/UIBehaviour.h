#pragma once
// Base of the UI components.
//
// Convention of the toolkit: settings a template fixes are public fields; state with rules,
// events or derived values goes through accessors (SetAlpha, SetValue, SetIsOn ...). Passive
// components (canvases, groups, graphics, masks, layout) stay out of the engine's frame lists; a
// subclass that needs Update or Start overrides WantsFrameCalls() to answer true.
#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

namespace engine::ui {

class UIBehaviour : public Component {
 public:
  bool IsActive() const { return isActiveAndEnabled(); }
  RectTransform* rectTransform() const { return gameObject() ? gameObject()->rectTransform() : nullptr; }
};

}  // namespace engine::ui
