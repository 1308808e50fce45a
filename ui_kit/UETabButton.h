#pragma once
// One tab of a tab bar. A click only reports the tab's index: the screen decides the selection and
// calls SetSelected on its tabs.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/EventHandlers.h"

using UETabEvent = engine::Event<int>;

class UETabButton : public engine::Component, public engine::ui::IPointerClickHandler {
 public:
  // Either may be absent.
  engine::Ref<engine::SceneObject> enabledObj;
  engine::Ref<engine::SceneObject> disabledObj;
  UETabEvent onTab;
  int index = 0;
  bool isSelected = false;

  int Index() const { return index; }
  bool IsSelected() const { return isSelected; }
  void SetSelected(bool selected);

  void OnPointerClick(engine::ui::PointerEventData& e) override;

 protected:
  void Start() override;

 private:
  void UpdateObjects();
};
