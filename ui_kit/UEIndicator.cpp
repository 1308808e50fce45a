/*
 * Builds a row of dots matching the children of a page container and switches them as pages
 * change. Init makes the dots and installs the handler through which OnChange later receives the
 * new and previous page.
 */
#include "ui_kit/UEIndicator.h"

#include "engine/core/Resources.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "ui_kit/UECenterOnChild.h"
#include "ui_kit/UEIndicatorItem.h"

void UEIndicator::Init(UECenterOnChild* centerOnChild) {
  if (!centerOnChild) return;
  // The handler holds a Ref, so a page change after the indicator is gone does nothing.
  centerOnChild->onChange = [self = engine::Ref<UEIndicator>(this)](int cur, int last) {
    if (UEIndicator* i = self.get()) i->OnChange(cur, last);
  };
  engine::Transform* container = centerOnChild->itemContainer.get();
  const int n = container ? container->childCount() : 0;
  items.clear();
  for (int i = 0; i < n; ++i) {
    engine::SceneObject* dot = engine::Instantiate(indicatorItemTemplate, gameObject());
    if (!dot) continue;
    dot->transform()->SetLocalScale(engine::Vector3::one());
    UEIndicatorItem* item = dot->GetComponent<UEIndicatorItem>();
    if (item) item->OnOff(i == 0);
    // A dot without a UEIndicatorItem is stored as null, and OnChange passes over it.
    items.emplace_back(item);
  }
}

void UEIndicator::OnChange(int cur, int last) {
  auto at = [this](int i) -> UEIndicatorItem* {
    return i >= 0 && i < static_cast<int>(items.size()) ? items[static_cast<size_t>(i)].get() : nullptr;
  };
  if (UEIndicatorItem* d = at(cur)) d->OnOff(true);
  if (UEIndicatorItem* d = at(last)) d->OnOff(false);
}
