#pragma once
// A scroll view that shows a long list through a few reused cells: its data source tells the item count
// and fills a cell for an index. Headless, the window is `visibleCells` items starting at firstIndex(),
// kept at the end of the list after a reload while stickToEnd is set (a chat shows its newest lines).
//
// The source is a plain object, not a component: its owner clears it (SetDataSource(nullptr)) before the
// source goes away.
#include <functional>
#include <utility>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/ScrollRect.h"

namespace engine::ui {

// A reusable row; the component that is the row derives from it too.
class ICell {
 public:
  virtual ~ICell() = default;
};

class IRecyclableScrollRectDataSource {
 public:
  virtual ~IRecyclableScrollRectDataSource() = default;
  virtual int GetItemCount() = 0;
  virtual void SetCell(ICell* cell, int index) = 0;
};

class RecyclableScrollRect : public ScrollRect {
 public:
  // Makes one cell under the content (the viewport's content, else this object); returns the row.
  using CellFactory = std::function<ICell*(SceneObject& parent)>;
  CellFactory makeCell;
  int visibleCells = 8;
  bool stickToEnd = true;

  void SetDataSource(IRecyclableScrollRectDataSource* source) { dataSource_ = source; }
  IRecyclableScrollRectDataSource* dataSource() const { return dataSource_; }

  // Asks the source again and refills the window.
  void ReloadData();
  // Moves the window (clamped) and refills it.
  void ScrollToIndex(int first);
  int firstIndex() const { return first_; }
  // The cells in use, in window order.
  std::vector<ICell*> ActiveCells() const;

 private:
  void Fill();

  IRecyclableScrollRectDataSource* dataSource_ = nullptr;
  std::vector<std::pair<Ref<SceneObject>, ICell*>> cells_;
  int first_ = 0;
  int count_ = 0;
};

}  // namespace engine::ui
