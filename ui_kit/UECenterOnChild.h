#pragma once
// Pages a scroll view whose pages are the children of one container, equally spaced: a drag of at
// least a quarter of the screen width turns exactly one page, a shorter one springs back to the
// nearest page. The snap runs along a curve at `speed` normalised scroll units per second of game
// time. Whoever places it calls Init once the pages exist.
#include <functional>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/AnimationCurve.h"
#include "engine/routine/Routine.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/UIBehaviour.h"
#include "ui_kit/SnapDirection.h"

namespace engine::ui {
class ScrollRect;
}
class UEIndicator;

class UECenterOnChild : public engine::ui::UIBehaviour,
                        public engine::ui::IEndDragHandler,
                        public engine::ui::IBeginDragHandler {
 public:
  using OnChange = std::function<void(int current, int last)>;

  engine::Ref<engine::ui::ScrollRect> scrollRect;
  SnapDirection direction = SnapDirection::Horizontal;
  engine::Ref<engine::Transform> itemContainer;
  engine::AnimationCurve curve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
  // Must be positive; 0 or less makes a snap jump to its page (and logs).
  float speed = 0.0f;
  OnChange onChange;
  engine::Ref<UEIndicator> indicator;
  int currentTarget = 0;
  int lastTarget = 0;
  float dragStartPoint = 0.0f;
  float minDragDistance = 100.0f;
  int itemCount = 0;

  void Init();
  int GetItemCount() const;
  void MoveNext();
  void MovePrevious();
  void OnEndDrag(engine::ui::PointerEventData& e) override;
  void OnBeginDrag(engine::ui::PointerEventData& e) override;
  // A target below 0 is the nearest page.
  engine::Routine SnapRect(int target);

 private:
  void StartSnap(int target);
  float AxisPosition() const;
  void SetAxisPosition(float v);

  std::vector<engine::RoutineHandle> snaps_;
};
