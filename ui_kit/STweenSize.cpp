/*
 * Writes the value as the size delta of rectFrame, or nothing when that is empty.
 */
#include "ui_kit/STweenSize.h"

void STweenSize::UpdateValue(engine::Vector2 value) {
  if (engine::RectTransform* rt = rectFrame.get()) rt->SetSizeDelta(value);
}
