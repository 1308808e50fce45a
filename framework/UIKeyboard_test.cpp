/*
 * Runs a UIKeyboard once confirmed and once cancelled, stepping the engine to let it poll the
 * platform keyboard, and checks that its callback waits for the end of input and then fires a
 * single time.
 */
#include "framework/UIKeyboard.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"

namespace {

using Keyboard = engine::input::TouchScreenKeyboard;

TEST(UIKeyboardTest, CallsBackOnceWithTheFinalStatusAndText) {
  struct Case {
    bool confirm;
    UIKeyboard::Status status;
    std::string text;
  } cases[] = {{true, UIKeyboard::Status::Done, "hello"}, {false, UIKeyboard::Status::Canceled, ""}};
  for (const auto& c : cases) {
    engine::Engine eng;
    auto* kb = engine::SceneObject::Create("Keyboard")->AddComponent<UIKeyboard>();
    int calls = 0;
    // Start values match neither expected result, so a callback that leaves them alone fails.
    UIKeyboard::Status seen = UIKeyboard::Status::Visible;
    std::string text = "unset";
    kb->ShowKeyboard([&](UIKeyboard::Status s, const std::string& t) {
      ++calls;
      seen = s;
      text = t;
    });
    auto open = Keyboard::Last();
    ASSERT_TRUE(open);
    EXPECT_TRUE(open->options().multiline);
    EXPECT_FALSE(open->options().autocorrection);
    open->SetText("hello");
    eng.Step(0.1f);
    EXPECT_EQ(calls, 0);  // still visible
    if (c.confirm) open->Finish("hello"); else open->Cancel();
    eng.Step(0.1f);
    // A second step after the end would raise calls to 2 if the finished keyboard were reported
    // again.
    eng.Step(0.1f);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(seen, c.status);
    EXPECT_EQ(text, c.text);
    EXPECT_FALSE(kb->IsOpen());
  }
}

}  // namespace
