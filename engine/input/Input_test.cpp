/*
 * Runs whole engine frames against simulated keys and touches and checks what polling reports.
 * Input is issued through static calls between steps, and the tests pin how it surfaces: a key
 * goes down or up in a single frame, and a finger shows one change per frame.
 */
#include "engine/input/Input.h"

#include <gtest/gtest.h>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"

using namespace engine;
using namespace engine::input;

namespace {

TEST(Input, KeysHoldAcrossFramesAndGoDownOnce) {
  Engine eng;
  struct Frame {
    bool held, down, up;
  };
  std::vector<Frame> seen;
  // Sampling happens inside the Routines phase, so seen gains one entry per Step and ends with
  // six.
  eng.AddHook(Phase::Routines, [&] {
    seen.push_back(
        {Input::GetKey(KeyCode::Escape), Input::GetKeyDown(KeyCode::Escape), Input::GetKeyUp(KeyCode::Escape)});
  });
  Input::PressKey(KeyCode::Escape);
  eng.Step(0.1f);
  eng.Step(0.1f);
  Input::ReleaseKey(KeyCode::Escape);
  eng.Step(0.1f);
  // The tap spans two samples: held and down in the fourth frame, then up in the fifth.
  Input::TapKey(KeyCode::Escape);  // held for exactly one frame
  eng.Step(0.1f);
  eng.Step(0.1f);
  eng.Step(0.1f);
  ASSERT_EQ(seen.size(), 6u);
  bool expect[6][3] = {{true, true, false}, {true, false, false}, {false, false, true},
                       {true, true, false}, {false, false, true}, {false, false, false}};
  for (size_t i = 0; i < seen.size(); ++i) {
    EXPECT_EQ(seen[i].held, expect[i][0]) << i;
    EXPECT_EQ(seen[i].down, expect[i][1]) << i;
    EXPECT_EQ(seen[i].up, expect[i][2]) << i;
  }
}

TEST(Input, TouchPhasesOneChangePerFrame) {
  Engine eng;
  // Finger 7's three changes are all issued before the first Step, yet they must surface over
  // three frames.
  Input::BeginTouch(7, {10, 20});
  Input::MoveTouch(7, {15, 20});
  Input::EndTouch(7);
  Input::BeginTouch(8, {100, 100});
  TouchPhase phases[] = {TouchPhase::Began, TouchPhase::Moved, TouchPhase::Ended};
  for (TouchPhase want : phases) {
    eng.Step(0.1f);
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 7);
    EXPECT_EQ(Input::GetTouch(0).phase, want);
  }
  EXPECT_EQ(Input::GetTouch(0).position, Vector2(15, 20));
  // Finger 8 began in the first frame and has not changed since.
  EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Stationary);
  // Finger 8 still keeps button 0 held although finger 7 has ended.
  EXPECT_TRUE(Input::GetMouseButton(0));
  eng.Step(0.1f);
  ASSERT_EQ(Input::touchCount(), 1);  // the ended finger is gone
  EXPECT_EQ(Input::GetTouch(0).fingerId, 8);
  Input::EndTouch(8);
  eng.Step(0.1f);
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  eng.Step(0.1f);
  EXPECT_EQ(Input::touchCount(), 0);
  LogCapture log;
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);  // out of range: a default, logged
}

}  // namespace
