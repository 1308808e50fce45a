/*
 * Checks the offline reward, first as a plain sum of hours times unit, then along its whole way
 * from a stored stamp through the keeper's check and the panel's grant to the gold balance. The
 * fixture holds the UTC clock still, so a stretch away is simply the distance from the stamp to
 * that moment. A test sets its stamp before the first frame, because that frame starts the check.
 * Gold and stamp are then read together: the stamp may move only after the gold is credited.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "data/player/MNData.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/time/Clock.h"
#include "flow/MNTimer.h"
#include "flow/PopupOfflineReward.h"
#include "flow/StageBtnRoot.h"
#include "screens/CvsInven.h"
#include "testing/GameTest.h"
#include "ui_kit/UIFade.h"

namespace {

using engine::DateTime;
using engine::SceneObject;
using engine::TimeSpan;

const DateTime kNow(2024, 3, 5, 10, 0, 0);

TEST(MNTimerOfflineReward, WholeHoursUpTo12TimesTheUnitLimitedToMaxGold) {
  struct Case {
    const char* what;
    TimeSpan away;
    int64_t unit;
    int32_t amount;
  };
  // Hours are cut, not rounded: 1 h 59 counts as 1. 30 h is held at 12, so 12 x 12,000 = 144,000.
  // The last row forms 10,800,000,000 in 64 bits before the gold limit brings it down to
  // 2,100,000,000.
  const Case cases[] = {
      {"59 minutes", TimeSpan::FromMinutes(59), 12000, 0},
      {"1 h 59", TimeSpan::FromMinutes(119), 12000, 12000},
      {"30 h", TimeSpan::FromHours(30), 12000, 144000},
      {"a stamp in the future", TimeSpan::FromHours(-5), 12000, 0},
      {"best 120 for 5 h", TimeSpan::FromHours(5), 78000, 390000},
      {"12 h of 900,000,000", TimeSpan::FromHours(12), 900000000, 2100000000},
  };
  for (const Case& c : cases) EXPECT_EQ(MNTimer::OfflineReward(c.away, c.unit), c.amount) << c.what;
}

// The keeper on a new player with its lobby pieces and the offline-reward panel (label and fade).
class MNTimerOfflineTest : public kelvaris::testing::GameTest {
 protected:
  // The panel stays inactive until a check opens it, so its active state tells whether a reward
  // was offered.
  MNTimerOfflineTest() : GameTest({.player = Player::New}) {
    clocks.utc().Set(kNow);
    MakeInven();
    SceneObject::Create("StageBtnRoot")->AddComponent<StageBtnRoot>();
    SceneObject* obj = SceneObject::CreateUI("PopupOfflineReward");
    obj->SetActive(false);
    obj->AddComponent<UIFade>();
    panel = obj->AddComponent<PopupOfflineReward>();
    SceneObject* label = SceneObject::CreateUI("TxtCnt", obj);
    // A position away from the origin, so the coin flight can be shown to start at the label.
    label->transform()->SetPosition({3.0f, 4.0f, 0.0f});
    panel->_txtCnt = label->AddComponent<engine::ui::Text>();
  }

  // Kept apart from the constructor so a test can destroy the menu canvas and bring it back late.
  void MakeInven() { inven = SceneObject::CreateUI("CvsInven")->AddComponent<CvsInven>(); }
  MNTimer* MakeKeeper() {
    timer = SceneObject::Create("MNTimer")->AddComponent<MNTimer>();
    // Linked before any frame runs; without a panel the check logs a warning and pays nothing.
    timer->_popupOfflineReward = panel;
    return timer;
  }
  void Stamp(DateTime at) { data->SetOfflineTime(MNTimer::TimeText(at)); }
  std::optional<DateTime> Stamped() const { return MNTimer::ReadTime(data->GetOfflineTime()); }

  CvsInven* inven = nullptr;
  PopupOfflineReward* panel = nullptr;
  MNTimer* timer = nullptr;
};

TEST_F(MNTimerOfflineTest, TheFirstFramePaysTheStretchWhenThePanelOpens) {
  data->battleData.bestWave = 120;
  data->userData.gold = 1000;
  // 5 h 30 counts as 5 hours. With best wave 120 the unit is 78,000, so 5 x 78,000 = 390,000 is
  // added to the 1,000 already held.
  Stamp(kNow - TimeSpan::FromHours(5) - TimeSpan::FromMinutes(30));
  MakeKeeper();
  Frames(1);
  EXPECT_TRUE(panel->gameObject()->activeSelf());
  EXPECT_EQ(panel->_cnt, 390000);
  EXPECT_EQ(panel->_txtCnt->text(), "x390,000");
  EXPECT_EQ(data->GetGold(), 391000);
  ASSERT_EQ(inven->coinFlights.size(), 1u);
  EXPECT_EQ(inven->coinFlights[0].pos, engine::Vector3(3.0f, 4.0f, 0.0f));
  EXPECT_EQ(inven->coinFlights[0].coin, 0);
  EXPECT_EQ(inven->coinFlights[0].aniCnt, 26);
  EXPECT_EQ(Stamped(), kNow) << "the paid stretch ends now";

  panel->OnClickOk();
  Frames(10);
  EXPECT_FALSE(panel->gameObject()->activeSelf());
}

TEST_F(MNTimerOfflineTest, AFreshDeviceOnlyStampsAndAnHourAwayIsNeeded) {
  // With no stamp there is no stretch to measure: the check stamps now and leaves without opening
  // the panel.
  data->SetOfflineTime(std::nullopt);
  data->userData.gold = 0;
  MakeKeeper();
  Frames(1);
  EXPECT_EQ(Stamped(), kNow);
  EXPECT_FALSE(panel->gameObject()->activeSelf());

  // Pause stamps, resume checks: 59 minutes in the background pay nothing, an hour pays.
  for (int minutes : {59, 60}) {
    // The second pause overwrites the stamp left by the first, so the unpaid 59 minutes are
    // dropped and the 60 are measured alone.
    eng.SetPaused(true);
    EXPECT_EQ(Stamped(), NetworkManager::UtcNow());
    clocks.utc().Advance(TimeSpan::FromMinutes(minutes));
    eng.SetPaused(false);
    Frames(1);
    EXPECT_EQ(panel->gameObject()->activeSelf(), minutes == 60) << minutes;
  }
  // Gold began at 0, so one unit means exactly one hour was paid over both rounds.
  EXPECT_EQ(data->GetGold(), data->GetAdsCoinCnt());
}

TEST_F(MNTimerOfflineTest, OneStampPaysOnce) {
  struct Case {
    const char* what;
    bool menuAtLaunch;  // false: the grant waits for the menu canvas
  };
  for (const Case& c : {Case{"menu ready", true}, Case{"menu late", false}}) {
    SCOPED_TRACE(c.what);
    data->userData.gold = 0;
    Stamp(kNow - TimeSpan::FromHours(3));
    // Without the menu canvas the panel opens but cannot credit yet, which keeps the first check
    // waiting while the second one is asked for.
    if (!c.menuAtLaunch) SceneObject::DestroyImmediate(inven->gameObject());
    // The launch: a resume reported before the first frame, then the first frame's own check.
    eng.SetPaused(true);
    // Created after the pause was reported, so the keeper does not stamp over the three-hour
    // stretch; it sees just the resume.
    MakeKeeper();
    eng.SetPaused(false);
    Frames(2);
    if (!c.menuAtLaunch) {
      EXPECT_EQ(data->GetGold(), 0) << "not credited yet";
      EXPECT_EQ(Stamped(), kNow - TimeSpan::FromHours(3)) << "never stamped before the grant";
      // The waiting check finishes by itself once the canvas exists; no new check is started here.
      MakeInven();
      Frames(2);
    }
    const int64_t once = 3 * data->GetAdsCoinCnt();
    EXPECT_EQ(data->GetGold(), once);
    EXPECT_EQ(Stamped(), kNow);

    // A restart that reaches a new keeper's check on the same stamp pays nothing more.
    SceneObject::DestroyImmediate(timer->gameObject());
    // A new keeper holds no running check, so the moved stamp alone prevents a second payment: the
    // stretch is now 0 hours.
    MakeKeeper();
    Frames(2);
    EXPECT_EQ(data->GetGold(), once);
    SceneObject::DestroyImmediate(timer->gameObject());
    // Hidden again so the next case starts from a closed panel.
    panel->gameObject()->SetActive(false);
  }
}

TEST_F(MNTimerOfflineTest, AStretchNotCreditedIsKeptForTheNextCheck) {
  data->userData.gold = 0;
  Stamp(kNow - TimeSpan::FromHours(2));
  SceneObject::DestroyImmediate(inven->gameObject());
  MakeKeeper();
  Frames(1);
  // The panel goes away before the menu canvas exists: nothing credited, the stretch still stamped as it was.
  panel->gameObject()->SetActive(false);
  // With the panel gone the check stops waiting, and as nothing was credited it leaves the stamp
  // alone.
  Frames(2);
  EXPECT_EQ(data->GetGold(), 0);
  EXPECT_EQ(Stamped(), kNow - TimeSpan::FromHours(2));
  MakeInven();
  // A second keeper's first frame stands for the next launch, which finds the same two-hour stamp.
  SceneObject::DestroyImmediate(timer->gameObject());
  MakeKeeper();
  Frames(1);
  EXPECT_EQ(data->GetGold(), 2 * data->GetAdsCoinCnt());
  EXPECT_EQ(Stamped(), kNow);
}

}  // namespace
