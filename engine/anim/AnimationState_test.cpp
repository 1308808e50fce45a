/*
 * Checks the order and timing of animation callbacks, first on a bare AnimationState and then
 * through skeleton components stepped by an Engine. TestData supplies four small animations,
 * Record turns the state's callbacks into strings, and the tests compare that log with the
 * expected sequence after one or more updates. The component tests create their Engine before the
 * first component, since a component joins the clock of the current engine when it awakes.
 */
#include "engine/anim/AnimationState.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/SkeletonGraphic.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"

using namespace engine;
using Log = std::vector<std::string>;

namespace {

AnimationEvent Ev(const char* name, float time) {
  AnimationEvent e;
  e.name = name;
  e.time = time;
  return e;
}

// Times are binary fractions, so sums of frame times are exact.
std::shared_ptr<const SkeletonData> TestData() {
  // Swing's events are given out of time order, yet the expected logs want Start, Hit, End.
  // FireEvents does not sort and stops at the first later event, so these tests also depend on
  // SkeletonData holding the events in order.
  return std::make_shared<SkeletonData>(
      "test", std::vector<std::string>{"01", "02"},
      std::vector<AnimationData>{
          {"Swing", 1.0f, true, {Ev("End", 0.75f), Ev("Start", 0.0f), Ev("Hit", 0.25f)}},
          {"Once", 0.5f, false, {Ev("Mid", 0.25f)}},
          {"Instant", 0.0f, false, {Ev("Go", 0.0f)}},
          {"Idle", 2.0f, true, {Ev("Breath", 0.0f)}},
      });
}

// Records the state's callbacks as "<event>", "complete <anim>", "end <anim>".
void Record(AnimationState& state, Log& log) {
  // Listening on the state rather than on an entry also covers entries that are set later. The log
  // is captured by reference, so it must exist whenever the state fires.
  state.onEvent.Add([&log](TrackEntry&, const AnimationEvent& e) { log.push_back(e.name); });
  state.onComplete.Add([&log](TrackEntry& t) { log.push_back("complete " + t.name()); });
  state.onEnd.Add([&log](TrackEntry& t) { log.push_back("end " + t.name()); });
}

// frames and expected run in parallel, one log for each Update; the test asserts equal lengths
// before it indexes them.
struct TimingCase {
  const char* name;
  const char* animation;
  bool loop;
  float entryTimeScale;
  std::vector<float> frames;
  std::vector<Log> expected;  // per frame
};

void PrintTo(const TimingCase& c, std::ostream* os) { *os << c.name; }

class AnimationTimingTest : public ::testing::TestWithParam<TimingCase> {};

TEST_P(AnimationTimingTest, FiresCrossedEventsAndCompletions) {
  const TimingCase& tc = GetParam();
  AnimationState state(TestData());
  Log log;
  Record(state, log);
  auto entry = state.SetAnimation(0, tc.animation, tc.loop);
  ASSERT_TRUE(entry);
  // The scale is set before the first Update, so it applies to the whole run.
  entry->SetTimeScale(tc.entryTimeScale);
  ASSERT_EQ(tc.frames.size(), tc.expected.size());
  for (size_t f = 0; f < tc.frames.size(); ++f) {
    log.clear();
    state.Update(tc.frames[f]);
    EXPECT_EQ(log, tc.expected[f]) << "frame " << f;
  }
}

INSTANTIATE_TEST_SUITE_P(
    AnimationState, AnimationTimingTest,
    ::testing::Values(
        TimingCase{"FrameCrossingTwoEvents", "Swing", true, 1, {0.125f, 0.75f}, {{"Start"}, {"Hit", "End"}}},
        TimingCase{"EventOnTheFrameEndFiresOnce", "Swing", true, 1, {0.25f, 0.25f}, {{"Start", "Hit"}, {}}},
        TimingCase{"LoopCompletesEveryLoop",
                   "Swing",
                   true,
                   1,
                   {0.875f, 0.25f, 1.0f},
                   {{"Start", "Hit", "End"}, {"complete Swing", "Start"}, {"Hit", "End", "complete Swing", "Start"}}},
        TimingCase{"LongFrameCrossesTwoLoops",
                   "Swing",
                   true,
                   1,
                   {2.5f},
                   {{"Start", "Hit", "End", "complete Swing", "Start", "Hit", "End", "complete Swing", "Start",
                     "Hit"}}},
        TimingCase{"SinglePlayCompletesOnceAndHolds", "Once", false, 1, {0.375f, 0.125f, 1.0f},
                   {{"Mid"}, {"complete Once"}, {}}},
        TimingCase{"LoopingFlagOverridesTheData", "Once", true, 1, {0.5f, 0.5f},
                   {{"Mid", "complete Once"}, {"Mid", "complete Once"}}},
        TimingCase{"ZeroDurationFiresOnce", "Instant", true, 1, {0.125f, 0.125f}, {{"Go", "complete Instant"}, {}}},
        TimingCase{"NoTimeNoCallbacks", "Swing", true, 1, {0.0f, -1.0f, 0.125f}, {{}, {}, {"Start"}}},
        TimingCase{"EntryTimeScaleSpeedsItUp", "Swing", true, 2, {0.125f, 0.25f}, {{"Start", "Hit"}, {"End"}}},
        TimingCase{"EntryTimeScaleZeroHolds", "Swing", true, 0, {0.5f}, {{}}}),
    [](const ::testing::TestParamInfo<TimingCase>& info) { return std::string(info.param.name); });

// Battle's attack rate depends on this: a handler that replaces the animation drops what is left of the
// old one's frame, and the new one starts with the next frame.
TEST(AnimationStateTest, ReplacingInsideACallbackDropsTheRestOfTheFrame) {
  AnimationState state(TestData());
  Log log;
  Record(state, log);
  // Added after Record, so Hit is logged before this listener replaces the entry; "end Swing" is
  // then logged from inside SetAnimation.
  state.onEvent.Add([&state](TrackEntry&, const AnimationEvent& e) {
    if (e.name == "Hit") state.SetAnimation(0, "Idle", true);
  });
  state.SetAnimation(0, "Swing", true);
  state.Update(1.5f);  // would cross Start, Hit, End, complete, Start, Hit
  EXPECT_EQ(log, (Log{"Start", "Hit", "end Swing"}));
  ASSERT_NE(state.GetCurrent(0), nullptr);
  EXPECT_EQ(state.GetCurrent(0)->name(), "Idle");
  // Idle was created during the update and marked fresh, so none of that 1.5 second frame is
  // passed on to it.
  EXPECT_EQ(state.GetCurrent(0)->trackTime(), 0.0f);
  log.clear();
  state.Update(0.125f);
  EXPECT_EQ(log, (Log{"Breath"}));
}

TEST(AnimationStateTest, EntryListenersRunBeforeTheStateAndEndWhenReplaced) {
  AnimationState state(TestData());
  Log log;
  Record(state, log);
  // Holding the returned pointer keeps this entry from being reused, so its name and completion
  // count can still be read after Idle has replaced it.
  auto once = state.SetAnimation(0, "Once", false);
  once->onEvent.Add([&log](TrackEntry&, const AnimationEvent& e) { log.push_back("entry " + e.name); });
  once->onComplete.Add([&log](TrackEntry&) { log.push_back("entry complete"); });
  once->onEnd.Add([&log](TrackEntry& t) { log.push_back("entry end, now " + std::to_string(t.ended())); });
  state.Update(0.5f);
  EXPECT_EQ(log, (Log{"entry Mid", "Mid", "entry complete", "complete Once"}));
  log.clear();
  state.SetAnimation(0, "Idle", true);
  EXPECT_EQ(log, (Log{"entry end, now 1", "end Once"}));
  EXPECT_EQ(once->completions(), 1);
  EXPECT_EQ(once->name(), "Once");  // a held entry stays readable
}

TEST(AnimationStateTest, QueuedAnimationsFollowInOrder) {
  AnimationState state(TestData());
  Log log;
  Record(state, log);
  state.SetAnimation(0, "Once", false);
  // Without a delay the start time is 0.5, the full duration of Once.
  auto next = state.AddAnimation(0, "Swing", true);  // at the end of Once
  ASSERT_TRUE(next);
  state.Update(0.375f);
  EXPECT_EQ(log, (Log{"Mid"}));
  log.clear();
  state.Update(0.375f);  // 0.125 left of Once, then 0.25 of Swing
  EXPECT_EQ(log, (Log{"complete Once", "end Once", "Start", "Hit"}));
  EXPECT_EQ(state.GetCurrent(0), next.get());
  EXPECT_EQ(next->trackTime(), 0.25f);

  log.clear();
  state.AddAnimation(0, "Idle", true, 0.875f);  // that far into Swing's own time
  // Swing stands at 0.25, so its successor is due 0.625 later. The frame passes End at 0.75,
  // switches at 0.875 and gives Idle the last 0.125, which fires its event at 0.
  state.Update(0.75f);
  EXPECT_EQ(log, (Log{"End", "end Swing", "Breath"}));
  log.clear();
  state.AddAnimation(0, "Once", false);
  state.SetAnimation(0, "Swing", true);  // drops the queue
  // Had the queue survived, Once, due after the 2 seconds of Idle, would have taken over in this
  // update.
  state.Update(2.0f);
  EXPECT_EQ(state.GetCurrent(0)->name(), "Swing");
}

TEST(AnimationStateTest, TracksAdvanceIndependentlyAndBadInputIsRefused) {
  AnimationState state(TestData());
  Log log;
  Record(state, log);
  // Track 1 is filled first, yet the log below follows the track index.
  state.SetAnimation(1, "Once", false);
  state.SetAnimation(0, "Swing", true);
  state.Update(0.25f);
  EXPECT_EQ(log, (Log{"Start", "Hit", "Mid"}));  // track 0 first
  LogCapture capture;
  EXPECT_EQ(state.SetAnimation(0, "Nope", true), nullptr);
  EXPECT_EQ(state.SetAnimation(-1, "Swing", true), nullptr);
  EXPECT_EQ(state.AddAnimation(AnimationState::kMaxTracks, "Swing", true), nullptr);
  EXPECT_EQ(state.GetCurrent(99), nullptr);
  // The three messages come from the unknown name and the two track numbers out of range;
  // GetCurrent returns null without logging.
  EXPECT_EQ(capture.entries().size(), 3u);
  EXPECT_EQ(state.GetCurrent(0)->name(), "Swing");  // a refused call changes nothing
  log.clear();
  state.ClearTrack(1);
  state.Update(0.0625f);
  EXPECT_EQ(log, (Log{"end Once"}));
  // NaN fails the delta check in Update, so the time stays at 0.25 + 0.0625.
  state.Update(NAN);
  EXPECT_EQ(state.GetCurrent(0)->trackTime(), 0.3125f);
}

TEST(AnimationStateTest, EntriesAreReusedWhenNobodyHoldsThem) {
  AnimationState state(TestData());
  // Taking the raw pointer lets the returned shared_ptr go at once. After Idle replaces the entry,
  // the spare list is its sole owner, and the third call gets the same object back.
  TrackEntry* first = state.SetAnimation(0, "Swing", true).get();
  state.SetAnimation(0, "Idle", true);
  TrackEntry* third = state.SetAnimation(0, "Once", false).get();
  EXPECT_EQ(third, first);
  auto held = state.SetAnimation(0, "Swing", true);
  state.SetAnimation(0, "Idle", true);
  // The held entry is in the spare list by now but has a second owner, so NewEntry passes over it
  // and makes a new one.
  EXPECT_NE(state.SetAnimation(0, "Once", false).get(), held.get());
  EXPECT_EQ(held->name(), "Swing");
}

// --- the components in the frame ---

constexpr float kFrame = 0.125f;

// Marks where Update and LateUpdate fall in a log shared with a skeleton, so the animation
// callbacks can be placed between them.
class Recorder : public Component {
 public:
  explicit Recorder(Log* log) : log_(log) {}

 protected:
  void Update() override { log_->push_back("update"); }
  void LateUpdate() override { log_->push_back("late"); }

 private:
  Log* log_;
};

SkeletonAnimation* MakeSkeleton(Log& log, const char* name = "unit") {
  SceneObject* o = SceneObject::Create(name);
  auto* s = o->AddComponent<SkeletonAnimation>();
  s->SetSkeletonData(TestData());
  // The data arrives after AddComponent, so the state has to be built here; Record needs it to
  // exist.
  s->Initialize();
  Record(*s->state(), log);
  return s;
}

TEST(SkeletonComponentTest, AdvancesInTheAnimationPhaseOfTheFrame) {
  Log log;
  Engine eng;
  SkeletonAnimation* s = MakeSkeleton(log);
  s->gameObject()->AddComponent<Recorder>(&log);
  s->SetAnimation(0, "Swing", true);
  eng.Step(kFrame);
  // The second step of 0.125 ends exactly on Hit at 0.25.
  eng.Step(kFrame);
  EXPECT_EQ(log, (Log{"update", "Start", "late", "update", "Hit", "late"}));
}

TEST(SkeletonComponentTest, TimeScalesAndTheUiVariant) {
  Log worldLog, uiLog;
  Engine eng;
  SkeletonAnimation* world = MakeSkeleton(worldLog);
  auto* ui = SceneObject::CreateUI("preview")->AddComponent<SkeletonGraphic>();
  ui->SetSkeletonData(TestData());
  ui->startingAnimation = "Swing";
  ui->Initialize();
  Record(*ui->state(), uiLog);
  EXPECT_EQ(ui->CurrentAnimationName(), "Swing");
  world->SetAnimation(0, "Swing", true);
  // The doubled step takes the world skeleton to 0.25 and past Hit, while the UI one stops at
  // 0.125.
  world->timeScale = 2.0f;
  eng.Step(kFrame);
  EXPECT_EQ(worldLog, (Log{"Start", "Hit"}));
  EXPECT_EQ(uiLog, (Log{"Start"}));
  Time::SetTimeScale(0.0f);  // a paused game: UI previews keep moving
  eng.Step(kFrame);
  EXPECT_EQ(worldLog, (Log{"Start", "Hit"}));
  EXPECT_EQ(uiLog, (Log{"Start", "Hit"}));
  Time::SetTimeScale(1.0f);
  // A disabled component and an inactive object are both skipped by the clock, so the one second
  // step leaves both tracks at 0.25.
  world->SetEnabled(false);
  ui->gameObject()->SetActive(false);
  eng.Step(1.0f);
  EXPECT_EQ(world->GetCurrent(0)->trackTime(), 0.25f);
  EXPECT_EQ(ui->GetCurrent(0)->trackTime(), 0.25f);
}

TEST(SkeletonComponentTest, SkinsAndInitialisation) {
  Log log;
  Engine eng;
  LogCapture capture;
  auto* s = SceneObject::Create("pet")->AddComponent<SkeletonAnimation>();
  EXPECT_FALSE(s->Initialize());  // no data yet
  // Without a state there is nothing to play on, so the call returns null instead of failing.
  EXPECT_EQ(s->SetAnimation(0, "Swing", true), nullptr);
  s->SetSkeletonData(TestData());
  EXPECT_TRUE(s->HasSkin("02"));  // answered from the data before it is built
  EXPECT_FALSE(s->HasSkin("03"));
  s->initialSkinName = "02";
  ASSERT_TRUE(s->Initialize());
  EXPECT_EQ(s->skin(), "02");
  EXPECT_FALSE(s->SetSkin("09"));
  EXPECT_EQ(s->skin(), "02");
  EXPECT_TRUE(s->SetSkin("01"));
  s->SetColor(Color(1, 1, 1, 0.5f));
  s->SetFlipX(true);
  EXPECT_TRUE(s->flipX());
  EXPECT_EQ(s->scaleX(), -1.0f);

  // Clear, then initialise anew: a fresh state, the initial skin again, old listeners gone; the look stays.
  Record(*s->state(), log);
  s->SetAnimation(0, "Swing", true);
  s->Clear();
  EXPECT_FALSE(s->valid());
  EXPECT_EQ(s->state(), nullptr);
  s->initialSkinName = "nope";
  ASSERT_TRUE(s->Initialize());
  EXPECT_EQ(s->skin(), "01");  // unknown initial skin: the default one
  EXPECT_TRUE(capture.Contains("no skin 'nope'"));
  EXPECT_EQ(s->CurrentAnimationName(), "");
  s->SetAnimation(0, "Swing");  // the data's loop flag
  EXPECT_TRUE(s->GetCurrent(0)->loop());
  eng.Step(kFrame);
  // The step fired Swing's event at 0, so a listener left from the first state would have logged
  // it. Clear adds nothing either, because dropping a state does not fire onEnd.
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(s->color(), Color(1, 1, 1, 0.5f));
  EXPECT_TRUE(s->flipX());
}

TEST(SkeletonComponentTest, CallbackThatDestroysTheUnitStopsItsSkeleton) {
  Log log;
  Engine eng;
  SkeletonAnimation* s = MakeSkeleton(log);
  SkeletonAnimation* other = MakeSkeleton(log, "other");
  // Destroying the object detaches its state, and StillPlaying then ends the pass before Hit at
  // 0.25. The other skeleton must still get its full step from the clock.
  s->state()->onEvent.Add([s](TrackEntry&, const AnimationEvent& e) {
    if (e.name == "Start") Object::DestroyImmediate(s->gameObject());
  });
  s->SetAnimation(0, "Swing", true);
  other->SetAnimation(0, "Once", false);
  eng.Step(0.5f);
  EXPECT_EQ(log, (Log{"Start", "Mid", "complete Once"}));  // no Hit from the destroyed unit
}

TEST(SkeletonComponentTest, ReinitialisingInsideACallbackIsSafe) {
  Log log;
  Engine eng;
  SkeletonAnimation* s = MakeSkeleton(log);
  // The listener drops the very state that is calling it, which stays alive through the reference
  // held in Advance. The new state has no listeners, so the log ends at Start.
  s->state()->onEvent.Add([s](TrackEntry&, const AnimationEvent&) {
    s->Clear();
    s->Initialize(true);
    s->SetAnimation(0, "Once", false);
  });
  s->SetAnimation(0, "Swing", true);
  eng.Step(0.5f);
  EXPECT_EQ(log, (Log{"Start"}));
  EXPECT_EQ(s->CurrentAnimationName(), "Once");
  // The running pass belongs to the old state, so the new one has not been advanced yet.
  EXPECT_EQ(s->GetCurrent(0)->trackTime(), 0.0f);
}

}  // namespace
