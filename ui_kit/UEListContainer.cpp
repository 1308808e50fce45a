/*
 * Shows a long data set through a small pool of cells that are reused as the view scrolls.
 * InitListData measures a cell and stores the owner's settings, SetUp sizes the content and builds
 * the pool, and Place maps the scroll offset to data indices, moves the cells and has the owner
 * fill those that changed. Scroll events and CenterItem lead to Place as well. They share the cell
 * size, the count per line and the view size recorded by SetUp, so a set-up has to come first.
 */
#include "ui_kit/UEListContainer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Debug.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/num/Num.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ScrollRect.h"

namespace {

// Rounds down rather than toward zero: -0.5 gives -1, where a plain cast gives 0.
int FloorToInt(float v) { return engine::num::ToInt32(std::floor(static_cast<double>(v))); }
int CeilToInt(float v) { return engine::num::ToInt32(std::ceil(static_cast<double>(v))); }
float Trunc(float v) { return std::trunc(v); }

}  // namespace

void UEListContainer::Awake() {
  if (!scrollRect) scrollRect = gameObject()->GetComponentInParent<engine::ui::ScrollRect>();
  if (engine::ui::ScrollRect* s = scrollRect.get()) {
    listenedTo_ = s;
    // The listener holds a Ref instead of a raw this, so an event after the container is gone
    // finds null. An empty pool has nothing to place.
    listenHandle_ = s->onValueChanged.Add([self = engine::Ref<UEListContainer>(this)](engine::Vector2) {
      if (UEListContainer* c = self.get(); c && !c->items.empty()) c->Place();
    });
  }
  alphaCanvas_ = GetComponent<engine::ui::CanvasGroup>();
}

void UEListContainer::OnDestroy() {
  // The handle belongs to the view stored in Awake; InitListData may have replaced scrollRect
  // since.
  if (engine::ui::ScrollRect* s = listenedTo_.get()) s->onValueChanged.Remove(listenHandle_);
}

bool UEListContainer::Vertical() const {
  const engine::ui::ScrollRect* s = scrollRect.get();
  return !s || s->vertical;
}

void UEListContainer::InitListData(const engine::Prefab* itemTemplate_, int count, int countPerLine_,
                                   float bottomMargin_, engine::ui::ScrollRect* scrollRect_,
                                   OnUpdateItem onUpdateItemDelegate) {
  itemTemplate = itemTemplate_;
  // A template copy gives the cell size; the set-up clears it away with the other children.
  if (engine::SceneObject* probe = engine::Instantiate(itemTemplate, gameObject())) {
    probe->SetActive(false);
    const engine::Vector2 size = probe->rectTransform() ? probe->rectTransform()->rectSize() : engine::Vector2();
    cellwidth = size.x;
    cellheight = size.y;
  }
  dataCount = count;
  countPerLine = countPerLine_;
  // The flag outlives this call, so a later set-up works out the count per line afresh from the
  // view's width.
  fitParent = countPerLine_ == 0;
  bottomMargin = bottomMargin_;
  if (scrollRect_) scrollRect = scrollRect_;
  // Must be stored before SetUp, whose Place already fills the first cells through it.
  onUpdateItem = std::move(onUpdateItemDelegate);
  SetUp(false);
}

void UEListContainer::RefreshAll() {
  for (const auto& ref : items) {
    UEListComponent* cell = ref.get();
    if (cell && cell->Index() >= 0 && onUpdateItem) onUpdateItem(cell->Index(), cell);
  }
}

void UEListContainer::RefreshAll(int count) {
  dataCount = count;
  SetUp(true);
}

void UEListContainer::DestroyChildren() {
  engine::SceneObject* self = gameObject();
  while (self->childCount() > 0) {
    engine::SceneObject* child = self->GetChild(self->childCount() - 1);
    // Detaching lowers childCount, which ends the loop, and keeps cells still waiting for
    // destruction out of the new layout.
    child->SetParent(nullptr);
    engine::Object::Destroy(child);
  }
}

void UEListContainer::ClearList() {
  DestroyChildren();
  transform()->SetLocalPosition(engine::Vector3::zero());
}

void UEListContainer::MoveToTop() { StartRoutine(UEListMoveToTop(scrollRect)); }

void UEListContainer::SetAlpha(float value) {
  alpha = value;
  if (engine::ui::CanvasGroup* g = alphaCanvas_.get()) g->SetAlpha(value);
}

void UEListContainer::SetUp(bool keep) {
  DestroyChildren();
  engine::ui::ScrollRect* scroll = scrollRect.get();
  engine::RectTransform* content = gameObject()->rectTransform();
  engine::RectTransform* viewRect = scroll ? scroll->gameObject()->rectTransform() : nullptr;
  if (!content || !viewRect) {
    engine::Debug::LogError("UEListContainer: no scroll view");
    return;
  }
  scrollRectValue = viewRect->rectSize();
  const engine::Vector2 view = scrollRectValue;
  // A view 320 wide with cells 100 wide gives 3 per line.
  if (fitParent) countPerLine = cellwidth > 0.0f ? FloorToInt(view.x / cellwidth) : 0;
  if (countPerLine <= 0) {
    // A view narrower than one cell (or a cell without width): one per line keeps the list defined.
    engine::Debug::LogWarning("UEListContainer: no whole cell fits a line; one cell per line");
    countPerLine = 1;
  }
  // A partly filled line counts as a whole one: 10 entries at 3 per line need 4 lines.
  const int lines = CeilToInt(static_cast<float>(dataCount) / static_cast<float>(countPerLine));
  const bool vertical = Vertical();
  if (vertical) {
    const float w = fitParent ? cellwidth * static_cast<float>(countPerLine) : content->sizeDelta().x;
    content->SetSizeDelta({w, bottomMargin + std::max(viewRect->sizeDelta().y, cellheight * static_cast<float>(lines))});
    content->SetAnchorMin({0.5f, 1.0f});
    content->SetAnchorMax({0.5f, 1.0f});
    content->SetPivot({0.5f, 1.0f});
    // The extra line fills the gap when the top line is partly scrolled out. A view 220 high with
    // cells of 50 takes 5 + 1 lines, so 18 cells at 3 per line.
    itemCount = countPerLine * ((cellheight > 0.0f ? CeilToInt(view.y / cellheight) : 0) + 1);
    // A list too short to scroll switches the scroll view off, not its axis: the axis is the list's
    // direction, read again at every placement.
    scroll->SetEnabled(view.y - bottomMargin < cellheight * static_cast<float>(lines));
  } else {
    content->SetSizeDelta(
        {std::max(viewRect->sizeDelta().x, cellwidth * static_cast<float>(lines)), content->sizeDelta().y});
    content->SetAnchorMin({0.0f, 0.5f});
    content->SetAnchorMax({0.0f, 0.5f});
    content->SetPivot({0.0f, 0.5f});
    itemCount = countPerLine * ((cellwidth > 0.0f ? CeilToInt(view.x / cellwidth) : 0) + 1);
  }
  if (!keep) content->SetAnchoredPosition({0.0f, 0.0f});
  items.clear();
  for (int i = 0; i < itemCount; ++i) {
    engine::SceneObject* o = engine::Instantiate(itemTemplate, gameObject());
    if (!o) break;
    o->SetActive(true);
    UEListComponent* cell = o->GetComponent<UEListComponent>();
    engine::RectTransform* rt = o->rectTransform();
    o->transform()->SetLocalScale(engine::Vector3::one());
    o->transform()->SetLocalPosition(engine::Vector3::zero());
    if (rt) {
      // With anchor and pivot at the top left, Place can count x to the right and y downward as
      // negative values.
      rt->SetAnchorMin({0.0f, 1.0f});
      rt->SetAnchorMax({0.0f, 1.0f});
      rt->SetPivot({0.0f, 1.0f});
      rt->SetSizeDelta({cellwidth, cellheight});
    }
    // A template without a UEListComponent leaves a null entry, which Place and RefreshAll skip.
    items.emplace_back(cell);
  }
  Place();
}

void UEListContainer::Place() {
  engine::RectTransform* content = gameObject()->rectTransform();
  if (!content || countPerLine <= 0) return;
  const engine::Vector2 view = scrollRectValue;
  const engine::Vector2 size = content->sizeDelta();
  const bool vertical = Vertical();
  int first = 0;
  if (vertical) {
    // Clamping keeps an overscrolled content from yielding a line before the start or beyond the
    // last full view.
    const float offset = std::clamp(content->anchoredPosition().y, 0.0f, std::max(0.0f, size.y - view.y));
    first = cellheight > 0.0f ? FloorToInt(offset / cellheight) : 0;
  } else {
    const float offset = std::clamp(content->anchoredPosition().x, -std::max(0.0f, size.x - view.x), 0.0f);
    first = cellwidth > 0.0f ? FloorToInt(std::fabs(offset) / cellwidth) : 0;
  }
  for (int i = 0; i < static_cast<int>(items.size()); ++i) {
    UEListComponent* cell = items[static_cast<size_t>(i)].get();
    if (!cell || cell->gameObject()->IsDestroyPending()) continue;
    engine::SceneObject* o = cell->gameObject();
    // With 3 per line, cells 50 high and an offset of 120, first is 2, so i = 4 shows entry 10 in
    // column 1 at y = -(100 + 50).
    const int index = first * countPerLine + i;
    if (index < 0 || index >= dataCount) {
      o->SetActive(false);
      continue;
    }
    // A hidden cell keeps its old index, so the index test alone would not refill one that returns
    // to the same entry.
    const bool reactivated = !o->activeSelf();
    if (reactivated) o->SetActive(true);
    const int b = i / countPerLine;
    const int p = i - b * countPerLine;
    const float fb = static_cast<float>(b), fp = static_cast<float>(p), ff = static_cast<float>(first);
    if (engine::RectTransform* rt = cell->RectFrame()) {
      if (vertical) {
        rt->SetAnchoredPosition({cellwidth * fp, -(cellheight * ff + Trunc(cellheight * fb))});
      } else {
        rt->SetAnchoredPosition({cellwidth * ff + Trunc(cellwidth * fb), -(cellheight * fp)});
      }
    }
    if (reactivated || cell->Index() != index) {
      cell->SetIndex(index);
      if (onUpdateItem) onUpdateItem(index, cell);
    }
  }
}

void UEListContainer::CenterItem(int index) {
  engine::RectTransform* content = gameObject()->rectTransform();
  if (!content) return;
  const engine::Vector2 view = scrollRectValue;
  const engine::Vector2 size = content->sizeDelta();
  const float fi = static_cast<float>(index);
  if (Vertical()) {
    const float y = std::clamp(cellheight * fi - view.y * 0.5f + cellheight * 0.5f, 0.0f, std::max(0.0f, size.y - view.y));
    content->SetAnchoredPosition({0.0f, y});
  } else {
    const float x = std::clamp(cellwidth * fi - view.x * 0.5f + cellwidth * 0.5f, 0.0f, std::max(0.0f, size.x - view.x));
    content->SetAnchoredPosition({-x, 0.0f});
  }
  Place();
}

// The Ref is taken by value so that the coroutine keeps its own copy across frames.
engine::Routine UEListMoveToTop(engine::Ref<engine::ui::ScrollRect> scroll) {
  engine::ui::ScrollRect* s = scroll.get();
  if (!s) co_return;
  float p = s->verticalNormalizedPosition();
  while (p < 1.0f) {
    // The cap makes the last step land exactly on 1, which ends the loop.
    p = std::min(p + 0.05f, 1.0f);
    if (engine::ui::ScrollRect* now = scroll.get()) now->SetVerticalNormalizedPosition(p);
    co_await engine::NextFrame{};
  }
}
