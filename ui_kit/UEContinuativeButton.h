#pragma once
// A button that fires its click repeatedly while held, faster and faster, counted in frames: the
// first frame after the press, then after 11, 9, 7, 5 and 3 more frames, then every 2 frames. An
// ordinary click never fires it.
#include "engine/ui/Button.h"

class UEContinuativeButton : public engine::ui::Button {
 public:
  static constexpr float MAX_CLICK_RATE = 12.0f;
  static constexpr float MIN_CLICK_RATE = 1.0f;

  bool onPressed = false;
  // The current interval in frames minus one.
  float clickRate = MAX_CLICK_RATE;
  // Frames counted since the last firing.
  float curClickRate = MAX_CLICK_RATE;

  void OnPointerDown(engine::ui::PointerEventData& e) override;
  void OnPointerUp(engine::ui::PointerEventData& e) override;
  void OnPointerExit(engine::ui::PointerEventData& e) override;
  void OnPointerClick(engine::ui::PointerEventData& e) override;

 protected:
  void OnDisable() override;
  void Update() override;
};
