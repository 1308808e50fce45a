#pragma once
// Hold-to-repeat: while the pointer is down a counter grows by _updateTime per step (one step per
// frame in practice); from _waitTime on each step fires the button's click in growing bursts (1 from
// 0.5, 2 from 1, 12 from 2, 32 from 4), straight on the click event, without the interactable test.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/ui/EventHandlers.h"

namespace engine::ui {
class Button;
}

class BtnPush : public engine::Component,
                public engine::ui::IPointerDownHandler,
                public engine::ui::IPointerExitHandler,
                public engine::ui::IPointerClickHandler {
 public:
  engine::Ref<engine::ui::Button> _btn;
  float _time = 0.0f;
  float _waitTime = 0.5f;
  float _updateTime = 0.001f;

  void OnPointerDown(engine::ui::PointerEventData& e) override;
  void OnPointerExit(engine::ui::PointerEventData& e) override;
  void OnPointerClick(engine::ui::PointerEventData& e) override;

 protected:
  void Awake() override;
  bool WantsFrameCalls() const override { return false; }

 private:
  engine::Routine Hold();
  void StopHolds();

  // Every hold routine started and not yet stopped: a second press starts a second one.
  std::vector<engine::RoutineHandle> holds_;
};
