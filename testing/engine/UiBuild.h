#pragma once
// Small builders for UI scenes in tests.
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector2.h"

namespace kelvaris::testing {

// A UI object under parent with a centred rectangle of that size at that anchored position.
inline engine::SceneObject* MakeRect(const std::string& name, engine::SceneObject* parent, engine::Vector2 size,
                                     engine::Vector2 position = {}) {
  engine::SceneObject* o = engine::SceneObject::CreateUI(name, parent);
  o->rectTransform()->SetSizeDelta(size);
  o->rectTransform()->SetAnchoredPosition(position);
  return o;
}

}  // namespace kelvaris::testing
