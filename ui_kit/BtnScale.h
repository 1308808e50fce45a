#pragma once
// Shrinks the button on press and bounces it on release or click, with the "click" sound once per
// press. It takes drags, so a drag that starts on the button does not scroll an enclosing view.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/ui/EventHandlers.h"

namespace engine::ui {
class Button;
}

class BtnScale : public engine::Component,
                 public engine::ui::IPointerClickHandler,
                 public engine::ui::IPointerDownHandler,
                 public engine::ui::IPointerExitHandler,
                 public engine::ui::IPointerUpHandler,
                 public engine::ui::IDragHandler,
                 public engine::ui::IEndDragHandler {
 public:
  engine::Ref<engine::ui::Button> _btn;
  engine::Ref<engine::Transform> _tsBtn;
  // The rest scale, taken at creation.
  engine::Vector3 _vecScale;
  // Scaled in place of the button's own transform when set.
  engine::Ref<engine::Transform> _scaleObj;
  bool _aniScale = true;
  bool _soundOff = false;
  bool _touchDown = false;

  void OnPointerClick(engine::ui::PointerEventData& e) override;
  void OnPointerDown(engine::ui::PointerEventData& e) override;
  void OnPointerExit(engine::ui::PointerEventData& e) override;
  void OnPointerUp(engine::ui::PointerEventData& e) override;
  void OnDrag(engine::ui::PointerEventData& e) override;
  void OnEndDrag(engine::ui::PointerEventData& e) override;

 protected:
  void Awake() override;
  bool WantsFrameCalls() const override { return false; }

 private:
  void Release();
};
