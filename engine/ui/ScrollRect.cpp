/*
 * Moves a content rectangle under a view in response to drags, wheel input and linked scrollbars,
 * and lets it glide or spring back afterwards. The input handlers write the content's position
 * straight away, and CalculateOffset supplies the correction that keeps the view covered.
 * LateUpdate then advances velocity_, compares the result with the snapshot held in the prev
 * fields, and only on a difference refreshes the bars and fires the event. UpdatePrev must come
 * last in that sequence, because both the velocity estimate and the change test read the old
 * snapshot.
 */
#include "engine/ui/ScrollRect.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectGeometry.h"
#include "engine/ui/Scrollbar.h"

namespace engine::ui {

namespace {

// Axis 0 is x and any other value is y; this overload returns a reference so that per-axis code
// can write through it.
float& At(Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }
float At(const Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }

// Turns a distance past the edge into a shorter visible one that keeps its sign and approaches
// viewSize without reaching it. With a view of 400, an overshoot of 100 gives (1 - 1 / 1.1375) *
// 400, about 48.
float RubberDelta(float overStretching, float viewSize) {
  if (viewSize <= 0.0f) return 0.0f;
  return (1.0f - 1.0f / (std::fabs(overStretching) * 0.55f / viewSize + 1.0f)) * viewSize * Mathf::Sign(overStretching);
}

// Critically damped spring towards target.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
  // The floor keeps the division below finite when elasticity is zero.
  smoothTime = Mathf::Max(0.0001f, smoothTime);
  float omega = 2.0f / smoothTime;
  float x = omega * dt;
  float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  float change = current - target;
  float temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * decay;
  float output = target + (change + temp) * decay;
  // The step has reached or passed the target, so it lands exactly there and drops the velocity
  // instead of swinging to the other side.
  if ((target - current > 0.0f) == (output > target)) {
    output = target;
    velocity = 0.0f;
  }
  return output;
}

// Exact comparison is enough here, as LateUpdate sets small velocities to exactly zero and
// CalculateOffset leaves out corrections within its tolerance.
bool NonZero(Vector2 v) { return v.x != 0.0f || v.y != 0.0f; }

}  // namespace

RectTransform* ScrollRect::viewRect() const {
  if (RectTransform* v = viewport.get()) return v;
  return rectTransform();
}

Rect ScrollRect::viewBounds() const {
  RectTransform* v = viewRect();
  return v ? LocalRect(*v) : Rect{};
}

// All four corners are converted because a rotated or scaled content need not stay aligned with
// the view's axes; the result is the box around them. Without content or a view it is an empty
// rectangle.
Rect ScrollRect::contentBounds() const {
  RectTransform* c = content.get();
  RectTransform* v = viewRect();
  if (!c || !v) return Rect{};
  Rect local = LocalRect(*c);
  Vector2 corners[4] = {local.min(), {local.x + local.width, local.y}, local.max(), {local.x, local.y + local.height}};
  Vector2 mn(Mathf::Infinity, Mathf::Infinity), mx(-Mathf::Infinity, -Mathf::Infinity);
  for (Vector2 corner : corners) {
    Vector2 p = CanvasToLocal(*v, LocalToCanvas(*c, corner));
    mn = {Mathf::Min(mn.x, p.x), Mathf::Min(mn.y, p.y)};
    mx = {Mathf::Max(mx.x, p.x), Mathf::Max(mx.y, p.y)};
  }
  Vector2 size = mx - mn;
  Vector2 center = (mn + mx) * 0.5f;
  Rect vb = viewBounds();
  // Content smaller than the view counts as the view's size, placed by the content's pivot.
  Vector2 excess = vb.size() - size;
  // For a 220-high content with pivot y 1 at the top of a view spanning -200 to 200, the centre is
  // 90 and the excess 180. The centre moves by 180 * 0.5 to 0 and the height becomes 400, so the
  // bounds match the view exactly.
  Vector2 pivot = c->pivot();
  if (excess.x > 0.0f) {
    center.x -= excess.x * (pivot.x - 0.5f);
    size.x = vb.width;
  }
  if (excess.y > 0.0f) {
    center.y -= excess.y * (pivot.y - 0.5f);
    size.y = vb.height;
  }
  return {center.x - size.x * 0.5f, center.y - size.y * 0.5f, size.x, size.y};
}

float ScrollRect::horizontalNormalizedPosition() const {
  Rect cb = contentBounds(), vb = viewBounds();
  // Also keeps the division below away from a zero or tiny scrollable range.
  if (cb.width <= vb.width || Mathf::Approximately(cb.width, vb.width)) return vb.x > cb.x ? 1.0f : 0.0f;
  return (vb.x - cb.x) / (cb.width - vb.width);
}

float ScrollRect::verticalNormalizedPosition() const {
  Rect cb = contentBounds(), vb = viewBounds();
  if (cb.height <= vb.height || Mathf::Approximately(cb.height, vb.height)) return vb.y > cb.y ? 1.0f : 0.0f;
  return (vb.y - cb.y) / (cb.height - vb.height);
}

void ScrollRect::SetNormalizedPosition(Vector2 v) {
  SetNormalizedPositionAxis(v.x, 0);
  SetNormalizedPositionAxis(v.y, 1);
}

// Places the content so that the given share of its hidden length lies before the view's lower
// edge. A 1100-high content in a 400-high view hides 700, so value 0 aligns the bottom edges and
// value 1 puts the content's minimum 700 below the view's. The value is not clamped, and the
// horizontal and vertical switches are not consulted.
void ScrollRect::SetNormalizedPositionAxis(float value, int axis) {
  RectTransform* c = content.get();
  if (!c) return;
  // Pending layout changes could still alter the content's size, and the bounds read next depend
  // on it.
  LayoutRebuilder::ForceRebuildLayoutImmediate(*c);
  Rect cb = contentBounds(), vb = viewBounds();
  float hidden = At(cb.size(), axis) - At(vb.size(), axis);
  float contentMin = At(vb.min(), axis) - value * hidden;
  Vector3 lp = c->localPosition();
  float cur = axis == 0 ? lp.x : lp.y;
  float next = cur + contentMin - At(cb.min(), axis);
  if (std::fabs(cur - next) > 0.01f) {
    (axis == 0 ? lp.x : lp.y) = next;
    c->SetLocalPosition(lp);
    // Otherwise leftover inertia would carry the content away from the position just set.
    At(velocity_, axis) = 0.0f;
  }
}

// A disabled axis keeps its current coordinate, whatever the caller computed for it.
void ScrollRect::SetContentAnchoredPosition(Vector2 p) {
  RectTransform* c = content.get();
  if (!c) return;
  Vector2 cur = c->anchoredPosition();
  if (!horizontal) p.x = cur.x;
  if (!vertical) p.y = cur.y;
  if (!p.ExactlyEquals(cur)) c->SetAnchoredPosition(p);
}

// Returns the shift that would close a gap between content and view once the content has moved by
// delta; zero means no gap, a disabled axis or unrestricted movement. If the content's top is
// level with the view's and delta.y is -200, the result is +200. Gaps up to 0.001 are ignored, so
// rounding does not start a correction.
Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
  Vector2 offset;
  if (movementType == MovementType::Unrestricted) return offset;
  Rect cb = contentBounds(), vb = viewBounds();
  Vector2 mn = cb.min() + delta, mx = cb.max() + delta;
  if (horizontal) {
    float minOffset = vb.x - mn.x;
    float maxOffset = vb.max().x - mx.x;
    if (minOffset < -0.001f) {
      offset.x = minOffset;
    } else if (maxOffset > 0.001f) {
      offset.x = maxOffset;
    }
  }
  if (vertical) {
    float maxOffset = vb.max().y - mx.y;
    float minOffset = vb.y - mn.y;
    if (maxOffset > 0.001f) {
      offset.y = maxOffset;
    } else if (minOffset < -0.001f) {
      offset.y = minOffset;
    }
  }
  return offset;
}

// Stops a glide before any drag has begun, so pressing on moving content catches it.
void ScrollRect::OnInitializePotentialDrag(PointerEventData& e) {
  if (e.button != InputButton::Left) return;
  velocity_ = Vector2::zero();
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
  if (e.button != InputButton::Left || !IsActive() || !content) return;
  RectTransform* v = viewRect();
  if (!v || !ScreenToLocal(*v, e.position, pointerStartLocal_)) return;
  // OnDrag measures from this pair of start points instead of adding up steps, so edge corrections
  // do not accumulate and the content meets the pointer again when it returns.
  contentStartPosition_ = content->anchoredPosition();
  dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& e) {
  if (!dragging_ || e.button != InputButton::Left || !IsActive() || !content) return;
  Vector2 local;
  RectTransform* v = viewRect();
  if (!v || !ScreenToLocal(*v, e.position, local)) return;
  Vector2 position = contentStartPosition_ + (local - pointerStartLocal_);
  Vector2 offset = CalculateOffset(position - content->anchoredPosition());
  // This puts the content exactly on the edge; in elastic mode the lines below then let it back
  // out by the damped part of the overshoot.
  position += offset;
  if (movementType == MovementType::Elastic) {
    Rect vb = viewBounds();
    if (offset.x != 0.0f) position.x -= RubberDelta(offset.x, vb.width);
    if (offset.y != 0.0f) position.y -= RubberDelta(offset.y, vb.height);
  }
  SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData& e) {
  if (e.button != InputButton::Left) return;
  dragging_ = false;
}

// With a single enabled axis, the stronger of the two wheel directions drives it, so a sideways
// wheel can scroll a vertical list. Elastic mode is not corrected here; LateUpdate pulls the
// content back.
void ScrollRect::OnScroll(PointerEventData& e) {
  if (!IsActive() || !content) return;
  Vector2 delta = e.scrollDelta;
  delta.y *= -1.0f;
  if (vertical && !horizontal) {
    if (std::fabs(delta.x) > std::fabs(delta.y)) delta.y = delta.x;
    delta.x = 0.0f;
  }
  if (horizontal && !vertical) {
    if (std::fabs(delta.y) > std::fabs(delta.x)) delta.x = delta.y;
    delta.y = 0.0f;
  }
  Vector2 position = content->anchoredPosition() + delta * scrollSensitivity;
  if (movementType == MovementType::Clamped) position += CalculateOffset(position - content->anchoredPosition());
  SetContentAnchoredPosition(position);
}

// Taking the snapshot here means that enabling alone is not reported as a change.
void ScrollRect::OnEnable() { UpdatePrev(); }

void ScrollRect::OnDisable() {
  dragging_ = false;
  velocity_ = Vector2::zero();
}

void ScrollRect::LateUpdate() {
  RectTransform* c = content.get();
  if (!c) return;
  float dt = Time::unscaledDeltaTime();
  Vector2 offset = CalculateOffset(Vector2::zero());
  if (dt > 0.0f && !dragging_ && (NonZero(offset) || NonZero(velocity_))) {
    Vector2 position = c->anchoredPosition();
    for (int axis = 0; axis < 2; ++axis) {
      float& v = At(velocity_, axis);
      if (movementType == MovementType::Elastic && At(offset, axis) != 0.0f) {
        float from = At(c->anchoredPosition(), axis);
        // The offset is the distance back to the edge, so adding it to the current coordinate
        // gives the spring's target.
        At(position, axis) = SmoothDamp(from, from + At(offset, axis), v, elasticity, dt);
        if (std::fabs(v) < 1.0f) v = 0.0f;
      } else if (inertia) {
        // Raising the rate to dt makes the slowdown independent of frame rate: at 0.135, a
        // velocity of 1000 is down to 135 after one second.
        v *= std::pow(decelerationRate, dt);
        if (std::fabs(v) < 1.0f) v = 0.0f;
        At(position, axis) += v * dt;
      } else {
        v = 0.0f;
      }
    }
    if (movementType == MovementType::Clamped) position += CalculateOffset(position - c->anchoredPosition());
    SetContentAnchoredPosition(position);
  }
  if (dragging_ && inertia && dt > 0.0f) {
    // prevPosition_ still holds the last frame's position here. The blend smooths uneven pointer
    // movement, taking a sixth of the new value at 60 frames per second, and the cap at 1 prevents
    // overshooting it on long frames.
    Vector2 fresh = (c->anchoredPosition() - prevPosition_) / dt;
    velocity_ = Vector2::LerpUnclamped(velocity_, fresh, Mathf::Min(1.0f, dt * 10.0f));
  }
  Rect vb = viewBounds(), cb = contentBounds();
  if (!hasPrev_ || !(vb == prevViewBounds_) || !(cb == prevContentBounds_) ||
      !c->anchoredPosition().ExactlyEquals(prevPosition_)) {
    UpdateScrollbars();
    onValueChanged.Invoke(normalizedPosition());
    // Runs after the event, so a move made by a listener becomes part of the snapshot and does not
    // trigger a report of its own.
    UpdatePrev();
  }
}

void ScrollRect::UpdatePrev() {
  RectTransform* c = content.get();
  prevPosition_ = c ? c->anchoredPosition() : Vector2::zero();
  prevViewBounds_ = viewBounds();
  prevContentBounds_ = contentBounds();
  hasPrev_ = true;
}

// The flag makes the listeners added in LinkBar ignore changes that come from here, which would
// otherwise feed back into the position. The handle shrinks while content is pulled past an edge:
// 400 of 1100 gives 0.36, and an overshoot of 100 lowers it to 0.27.
void ScrollRect::UpdateScrollbars() {
  updatingBars_ = true;
  Rect vb = viewBounds(), cb = contentBounds();
  Vector2 offset = CalculateOffset(Vector2::zero());
  if (Scrollbar* h = hBar_.get()) {
    h->SetSize(cb.width > 0.0f ? Mathf::Clamp01((vb.width - std::fabs(offset.x)) / cb.width) : 1.0f);
    h->SetValueWithoutNotify(horizontalNormalizedPosition());
  }
  if (Scrollbar* v = vBar_.get()) {
    v->SetSize(cb.height > 0.0f ? Mathf::Clamp01((vb.height - std::fabs(offset.y)) / cb.height) : 1.0f);
    v->SetValueWithoutNotify(verticalNormalizedPosition());
  }
  updatingBars_ = false;
}

// The old listener is removed before slot and handle are overwritten, so linking the same bar
// twice does not leave two listeners. The new one resolves its Ref on each call and does nothing
// if the view is gone.
void ScrollRect::LinkBar(Ref<Scrollbar>& slot, int& handle, Scrollbar* bar, int axis) {
  if (Scrollbar* old = slot.get()) old->onValueChanged.Remove(handle);
  slot = Ref<Scrollbar>(bar);
  handle = 0;
  if (!bar) return;
  Ref<ScrollRect> self(this);
  handle = bar->onValueChanged.Add([self, axis](float v) {
    ScrollRect* s = self.get();
    if (s && !s->updatingBars_) s->SetNormalizedPositionAxis(v, axis);
  });
}

void ScrollRect::SetHorizontalScrollbar(Scrollbar* bar) { LinkBar(hBar_, hBarHandle_, bar, 0); }
void ScrollRect::SetVerticalScrollbar(Scrollbar* bar) { LinkBar(vBar_, vBarHandle_, bar, 1); }

}  // namespace engine::ui
