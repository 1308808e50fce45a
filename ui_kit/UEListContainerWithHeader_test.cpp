/*
 * Drives a grouped list in a 200x100 view and checks its layout, cell reuse and callbacks. The
 * fixture builds view, scroll rect, content and list; Init then hands over the group sizes with
 * two callbacks that log what was filled. Scrolling is imitated by moving the content and invoking
 * onValueChanged by hand.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/ScrollRect.h"
#include "ui_kit/UEListComponent.h"
#include "ui_kit/UEListContainerWithHeader.h"

using namespace engine;

namespace {

using Calls = std::vector<std::pair<int, int>>;

struct GroupedListFixture : ::testing::Test {
  // Declared before eng, so the logs outlive the engine whose list holds callbacks writing to
  // them.
  Calls updated;
  std::vector<int> headersUpdated;
  Engine eng;
  ui::ScrollRect* scroll = nullptr;
  UEListContainerWithHeader* list = nullptr;

  void SetUp() override {
    Resources::Register(
        "Test/GroupedCell", [](SceneObject& root) { root.AddComponent<UEListComponent>(); }, true);
    Resources::Register("Test/GroupHeader", [](SceneObject&) {}, true);
    SceneObject* view = SceneObject::CreateUI("View");
    view->rectTransform()->SetSizeDelta({200, 100});
    scroll = view->AddComponent<ui::ScrollRect>();
    scroll->horizontal = false;
    scroll->vertical = true;
    SceneObject* content = SceneObject::CreateUI("Content", view);
    scroll->content = content->rectTransform();
    list = content->AddComponent<UEListContainerWithHeader>();
    list->cellwidth = 100;
    list->cellheight = 50;
    list->groupWidth = 200;
    list->groupHeight = 30;
    list->countPerLine = 2;
    list->itemTemplate = Resources::Load("Test/GroupedCell");
    list->groupTemplate = Resources::Load("Test/GroupHeader");
  }
  void Init(const std::vector<int>& groups) {
    list->InitListData(
        groups, [this](int g, int i, SceneObject*) { updated.emplace_back(g, i); },
        [this](int g, SceneObject*) { headersUpdated.push_back(g); });
  }
  RectTransform* Content() const { return list->gameObject()->rectTransform(); }
};

TEST_F(GroupedListFixture, GroupsRoundUpToWholeLinesAndHeadersFollowTheirLastLine) {
  Init({3, 4});
  // With two cells to a line, a group of 3 takes two lines and counts as 4 places; the filler lets
  // the next group start on a new line.
  EXPECT_EQ(list->groupCounts, (std::vector<int>{4, 4}));
  EXPECT_EQ(list->Count(), 8);
  EXPECT_FLOAT_EQ(Content()->sizeDelta().y, 260.0f);  // 2 headers + 4 lines
  // Two 50-high lines fit the 100-high view; with one spare line that makes 3 lines of 2 cells.
  EXPECT_EQ(list->itemCount, 6);
  EXPECT_EQ(headersUpdated, (std::vector<int>{0, 1}));
  ASSERT_EQ(list->groups.size(), 2u);
  EXPECT_FLOAT_EQ(list->groups[1]->rectTransform()->anchoredPosition().y, -130.0f);  // 1 header + 2 lines
  EXPECT_EQ(list->groupsPosList, (std::vector<float>{0.0f, 130.0f}));

  struct Lookup {
    // Flat indices run on through the groups, so 7 less the 4 places of group 0 is place 3 of
    // group 1. 8 is past the end and falls back to group 0 with the index unchanged.
    int flat, group, inGroup;
  } lookups[] = {{0, 0, 0}, {3, 0, 3}, {4, 1, 0}, {7, 1, 3}, {8, 0, 8}};
  for (const Lookup& l : lookups) {
    EXPECT_EQ(list->GetGroupIndex(l.flat), l.group) << l.flat;
    EXPECT_EQ(list->GetGroupItemIndex(l.group, l.flat), l.inGroup) << l.flat;
  }
}

TEST_F(GroupedListFixture, ScrollingTable) {
  Init({3, 4});
  // Offset 20 is still within the 30-high first header. Offset 160 is the end, 260 of content less
  // 100 of view; group 1's cells start there, at 130 plus its header's 30, and need four of the
  // six cells.
  struct Case {
    float offset;
    Calls calls;        // (group, index in group), filler place of group 0 included
    float firstCellY;   // cell 0's anchored y
    int activeCells;
  } cases[] = {
      {0, {{0, 0}, {0, 1}, {0, 2}, {0, 3}, {1, 0}, {1, 1}}, -30, 6},
      {20, {}, -30, 6},                                    // inside the first header: nothing moves
      {160, {{1, 0}, {1, 1}, {1, 2}, {1, 3}}, -160, 4},    // the end: group 1 under its header
      {0, {{0, 0}, {0, 1}, {0, 2}, {0, 3}, {1, 0}, {1, 1}}, -30, 6},
  };
  bool first = true;
  for (const Case& c : cases) {
    // The first case checks the calls Init itself made, so nothing is cleared or scrolled before
    // it.
    if (!first) {
      updated.clear();
      Content()->SetAnchoredPosition({0, c.offset});
      scroll->onValueChanged.Invoke({});
    }
    first = false;
    EXPECT_EQ(updated, c.calls) << c.offset;
    EXPECT_FLOAT_EQ(list->items[0]->rectTransform()->anchoredPosition().y, c.firstCellY) << c.offset;
    int active = 0;
    for (const auto& o : list->items) active += o && o->activeSelf();
    EXPECT_EQ(active, c.activeCells) << c.offset;
  }

  updated.clear();
  list->RefreshAll();
  EXPECT_EQ(updated, cases[0].calls);
}

TEST_F(GroupedListFixture, ClearListLeavesNoCellsAndScrollingStaysSafe) {
  Init({3, 4});
  list->ClearList();
  // The children are counted after a step, so the cells need not be gone the moment ClearList
  // returns.
  eng.Step(0.02f);
  EXPECT_EQ(list->gameObject()->childCount(), 0);
  updated.clear();
  Content()->SetAnchoredPosition({0, 50});
  scroll->onValueChanged.Invoke({});
  EXPECT_TRUE(updated.empty());
}

}  // namespace
