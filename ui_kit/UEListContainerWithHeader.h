#pragma once
// A recycling grid list split into groups, each under a header. Each group is rounded up to whole
// lines; the filler places are real cells and the owner decides how to show them. Only vertical
// lists place cells: a horizontal one sizes its content and places its headers, nothing more.
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"

namespace engine {
struct Prefab;
class SceneObject;
}  // namespace engine
namespace engine::ui {
class ScrollRect;
}

class UEListContainerWithHeader : public engine::Component {
 public:
  using OnUpdateItem = std::function<void(int group, int indexInGroup, engine::SceneObject* cell)>;
  using OnUpdateGroup = std::function<void(int group, engine::SceneObject* header)>;

  engine::Ref<engine::ui::ScrollRect> parentScrollView;
  float cellwidth = 0.0f;
  float cellheight = 0.0f;
  float groupWidth = 0.0f;
  float groupHeight = 0.0f;
  float bottomMargin = 0.0f;
  int countPerLine = 1;
  const engine::Prefab* itemTemplate = nullptr;
  const engine::Prefab* groupTemplate = nullptr;
  // Width and height of the scroll view at the last set-up.
  engine::Vector2 scrollRectValue;
  std::vector<int> groupCounts;
  OnUpdateItem onUpdateItem;
  OnUpdateGroup onUpdateGroup;
  int itemCount = 0;
  std::vector<engine::Ref<engine::SceneObject>> items;
  std::vector<engine::Ref<engine::SceneObject>> groups;
  std::vector<float> groupsPosList;

  void InitListData(const std::vector<int>& groups, OnUpdateItem onUpdateItemDelegate,
                    OnUpdateGroup onUpdateGroupDelegate);
  // Redraws every cell that has shown an entry.
  void RefreshAll();
  void ClearList();
  void MoveToTop();
  // The group holding a flat index; 0 when the index is past the end.
  int GetGroupIndex(int itemIndex) const;
  int GetGroupItemIndex(int groupIndex, int dataIndex) const;

  // Filler places included.
  int Count() const;
  int CountPerLine() const { return countPerLine; }
  engine::ui::ScrollRect* ParentScrollView() const { return parentScrollView.get(); }
  float CellWidth() const { return cellwidth; }
  float CelllHeight() const { return cellheight; }
  float GroupWidth() const { return groupWidth; }
  float GroupHeight() const { return groupHeight; }

 protected:
  void Awake() override;
  void OnDestroy() override;
  bool WantsFrameCalls() const override { return false; }

 private:
  void SetUp(bool keep);
  void PlaceGroups();
  void Place();
  void DestroyChildren();
  bool Vertical() const;
  engine::SceneObject* MakeChild(const engine::Prefab* prefab, engine::Vector2 size);

  engine::Ref<engine::ui::ScrollRect> listenedTo_;
  int listenHandle_ = 0;
};
