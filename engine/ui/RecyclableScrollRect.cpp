/*
 * Shows a window of a long list by refilling a small pool of cells. ReloadData and ScrollToIndex
 * only choose the first index; Fill then clamps it, grows the pool and binds the cells.
 */
#include "engine/ui/RecyclableScrollRect.h"

#include <algorithm>

#include "engine/core/Transform.h"

namespace engine::ui {

void RecyclableScrollRect::ReloadData() {
  count_ = dataSource_ ? std::max(0, dataSource_->GetItemCount()) : 0;
  // May be negative for a short list; Fill clamps it.
  if (stickToEnd) first_ = count_ - visibleCells;
  Fill();
}

void RecyclableScrollRect::ScrollToIndex(int first) {
  first_ = first;
  Fill();
}

std::vector<ICell*> RecyclableScrollRect::ActiveCells() const {
  std::vector<ICell*> out;
  for (const auto& [obj, cell] : cells_) {
    if (obj && obj->activeSelf()) out.push_back(cell);
  }
  return out;
}

void RecyclableScrollRect::Fill() {
  // With 20 items and 8 visible, first_ stays within 0 to 12.
  first_ = std::clamp(first_, 0, std::max(0, count_ - visibleCells));
  const int shown = std::min(count_, std::max(0, visibleCells));
  // Cells whose object went are dropped; the rest are reused in order.
  cells_.erase(std::remove_if(cells_.begin(), cells_.end(), [](const auto& c) { return !c.first; }), cells_.end());
  SceneObject* parent = content ? content->gameObject() : gameObject();
  while (static_cast<int>(cells_.size()) < shown && makeCell) {
    const int before = parent->transform()->childCount();
    ICell* cell = makeCell(*parent);
    // The row is looked up at the old child count, so makeCell must append it last. Stopping when
    // nothing was added prevents an endless loop.
    if (!cell || parent->transform()->childCount() == before) break;
    cells_.emplace_back(parent->transform()->GetChild(before)->gameObject(), cell);
  }
  for (size_t i = 0; i < cells_.size(); ++i) {
    const bool used = static_cast<int>(i) < shown;
    // Surplus cells are hidden and kept for reuse.
    cells_[i].first->SetActive(used);
    if (used && dataSource_) dataSource_->SetCell(cells_[i].second, first_ + static_cast<int>(i));
  }
}

}  // namespace engine::ui
