/*
 * Turns a finished drag or a next/previous call into a snap routine that moves the scroll position
 * to a page over several frames. Init must run first, since the page count and the drag threshold
 * come from it, and again when the number of pages changes. Positions are normalised: n pages sit
 * 1 / (n - 1) apart, from 0 to 1. Handles of started snaps are kept so that a new drag can stop
 * them.
 */
#include "ui_kit/UECenterOnChild.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Debug.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/num/Num.h"
#include "engine/render/Screen.h"
#include "engine/ui/ScrollRect.h"
#include "ui_kit/UEIndicator.h"

using engine::ui::PointerEventData;

void UECenterOnChild::Init() {
  minDragDistance = static_cast<float>(engine::render::Screen::width()) * 0.25f;
  if (!scrollRect) scrollRect = GetComponent<engine::ui::ScrollRect>();
  if (engine::Transform* c = itemContainer.get()) itemCount = c->childCount();
  if (UEIndicator* i = indicator.get()) i->Init(this);
}

int UECenterOnChild::GetItemCount() const {
  const engine::Transform* c = itemContainer.get();
  return c ? c->childCount() : 0;
}

void UECenterOnChild::StartSnap(int target) {
  // Finished handles are dropped here so the list does not grow with each snap; running ones stay
  // for OnBeginDrag to stop.
  std::erase_if(snaps_, [](const engine::RoutineHandle& h) { return !h.Running(); });
  snaps_.push_back(StartRoutine(SnapRect(target)));
}

void UECenterOnChild::MoveNext() {
  if (currentTarget < itemCount - 1) StartSnap(currentTarget + 1);
}

void UECenterOnChild::MovePrevious() {
  if (currentTarget > 0) StartSnap(currentTarget - 1);
}

void UECenterOnChild::OnBeginDrag(PointerEventData& e) {
  for (const engine::RoutineHandle& h : snaps_) StopRoutine(h);
  snaps_.clear();
  dragStartPoint = direction == SnapDirection::Horizontal ? e.position.x : e.position.y;
}

void UECenterOnChild::OnEndDrag(PointerEventData& e) {
  const float now = direction == SnapDirection::Horizontal ? e.position.x : e.position.y;
  // Positive when the pointer moved towards lower coordinates: from 600 to 330 gives 270, which on
  // a 1080 wide screen just reaches the threshold and turns to the next page.
  const float d = dragStartPoint - now;
  if (std::fabs(d) >= minDragDistance) {
    if (d > 0.0f) {
      MoveNext();
    } else {
      MovePrevious();
    }
  } else {
    StartSnap(-1);
  }
}

float UECenterOnChild::AxisPosition() const {
  const engine::ui::ScrollRect* s = scrollRect.get();
  if (!s) return 0.0f;
  return direction == SnapDirection::Horizontal ? s->horizontalNormalizedPosition() : s->verticalNormalizedPosition();
}

void UECenterOnChild::SetAxisPosition(float v) {
  engine::ui::ScrollRect* s = scrollRect.get();
  if (!s) return;
  if (direction == SnapDirection::Horizontal) {
    s->SetHorizontalNormalizedPosition(v);
  } else {
    s->SetVerticalNormalizedPosition(v);
  }
}

engine::Routine UECenterOnChild::SnapRect(int target) {
  if (!scrollRect) {
    engine::Debug::LogError("Scroll Rect can not be null");
    co_return;
  }
  if (itemCount == 0) {
    engine::Debug::LogError("Item count can not be zero");
    co_return;
  }
  const float startNormal = AxisPosition();
  // One page sits at 0: there is no spacing to divide by.
  const bool onePage = itemCount == 1;
  if (onePage) engine::Debug::LogWarning("UECenterOnChild: one page, the snap goes to 0");
  const float step = onePage ? 0.0f : 1.0f / static_cast<float>(itemCount - 1);
  if (target < 0) {
    target = onePage ? 0 : engine::num::ToInt32(engine::num::RoundHalfEven(startNormal / step));
    // A scroll position can lie outside 0 to 1: with five pages, 1.7 / 0.25 = 6.8 rounds to 7 and
    // is cut to page 4. Only negative targets come through here, so a caller's own index must
    // already be below itemCount.
    target = std::clamp(target, 0, itemCount - 1);
  }
  if (target != currentTarget) {
    const int previous = currentTarget;
    lastTarget = currentTarget;
    currentTarget = target;
    if (onChange) onChange(target, previous);
  }
  const float endNormal = step * static_cast<float>(target);
  float duration = 0.0f;
  if (speed > 0.0f) {
    duration = std::fabs((endNormal - startNormal) / speed);
  } else {
    engine::Debug::LogWarning("UECenterOnChild: speed must be positive; the snap jumps to its page");
  }
  float timer = 0.0f;
  for (;;) {
    // The timer is progress from 0 to 1, not seconds. A zero duration, from a speed that is not
    // positive or a snap already at its page, goes straight to 1, which also avoids dividing by
    // zero.
    timer = duration > 0.0f ? std::min(1.0f, timer + engine::Time::deltaTime() / duration) : 1.0f;
    SetAxisPosition(startNormal + (endNormal - startNormal) * engine::Mathf::Clamp01(curve.Evaluate(timer)));
    co_await engine::WaitForEndOfFrame{};
    if (timer >= 1.0f) co_return;
  }
}
