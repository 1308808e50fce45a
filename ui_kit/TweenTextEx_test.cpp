/*
 * Runs number counts against an engine and a label, one 0.1 s frame at a time. Frames steps the
 * engine and collects the label's text, which the tests compare with values worked out by hand.
 * The cases cover a steady value, counting down, a kill followed by a new count, and a label that
 * is destroyed or absent.
 */
#include "ui_kit/TweenTextEx.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/text/NumberFormat.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace {

constexpr float kDt = 0.1f;

class TweenTextExTest : public ::testing::Test {
 protected:
  // The body runs after the members are built, so eng exists before the label's object is created.
  TweenTextExTest() { label = SceneObject::CreateUI("Label")->AddComponent<ui::Text>(); }
  // The label's text after each of n frames.
  std::vector<std::string> Frames(int n) {
    std::vector<std::string> out;
    for (int i = 0; i < n; ++i) {
      eng.Step(kDt);
      out.push_back(label->text());
    }
    return out;
  }

  std::vector<std::string> writes;  // outlives the engine
  Engine eng;
  ui::Text* label = nullptr;
};

TEST_F(TweenTextExTest, EqualEndsWriteTheSameNumberEveryStep) {
  TweenTextEx::DOTextInt(label, 100, 100, 0.3f, [this](int v) {
    writes.push_back(text::ToString(v, "N0"));
    return writes.back();
  });
  Frames(5);
  // 0.3 s takes three frames; the last two of the five write nothing.
  EXPECT_EQ(writes, (std::vector<std::string>{"100", "100", "100"}));
  EXPECT_EQ(label->text(), "100");
}

TEST_F(TweenTextExTest, CountsDownAndEndsOnTheFinalValue) {
  label->SetText("9999");
  TweenTextEx::DOTextLong(label, 500, 200, 0.4f).SetEase(tween::Ease::Linear);
  // Each 0.1 s of the 0.4 s takes off 300 / 4 = 75, and the fifth frame finds the count finished.
  EXPECT_EQ(Frames(5), (std::vector<std::string>{"425", "350", "275", "200", "200"}));

  // Formatted by the caller's function, from the initial value whatever the label shows.
  TweenTextEx::DOTextInt(label, 1000, 3000, 0.2f, [](int v) {
    return text::ToString(v, "N0");
  }).SetEase(tween::Ease::Linear);
  EXPECT_EQ(Frames(2), (std::vector<std::string>{"2,000", "3,000"}));
}

TEST_F(TweenTextExTest, KillKeepsTheLastTextAndANewCountStartsFromTheGivenTotal) {
  const std::string id = "ADD_GOLD" + std::to_string(label->GetInstanceID());
  int completed = 0;
  TweenTextEx::DOTextInt(label, 0, 100, 1.0f).SetEase(tween::Ease::Linear).SetUpdate(true).SetId(id).OnComplete([&] {
    ++completed;
  });
  Frames(3);
  EXPECT_EQ(label->text(), "30");
  EXPECT_EQ(tween::Kill(id), 1);
  EXPECT_EQ(Frames(3).back(), "30");
  EXPECT_EQ(completed, 0);

  // Starts at the given 100, not at the 30 left on the label: one frame adds 10.
  TweenTextEx::DOTextInt(label, 100, 200, 1.0f).SetEase(tween::Ease::Linear).SetId(id);
  EXPECT_EQ(Frames(1).back(), "110");

  // A destroyed label stops the count; no label at all still runs it to its completion.
  Object::DestroyImmediate(label->gameObject());
  label = nullptr;
  TweenTextEx::DOTextDouble(nullptr, 0.0, 1.0, 0.2).OnComplete([&] { ++completed; });
  for (int i = 0; i < 12; ++i) eng.Step(kDt);
  EXPECT_FALSE(tween::IsTweening(id));
  // The one completion comes from the count without a label; the killed one didn't report.
  EXPECT_EQ(completed, 1);
}

}  // namespace
