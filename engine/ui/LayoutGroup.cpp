/*
 * Sizes and positions UI children. Enabling a group or fitter adds it to the LayoutSystem list; a
 * pass sorts that list deepest first and sends each active object through
 * LayoutRebuilder::ApplyObject, which measures the group, fits the object's own rectangle, then
 * arranges the children. The order matters because a parent's Measure reads the preferred size its
 * child groups stored in theirs. A forced rebuild reaches ApplyObject as well, by walking one
 * subtree instead of the list. The groups gather their children through one shared scratch list.
 */
#include "engine/ui/LayoutGroup.h"

#include <algorithm>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/render/LiveList.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectGeometry.h"

namespace engine::ui {

namespace {

constexpr int kLayoutOrder = -100;

class LayoutSystem : public EngineSystem {
 public:
  explicit LayoutSystem(Engine& engine) {
    // The hook captures this, so the system has to stay alive for as long as the engine can run
    // the hook.
    engine.AddHook(Phase::EndOfFrame, [this] { RebuildAll(); }, kLayoutOrder);
  }
  // Null without a current engine or without the system; OnDisable relies on this to skip the
  // removal.
  static LayoutSystem* Find() {
    Engine* e = Engine::Current();
    return e ? e->FindSystem<LayoutSystem>() : nullptr;
  }

  // Collects the objects first and lays them out afterwards, so no layout code runs while the
  // member list is being iterated. Depth is the number of ancestors.
  void RebuildAll() {
    work_.clear();
    members.ForEach([&](UIBehaviour& b) {
      int depth = 0;
      for (SceneObject* o = b.gameObject()->parent(); o; o = o->parent()) ++depth;
      work_.push_back({depth, b.gameObject()});
    });
    // Children before parents; one pass per object.
    std::sort(work_.begin(), work_.end(),
              [](const Item& a, const Item& b) { return a.depth != b.depth ? a.depth > b.depth : a.obj < b.obj; });
    // An object with both a group and a fitter is listed twice. std::unique drops only adjacent
    // repeats, which is why the sort breaks depth ties by object pointer.
    work_.erase(std::unique(work_.begin(), work_.end(), [](const Item& a, const Item& b) { return a.obj == b.obj; }),
                work_.end());
    for (const Item& it : work_) {
      if (it.obj->activeInHierarchy()) LayoutRebuilder::ApplyObject(*it.obj);
    }
  }

  detail::LiveList<UIBehaviour> members;

 private:
  struct Item {
    int depth;
    SceneObject* obj;
  };
  std::vector<Item> work_;
};

// Returns a static list that the next call clears and refills: finish with one result before
// asking for another, and don't store the reference. Inactive children, those about to be
// destroyed and those with an enabled ignoreLayout element are left out, so they take neither room
// nor spacing.
std::vector<RectTransform*>& Children(const SceneObject& obj) {
  static std::vector<RectTransform*> scratch;
  scratch.clear();
  for (int i = 0; i < obj.childCount(); ++i) {
    SceneObject* c = obj.GetChild(i);
    RectTransform* rt = c->rectTransform();
    if (!rt || !c->activeInHierarchy() || c->IsDestroyPending()) continue;
    if (auto* le = c->GetComponent<LayoutElement>(); le && le->enabled() && le->ignoreLayout) continue;
    scratch.push_back(rt);
  }
  return scratch;
}

// Starts from the current size, lets an enabled group replace both axes, then lets an enabled
// LayoutElement replace each axis that isn't negative. A group wishing 200x50 with preferredWidth
// 120 and preferredHeight -1 gives 120x50. The group's value is the one its last Measure stored.
Vector2 Preferred(const RectTransform& child) {
  Vector2 size = RectSize(child);
  const SceneObject* o = child.gameObject();
  if (auto* g = o->GetComponent<LayoutGroup>(); g && g->enabled()) size = g->preferredSize();
  if (auto* le = o->GetComponent<LayoutElement>(); le && le->enabled()) {
    if (le->preferredWidth >= 0.0f) size.x = le->preferredWidth;
    if (le->preferredHeight >= 0.0f) size.y = le->preferredHeight;
  }
  return size;
}

float& At(Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }

// 0, 0.5 or 1 along x (left to right) and y (top to bottom).
Vector2 AlignFactor(render::TextAnchor a) {
  // Relies on the anchors being numbered row by row, three to a row: index 5 gives 5 % 3 = 2, so x
  // = 1, and 5 / 3 = 1, so y = 0.5.
  int i = static_cast<int>(a);
  return {static_cast<float>(i % 3) * 0.5f, static_cast<float>(i / 3) * 0.5f};
}

// Places the child's rectangle at (x, y) from the parent's top-left corner, y downward.
void Place(RectTransform& child, const Rect& parent, float x, float y) {
  // The size is read here, so resize the child before placing it. In a parent rectangle starting
  // at (-100, -50) and 200x100 large, a 40x20 child at (10, 5) gets its lower left corner at (-90,
  // 25). With a centred pivot and a zero anchor reference its anchored position is (-70, 35).
  Vector2 size = RectSize(child);
  Vector2 min(parent.x + x, parent.y + parent.height - y - size.y);
  child.SetAnchoredPosition(min + Vector2::Scale(child.pivot(), size) - AnchorReference(child));
}

void Resize(RectTransform& child, int axis, float size) { SetSizeWithCurrentAnchors(child, axis, size); }

}  // namespace

void LayoutGroup::OnEnable() { Engine::Require().System<LayoutSystem>().members.Add(this); }

void LayoutGroup::OnDisable() {
  if (LayoutSystem* s = LayoutSystem::Find()) s->members.Remove(this);
}

void ContentSizeFitter::OnEnable() { Engine::Require().System<LayoutSystem>().members.Add(this); }

void ContentSizeFitter::OnDisable() {
  if (LayoutSystem* s = LayoutSystem::Find()) s->members.Remove(this);
}

// Adds sizes up along the main axis and takes the largest across it. It changes no child. Three
// children 50 wide with spacing 10 and padding 5 on both sides prefer 10 + 150 + 20 = 180; without
// children only the padding remains.
void HorizontalOrVerticalLayoutGroup::Measure() {
  const int a = axis_, c = 1 - axis_;
  bool control[2] = {childControlWidth, childControlHeight};
  auto& items = Children(*gameObject());
  float main = 0.0f, cross = 0.0f;
  for (RectTransform* rt : items) {
    Vector2 pref = Preferred(*rt), cur = RectSize(*rt);
    main += control[a] ? At(pref, a) : At(cur, a);
    cross = Mathf::Max(cross, control[c] ? At(pref, c) : At(cur, c));
  }
  if (!items.empty()) main += spacing * static_cast<float>(items.size() - 1);
  float padMain = static_cast<float>(a == 0 ? padding.horizontal() : padding.vertical());
  float padCross = static_cast<float>(a == 0 ? padding.vertical() : padding.horizontal());
  At(preferred_, a) = padMain + main;
  At(preferred_, c) = padCross + cross;
}

// Repeats the main axis sum of Measure against the rectangle as it is now, which a fitter may have
// changed in between.
void HorizontalOrVerticalLayoutGroup::Arrange() {
  RectTransform* self = rectTransform();
  if (!self) return;
  const int a = axis_, c = 1 - axis_;
  bool control[2] = {childControlWidth, childControlHeight};
  bool expand[2] = {childForceExpandWidth, childForceExpandHeight};
  Rect rect = LocalRect(*self);
  Vector2 avail(rect.width - static_cast<float>(padding.horizontal()),
                rect.height - static_cast<float>(padding.vertical()));
  auto& items = Children(*gameObject());
  if (items.empty()) return;
  // Reverses the scratch list only; the order in the hierarchy stays, and the next Children call
  // starts from it again.
  if (reverseArrangement) std::reverse(items.begin(), items.end());

  float total = 0.0f;
  for (RectTransform* rt : items) {
    Vector2 pref = Preferred(*rt), cur = RectSize(*rt);
    total += control[a] ? At(pref, a) : At(cur, a);
  }
  total += spacing * static_cast<float>(items.size() - 1);
  float extra = 0.0f;
  // Free space is shared equally, whatever the children's sizes: 300 available and 180 used by
  // three children adds 40 to each. When they don't fit, extra stays 0 and they are not shrunk.
  if (control[a] && expand[a] && total < At(avail, a))
    extra = (At(avail, a) - total) / static_cast<float>(items.size());
  Vector2 align = AlignFactor(childAlignment);
  // Once extra has used up the free space, this comes to about 0 and the main axis alignment has
  // no effect. The clamp makes overflowing children start at the padding edge.
  float pos = Mathf::Max(0.0f, At(avail, a) - (total + extra * static_cast<float>(items.size()))) * At(align, a);

  for (RectTransform* rt : items) {
    Vector2 pref = Preferred(*rt);
    if (control[a]) Resize(*rt, a, At(pref, a) + extra);
    if (control[c]) Resize(*rt, c, expand[c] ? At(avail, c) : At(pref, c));
    // Read again after the resizing, so that the offset and the advance of pos include extra.
    Vector2 size = RectSize(*rt);
    // Not clamped: a centred child larger than the space sticks out equally on both sides.
    float crossOffset = (At(avail, c) - At(size, c)) * At(align, c);
    float x = static_cast<float>(padding.left) + (a == 0 ? pos : crossOffset);
    float y = static_cast<float>(padding.top) + (a == 0 ? crossOffset : pos);
    Place(*rt, rect, x, y);
    pos += At(size, a) + spacing;
  }
}

// Works out columns and rows for count children. A fixed constraint sets one of them, at least 1,
// and rounding up gives the other: 7 children in 3 columns need (7 + 2) / 3 = 3 rows. Otherwise
// the rectangle decides how many cells fit along the start axis.
void GridLayoutGroup::Grid(int count, int& cols, int& rows) const {
  auto ceilDiv = [](int n, int d) { return d > 0 ? (n + d - 1) / d : n; };
  RectTransform* self = rectTransform();
  Rect rect = self ? LocalRect(*self) : Rect{};
  if (constraint == Constraint::FixedColumnCount) {
    cols = std::max(1, constraintCount);
    rows = ceilDiv(count, cols);
  } else if (constraint == Constraint::FixedRowCount) {
    rows = std::max(1, constraintCount);
    cols = ceilDiv(count, rows);
  } else if (startAxis == Axis::Horizontal) {
    float step = cellSize.x + spacing.x;
    // The last column has no gap after it, so one spacing is added to the room: width 320, cells
    // of 100 and spacing 10 give 330 / 110 = 3 columns. The small extra keeps rounding from losing
    // a column that fits exactly.
    float room = rect.width - static_cast<float>(padding.horizontal()) + spacing.x + 0.001f;
    cols = step > 0.0f ? std::max(1, Mathf::FloorToInt(room / step)) : std::max(1, count);
    rows = ceilDiv(count, cols);
  } else {
    float step = cellSize.y + spacing.y;
    float room = rect.height - static_cast<float>(padding.vertical()) + spacing.y + 0.001f;
    rows = step > 0.0f ? std::max(1, Mathf::FloorToInt(room / step)) : std::max(1, count);
    cols = ceilDiv(count, rows);
  }
  // Only as many lines as the children fill.
  if (startAxis == Axis::Horizontal) {
    // Two children where five columns would fit make two columns, so that alignment works on the
    // width really used.
    cols = std::min(cols, std::max(count, 1));
  } else {
    rows = std::min(rows, std::max(count, 1));
  }
  if (count == 0) cols = rows = 0;
}

// With a flexible constraint the result depends on the current rectangle, through Grid.
void GridLayoutGroup::Measure() {
  int n = static_cast<int>(Children(*gameObject()).size());
  int cols = 0, rows = 0;
  Grid(n, cols, rows);
  auto extent = [](int k, float cell, float gap) { return k > 0 ? k * cell + (k - 1) * gap : 0.0f; };
  preferred_ = {static_cast<float>(padding.horizontal()) + extent(cols, cellSize.x, spacing.x),
                static_cast<float>(padding.vertical()) + extent(rows, cellSize.y, spacing.y)};
}

void GridLayoutGroup::Arrange() {
  RectTransform* self = rectTransform();
  if (!self) return;
  auto& items = Children(*gameObject());
  int n = static_cast<int>(items.size());
  int cols = 0, rows = 0;
  // Computed afresh, since a fitter may have resized the rectangle after Measure.
  Grid(n, cols, rows);
  if (n == 0) return;
  Rect rect = LocalRect(*self);
  Vector2 used(cols * cellSize.x + (cols - 1) * spacing.x, rows * cellSize.y + (rows - 1) * spacing.y);
  Vector2 avail(rect.width - static_cast<float>(padding.horizontal()),
                rect.height - static_cast<float>(padding.vertical()));
  Vector2 align = AlignFactor(childAlignment);
  Vector2 start = Vector2::Scale(avail - used, align);
  bool right = startCorner == Corner::UpperRight || startCorner == Corner::LowerRight;
  bool lower = startCorner == Corner::LowerLeft || startCorner == Corner::LowerRight;
  for (int i = 0; i < n; ++i) {
    RectTransform* rt = items[static_cast<size_t>(i)];
    int col = startAxis == Axis::Horizontal ? i % cols : i / rows;
    int row = startAxis == Axis::Horizontal ? i / cols : i % rows;
    // Mirrors the index for the far corners: with 3 columns from the upper right, child 3 moves
    // from column 0 to column 2 of the second row.
    if (right) col = cols - 1 - col;
    if (lower) row = rows - 1 - row;
    Resize(*rt, 0, cellSize.x);
    Resize(*rt, 1, cellSize.y);
    Place(*rt, rect, static_cast<float>(padding.left) + start.x + col * (cellSize.x + spacing.x),
          static_cast<float>(padding.top) + start.y + row * (cellSize.y + spacing.y));
  }
}

// Resizes the object's own rectangle, one axis at a time. An enabled group takes precedence over a
// LayoutElement here, the reverse of Preferred.
void ContentSizeFitter::Fit() {
  RectTransform* rt = rectTransform();
  if (!rt) return;
  auto* group = gameObject()->GetComponent<LayoutGroup>();
  if (group && !group->enabled()) group = nullptr;
  auto* le = gameObject()->GetComponent<LayoutElement>();
  if (le && !le->enabled()) le = nullptr;
  FitMode modes[2] = {horizontalFit, verticalFit};
  for (int axis = 0; axis < 2; ++axis) {
    if (modes[axis] == FitMode::Unconstrained) continue;
    float size = -1.0f;
    if (group) {
      size = axis == 0 ? group->preferredSize().x : group->preferredSize().y;
    } else if (le) {
      bool pref = modes[axis] == FitMode::PreferredSize;
      size = axis == 0 ? (pref ? le->preferredWidth : le->minWidth) : (pref ? le->preferredHeight : le->minHeight);
    }
    // A size still at -1, from an unset wish or because neither source exists, leaves the axis
    // alone.
    if (size >= 0.0f) SetSizeWithCurrentAnchors(*rt, axis, size);
  }
}

// Measure stores the preferred size that Fit reads, and Fit sets the rectangle that Arrange fills;
// in another order a step would work with old values.
void LayoutRebuilder::ApplyObject(SceneObject& obj) {
  auto* group = obj.GetComponent<LayoutGroup>();
  if (group && !group->isActiveAndEnabled()) group = nullptr;
  auto* fitter = obj.GetComponent<ContentSizeFitter>();
  if (fitter && !fitter->isActiveAndEnabled()) fitter = nullptr;
  if (group) group->Measure();
  if (fitter) fitter->Fit();
  if (group) group->Arrange();
}

namespace {
// Handles the children before the object itself, as the sorted pass does, and skips an inactive
// object with all that is below it.
void PostOrder(SceneObject& o) {
  if (!o.activeInHierarchy()) return;
  for (int i = 0; i < o.childCount(); ++i) PostOrder(*o.GetChild(i));
  if (o.GetComponent<LayoutGroup>() || o.GetComponent<ContentSizeFitter>()) LayoutRebuilder::ApplyObject(o);
}
}  // namespace

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform& rt) {
  if (rt.gameObject()) PostOrder(*rt.gameObject());
}

void LayoutRebuilder::RebuildAll() {
  if (Engine* e = Engine::Current()) e->System<LayoutSystem>().RebuildAll();
}

}  // namespace engine::ui
