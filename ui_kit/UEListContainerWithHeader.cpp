/*
 * Lays out grouped data in a reused pool of cells, with one header object per group. InitListData
 * pads the groups to whole lines, SetUp sizes the content and makes cells and headers, PlaceGroups
 * fixes the header positions, and Place turns the scroll offset into flat indices, both at set-up
 * and on scroll events. A flat index counts through the padded groups in order; GetGroupIndex and
 * GetGroupItemIndex turn it into the pair the owner's callback receives. The owner sets sizes,
 * templates and the count per line beforehand, because nothing here measures them.
 */
#include "ui_kit/UEListContainerWithHeader.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Debug.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/num/Num.h"
#include "engine/ui/ScrollRect.h"
#include "ui_kit/UEListComponent.h"
#include "ui_kit/UEListContainer.h"

namespace {

int FloorToInt(float v) { return engine::num::ToInt32(std::floor(static_cast<double>(v))); }
int CeilToInt(float v) { return engine::num::ToInt32(std::ceil(static_cast<double>(v))); }

}  // namespace

void UEListContainerWithHeader::Awake() {
  if (!parentScrollView) parentScrollView = gameObject()->GetComponentInParent<engine::ui::ScrollRect>();
  if (engine::ui::ScrollRect* s = parentScrollView.get()) {
    listenedTo_ = s;
    // Scroll events can arrive before InitListData has made cells, hence the test for an empty
    // pool.
    listenHandle_ = s->onValueChanged.Add([self = engine::Ref<UEListContainerWithHeader>(this)](engine::Vector2) {
      if (UEListContainerWithHeader* c = self.get(); c && !c->items.empty()) c->Place();
    });
  }
}

void UEListContainerWithHeader::OnDestroy() {
  // Removes from the view that issued the handle, even if parentScrollView now points elsewhere.
  if (engine::ui::ScrollRect* s = listenedTo_.get()) s->onValueChanged.Remove(listenHandle_);
}

bool UEListContainerWithHeader::Vertical() const {
  const engine::ui::ScrollRect* s = parentScrollView.get();
  return !s || s->vertical;
}

int UEListContainerWithHeader::Count() const {
  int n = 0;
  for (int c : groupCounts) n += c;
  return n;
}

int UEListContainerWithHeader::GetGroupIndex(int itemIndex) const {
  int total = 0;
  for (size_t g = 0; g < groupCounts.size(); ++g) {
    total += groupCounts[g];
    // The first running total above the index wins. With groups of 6 and 3, index 5 is in group 0
    // and index 6 in group 1; an empty group adds nothing and is passed over.
    if (total > itemIndex) return static_cast<int>(g);
  }
  return 0;
}

int UEListContainerWithHeader::GetGroupItemIndex(int groupIndex, int dataIndex) const {
  // Takes off the sizes of the groups before this one: with groups of 6 and 3, flat index 7 in
  // group 1 becomes 1.
  for (int g = 0; g < groupIndex && g < static_cast<int>(groupCounts.size()); ++g) dataIndex -= groupCounts[static_cast<size_t>(g)];
  return dataIndex;
}

void UEListContainerWithHeader::InitListData(const std::vector<int>& groups_, OnUpdateItem onUpdateItemDelegate,
                                             OnUpdateGroup onUpdateGroupDelegate) {
  // Checked first because the rounding below divides by it.
  if (countPerLine <= 0) {
    engine::Debug::LogWarning("UEListContainerWithHeader: count per line below 1; one cell per line");
    countPerLine = 1;
  }
  groupCounts.clear();
  for (int n : groups_) {
    // At 3 per line a group of 5 leaves 2 over and grows to 6, while a group of 6 stays. Each
    // group then starts on a fresh line, which the placing arithmetic relies on.
    const int r = n % countPerLine;
    groupCounts.push_back(r > 0 ? n + (countPerLine - r) : n);
  }
  onUpdateItem = std::move(onUpdateItemDelegate);
  onUpdateGroup = std::move(onUpdateGroupDelegate);
  SetUp(false);
}

void UEListContainerWithHeader::RefreshAll() {
  if (!onUpdateItem) return;
  for (const auto& ref : items) {
    engine::SceneObject* o = ref.get();
    UEListComponent* cell = o ? o->GetComponent<UEListComponent>() : nullptr;
    // The cell stores the flat index, so it is converted back to a place within its group for the
    // owner.
    if (cell && cell->Index() >= 0) onUpdateItem(cell->Group(), GetGroupItemIndex(cell->Group(), cell->Index()), o);
  }
}

void UEListContainerWithHeader::DestroyChildren() {
  engine::SceneObject* self = gameObject();
  while (self->childCount() > 0) {
    engine::SceneObject* child = self->GetChild(self->childCount() - 1);
    // Without the detach the child count would not have to fall here, and the loop depends on it
    // reaching zero.
    child->SetParent(nullptr);
    engine::Object::Destroy(child);
  }
}

void UEListContainerWithHeader::ClearList() {
  DestroyChildren();
  transform()->SetLocalPosition(engine::Vector3::zero());
}

void UEListContainerWithHeader::MoveToTop() { StartRoutine(UEListMoveToTop(parentScrollView)); }

engine::SceneObject* UEListContainerWithHeader::MakeChild(const engine::Prefab* prefab, engine::Vector2 size) {
  engine::SceneObject* o = engine::Instantiate(prefab, gameObject());
  if (!o) return nullptr;
  o->transform()->SetLocalScale(engine::Vector3::one());
  o->transform()->SetLocalPosition(engine::Vector3::zero());
  if (engine::RectTransform* rt = o->rectTransform()) {
    rt->SetAnchorMin({0.0f, 1.0f});
    rt->SetAnchorMax({0.0f, 1.0f});
    rt->SetPivot({0.0f, 1.0f});
    rt->SetSizeDelta(size);
  }
  return o;
}

void UEListContainerWithHeader::SetUp(bool keep) {
  DestroyChildren();
  engine::ui::ScrollRect* scroll = parentScrollView.get();
  engine::RectTransform* content = gameObject()->rectTransform();
  engine::RectTransform* viewRect = scroll ? scroll->gameObject()->rectTransform() : nullptr;
  if (!content || !viewRect) {
    engine::Debug::LogError("UEListContainerWithHeader: no scroll view");
    return;
  }
  scrollRectValue = viewRect->rectSize();
  const engine::Vector2 view = scrollRectValue;
  const int lines = CeilToInt(static_cast<float>(Count()) / static_cast<float>(countPerLine));
  const float groupCount = static_cast<float>(groupCounts.size());
  float extent = 0.0f, step = 0.0f;
  if (Vertical()) {
    content->SetSizeDelta({content->sizeDelta().x,
                           bottomMargin + std::max(viewRect->sizeDelta().y,
                                                   groupHeight * groupCount + cellheight * static_cast<float>(lines))});
    content->SetAnchorMin({0.5f, 1.0f});
    content->SetAnchorMax({0.5f, 1.0f});
    content->SetPivot({0.5f, 1.0f});
    extent = view.y;
    step = cellheight;
  } else {
    content->SetSizeDelta({std::max(viewRect->sizeDelta().x, groupWidth * groupCount + cellwidth * static_cast<float>(lines)),
                           content->sizeDelta().y});
    content->SetAnchorMin({0.0f, 0.5f});
    content->SetAnchorMax({0.0f, 0.5f});
    content->SetPivot({0.0f, 0.5f});
    extent = view.x;
    step = cellwidth;
  }
  // A view of 300 with cells of 50 at 2 per line takes 6 + 1 lines, so 14 cells.
  itemCount = countPerLine * ((step > 0.0f ? CeilToInt(extent / step) : 0) + 1);
  if (!keep) content->SetAnchoredPosition({0.0f, 0.0f});
  items.clear();
  groups.clear();
  for (int i = 0; i < itemCount; ++i) {
    engine::SceneObject* o = MakeChild(itemTemplate, {cellwidth, cellheight});
    if (!o) break;
    items.emplace_back(o);
  }
  // A header that could not be made is stored as null, so groups keeps the same indices as
  // groupCounts.
  for (size_t g = 0; g < groupCounts.size(); ++g) groups.emplace_back(MakeChild(groupTemplate, {groupWidth, groupHeight}));
  // Has to run before Place, which reads the header positions it records.
  PlaceGroups();
  Place();
}

void UEListContainerWithHeader::PlaceGroups() {
  const bool vertical = Vertical();
  groupsPosList.assign(groupCounts.size(), 0.0f);
  float t = 0.0f;
  for (size_t g = 0; g < groupCounts.size(); ++g) {
    engine::SceneObject* header = groups[g].get();
    if (header && header->rectTransform()) {
      header->rectTransform()->SetAnchoredPosition(vertical ? engine::Vector2{0.0f, -t} : engine::Vector2{-t, 0.0f});
    }
    groupsPosList[g] = t;
    // The owner's callback runs even for a missing header and then receives null.
    if (onUpdateGroup) onUpdateGroup(static_cast<int>(g), header);
    // The division is exact after the padding. With headers 40 high, cells 50 high and 6 cells at
    // 3 per line in group 0, the second header lands at 40 + 2 * 50 = 140.
    const float lines = static_cast<float>(groupCounts[g] / countPerLine);
    t += vertical ? groupHeight + cellheight * lines : groupWidth + cellwidth * lines;
  }
}

void UEListContainerWithHeader::Place() {
  engine::RectTransform* content = gameObject()->rectTransform();
  if (!content || countPerLine <= 0 || !Vertical()) return;
  const float offset = std::clamp(content->anchoredPosition().y, 0.0f, std::max(0.0f, content->sizeDelta().y - scrollRectValue.y));
  int passed = 0;
  for (size_t g = 1; g <= groupsPosList.size(); ++g) {
    // Counts the headers whose lower edge lies above the view's top; positions grow from group to
    // group, so the last match stands.
    if (offset > groupsPosList[g - 1] + groupHeight) passed = static_cast<int>(g);
  }
  // Header heights are taken off so that only cell lines are counted. With headers of 40 at 0 and
  // 140 and an offset of 150, one has passed and first is floor(110 / 50) = 2.
  const int first = cellheight > 0.0f ? FloorToInt((offset - groupHeight * static_cast<float>(passed)) / cellheight) : 0;
  const int count = Count();
  for (int i = 0; i < static_cast<int>(items.size()); ++i) {
    engine::SceneObject* o = items[static_cast<size_t>(i)].get();
    if (!o || o->IsDestroyPending()) continue;
    const int index = first * countPerLine + i;
    if (index < 0 || index >= count) {
      o->SetActive(false);
      continue;
    }
    // A cell coming back from hiding is refilled even if its index is the same as before.
    const bool reactivated = !o->activeSelf();
    if (reactivated) o->SetActive(true);
    const int g = GetGroupIndex(index);
    const int b = i / countPerLine;
    const int p = i - b * countPerLine;
    if (engine::RectTransform* rt = o->rectTransform()) {
      rt->SetAnchoredPosition({cellwidth * static_cast<float>(p),
                               -(static_cast<float>(first) * cellheight + std::trunc(cellheight * static_cast<float>(b)) +
                                 groupHeight * static_cast<float>(g + 1))});
    }
    UEListComponent* cell = o->GetComponent<UEListComponent>();
    // Without this component there is nowhere to remember the index, so the object is moved but
    // never filled.
    if (!cell) continue;
    if (reactivated || cell->Index() != index) {
      // Group and index are stored before the callback, so the owner can already read them from
      // the cell.
      cell->SetGroup(g);
      cell->SetIndex(index);
      if (onUpdateItem) onUpdateItem(g, GetGroupItemIndex(g, index), o);
    }
  }
}
