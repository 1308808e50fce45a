/*
 * Keeps a clamped, optionally stepped value and derives it from the pointer while the handle is
 * dragged. OnBeginDrag stores the gap between value and pointer, and OnDrag adds it back so the
 * handle does not jump.
 */
#include "engine/ui/Scrollbar.h"

#include <cmath>

#include "engine/ui/RectGeometry.h"

namespace engine::ui {

void Scrollbar::Set(float v, bool notify) {
  float nv = Mathf::Clamp01(v);
  // With 5 steps, 0.6 becomes round(2.4) / 4 = 0.5.
  if (numberOfSteps > 1)
    nv = Mathf::Round(nv * static_cast<float>(numberOfSteps - 1)) / static_cast<float>(numberOfSteps - 1);
  if (value_ == nv) return;
  value_ = nv;
  if (notify) onValueChanged.Invoke(value_);
}

float Scrollbar::PointerValue(Vector2 screen, bool& ok) const {
  ok = false;
  RectTransform* rt = rectTransform();
  Vector2 local;
  if (!rt || !ScreenToLocal(*rt, screen, local)) return 0.0f;
  Rect r = LocalRect(*rt);
  bool horizontal = direction == ScrollbarDirection::LeftToRight || direction == ScrollbarDirection::RightToLeft;
  float len = horizontal ? r.width : r.height;
  // The handle's centre travels only this far: on a 200-long bar with size 0.2 it is 160, so a
  // pointer at 100 gives (100 - 20) / 160 = 0.5.
  float free = len * (1.0f - size_);
  if (free <= 0.0f) return 0.0f;
  float pos = (horizontal ? local.x - r.x : local.y - r.y) - len * size_ * 0.5f;
  float t = pos / free;
  if (direction == ScrollbarDirection::RightToLeft || direction == ScrollbarDirection::TopToBottom) t = 1.0f - t;
  ok = true;
  return t;
}

void Scrollbar::OnBeginDrag(PointerEventData& e) {
  bool ok = false;
  float t = PointerValue(e.pressPosition, ok);
  dragOffset_ = ok ? value_ - t : 0.0f;
}

void Scrollbar::OnDrag(PointerEventData& e) {
  if (!IsActive() || !IsInteractable()) return;
  bool ok = false;
  float t = PointerValue(e.position, ok);
  if (ok) SetValue(t + dragOffset_);
}

}  // namespace engine::ui
