/*
 * Drives the buttons through their pointer handlers and a stepped engine, then checks scales and
 * click counts. The fixture counts the clicks of the buttons it makes and turns frames or seconds
 * into engine steps, so timing is in 1/60 s frames and needs no real waiting. Further cases cover
 * a hold that speeds up by frame count, the firing thresholds of a push component and colour tags
 * for text.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Color.h"
#include "engine/ui/EventData.h"
#include "ui_kit/BtnPush.h"
#include "ui_kit/UEButton.h"
#include "ui_kit/UEContinuativeButton.h"
#include "ui_kit/UETool.h"

using namespace engine;
using engine::ui::PointerEventData;

namespace {

constexpr float kDt = 1.0f / 60.0f;

struct ButtonFixture : ::testing::Test {
  int clicks = 0;
  Engine eng;
  PointerEventData ev;

  template <class B>
  B* Make() {
    SceneObject* o = SceneObject::CreateUI("Btn");
    B* b = o->AddComponent<B>();
    b->onClick.Add([this] { ++clicks; });
    return b;
  }
  void Steps(int n) {
    for (int i = 0; i < n; ++i) eng.Step(kDt);
  }
  // The added half rounds to the nearest frame, since the cast cuts: 0.15 s gives 9 frames, 0.3 s
  // gives 18.
  void StepSeconds(float s) { Steps(static_cast<int>(s / kDt + 0.5f)); }
};

TEST(UEButtonRounding, HalvesGoToTheEvenHundredth) {
  // The quotient by 0.01 is rounded in float, then multiplied back by 0.01f.
  struct Case {
    float in;
    int hundredths;
  } cases[] = {{0.905f, 90}, {0.925f, 92}, {0.935f, 94}, {1.248f, 125}, {0.904f, 90}, {1.0f, 100}};
  // Both sides end in the same float multiplication, so exact equality holds. 0.905 becomes 90.5
  // and goes down to 90, while 0.935 becomes 93.5 and goes up to 94.
  for (const Case& c : cases) EXPECT_EQ(UEButton::Hundredths(c.in), static_cast<float>(c.hundredths) * 0.01f) << c.in;
}

TEST_F(ButtonFixture, JellyTapSquashesWobblesAndClicksOnce) {
  auto* b = Make<UEButton>();
  b->reactionType = UEReactionType::Jelly;
  Steps(1);
  b->OnPointerDown(ev);
  b->OnPointerUp(ev);  // before the press tween ran: the release jumps to the squashed shape
  b->OnPointerClick(ev);
  EXPECT_EQ(clicks, 1);
  Steps(1);
  // Step 1 of the release starts at 1.248 x 0.904: one frame of 0.1 s towards 0.92 x 1.12.
  const Vector3 s = b->transform()->localScale();
  // A frame is a sixth of 0.1 s: 1.248 - 0.328 / 6 = 1.1933 gives 1.19, and 0.904 + 0.216 / 6
  // gives 0.94.
  EXPECT_FLOAT_EQ(s.x, 1.19f);
  EXPECT_FLOAT_EQ(s.y, 0.94f);
  StepSeconds(1.0f);
  EXPECT_EQ(b->transform()->localScale(), Vector3(1, 1, 1));
  EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonFixture, JellyFirstFrameWritesRoundedSquash) {
  auto* b = Make<UEButton>();
  b->reactionType = UEReactionType::Jelly;
  Steps(1);
  b->OnPointerDown(ev);
  StepSeconds(0.3f);  // past the 0.15 s press
  const Vector3 s = b->transform()->localScale();
  EXPECT_FLOAT_EQ(s.x, 1.25f);
  EXPECT_FLOAT_EQ(s.y, 0.90f);
}

TEST_F(ButtonFixture, DragOffCancelsTheClickAndReturnsToRest) {
  for (UEReactionType type : {UEReactionType::Jelly, UEReactionType::Punch}) {
    clicks = 0;
    auto* b = Make<UEButton>();
    b->reactionType = type;
    Steps(1);
    b->OnPointerDown(ev);
    StepSeconds(0.15f);
    b->OnPointerExit(ev);
    EXPECT_TRUE(b->cancelClick());
    StepSeconds(0.2f);
    // A spare frame, in case twelve float steps add up to slightly less than the 0.2 s return.
    Steps(1);
    EXPECT_EQ(b->transform()->localScale(), Vector3(1, 1, 1));
    // Release and click arrive after the exit, and the cancelled press makes both handlers do
    // nothing.
    b->OnPointerUp(ev);
    b->OnPointerClick(ev);
    EXPECT_EQ(clicks, 0) << static_cast<int>(type);
  }
}

TEST_F(ButtonFixture, ReactingButtonClicksWhileNotInteractablePlainOneDoesNot) {
  auto* punch = Make<UEButton>();
  punch->reactionType = UEReactionType::Punch;
  punch->SetInteractable(false);
  auto* plain = Make<UEButton>();
  plain->SetInteractable(false);
  Steps(1);
  punch->OnPointerDown(ev);
  StepSeconds(0.2f);
  EXPECT_FLOAT_EQ(punch->transform()->localScale().x, 1.1f);
  punch->OnPointerUp(ev);
  punch->OnPointerClick(ev);
  EXPECT_EQ(clicks, 1);
  plain->OnPointerDown(ev);
  plain->OnPointerUp(ev);
  plain->OnPointerClick(ev);
  EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonFixture, DisableKillsTheTweenAndRestoresTheScale) {
  auto* b = Make<UEButton>();
  b->reactionType = UEReactionType::Punch;
  Steps(1);
  b->OnPointerDown(ev);
  Steps(3);
  // Three frames are 0.05 s, a third of the press, so the scale is about 1.03 when the disable
  // puts back the stored 1.
  b->gameObject()->SetActive(false);
  EXPECT_EQ(b->transform()->localScale(), Vector3(1, 1, 1));
}

TEST_F(ButtonFixture, ContinuativeFrameSchedule) {
  auto* b = Make<UEContinuativeButton>();
  Steps(1);
  std::vector<int> at;
  b->OnPointerDown(ev);
  for (int f = 1; f <= 42; ++f) {
    const int before = clicks;
    Steps(1);
    if (clicks != before) at.push_back(f);
  }
  // Frame 1 fires and sets the interval value to 10, so ten counting frames pass and frame 12
  // fires. Then 8 leads to 21, 6 to 28, 4 to 33 and 2 to 36, after which the floor of 1 gives
  // every second frame.
  EXPECT_EQ(at, (std::vector<int>{1, 12, 21, 28, 33, 36, 38, 40, 42}));
  b->OnPointerUp(ev);
  Steps(5);
  EXPECT_EQ(clicks, 9);
  b->OnPointerClick(ev);
  EXPECT_EQ(clicks, 9);

  // A tap released within the frame of its press fires nothing; one held a frame fires once.
  b->OnPointerDown(ev);
  b->OnPointerUp(ev);
  Steps(3);
  EXPECT_EQ(clicks, 9);
  b->OnPointerDown(ev);
  Steps(1);
  b->OnPointerUp(ev);
  Steps(20);
  EXPECT_EQ(clicks, 10);
}

TEST_F(ButtonFixture, BtnPushThresholds) {
  SceneObject* o = SceneObject::CreateUI("Push");
  auto* btn = o->AddComponent<engine::ui::Button>();
  btn->SetInteractable(false);  // fired straight on the event
  std::vector<int> perStep;
  int count = 0;
  btn->onClick.Add([&] { ++count; });
  auto* push = o->AddComponent<BtnPush>();
  Steps(1);
  // Step k of the hold runs at the press (k = 1) and then once per frame.
  push->OnPointerDown(ev);
  perStep.push_back(count);
  for (int k = 2; k <= 4002; ++k) {
    const int before = count;
    Steps(1);
    perStep.push_back(count - before);
  }
  // perStep[k - 1] is what step k fired.
  struct Case {
    int step, fired;
  } cases[] = {{500, 0}, {501, 1}, {1000, 1}, {1001, 2}, {1999, 2}, {2000, 12}, {4000, 12}, {4001, 32}};
  for (const Case& c : cases) EXPECT_EQ(perStep[c.step - 1], c.fired) << "step " << c.step;
  push->OnPointerExit(ev);
  EXPECT_EQ(push->_time, 0.0f);
  const int stopped = count;
  Steps(5);
  EXPECT_EQ(count, stopped);
}

TEST(UEToolText, ColourRichText) {
  // 0.5 * 255 = 127.5 is written as 7F, which is 127, so the half is not rounded up. Alpha does
  // not show in the tag: the second case has alpha 0 and still gives six digits.
  EXPECT_EQ(UETool::ConvertToColorRichText(Color(1.0f, 0.5f, 0.0f, 1.0f), "Hi"), "<color=#FF7F00>Hi</color>");
  EXPECT_EQ(UETool::ConvertToColorRichText(Color(0.0f, 0.0f, 1.0f, 0.0f), "x"), "<color=#0000FF>x</color>");
  EXPECT_EQ(UETool::ConvertToColorRichText("red", "x"), "<color=red>x</color>");
}

}  // namespace
