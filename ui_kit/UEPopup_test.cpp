/*
 * Plays popups frame by frame under an Engine and checks when they close, who gets the back key
 * and in what order actions run. Tests open popups through ShowPop or Box, advance time with Run,
 * and hold them by Ref, which turns null once the object is destroyed. The popup count and stack
 * are static, so the fixture resets them before each of its tests.
 */
#include "ui_kit/UEPopup.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "testing/engine/UiDriver.h"
#include "ui_kit/LoadingPop.h"
#include "ui_kit/MessagePop.h"
#include "ui_kit/StockPopups.h"
#include "ui_kit/ToastPop.h"

using engine::Ref;
using engine::input::Input;
using engine::input::KeyCode;
using kelvaris::testing::UiDriver;

namespace {

constexpr float kDt = 0.02f;

class PopupTest : public ::testing::Test {
 protected:
  // Declared before eng and so destroyed after it, as hide actions held by popups write here.
  std::vector<std::string> events;
  engine::Engine eng;

  PopupTest() {
    UEPopup::popupCount = 0;
    UEPopup::popupUniqueIndex = 0;
    UEPopup::popupStack.clear();
    RegisterStockPopups();
  }
  ~PopupTest() override {
    // Some tests leave Escape held or time stopped; both are reset so they don't reach the next
    // test.
    Input::ResetAll();
    engine::Time::SetTimeScale(1.0f);
  }

  void Run(float seconds) {
    // Adding 0.5 rounds to the nearest frame count, so 0.3 s gives 15 steps even if the float
    // quotient falls just short.
    for (int i = 0, n = static_cast<int>(seconds / kDt + 0.5f); i < n; ++i) eng.Step(kDt);
  }
  void Back() {
    UiDriver().PressBack();
    Run(kDt * 2);
  }
  Ref<MessagePop> Box(const std::string& title, bool canClose = true) {
    MessagePop* pop = MessagePop::ShowPop(title, "msg", std::nullopt, nullptr, std::nullopt, nullptr, canClose);
    EXPECT_NE(pop, nullptr);
    if (pop) pop->SetOnCompleteHide([this, title] { events.push_back("gone " + title); });
    return Ref<MessagePop>(pop);
  }
};

TEST_F(PopupTest, BackKeyClosesOnlyTheTopmostAndHeldWalksDownTheStack) {
  Ref<MessagePop> a = Box("A");
  Ref<MessagePop> b = Box("B");
  Run(0.3f);
  EXPECT_EQ(UEPopup::popupCount, 2);

  Back();
  Run(0.3f);
  EXPECT_FALSE(b);
  ASSERT_TRUE(a);
  EXPECT_TRUE(a->Showing());
  EXPECT_EQ(events, std::vector<std::string>{"gone B"});

  Ref<MessagePop> c = Box("C");
  Run(0.3f);
  Input::PressKey(KeyCode::Escape);  // held from here on
  // Three frames: C is already hiding but still on the stack, so A ignores the held key.
  Run(0.06f);
  ASSERT_TRUE(a);
  EXPECT_TRUE(a->Showing()) << "the lower popup waits until the upper one has left the stack";
  EXPECT_FALSE(c->Showing());
  Run(0.4f);
  EXPECT_FALSE(a);
  EXPECT_FALSE(c);
  EXPECT_EQ(events, (std::vector<std::string>{"gone B", "gone C", "gone A"}));
  EXPECT_FALSE(UEPopup::HasPopup());
  EXPECT_TRUE(UEPopup::popupStack.empty());
}

TEST_F(PopupTest, BackKeyDuringTheShowDoesNothing) {
  Ref<MessagePop> a = Box("A");
  Run(0.1f);
  // The fade-in is still running, so completeShow is false and the press is dropped, not kept for
  // later.
  Back();
  Run(0.3f);
  ASSERT_TRUE(a);
  EXPECT_TRUE(a->Showing());
  EXPECT_TRUE(a->CompleteShow());
  Back();
  Run(0.2f);
  EXPECT_FALSE(a);
  EXPECT_EQ(events, std::vector<std::string>{"gone A"});
}

TEST_F(PopupTest, NotClosableIgnoresBackKeyAndDarkTapButItsButtonsClose) {
  MessagePop* raw = MessagePop::ShowPop(
      "T", "M", "No", [this] { events.push_back("no"); }, "Yes", [this] { events.push_back("yes"); }, false);
  ASSERT_NE(raw, nullptr);
  Ref<MessagePop> pop(raw);
  pop->SetOnCompleteHide([this] { events.push_back("gone"); });
  UiDriver ui(pop->gameObject());
  Run(0.3f);

  Back();
  engine::Vector2 center;
  ASSERT_TRUE(ui.CenterOf("Dark", center));
  EXPECT_TRUE(ui.ClickAt(center + engine::Vector2(600.0f, 0.0f)));  // beside the body, on the dark layer
  Run(0.3f);
  ASSERT_TRUE(pop);
  EXPECT_TRUE(pop->Showing());
  EXPECT_TRUE(events.empty());

  // A button closes the box whatever canClose says; the hide action follows once the fade-out
  // ends.
  EXPECT_TRUE(ui.Click("Body/Button2"));
  EXPECT_EQ(events, std::vector<std::string>{"yes"}) << "the button action runs before the hide";
  Run(0.2f);
  EXPECT_FALSE(pop);
  EXPECT_EQ(events, (std::vector<std::string>{"yes", "gone"}));
}

TEST_F(PopupTest, DarkTapClosesAClosableBoxOnceShown) {
  Ref<MessagePop> a = Box("A");
  UiDriver ui(a->gameObject());
  engine::Vector2 center;
  ASSERT_TRUE(ui.CenterOf("Dark", center));
  Run(0.3f);
  EXPECT_TRUE(ui.ClickAt(center + engine::Vector2(600.0f, 0.0f)));
  Run(0.2f);
  EXPECT_FALSE(a);
}

TEST_F(PopupTest, NeverShownToastOnTopHoldsTheBackKeyFromTheBoxBelow) {
  Ref<MessagePop> a = Box("A");
  Run(0.3f);
  // Being enabled is enough to put the toast on top of popupStack, so A fails the topmost check in
  // Update and ignores the key.
  Ref<ToastPop> toast(ToastPop::ShowPop("note", Duration::NORMAL));
  ASSERT_TRUE(toast);
  Run(0.4f);
  Back();
  Run(0.2f);
  ASSERT_TRUE(a);
  EXPECT_TRUE(a->Showing());
  EXPECT_TRUE(UEPopup::HasPopup());

  Run(1.2f);  // the toast has run its course
  EXPECT_FALSE(toast);
  Back();
  Run(0.2f);
  EXPECT_FALSE(a);
}

TEST_F(PopupTest, InsideTheCompletionActionTheClosingPopupNoLongerCounts) {
  Ref<MessagePop> a = Box("A");
  Ref<MessagePop> next;
  // Starts true, so the test also fails if the action never runs.
  bool hadPopup = true;
  a->SetOnCompleteHide([&] {
    hadPopup = UEPopup::HasPopup();
    next = Box("Next");
  });
  Run(0.3f);
  Back();
  Run(0.2f);
  EXPECT_FALSE(hadPopup);
  ASSERT_TRUE(next);
  // A's entry went before the action ran, so the new popup stands alone on the stack.
  EXPECT_EQ(UEPopup::popupStack, std::vector<int>{next->uniqueIndex});
  Run(0.3f);
  Back();
  Run(0.2f);
  EXPECT_FALSE(next);
  // Box's own action on A was replaced above, hence no "gone A".
  EXPECT_EQ(events, std::vector<std::string>{"gone Next"});
}

TEST_F(PopupTest, MessagePopVariants) {
  using Caption = MessagePop::Caption;
  // A caption of nullopt hides its button. The close button and the back key both follow canClose.
  struct Case {
    Caption left, right;
    bool canClose;
    bool leftShown, rightShown, closeShown, backCloses;
  };
  const Case cases[] = {
      {std::nullopt, std::nullopt, true, false, false, true, true},
      {"OK", "Cancel", false, true, true, false, false},
      {"", std::nullopt, false, true, false, false, false},
      {std::nullopt, "Retry", true, false, true, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.left.value_or("<none>") + " / " + c.right.value_or("<none>"));
    Ref<MessagePop> pop(MessagePop::ShowPop("Title", "Body text", c.left, nullptr, c.right, nullptr, c.canClose));
    ASSERT_TRUE(pop);
    UiDriver ui(pop->gameObject());
    Run(0.3f);
    EXPECT_EQ(ui.Text("Body/Title"), "Title");
    EXPECT_EQ(ui.Text("Body/Message"), "Body text");
    EXPECT_EQ(ui.IsShown("Body/Button1"), c.leftShown);
    EXPECT_EQ(ui.IsShown("Body/Button2"), c.rightShown);
    EXPECT_EQ(ui.IsShown("Body/BtnClose"), c.closeShown);
    if (c.leftShown) {
      EXPECT_EQ(ui.Text("Body/Button1"), *c.left);
    }
    if (c.rightShown) {
      EXPECT_EQ(ui.Text("Body/Button2"), *c.right);
    }
    Back();
    Run(0.2f);
    EXPECT_EQ(!pop, c.backCloses);
    // Rows two and three get here: they have no close button, so Button1 is clicked, and it closes
    // the box although its action is null.
    if (pop) {
      // Whatever way out the box offers closes it.
      EXPECT_TRUE(ui.Click(c.closeShown ? "Body/BtnClose" : c.leftShown ? "Body/Button1" : "Body/Button2"));
      Run(0.2f);
      EXPECT_FALSE(pop);
    }
  }
  EXPECT_FALSE(UEPopup::HasPopup());
}

TEST_F(PopupTest, ToastRunsOnRealTimeAndATapSkipsItOnlyOnceGrown) {
  // Stopping scaled time shows that the toast does not depend on it; it stays stopped for the
  // second toast too.
  engine::Time::SetTimeScale(0.0f);
  Ref<ToastPop> toast(ToastPop::ShowPop("hello", Duration::NORMAL));
  ASSERT_TRUE(toast);
  EXPECT_EQ(UiDriver(toast->gameObject()).Text("Body/Message"), "hello");
  Run(1.3f);
  EXPECT_TRUE(toast);
  Run(0.2f);
  EXPECT_FALSE(toast) << "a NORMAL toast lives about 1.4 s";

  std::vector<std::string> taps;
  Ref<ToastPop> early(ToastPop::ShowPop("early", Duration::LONG));
  early->SetOnCompleteHide([&] { taps.push_back("gone"); });
  UiDriver ui(early->gameObject());
  Run(0.1f);
  ui.Click("Body");
  Run(kDt);
  EXPECT_TRUE(early) << "a tap during the grow-in does nothing";
  Run(0.4f);
  // About 0.5 s in, the toast has grown: the tap runs the hide action at once and the count drops,
  // while the object itself is checked one step later.
  ui.Click("Body");
  EXPECT_EQ(taps, std::vector<std::string>{"gone"});
  EXPECT_FALSE(UEPopup::HasPopup());
  Run(kDt);
  EXPECT_FALSE(early);
}

TEST_F(PopupTest, LoadingPopDoesNotNest) {
  LoadingPop::ShowPopup();
  LoadingPop::ShowPopup();
  EXPECT_EQ(engine::FindObjectsOfType<LoadingPop>().size(), 1u);
  Run(0.3f);
  Back();  // a blocker
  EXPECT_TRUE(LoadingPop::instance);
  // Clears instance at once, without waiting for the fade-out; the object must be gone 0.16 s
  // later.
  LoadingPop::HidePopup();
  EXPECT_FALSE(LoadingPop::instance);
  Run(0.16f);
  EXPECT_TRUE(engine::FindObjectsOfType<LoadingPop>(true).empty());
  EXPECT_FALSE(UEPopup::HasPopup());
  LoadingPop::HidePopup();  // nothing to hide
}

// Does without the PopupTest fixture, so it registers no stock templates; at least three errors
// are expected, one for each popup asked for.
TEST(PopupMissingTemplate, ShowPopAnswersNullAndLogs) {
  engine::Engine eng;
  engine::LogCapture log;
  EXPECT_EQ(MessagePop::ShowPop("t", "m", std::nullopt, nullptr, std::nullopt, nullptr, true), nullptr);
  EXPECT_EQ(ToastPop::ShowPop("t", Duration::SHORT), nullptr);
  LoadingPop::ShowPopup();
  EXPECT_FALSE(LoadingPop::instance);
  EXPECT_GE(log.CountLevel(engine::LogLevel::Error), 3);
  eng.Step(kDt);
}

}  // namespace
