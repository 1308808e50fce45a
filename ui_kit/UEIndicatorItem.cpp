/*
 * Starts the fade of a dot; without an alpha component nothing happens.
 */
#include "ui_kit/UEIndicatorItem.h"

#include "ui_kit/STweenAlpha.h"

void UEIndicatorItem::OnOff(bool on) {
  STweenAlpha* a = onImage.get();
  if (!a) return;
  a->Begin(on ? 0.0f : 1.0f, on ? 1.0f : 0.0f, SimpleTweenerEx::EasingType::LinearEasing);
}
