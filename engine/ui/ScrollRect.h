#pragma once
// A scroll view: dragging moves the content inside the viewport (the scroll rect's own rectangle
// when no viewport is set) along the enabled axes.
//
// Normalised positions are 0 at the left / bottom end and 1 at the right / top end of the
// scrollable range (content smaller than the view: 0 or 1 by which side sticks out). Bounds are
// the content's rectangle in the viewport's space. Movement: Unrestricted, Elastic (pulled back
// after a release, rubber-banded while dragged), Clamped. With inertia the content keeps moving
// after a release and slows by decelerationRate per second. LateUpdate advances the movement on
// real (unscaled) time and, when the content moved or resized since the last frame, updates the
// linked scrollbars and fires onValueChanged with the normalised position once.
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/render/Rect.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/UIBehaviour.h"

namespace engine::ui {

class Scrollbar;

enum class MovementType { Unrestricted, Elastic, Clamped };

class ScrollRect : public UIBehaviour,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
 public:
  Ref<RectTransform> content;
  Ref<RectTransform> viewport;
  bool horizontal = true;
  bool vertical = true;
  MovementType movementType = MovementType::Elastic;
  float elasticity = 0.1f;
  bool inertia = true;
  float decelerationRate = 0.135f;
  float scrollSensitivity = 1.0f;
  Event<Vector2> onValueChanged;

  // Links a scrollbar both ways (null unlinks).
  void SetHorizontalScrollbar(Scrollbar* bar);
  void SetVerticalScrollbar(Scrollbar* bar);
  Scrollbar* horizontalScrollbar() const { return hBar_.get(); }
  Scrollbar* verticalScrollbar() const { return vBar_.get(); }

  Vector2 normalizedPosition() const { return {horizontalNormalizedPosition(), verticalNormalizedPosition()}; }
  void SetNormalizedPosition(Vector2 v);
  float horizontalNormalizedPosition() const;
  void SetHorizontalNormalizedPosition(float v) { SetNormalizedPositionAxis(v, 0); }
  float verticalNormalizedPosition() const;
  void SetVerticalNormalizedPosition(float v) { SetNormalizedPositionAxis(v, 1); }

  Vector2 velocity() const { return velocity_; }
  void SetVelocity(Vector2 v) { velocity_ = v; }
  void StopMovement() { velocity_ = Vector2::zero(); }
  bool dragging() const { return dragging_; }

  RectTransform* viewRect() const;
  render::Rect viewBounds() const;
  render::Rect contentBounds() const;

  void OnInitializePotentialDrag(PointerEventData& e) override;
  void OnBeginDrag(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  void OnEndDrag(PointerEventData& e) override;
  void OnScroll(PointerEventData& e) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;

 private:
  void SetNormalizedPositionAxis(float v, int axis);
  void SetContentAnchoredPosition(Vector2 p);
  Vector2 CalculateOffset(Vector2 delta) const;
  void UpdatePrev();
  void UpdateScrollbars();
  void LinkBar(Ref<Scrollbar>& slot, int& handle, Scrollbar* bar, int axis);

  Vector2 velocity_;
  bool dragging_ = false;
  Vector2 pointerStartLocal_;
  Vector2 contentStartPosition_;
  Vector2 prevPosition_;
  render::Rect prevContentBounds_;
  render::Rect prevViewBounds_;
  bool hasPrev_ = false;
  Ref<Scrollbar> hBar_;
  Ref<Scrollbar> vBar_;
  int hBarHandle_ = 0;
  int vBarHandle_ = 0;
  bool updatingBars_ = false;
};

}  // namespace engine::ui
