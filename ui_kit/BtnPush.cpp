/*
 * Starts a routine on each press that repeats the button's click until the pointer exits or
 * clicks. The running routines share _time, so two of them advance it twice as fast, and stopping
 * them resets it for the next press.
 */
#include "ui_kit/BtnPush.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"

void BtnPush::Awake() { _btn = GetComponent<engine::ui::Button>(); }

void BtnPush::OnPointerDown(engine::ui::PointerEventData&) {
  std::erase_if(holds_, [](const engine::RoutineHandle& h) { return !h.Running(); });
  holds_.push_back(StartRoutine(Hold()));
}

void BtnPush::StopHolds() {
  for (const engine::RoutineHandle& h : holds_) StopRoutine(h);
  holds_.clear();
  _time = 0.0f;
}

void BtnPush::OnPointerExit(engine::ui::PointerEventData&) { StopHolds(); }
void BtnPush::OnPointerClick(engine::ui::PointerEventData&) { StopHolds(); }

engine::Routine BtnPush::Hold() {
  for (;;) {
    // Added before the wait, so with the defaults about 500 steps pass before the first click.
    _time += _updateTime;
    if (_time >= _waitTime) {
      int clicks = 1;
      if (_time >= 1.0f) clicks += 1;
      if (_time >= 2.0f) clicks += 10;
      if (_time >= 4.0f) clicks += 20;
      for (int i = 0; i < clicks; ++i) {
        // A listener may destroy the button.
        engine::ui::Button* b = _btn.get();
        if (!b) break;
        b->onClick.Invoke();
      }
    }
    co_await engine::WaitForSeconds{_updateTime};
  }
}
