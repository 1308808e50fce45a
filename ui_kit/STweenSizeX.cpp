/*
 * Writes the value as the width, reading the current height back at each write.
 */
#include "ui_kit/STweenSizeX.h"

void STweenSizeX::UpdateValue(float value) {
  if (engine::RectTransform* rt = rectFrame.get()) rt->SetSizeDelta({value, rt->sizeDelta().y});
}
