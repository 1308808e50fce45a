#pragma once
// A button: a click fires onClick while the button is active and interactable.
#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {

class Button : public Selectable, public IPointerClickHandler, public ISubmitHandler {
 public:
  Event<> onClick;

  void OnPointerClick(PointerEventData& e) override;
  void OnSubmit(BaseEventData& e) override;

 protected:
  // Fires onClick when active and interactable.
  void Press();
};

}  // namespace engine::ui
