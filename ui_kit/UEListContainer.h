#pragma once
// A recycling grid list on a scroll view's content: it makes only the cells that fit into the view
// plus one line, moves them by whole lines as the view scrolls, and asks the owner to fill a cell
// whenever the entry it shows changes. Cells come from a registered template (engine::Prefab).
// The list runs vertically when its scroll view scrolls vertically, else horizontally; a vertical
// list too short to scroll switches the scroll view off (the axis flags stay as they were).
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/routine/Routine.h"
#include "ui_kit/UEListComponent.h"

namespace engine {
struct Prefab;
}
namespace engine::ui {
class ScrollRect;
class CanvasGroup;
}  // namespace engine::ui

class UEListContainer : public engine::Component {
 public:
  using OnUpdateItem = std::function<void(int index, UEListComponent* cell)>;

  float cellwidth = 0.0f;
  float cellheight = 0.0f;
  int dataCount = 0;
  int countPerLine = 1;
  bool fitParent = false;
  float bottomMargin = 0.0f;
  const engine::Prefab* itemTemplate = nullptr;
  engine::Ref<engine::ui::ScrollRect> scrollRect;
  // Width and height of the scroll view at the last set-up.
  engine::Vector2 scrollRectValue;
  OnUpdateItem onUpdateItem;
  int itemCount = 0;
  std::vector<engine::Ref<UEListComponent>> items;
  float alpha = 1.0f;

  // A countPerLine of 0 fits the count per line to the view's width.
  void InitListData(const engine::Prefab* itemTemplate, int count, int countPerLine, float bottomMargin,
                    engine::ui::ScrollRect* scrollRect, OnUpdateItem onUpdateItemDelegate);
  // Redraws every cell that has shown an entry.
  void RefreshAll();
  // A new count; the scroll position stays.
  void RefreshAll(int count);
  void ClearList();
  void MoveToTop();
  // Centres the line `index` as far as the list's ends allow.
  void CenterItem(int index);

  int Count() const { return dataCount; }
  int CountPerLine() const { return countPerLine; }
  engine::ui::ScrollRect* ScrollView() const { return scrollRect.get(); }
  float CellWidth() const { return cellwidth; }
  float CelllHeight() const { return cellheight; }
  float BottomMargin() const { return bottomMargin; }
  float ScrollLimitCount() const { return static_cast<float>(itemCount - countPerLine); }
  void SetAlpha(float value);

 protected:
  void Awake() override;
  void OnDestroy() override;
  bool WantsFrameCalls() const override { return false; }

 private:
  void SetUp(bool keep);
  void Place();
  void DestroyChildren();
  bool Vertical() const;

  engine::Ref<engine::ui::CanvasGroup> alphaCanvas_;
  engine::Ref<engine::ui::ScrollRect> listenedTo_;
  int listenHandle_ = 0;
};

// Reads the scroll view's vertical position once, then moves it 0.05 a frame up to the top.
engine::Routine UEListMoveToTop(engine::Ref<engine::ui::ScrollRect> scroll);
