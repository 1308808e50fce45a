/*
 * Writes the value as the height, reading the current width back at each write.
 */
#include "ui_kit/STweenSizeY.h"

void STweenSizeY::UpdateValue(float value) {
  if (engine::RectTransform* rt = rectFrame.get()) rt->SetSizeDelta({rt->sizeDelta().x, value});
}
