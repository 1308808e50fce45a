/*
 * Drives the keeper through season ends, event ends and power saving by moving two separate
 * clocks. The UTC clock is set by hand and decides when a period ends, while stepped frames of a
 * quarter second build up idle time. Stored values and settings are written before the keeper is
 * started, because its first frame reads the ends and arms the checks. Tests that start several
 * keepers destroy each one, so the next begins with fresh timers.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "data/player/MNData.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Application.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/time/Clock.h"
#include "flow/MNTimer.h"
#include "flow/StageBtnRoot.h"
#include "framework/LocalPrefsEx.h"
#include "framework/MNSound.h"
#include "online/PopupPvpEndResult.h"
#include "screens/CvsInven.h"
#include "testing/GameTest.h"

namespace {

using engine::DateTime;
using engine::SceneObject;
using engine::TimeSpan;
using engine::input::Input;

const DateTime kNow(2024, 3, 5, 10, 0, 0);

// The keeper on a new player with the lobby pieces it waits for, its season-end panel, both cameras, the
// power-saving screen and a sound manager with one effect source.
class MNTimerPeriodsTest : public kelvaris::testing::GameTest {
 protected:
  MNTimerPeriodsTest() : GameTest({.player = Player::New}) {
    clocks.utc().Set(kNow);
    inven = SceneObject::CreateUI("CvsInven")->AddComponent<CvsInven>();
    SceneObject::Create("StageBtnRoot")->AddComponent<StageBtnRoot>();
    SceneObject* panelObj = SceneObject::CreateUI("PopupPvpEndResult");
    panelObj->SetActive(false);
    pvpEnd = panelObj->AddComponent<PopupPvpEndResult>();
    SceneObject* soundObj = SceneObject::Create("MNSound");
    // Inactive while it is put together, so the sound manager has its effect source by the time it
    // is switched on.
    soundObj->SetActive(false);
    sound = soundObj->AddComponent<MNSound>();
    sound->_cloneAudio = SceneObject::Create("Eff", soundObj)->AddComponent<engine::audio::AudioSource>();
    soundObj->SetActive(true);
    // Touch state is shared by the whole process, so it is cleared here and again in the
    // destructor.
    Input::ResetAll();
  }
  ~MNTimerPeriodsTest() override { Input::ResetAll(); }

  MNTimer* StartKeeper() {
    timer = SceneObject::Create("MNTimer")->AddComponent<MNTimer>();
    timer->_popupPvpEndResult = pvpEnd;
    // The references are set before the frame below, which runs the start-up and already counts as
    // idle time.
    timer->_goSafeModeCvs = SceneObject::CreateUI("SafeModeCvs");
    timer->_goSafeModeCvs->SetActive(false);
    timer->_camUi = SceneObject::Create("UiCamera")->AddComponent<engine::render::Camera>();
    timer->_camInGame = SceneObject::Create("InGameCamera")->AddComponent<engine::render::Camera>();
    Frames(1, kStep);
    return timer;
  }

  // Both cameras must be on; CamerasOff is not its opposite, as one on and one off fails both.
  bool CamerasOn() const {
    return timer->_camUi->gameObject()->activeSelf() && timer->_camInGame->gameObject()->activeSelf();
  }
  bool CamerasOff() const {
    return !timer->_camUi->gameObject()->activeSelf() && !timer->_camInGame->gameObject()->activeSelf();
  }
  // The first frame sees the touch begin and resets the idle time; the second, after the release,
  // adds one step again. After a tap the idle time is therefore 0.25 s, or 0 when the setting
  // stops the count.
  void Tap() {
    Input::BeginTouch(0, {10.0f, 10.0f});
    Frames(1, kStep);
    Input::EndTouch(0);
    Frames(1, kStep);
  }

  // A quarter is exact in binary, so the idle sum has no rounding error and reaches 180 on exactly
  // the 720th frame.
  static constexpr float kStep = 0.25f;
  CvsInven* inven = nullptr;
  PopupPvpEndResult* pvpEnd = nullptr;
  MNSound* sound = nullptr;
  MNTimer* timer = nullptr;
};

TEST_F(MNTimerPeriodsTest, StartUpArmsTheSeasonAndRollsAPassedOrFarEndOver) {
  struct Case {
    const char* what;
    std::optional<TimeSpan> storedFromNow;  // nullopt: nothing stored
    int32_t best;
    bool panel;
    std::optional<TimeSpan> endFromNow;  // nullopt: the stored end kept
  };
  const TimeSpan week = TimeSpan::FromDays(7);
  // The arena opens at stage 40, so 55 gets the panel and 12 does not. Only whole days count for
  // an end too far ahead: 7 days 23 hours is 7 and is kept, 9 is more than 7 and is pulled back to
  // a week.
  const Case cases[] = {
      {"ended 2 days ago, arena open", TimeSpan::FromDays(-2), 55, true, week},
      {"ended 2 days ago, arena closed", TimeSpan::FromDays(-2), 12, false, week},
      {"9 days ahead", TimeSpan::FromDays(9), 55, false, week},
      {"7 days 23 hours ahead", TimeSpan::FromDays(7) + TimeSpan::FromHours(23), 55, false, std::nullopt},
      {"never stored", std::nullopt, 55, false, week},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    pvpEnd->gameObject()->SetActive(false);
    // The panel and its counter carry over between cases and are cleared for each.
    pvpEnd->shownCount = 0;
    data->battleData.bestWave = c.best;
    data->SetPvpEndTime(c.storedFromNow ? std::optional(MNTimer::TimeText(kNow + *c.storedFromNow)) : std::nullopt);
    StartKeeper();
    EXPECT_TRUE(timer->_pvpInit);
    EXPECT_EQ(pvpEnd->shownCount, c.panel ? 1 : 0);
    // Where no new end is expected, the stored one must have been kept.
    const DateTime end = kNow + c.endFromNow.value_or(c.storedFromNow.value_or(TimeSpan()));
    EXPECT_EQ(timer->_pvpEndTime, end);
    EXPECT_EQ(MNTimer::ReadTime(data->GetPvpEndTime()), end) << "stored";
    EXPECT_EQ(timer->GetPvpEndTime(), end - kNow);
    // Further frames must not show the panel again, as the end has already moved a week ahead.
    Frames(4, kStep);
    EXPECT_EQ(pvpEnd->shownCount, c.panel ? 1 : 0) << "once";
    SceneObject::DestroyImmediate(timer->gameObject());
  }
}

TEST_F(MNTimerPeriodsTest, ASeasonEndDuringPlayRollsOverAndShowsThePanelFromStage40) {
  // 40 is the lowest stage that gets the panel; the second half uses 39 to test the other side.
  data->battleData.bestWave = 40;
  data->SetPvpEndTime(MNTimer::TimeText(kNow + TimeSpan::FromHours(1)));
  StartKeeper();
  EXPECT_EQ(pvpEnd->shownCount, 0);
  // Exactly at the end the season still runs; one second later it is over.
  clocks.utc().Set(kNow + TimeSpan::FromHours(1));
  Frames(1, kStep);
  EXPECT_EQ(pvpEnd->shownCount, 0) << "not yet past";
  const DateTime later = kNow + TimeSpan::FromHours(1) + TimeSpan::FromSeconds(1);
  clocks.utc().Set(later);
  Frames(1, kStep);
  EXPECT_EQ(pvpEnd->shownCount, 1);
  EXPECT_EQ(timer->_pvpEndTime, later + TimeSpan::FromDays(7));

  // Below the arena's stage the season still rolls over, without the panel; the forced end shows it anyway.
  pvpEnd->gameObject()->SetActive(false);
  data->battleData.bestWave = 39;
  // 8 days is one past the running season's end at 7, so the next end is 8 + 7 = 15 days after the
  // first rollover.
  clocks.utc().Set(later + TimeSpan::FromDays(8));
  Frames(1, kStep);
  EXPECT_EQ(pvpEnd->shownCount, 1);
  EXPECT_EQ(timer->_pvpEndTime, later + TimeSpan::FromDays(15));
  // The clock has not moved, so the forced end stores the same 15 days again; only the panel count
  // shows that it ran.
  timer->ResetPvpTimeCs();
  EXPECT_EQ(pvpEnd->shownCount, 2);
  EXPECT_EQ(timer->_pvpEndTime, later + TimeSpan::FromDays(15));
}

TEST_F(MNTimerPeriodsTest, EventPeriodsRunFourDaysAndFlipTheKind) {
  // A first run starts the first period, kind 1.
  data->SetEventType(0);
  StartKeeper();
  EXPECT_TRUE(timer->_eventInit);
  EXPECT_EQ(data->GetEventType(), 1);
  EXPECT_EQ(timer->_eventEndTime, kNow + TimeSpan::FromDays(4));
  EXPECT_EQ(timer->GetEventEndTime(), TimeSpan::FromDays(4));
  // Starting the first period has already closed the event panels, so the count is compared with
  // this value and not with 0.
  const int32_t closes = inven->closeEventPopupCount;

  // The end passes during play.
  const DateTime later = kNow + TimeSpan::FromDays(4) + TimeSpan::FromMinutes(1);
  clocks.utc().Set(later);
  Frames(1, kStep);
  EXPECT_EQ(inven->closeEventPopupCount, closes + 1);
  EXPECT_EQ(data->GetEventType(), 2);
  // Counted from the moment the end was noticed, one minute late, so the minute is not taken off
  // the new period.
  EXPECT_EQ(timer->_eventEndTime, later + TimeSpan::FromDays(4));
  EXPECT_EQ(MNTimer::ReadTime(data->GetEventEndTime()), later + TimeSpan::FromDays(4));
  Frames(10, kStep);
  EXPECT_EQ(data->GetEventType(), 2) << "once per end";

  // Forced in mid-period, it still flips the kind, from 2 back to 1.
  timer->ResetEvent();
  EXPECT_EQ(data->GetEventType(), 1);
}

TEST_F(MNTimerPeriodsTest, PowerSavingAfter180IdleSecondsAndATouchLeavesIt) {
  for (int lowMode : {0, 1}) {
    SCOPED_TRACE(lowMode);
    LocalPrefsEx::setInt("LOW_MODE_SETTING", lowMode);
    // 30 is neither of the two caps a touch can set, so it shows both that entering leaves the cap
    // alone and that leaving sets it.
    engine::Application::SetTargetFrameRate(30);
    StartKeeper();  // one frame of idle time
    // With the start-up frame this makes 719 frames, 719 x 0.25 = 179.75 s, one step short of the
    // limit.
    Frames(718, kStep);
    EXPECT_FALSE(timer->IsSafeMode()) << "179.75 s";
    EXPECT_TRUE(CamerasOn());
    Frames(1, kStep);
    EXPECT_TRUE(timer->IsSafeMode()) << "180 s";
    EXPECT_TRUE(CamerasOff());
    EXPECT_EQ(sound->_cloneAudio->volume(), 0.0f);
    EXPECT_EQ(engine::Application::targetFrameRate(), 30) << "the cap is not changed";

    Tap();
    EXPECT_FALSE(timer->IsSafeMode());
    EXPECT_TRUE(CamerasOn());
    EXPECT_EQ(sound->_cloneAudio->volume(), 1.0f);
    EXPECT_EQ(engine::Application::targetFrameRate(), lowMode ? 45 : 60);
    EXPECT_LE(timer->_safeModeTime, 2 * kStep);
    // The next round needs a keeper whose idle time starts at 0.
    SceneObject::DestroyImmediate(timer->gameObject());
  }
}

TEST_F(MNTimerPeriodsTest, TouchesResetIdleTimeAndTheSettingStopsItGrowing) {
  StartKeeper();
  // Together with the start-up frame this is 150.25 s. The same number of frames follows the tap,
  // so without the reset the sum would pass 180 and bring the screen up.
  Frames(600, kStep);  // 150 s
  Tap();
  EXPECT_LE(timer->_safeModeTime, 2 * kStep) << "a touch with the screen down only resets the idle time";
  engine::Application::SetTargetFrameRate(30);
  Frames(600, kStep);
  EXPECT_FALSE(timer->IsSafeMode());

  LocalPrefsEx::setInt("SAFE_MODE_SETTING", 1);
  const float idle = timer->_safeModeTime;
  // 250 s of frames, more than the whole limit, must leave the idle time where it was.
  Frames(1000, kStep);
  EXPECT_FALSE(timer->IsSafeMode());
  EXPECT_EQ(timer->_safeModeTime, idle) << "stopped, not cleared";
  // The setting stops the idle count but not a direct call.
  timer->OnSafeMode();  // the options button
  EXPECT_TRUE(timer->IsSafeMode());
  EXPECT_TRUE(CamerasOff());
  Tap();
  EXPECT_FALSE(timer->IsSafeMode());
  // Exactly 0 here, since with the setting on the tap's second frame adds nothing.
  EXPECT_EQ(timer->_safeModeTime, 0.0f);
}

}  // namespace
