#pragma once
// A scrollbar: value 0..1 (in steps when numberOfSteps > 1) and the handle's share of the bar
// (size). Dragging moves the value with the pointer; a scroll rect it is linked to follows it.
#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {

enum class ScrollbarDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Scrollbar : public Selectable,
                  public IBeginDragHandler,
                  public IDragHandler,
                  public IInitializePotentialDragHandler {
 public:
  float value() const { return value_; }
  void SetValue(float v) { Set(v, true); }
  void SetValueWithoutNotify(float v) { Set(v, false); }
  float size() const { return size_; }
  void SetSize(float s) { size_ = Mathf::Clamp01(s); }
  int numberOfSteps = 0;
  ScrollbarDirection direction = ScrollbarDirection::LeftToRight;
  Ref<RectTransform> handleRect;
  Event<float> onValueChanged;

  void OnInitializePotentialDrag(PointerEventData& e) override { e.useDragThreshold = false; }
  void OnBeginDrag(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;

 private:
  void Set(float v, bool notify);
  float PointerValue(Vector2 screen, bool& ok) const;

  float value_ = 0.0f;
  float size_ = 0.2f;
  float dragOffset_ = 0.0f;
};

}  // namespace engine::ui
