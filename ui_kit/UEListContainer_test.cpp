/*
 * Checks the plain list container in views of different sizes and directions: how many cells it
 * makes, where it puts them and when it refills them. A test calls Build for a fresh view and
 * list, then Init, whose callback logs the refilled indices in updated. Build may run several
 * times in one test; scroll and list then point to the newest set.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/ScrollRect.h"
#include "ui_kit/UEListComponent.h"
#include "ui_kit/UEListContainer.h"

using namespace engine;

namespace {

struct ListFixture : ::testing::Test {
  std::vector<int> updated;
  Engine eng;
  ui::ScrollRect* scroll = nullptr;
  UEListContainer* list = nullptr;

  void SetUp() override {
    Resources::Register(
        "Test/ListCell",
        [](SceneObject& root) {
          root.rectTransform()->SetSizeDelta({100, 50});
          root.AddComponent<UEListComponent>();
        },
        true);
  }
  void Build(Vector2 viewSize, bool vertical = true) {
    SceneObject* view = SceneObject::CreateUI("View");
    view->rectTransform()->SetSizeDelta(viewSize);
    scroll = view->AddComponent<ui::ScrollRect>();
    scroll->horizontal = !vertical;
    scroll->vertical = vertical;
    SceneObject* content = SceneObject::CreateUI("Content", view);
    scroll->content = content->rectTransform();
    list = content->AddComponent<UEListContainer>();
  }
  void Init(int count, int perLine) {
    list->InitListData(Resources::Load("Test/ListCell"), count, perLine, 0.0f, scroll,
                       [this](int i, UEListComponent*) { updated.push_back(i); });
  }
  int ActiveCells() const {
    int n = 0;
    for (const auto& c : list->items) n += c && c->gameObject()->activeSelf();
    return n;
  }
};

TEST_F(ListFixture, VerticalSetUpTable) {
  // Ten items at two per line make 5 lines, 250 high. In the 100-high view 2 lines fit and one is
  // spare, so 6 cells are made. The 300-high view gets 7 lines, 14 cells, of which 10 are active;
  // the content is stretched to the view's 300 and scrolling is off.
  struct Case {
    float viewH;
    float contentH;
    int made;
    int active;
    bool scrolls;
  } cases[] = {{100, 250, 6, 6, true}, {300, 300, 14, 10, false}};
  for (const Case& c : cases) {
    updated.clear();
    Build({200, c.viewH});
    Init(10, 2);
    EXPECT_FLOAT_EQ(list->gameObject()->rectTransform()->sizeDelta().y, c.contentH) << c.viewH;
    EXPECT_EQ(list->itemCount, c.made);
    EXPECT_EQ(ActiveCells(), c.active);
    EXPECT_EQ(scroll->enabled(), c.scrolls);
    EXPECT_TRUE(scroll->vertical) << "the list's direction stays";
    std::vector<int> expected;
    for (int i = 0; i < c.active; ++i) expected.push_back(i);
    EXPECT_EQ(updated, expected);
  }
}

// A short vertical list must stay vertical: switching its scrolling off once laid it out as a row.
TEST_F(ListFixture, CellPositionsTable) {
  struct Cell {
    int i;
    float x, y;
  };
  struct Case {
    const char* name;
    Vector2 view;
    bool vertical;
    int made;
    std::vector<Cell> cells;
  } cases[] = {
      {"short vertical", {200, 300}, true, 14, {{0, 0, 0}, {1, 100, 0}, {2, 0, -50}, {9, 100, -200}}},
      {"long vertical", {200, 100}, true, 6, {{0, 0, 0}, {1, 100, 0}, {4, 0, -100}, {5, 100, -100}}},
      // Two per column: cells run down a column, then on to the next one.
      {"horizontal", {300, 100}, false, 8, {{0, 0, 0}, {1, 0, -50}, {2, 100, 0}, {7, 300, -50}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Build(c.view, c.vertical);
    Init(10, 2);
    ASSERT_EQ(list->itemCount, c.made);
    for (const Cell& cell : c.cells) {
      UEListComponent* item = list->items[static_cast<size_t>(cell.i)].get();
      ASSERT_NE(item, nullptr);
      EXPECT_TRUE(item->gameObject()->activeSelf()) << cell.i;
      EXPECT_EQ(item->Index(), cell.i);
      EXPECT_EQ(item->RectFrame()->anchoredPosition(), Vector2(cell.x, cell.y)) << cell.i;
    }
    // A second set-up on the same view keeps the direction.
    list->RefreshAll(10);
    EXPECT_EQ(list->items[1]->RectFrame()->anchoredPosition(), Vector2(c.cells[1].x, c.cells[1].y));
  }
}

TEST_F(ListFixture, FittedCountPerLine) {
  // A per-line count of 0 makes the list work it out from the view's width: 350 holds 3 cells of
  // 100. In 99 none fits, so it logs and falls back to 1, leaving the content 100 wide, broader
  // than its view.
  struct Case {
    float viewW;
    int perLine;
    float contentW;
    bool logs;
  } cases[] = {{350, 3, 300, false}, {99, 1, 100, true}};
  for (const Case& c : cases) {
    LogCapture logs;
    Build({c.viewW, 100});
    Init(10, 0);
    EXPECT_EQ(list->CountPerLine(), c.perLine) << c.viewW;
    EXPECT_FLOAT_EQ(list->gameObject()->rectTransform()->sizeDelta().x, c.contentW);
    EXPECT_EQ(logs.Contains("no whole cell fits"), c.logs);
  }
}

TEST_F(ListFixture, ScrollingRefillsOnlyWhenTheFirstLineChanges) {
  Build({200, 100});
  Init(10, 2);
  RectTransform* content = list->gameObject()->rectTransform();
  updated.clear();
  content->SetAnchoredPosition({0, 25});  // half a line
  scroll->onValueChanged.Invoke({});
  EXPECT_TRUE(updated.empty());
  content->SetAnchoredPosition({0, 50});
  scroll->onValueChanged.Invoke({});
  EXPECT_EQ(updated, (std::vector<int>{2, 3, 4, 5, 6, 7}));
  EXPECT_FLOAT_EQ(list->items[0]->RectFrame()->anchoredPosition().y, -50.0f);

  // A new count keeps the position; a new list data resets it.
  list->RefreshAll(12);
  EXPECT_FLOAT_EQ(content->anchoredPosition().y, 50.0f);
  Init(10, 2);
  EXPECT_FLOAT_EQ(content->anchoredPosition().y, 0.0f);
}

TEST_F(ListFixture, MoveToTopFromPointOneTakesEighteenFrames) {
  Build({200, 100});
  Init(10, 2);
  scroll->SetVerticalNormalizedPosition(0.1f);
  list->MoveToTop();
  int frames = 0;
  // Ends when the top, 1.0, is reached within a float tolerance; the cap of 40 stops the loop if
  // the list never arrives.
  while (scroll->verticalNormalizedPosition() < 1.0f - 1e-6f && frames < 40) {
    eng.Step(0.02f);
    ++frames;
  }
  EXPECT_EQ(frames, 17);  // the first move happens inside MoveToTop
}

}  // namespace
