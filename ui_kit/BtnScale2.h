#pragma once
// Shrinks the button on press, sounds "click" on every release and bounces on release and click.
// A greyed button (not interactable) does nothing.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/ui/EventHandlers.h"

namespace engine::ui {
class Button;
}

class BtnScale2 : public engine::Component,
                  public engine::ui::IPointerClickHandler,
                  public engine::ui::IPointerDownHandler,
                  public engine::ui::IPointerUpHandler {
 public:
  engine::Ref<engine::ui::Button> _btn;
  engine::Ref<engine::Transform> _tsBtn;
  engine::Vector3 _vecScale;
  engine::Ref<engine::Transform> _scaleObj;
  bool _aniScale = true;
  bool _touchDown = false;
  bool _soundOff = false;

  void OnPointerClick(engine::ui::PointerEventData& e) override;
  void OnPointerDown(engine::ui::PointerEventData& e) override;
  void OnPointerUp(engine::ui::PointerEventData& e) override;

 protected:
  void Awake() override;
  bool WantsFrameCalls() const override { return false; }

 private:
  bool Greyed() const;
};
