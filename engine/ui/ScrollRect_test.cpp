/*
 * Builds a scrolling list under a canvas and checks where its content ends up after layout, direct
 * positioning and simulated drags. The scene's listener collects change events, so a test can tell
 * how often LateUpdate reported. Each test creates the engine, then the scene, and steps one frame
 * before measuring, because the content gets its height from the layout at the end of that frame.
 */
#include "engine/ui/ScrollRect.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectGeometry.h"
#include "testing/engine/UiBuild.h"
#include "testing/engine/UiDriver.h"

using namespace engine;
using namespace engine::ui;
using kelvaris::testing::MakeRect;
using kelvaris::testing::UiDriver;

namespace {

// A 400 x 400 vertical view whose content is a column of 100-high rows sized by a fitter.
struct ListScene {
  ScrollRect* scroll = nullptr;
  RectTransform* content = nullptr;
  std::vector<Vector2> changes;

  // The change listener captures this, so the scene object has to stay where it was constructed.
  explicit ListScene(int rows) {
    auto* canvas = SceneObject::CreateUI("Canvas");
    canvas->AddComponent<Canvas>();
    auto* view = MakeRect("View", canvas, {400, 400});
    view->AddComponent<Image>();
    scroll = view->AddComponent<ScrollRect>();
    scroll->horizontal = false;
    // Without inertia, nothing keeps moving after a drag, and the expected positions stay exact.
    scroll->inertia = false;
    scroll->movementType = MovementType::Clamped;
    auto* c = MakeRect("Content", view, {400, 0});
    content = c->rectTransform();
    // Anchored across the view's top edge with a top pivot, the content has y 0 when the tops are
    // level, and a positive y moves it up to show later rows.
    content->SetAnchorMin({0, 1});
    content->SetAnchorMax({1, 1});
    content->SetSizeDelta({0, 0});
    content->SetPivot({0.5f, 1});
    auto* column = c->AddComponent<VerticalLayoutGroup>();
    column->spacing = 10;
    column->padding.top = 5;
    column->padding.bottom = 5;
    column->childControlWidth = true;
    c->AddComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    for (int i = 0; i < rows; ++i) MakeRect("Row" + std::to_string(i), c, {50, 100})->AddComponent<Image>();
    scroll->content = content;
    scroll->onValueChanged.Add([this](Vector2 v) { changes.push_back(v); });
  }
};

TEST(UiScrollRect, LayoutSizesTheContentAndNormalisedPositionsMoveIt) {
  Engine eng;
  ListScene s(10);
  eng.Step(1.0f / 60);  // layout at the frame's end
  // Drops whatever the first layout reported, so that only the test's own moves are counted.
  s.changes.clear();
  // 10 rows of 100, 9 gaps of 10, padding 5 + 5.
  EXPECT_FLOAT_EQ(RectSize(*s.content).y, 1100.0f);
  EXPECT_FLOAT_EQ(RectSize(*s.content).x, 400.0f);
  // Rows stretched to the content width, stacked from the top.
  auto* row3 = s.content->gameObject()->GetChild(3)->rectTransform();
  EXPECT_FLOAT_EQ(RectSize(*row3).x, 400.0f);
  Vector2 c3 = LocalToCanvas(*row3, LocalRect(*row3).center());
  // The view's top is at 200; below it come 5 of padding, three rows with their gaps (330) and
  // half a row (50), which puts the centre at -185.
  EXPECT_FLOAT_EQ(c3.y, 200.0f - (5 + 3 * 110 + 50));

  EXPECT_FLOAT_EQ(s.scroll->verticalNormalizedPosition(), 1.0f);
  s.scroll->SetVerticalNormalizedPosition(0.0f);
  // 1100 of content less 400 of view leaves 700 hidden, all of it above the view at position 0.
  EXPECT_FLOAT_EQ(s.content->anchoredPosition().y, 700.0f);
  EXPECT_TRUE(s.changes.empty());  // reported in the next LateUpdate, once
  eng.Step(1.0f / 60);
  ASSERT_EQ(s.changes.size(), 1u);
  EXPECT_FLOAT_EQ(s.changes[0].y, 0.0f);
  // Nothing moved in this frame, so the snapshot matches and no second event is due.
  eng.Step(1.0f / 60);
  EXPECT_EQ(s.changes.size(), 1u);

  // Dragged past the end, a clamped view stops at it.
  EXPECT_TRUE(UiDriver().Drag("Canvas/View", {0, 0}, {0, 300}, 3));
  EXPECT_FLOAT_EQ(s.content->anchoredPosition().y, 700.0f);
  // The view follows from where the drag began, after the first 70 px step: 280 px down.
  EXPECT_TRUE(UiDriver().Drag("Canvas/View", {0, 0}, {0, -350}, 5));
  EXPECT_FLOAT_EQ(s.content->anchoredPosition().y, 420.0f);
  // Of the 700 hidden, 280 now lie below the view, and 280 / 700 is 0.4.
  EXPECT_NEAR(s.scroll->verticalNormalizedPosition(), 0.4f, 1e-5f);
}

TEST(UiScrollRect, ContentShorterThanTheViewDoesNotMove) {
  Engine eng;
  ListScene s(2);
  eng.Step(1.0f / 60);
  EXPECT_FLOAT_EQ(RectSize(*s.content).y, 220.0f);
  // The bounds of the 220-high content are padded to the view's 400, which leaves no hidden length
  // for the value to act on.
  for (float v : {0.0f, 1.0f, 0.5f}) {
    s.scroll->SetVerticalNormalizedPosition(v);
    EXPECT_FLOAT_EQ(s.content->anchoredPosition().y, 0.0f) << v;
  }
  EXPECT_TRUE(UiDriver().Drag("Canvas/View", {0, 0}, {0, 200}, 4));
  EXPECT_FLOAT_EQ(s.content->anchoredPosition().y, 0.0f);
}

TEST(UiScrollRect, ElasticViewSpringsBackWithRealTime) {
  Engine eng;
  ListScene s(10);
  s.scroll->movementType = MovementType::Elastic;
  eng.Step(1.0f / 60);
  EXPECT_TRUE(UiDriver().Drag("Canvas/View", {0, 0}, {0, -200}, 4));
  float pulled = s.content->anchoredPosition().y;
  EXPECT_LT(pulled, 0.0f);
  // Once the first 50 px step has started the drag, the remaining 150 px past the edge would pull
  // the content only about 68 units.
  EXPECT_GT(pulled, -200.0f);  // rubber-banded
  Time::SetTimeScale(0.0f);
  // Two seconds of frames at time scale zero: the spring gets there only because LateUpdate reads
  // unscaled time.
  for (int i = 0; i < 120; ++i) eng.Step(1.0f / 60);
  EXPECT_NEAR(s.content->anchoredPosition().y, 0.0f, 0.01f);
}

}  // namespace
