/*
 * Shows a scrolling list of set item cells, opened either plainly or at the cell for one skill.
 */
#include "screens/PopupSetItemCollection.h"

#include <algorithm>

#include "engine/tween/UiShortcuts.h"
#include "engine/ui/ScrollRect.h"
#include "screens/CellSetItemDesc.h"
#include "ui_kit/UIFade.h"

float PopupSetItemCollection::ScrollTarget(int32_t k, int32_t n) {
  if (k <= 0 || n <= 0) return 1.0f;
  // 1 is the top. For k = 2 of n = 10 the target is 1 - 3/10 = 0.7, and the last cell gives 0.
  return 1.0f - static_cast<float>(k + 1) / static_cast<float>(n);
}

void PopupSetItemCollection::OnEnable() {
  for (const auto& ref : _cellList) {
    if (CellSetItemDesc* cell = ref.get()) {
      cell->CloseDesc(true);
      cell->RefreshDescBtn();
    }
  }
}

void PopupSetItemCollection::InitScroll(int32_t skillIdx) {
  // Activation comes first because OnEnable closes the descriptions; afterwards it would close the
  // one opened below.
  UIFade::SetActiveFx(*gameObject(), true);
  // Stays 0 without a match, which scrolls to the top; with several matches the last one decides.
  int32_t match = 0;
  for (size_t k = 0; k < _cellList.size(); ++k) {
    CellSetItemDesc* cell = _cellList[k].get();
    if (!cell) continue;
    if (cell->_skillIdx == skillIdx) {
      cell->OpenDesc();
      match = static_cast<int32_t>(k);
    } else {
      cell->CloseDesc(false);
    }
    cell->RefreshDescBtn();
  }
  engine::tween::VerticalNormalizedPosition(_scrollRect.get(),
                                            ScrollTarget(match, static_cast<int32_t>(_cellList.size())), kScrollTime)
      .SetDelay(kScrollDelay);
}

void PopupSetItemCollection::ScrollUp() {
  engine::ui::ScrollRect* scroll = _scrollRect.get();
  if (!scroll) return;
  // Clamped so a step near the end stops at 0.
  const float to = std::clamp(scroll->verticalNormalizedPosition() - kScrollUpStep, 0.0f, 1.0f);
  engine::tween::VerticalNormalizedPosition(scroll, to, kScrollTime);
}
