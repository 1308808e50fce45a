#pragma once
// One dot of a page indicator: its "on" image fades in or out.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class STweenAlpha;

class UEIndicatorItem : public engine::Component {
 public:
  engine::Ref<STweenAlpha> onImage;

  // 0 to 1 when on, 1 to 0 when off, linear; duration and delay are the alpha component's.
  void OnOff(bool on);

 protected:
  bool WantsFrameCalls() const override { return false; }
};
