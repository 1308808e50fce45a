/*
 * Builds a scroll view with equal pages, drives the pager by drags or direct calls, and reads back
 * the page, the announcements and the scroll position. Each Build makes a new view and points the
 * fixture at it, so a loop over cases starts from a fresh pager; the change list is shared and is
 * not reset by Build.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Screen.h"
#include "engine/ui/EventData.h"
#include "engine/ui/ScrollRect.h"
#include "ui_kit/UECenterOnChild.h"

using namespace engine;

namespace {

constexpr float kDt = 0.1f;

struct PagingFixture : ::testing::Test {
  std::vector<std::pair<int, int>> changes;
  Engine eng;
  ui::ScrollRect* scroll = nullptr;
  UECenterOnChild* pager = nullptr;

  void Build(int pages, float speed) {
    render::Screen::SetResolution(1080, 1920);
    SceneObject* view = SceneObject::CreateUI("View");
    view->rectTransform()->SetSizeDelta({100, 100});
    scroll = view->AddComponent<ui::ScrollRect>();
    scroll->vertical = false;
    // Unrestricted movement without inertia keeps the scroll rect from pulling back or gliding, so
    // the position changes come from the pager.
    scroll->movementType = ui::MovementType::Unrestricted;
    scroll->inertia = false;
    SceneObject* content = SceneObject::CreateUI("Content", view);
    content->rectTransform()->SetSizeDelta({100.0f * static_cast<float>(pages), 100});
    for (int i = 0; i < pages; ++i) SceneObject::CreateUI("Page", content);
    scroll->content = content->rectTransform();
    pager = view->AddComponent<UECenterOnChild>();
    pager->itemContainer = content->transform();
    pager->speed = speed;
    pager->onChange = [this](int cur, int last) { changes.emplace_back(cur, last); };
    // One page is as wide as the view and leaves no scroll range to set.
    if (pages > 1) scroll->SetHorizontalNormalizedPosition(0.0f);
    pager->Init();
  }
  void Drag(float fromX, float toX) {
    ui::PointerEventData e;
    e.position = {fromX, 500};
    // The events go straight to the pager, so the content is not dragged and the snap starts from
    // the position set before.
    pager->OnBeginDrag(e);
    e.position = {toX, 500};
    pager->OnEndDrag(e);
  }
  float Pos() const { return scroll->horizontalNormalizedPosition(); }
};

TEST_F(PagingFixture, DragLengthTurnsOnePageFromAQuarterOfTheScreen) {
  struct Case {
    float drag;
    int page;
  } cases[] = {{269, 0}, {270, 1}, {5000, 1}, {-270, 0}};
  for (const Case& c : cases) {
    changes.clear();
    Build(3, 10.0f);
    EXPECT_FLOAT_EQ(pager->minDragDistance, 270.0f);
    Drag(600, 600 - c.drag);
    // The longest snap here is 0.5 at speed 10, or 0.05 s, so one 0.1 s frame already covers it.
    for (int i = 0; i < 3; ++i) eng.Step(kDt);
    EXPECT_EQ(pager->currentTarget, c.page) << c.drag;
    EXPECT_NEAR(Pos(), 0.5f * static_cast<float>(c.page), 1e-4f) << c.drag;
  }
}

TEST_F(PagingFixture, NearestPageRoundsHalvesToEven) {
  struct Case {
    float at;
    int page;
  } cases[] = {{0.375f, 2}, {0.625f, 2}, {0.1f, 0}, {-0.5f, 0}, {1.7f, 4}};
  for (const Case& c : cases) {
    Build(5, 100.0f);
    scroll->SetHorizontalNormalizedPosition(c.at);
    pager->StartRoutine(pager->SnapRect(-1));
    // The target is chosen before the routine first waits, so no step is needed. 0.375 / 0.25 =
    // 1.5 and 0.625 / 0.25 = 2.5 both go to page 2.
    EXPECT_EQ(pager->currentTarget, c.page) << c.at;
  }
}

TEST_F(PagingFixture, SnapMovesAtSpeedOnScaledTimeAndAnnouncesAtTheStart) {
  Build(3, 0.5f);
  scroll->SetHorizontalNormalizedPosition(0.25f);  // half a page from both neighbours
  pager->MoveNext();
  ASSERT_EQ(changes.size(), 1u);
  EXPECT_EQ(changes[0], std::make_pair(1, 0));
  // 0.25 at 0.5 per second: 0.5 s. The start frame's step ran once already (with this frame's dt).
  for (int i = 0; i < 4; ++i) eng.Step(kDt);
  // Each frame is a fifth of the 0.5 s, so four leave the page short and the fifth lands on it.
  EXPECT_LT(Pos(), 0.5f - 1e-3f);
  eng.Step(kDt);
  EXPECT_NEAR(Pos(), 0.5f, 1e-5f);
  // Last page: a swipe on towards the next starts nothing.
  pager->MoveNext();
  pager->MoveNext();
  eng.Step(kDt);
  for (int i = 0; i < 10; ++i) eng.Step(kDt);
  pager->MoveNext();
  EXPECT_EQ(pager->currentTarget, 2);
  EXPECT_EQ(changes.size(), 2u);
}

TEST_F(PagingFixture, GuardedCasesGiveDefinedPositionsAndLog) {
  struct Case {
    int pages;
    float speed;
    float start;
    float end;
    const char* log;
  } cases[] = {
      {3, 0.0f, 0.3f, 0.5f, "speed must be positive"},
      {1, 1.0f, 0.0f, 0.0f, "one page"},
      {0, 1.0f, 0.3f, 0.3f, "Item count can not be zero"},
  };
  for (const Case& c : cases) {
    LogCapture logs;
    Build(c.pages, c.speed);
    if (c.pages > 0) scroll->SetHorizontalNormalizedPosition(c.start);
    const float before = Pos();
    pager->StartRoutine(pager->SnapRect(-1));
    eng.Step(kDt);
    const float after = Pos();
    EXPECT_FALSE(std::isnan(after));
    if (c.pages == 0) {
      EXPECT_EQ(after, before);
    } else if (c.pages > 1) {
      // With three pages, 0.3 / 0.5 = 0.6 rounds to page 1 at 0.5, reached in one pass because the
      // speed is 0.
      EXPECT_NEAR(after, c.end, 1e-5f);
    }
    EXPECT_TRUE(logs.Contains(c.log)) << c.log;
  }
}

}  // namespace
