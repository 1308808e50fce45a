/*
 * Maps a value in a range to a share between 0 and 1 and back, to place the fill and handle and to
 * read the pointer. Changes to value or range go through Set, which clamps, redraws and then
 * notifies, so listeners find the visuals already up to date. Pointer input takes the same path
 * through SetNormalizedValue.
 */
#include "engine/ui/Slider.h"

#include "engine/ui/Image.h"
#include "engine/ui/RectGeometry.h"

namespace engine::ui {

namespace {

bool Horizontal(SliderDirection d) { return d == SliderDirection::LeftToRight || d == SliderDirection::RightToLeft; }
bool Reversed(SliderDirection d) { return d == SliderDirection::RightToLeft || d == SliderDirection::TopToBottom; }

}  // namespace

void Slider::SetMinValue(float v) {
  minValue_ = v;
  Set(value_, true);
  UpdateVisuals();
}

void Slider::SetMaxValue(float v) {
  maxValue_ = v;
  Set(value_, true);
  // Needed even when Set finds the value unchanged, because its share of the range differs: 5 in 0
  // to 10 sits at 0.5, but in 0 to 20 at 0.25.
  UpdateVisuals();
}

void Slider::SetWholeNumbers(bool v) {
  wholeNumbers_ = v;
  Set(value_, true);
  UpdateVisuals();
}

float Slider::ClampValue(float v) const {
  // Sorted first, so a range whose minimum exceeds its maximum still clamps.
  float lo = minValue_ < maxValue_ ? minValue_ : maxValue_;
  float hi = minValue_ < maxValue_ ? maxValue_ : minValue_;
  float c = Mathf::Clamp(v, lo, hi);
  return wholeNumbers_ ? Mathf::Round(c) : c;
}

float Slider::normalizedValue() const {
  // An empty range has no meaningful share, so it counts as the start.
  if (Mathf::Approximately(minValue_, maxValue_)) return 0.0f;
  return Mathf::InverseLerp(minValue_, maxValue_, value_);
}

void Slider::SetNormalizedValue(float t) { SetValue(Mathf::Lerp(minValue_, maxValue_, t)); }

void Slider::Set(float v, bool notify) {
  float nv = ClampValue(v);
  if (value_ == nv) return;
  value_ = nv;
  UpdateVisuals();
  if (notify) onValueChanged.Invoke(value_);
}

// For a reversed direction at 0.25, the fill spans anchors 0.75 to 1 and the handle sits at 0.75.
// Across the other axis, both keep the full 0 to 1 stretch.
void Slider::UpdateVisuals() {
  int axis = Horizontal(direction) ? 0 : 1;
  float t = normalizedValue();
  if (RectTransform* fill = fillRect.get()) {
    auto* img = fill->gameObject()->GetComponent<Image>();
    if (img && img->type == ImageType::Filled) {
      img->SetFillAmount(t);
    } else {
      Vector2 amin(0.0f, 0.0f), amax(1.0f, 1.0f);
      if (Reversed(direction)) {
        (axis == 0 ? amin.x : amin.y) = 1.0f - t;
      } else {
        (axis == 0 ? amax.x : amax.y) = t;
      }
      fill->SetAnchorMin(amin);
      fill->SetAnchorMax(amax);
    }
  }
  if (RectTransform* handle = handleRect.get()) {
    Vector2 amin(0.0f, 0.0f), amax(1.0f, 1.0f);
    float at = Reversed(direction) ? 1.0f - t : t;
    (axis == 0 ? amin.x : amin.y) = at;
    (axis == 0 ? amax.x : amax.y) = at;
    handle->SetAnchorMin(amin);
    handle->SetAnchorMax(amax);
  }
}

void Slider::UpdateDrag(const PointerEventData& e) {
  RectTransform* area = rectTransform();
  // The handle's parent is preferred, then the fill's, because their anchors are relative to those
  // rectangles and the pointer must be measured in the same one.
  if (RectTransform* h = handleRect.get(); h && h->gameObject()->parent()) {
    area = h->gameObject()->parent()->rectTransform();
  } else if (RectTransform* f = fillRect.get(); f && f->gameObject()->parent()) {
    area = f->gameObject()->parent()->rectTransform();
  }
  Vector2 local;
  if (!area || !ScreenToLocal(*area, e.position, local)) return;
  Rect r = LocalRect(*area);
  bool horizontal = Horizontal(direction);
  float len = horizontal ? r.width : r.height;
  if (len <= 0.0f) return;
  float t = Mathf::Clamp01(((horizontal ? local.x - r.x : local.y - r.y)) / len);
  // Mirrors the reversal in UpdateVisuals, so the handle lands under the pointer.
  SetNormalizedValue(Reversed(direction) ? 1.0f - t : t);
}

void Slider::OnPointerDown(PointerEventData& e) {
  if (!IsActive() || !IsInteractable() || e.button != InputButton::Left) return;
  // The base call handles selection and the pressed state, which this override would otherwise
  // bypass.
  Selectable::OnPointerDown(e);
  UpdateDrag(e);
}

void Slider::OnDrag(PointerEventData& e) {
  if (!IsActive() || !IsInteractable() || e.button != InputButton::Left) return;
  UpdateDrag(e);
}

}  // namespace engine::ui
