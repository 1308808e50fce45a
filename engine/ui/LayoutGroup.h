#pragma once
// Layout groups place their active children (those without ignoreLayout): in a row, a column or
// a grid, from the top-left inside the padding, spaced, the whole block placed by childAlignment.
// A child's size is its preferred size (LayoutElement, else its own layout group's, else its
// current size) where the group controls that axis, and its current size otherwise; with control
// and force-expand it stretches to fill (the cross axis) or shares the free space (the main axis).
// Grid cells take cellSize. Each group records its preferred size, which ContentSizeFitter uses.
//
// The layout runs at the end of every frame (EndOfFrame, order -100), children before parents,
// and at once through LayoutRebuilder or Canvas::ForceUpdateCanvases.
#include "engine/math/Vector2.h"
#include "engine/render/TextAnchor.h"
#include "engine/ui/UIBehaviour.h"

namespace engine::ui {

struct RectOffset {
  int left = 0;
  int right = 0;
  int top = 0;
  int bottom = 0;
  int horizontal() const { return left + right; }
  int vertical() const { return top + bottom; }
};

class LayoutGroup : public UIBehaviour {
 public:
  RectOffset padding;
  render::TextAnchor childAlignment = render::TextAnchor::UpperLeft;

  // From the last layout pass.
  Vector2 preferredSize() const { return preferred_; }

 protected:
  friend class LayoutRebuilder;
  void OnEnable() override;
  void OnDisable() override;
  bool WantsFrameCalls() const override { return false; }
  // Sizes the children and computes the preferred size.
  virtual void Measure() = 0;
  // Places the children inside the group's rectangle.
  virtual void Arrange() = 0;

  Vector2 preferred_;
};

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
 public:
  float spacing = 0.0f;
  bool childForceExpandWidth = true;
  bool childForceExpandHeight = true;
  bool childControlWidth = false;
  bool childControlHeight = false;
  bool reverseArrangement = false;

 protected:
  explicit HorizontalOrVerticalLayoutGroup(int axis) : axis_(axis) {}
  void Measure() override;
  void Arrange() override;

 private:
  int axis_;  // 0 a row, 1 a column
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
 public:
  HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(0) {}
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
 public:
  VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(1) {}
};

class GridLayoutGroup : public LayoutGroup {
 public:
  enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
  enum class Axis { Horizontal, Vertical };
  enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

  Vector2 cellSize{100.0f, 100.0f};
  Vector2 spacing;
  Corner startCorner = Corner::UpperLeft;
  Axis startAxis = Axis::Horizontal;
  Constraint constraint = Constraint::Flexible;
  int constraintCount = 2;

 protected:
  void Measure() override;
  void Arrange() override;

 private:
  void Grid(int count, int& cols, int& rows) const;
};

class LayoutRebuilder {
 public:
  // The layout of the subtree under rt, children first.
  static void ForceRebuildLayoutImmediate(RectTransform& rt);
  // Every enabled group and fitter.
  static void RebuildAll();
  // Group, then fitter, then placement of one object.
  static void ApplyObject(SceneObject& obj);
};

}  // namespace engine::ui
