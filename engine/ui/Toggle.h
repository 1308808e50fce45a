#pragma once
// An on/off control. A click flips it while active and interactable. In a group (active and
// enabled, the toggle active too), turning one on turns the others off, each with its own event,
// before this toggle's event; turning off the only one that is on is refused, unchanged and
// silent, unless the group allows switching off. The mark graphic shows while on (its renderer
// alpha).
#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {

class ToggleGroup;
class Graphic;

class Toggle : public Selectable, public IPointerClickHandler, public ISubmitHandler {
 public:
  bool isOn() const { return isOn_; }
  void SetIsOn(bool value) { Set(value, true); }
  void SetIsOnWithoutNotify(bool value) { Set(value, false); }
  Event<bool> onValueChanged;

  ToggleGroup* group() const;
  void SetGroup(ToggleGroup* group);
  Ref<Graphic> graphic;

  void OnPointerClick(PointerEventData& e) override;
  void OnSubmit(BaseEventData& e) override;

 protected:
  void OnEnable() override;
  void Start() override { PlayEffect(); }
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class ToggleGroup;
  void Set(bool value, bool notify);
  void PlayEffect();
  void InternalToggle();

  bool isOn_ = false;
  Ref<ToggleGroup> group_;
};

}  // namespace engine::ui
