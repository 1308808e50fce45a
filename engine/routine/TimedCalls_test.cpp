/*
 * Checks the timed calls through the component methods Invoke, CancelInvoke and IsInvoking,
 * stepping a real Engine by 0.1 s. Recorded calls append their name and the frame they ran in, so
 * one log comparison covers both timing and order. The last test instead counts the returns of an
 * object that schedules its own deactivation on activation.
 */
#include "engine/routine/TimedCalls.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"

using namespace engine;
using Log = std::vector<std::string>;

namespace {

constexpr float kDt = 0.1f;

class Plain : public Component {};

// A pooled object's timed return: every activation schedules its own return to the pool.
class TimedReturn : public Component {
 public:
  int* returns = nullptr;
  void OnEnable() override {
    // The key is the same at each activation, so a new one replaces the pending return. The
    // counter is only dereferenced when the call fires.
    Invoke("PushObj", [this] {
      ++*returns;
      gameObject()->SetActive(false);
    }, 0.3f);
  }
};

class TimedCallTest : public ::testing::Test {
 protected:
  void Steps(int n) {
    for (int i = 0; i < n; ++i) eng.Step(kDt);
  }
  std::function<void()> Record(const std::string& name) {
    // The name is copied into the closure, and the frame number is read when the call runs, not
    // when it is scheduled.
    return [this, name] { log.push_back(name + "@" + std::to_string(Time::frameCount())); };
  }
  Log log;
  int returns = 0;
  Engine eng;
};

TEST_F(TimedCallTest, RunInTheFirstFrameThatReachesTheirTimeInTimeOrder) {
  Plain* c = SceneObject::Create("A")->AddComponent<Plain>();
  Plain* d = SceneObject::Create("B")->AddComponent<Plain>();
  c->Invoke("a", Record("a"), 0.25f);
  c->Invoke("b", Record("b"), 0.2f);
  c->Invoke("c", Record("c"), 0.0f);
  d->Invoke("b", Record("d"), 0.2f);  // same time as c's "b", scheduled later
  EXPECT_TRUE(c->IsInvoking("a"));
  EXPECT_FALSE(c->IsInvoking("x"));
  // From time 0, the delay of 0.2 is reached in frame 2 and 0.25 in frame 3, at 0.3.
  Steps(4);
  EXPECT_EQ(log, (Log{"c@1", "b@2", "d@2", "a@3"}));
  EXPECT_FALSE(c->IsInvoking());
}

TEST_F(TimedCallTest, CancelReplaceAndDestroy) {
  Plain* c = SceneObject::Create("A")->AddComponent<Plain>();
  Plain* doomed = SceneObject::Create("B")->AddComponent<Plain>();
  c->Invoke("cancelled", Record("cancelled"), 0.1f);
  c->Invoke("other", Record("other"), 0.1f);
  c->CancelInvoke("cancelled");
  c->Invoke("k", Record("first"), 0.5f);
  c->Invoke("k", Record("second"), 0.1f);  // replaces "first"
  doomed->Invoke("k", Record("doomed"), 0.0f);
  Object::DestroyImmediate(doomed);
  Steps(1);
  EXPECT_EQ(log, (Log{"other@1", "second@1"}));

  c->Invoke("x", Record("x"), 0.1f);
  c->Invoke("y", Record("y"), 0.1f);
  c->CancelInvoke();
  EXPECT_FALSE(c->IsInvoking());
  // Runs to 0.8 s, past the 0.5 s at which "first" was due, so it was replaced and not merely
  // overtaken.
  Steps(7);
  EXPECT_EQ(log, (Log{"other@1", "second@1"}));
}

TEST_F(TimedCallTest, TimeScaleZeroHoldsAndACallMayScheduleItsOwnKeyAgain) {
  Plain* c = SceneObject::Create("A")->AddComponent<Plain>();
  std::function<void()> tick = [&] {
    log.push_back("tick@" + std::to_string(Time::frameCount()));
    // The size is tested after the push, so the third tick schedules no more.
    if (log.size() < 3) c->Invoke("tick", tick, 0.2f);
  };
  c->Invoke("tick", tick, 0.2f);
  Time::SetTimeScale(0.0f);
  Steps(3);
  EXPECT_TRUE(log.empty());
  Time::SetTimeScale(1.0f);
  // Frames 1 to 3 left the clock at 0, so frame 5 reaches 0.2. Each tick then adds 0.2 s, or two
  // frames.
  Steps(8);
  EXPECT_EQ(log, (Log{"tick@5", "tick@7", "tick@9"}));
}

TEST_F(TimedCallTest, PendingCallsRunWhileInactiveAndReactivationReschedules) {
  SceneObject* pooled = SceneObject::Create("Fx");
  // Deactivated before the component is added, so that OnEnable first runs after the counter is
  // set.
  pooled->SetActive(false);
  pooled->AddComponent<TimedReturn>()->returns = &returns;

  // Deactivated early by someone else: the return still fires, once.
  pooled->SetActive(true);  // return due at 0.3
  Steps(1);
  pooled->SetActive(false);
  Steps(3);
  EXPECT_EQ(returns, 1);

  // Re-activated before its return: the earlier return is replaced by the new one.
  pooled->SetActive(true);  // at 0.4: due at 0.7
  Steps(1);
  pooled->SetActive(false);
  pooled->SetActive(true);  // at 0.5: due at 0.8
  // The clock reaches 0.7, when the replaced return was due; the count stays at 1 until the step
  // to 0.8.
  Steps(2);
  EXPECT_EQ(returns, 1);
  EXPECT_TRUE(pooled->activeSelf());
  Steps(1);
  EXPECT_EQ(returns, 2);
  EXPECT_FALSE(pooled->activeSelf());
  // Five more frames show that no earlier return was left behind.
  Steps(5);
  EXPECT_EQ(returns, 2);
}

}  // namespace
