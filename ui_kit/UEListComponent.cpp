/*
 * Finds the cell's RectTransform, trying again on later calls while none is held.
 */
#include "ui_kit/UEListComponent.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

engine::RectTransform* UEListComponent::RectFrame() {
  if (!rectFrame && gameObject()) rectFrame = gameObject()->rectTransform();
  return rectFrame.get();
}
