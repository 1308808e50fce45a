/*
 * Drives the keeper MNTimer with a hand-set UTC clock and fixed-length frames, then checks what it
 * leaves in the preferences, the player data and the lobby screens. The fixture builds the lobby
 * pieces first, because the keeper's start-up waits for them; a test that wants it to stay waiting
 * destroys the panel before StartKeeper. Wall time and play time are separate here: SetNow decides
 * which date it is, while Ticks only lets frames pass. StartKeeper already runs one tick, so tests
 * that count seconds start from one tick, not zero.
 */
#include "flow/MNTimer.h"

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "data/player/MNData.h"
#include "engine/core/SceneObject.h"
#include "engine/time/Clock.h"
#include "flow/CvsInGame.h"
#include "flow/MNGame.h"
#include "flow/StageBtnRoot.h"
#include "framework/LocalPrefsEx.h"
#include "framework/Util.h"
#include "screens/CvsInven.h"
#include "screens/PopupDayReward.h"
#include "testing/GameTest.h"

namespace {

using engine::DateTime;
using engine::TimeSpan;
using kelvaris::Util;

int32_t Pref(const char* key, int32_t def = 0) { return LocalPrefsEx::getInt(key, def); }

// The lobby pieces the keeper waits for, and the keeper itself, on a new player with a manual UTC clock.
class MNTimerTest : public kelvaris::testing::GameTest {
 protected:
  MNTimerTest() : GameTest({.player = Player::New}) {
    // The pieces exist before any keeper does, so a plain StartKeeper finds everything at its
    // first frame.
    inven = engine::SceneObject::CreateUI("CvsInven")->AddComponent<CvsInven>();
    inven->_goDayGold = Hidden("DayGold");
    inven->_goDayJewel = Hidden("DayJewel");
    panel = engine::SceneObject::Create("StageBtnRoot")->AddComponent<StageBtnRoot>();
    board = engine::SceneObject::CreateUI("PopupDayReward")->AddComponent<PopupDayReward>();
  }

  // Starts the object inactive, so finding it active later proves that the code under test
  // switched it on.
  static engine::SceneObject* Hidden(const char* name) {
    engine::SceneObject* obj = engine::SceneObject::CreateUI(name);
    obj->SetActive(false);
    return obj;
  }

  // The clock moves only here; running frames does not change the date the keeper sees.
  void SetNow(DateTime now) { clocks.utc().Set(now); }

  // The keeper created and its first frame run: the start-up decides at once (everything it waits for exists).
  MNTimer* StartKeeper(float dt = MNTimer::kTick) {
    timer = engine::SceneObject::Create("MNTimer")->AddComponent<MNTimer>();
    timer->_popupDayReward = board;
    Frames(1, dt);
    return timer;
  }

  // Runs n ticks of the 0.1 s routine (one frame each).
  void Ticks(int n) { Frames(n, MNTimer::kTick); }

  CvsInven* inven = nullptr;
  StageBtnRoot* panel = nullptr;
  PopupDayReward* board = nullptr;
  MNTimer* timer = nullptr;
};

TEST_F(MNTimerTest, StoredTimesAreUtcTextsAndBadTextsAreMissing) {
  const DateTime t(2024, 3, 5, 10, 0, 0);
  EXPECT_EQ(MNTimer::ReadTime(MNTimer::TimeText(t)), t);
  // Local time on the device never shifts a text without a zone.
  engine::Clocks::SetLocalOffset(TimeSpan::FromHours(9));
  EXPECT_EQ(MNTimer::ReadTime(std::string("2024-03-05T23:30:00")), DateTime(2024, 3, 5, 23, 30, 0));
  // 01:30 on 6 March at two hours ahead of UTC is 23:30 on 5 March, so a text with a zone can land
  // on another date than the one written in it.
  EXPECT_EQ(MNTimer::ReadTime(std::string("2024-03-06T01:30:00+02:00")), DateTime(2024, 3, 5, 23, 30, 0));
  for (const std::optional<std::string>& bad :
       {std::optional<std::string>{}, std::optional<std::string>{""}, std::optional<std::string>{"not a date"}}) {
    EXPECT_EQ(MNTimer::ReadTime(bad), std::nullopt) << bad.value_or("(null)");
  }
}

TEST_F(MNTimerTest, StartUpTellsSameDayNewDayAndFirstRunApart) {
  struct Case {
    const char* what;
    std::optional<std::string> stored;
    DateTime now;
    std::optional<int32_t> dayRewardKey;  // nullopt: never written
    // Days is added to the starting count of 3, boards is the number of reward board starts, and a
    // keyAfter of -1 means the key is still unwritten.
    int32_t days, boards, keyAfter;
    bool reset;
  };
  // The first two rows share a day of the month or a whole month and day with the stored time, so
  // comparing less than the full date would miss them. Only a readable older date adds a day; an
  // unreadable or absent one still resets and starts the board, but leaves the day count alone.
  const Case cases[] = {
      {"a month later, earlier hour", "03/05/2024 10:00:00", DateTime(2024, 4, 5, 9, 0, 0), 4, 1, 1, 4, true},
      {"a year later, same date", "03/05/2024 10:00:00", DateTime(2025, 3, 5, 10, 0, 0), 4, 1, 1, 4, true},
      {"same date, board never started", "03/05/2024 10:00:00", DateTime(2024, 3, 5, 23, 0, 0), {}, 0, 1, 0, false},
      {"same date, board running", "03/05/2024 10:00:00", DateTime(2024, 3, 5, 23, 0, 0), 4, 0, 0, 4, false},
      {"same UTC date written with a zone", "2024-03-06T01:30:00+02:00", DateTime(2024, 3, 5, 8, 0, 0), 4, 0, 0, 4,
       false},
      {"unreadable day start", "garbage", DateTime(2024, 3, 5, 10, 0, 0), 4, 0, 1, 4, true},
      {"no day start", std::nullopt, DateTime(2024, 3, 5, 10, 0, 0), {}, 0, 1, -1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each row must start without the keys the previous one wrote, or an unwritten DAY_REWARD_CNT
    // could not be told from a leftover.
    plain->DeleteAll();
    if (c.dayRewardKey) LocalPrefsEx::setInt("DAY_REWARD_CNT", *c.dayRewardKey);
    // Marks the first ticket fill as done, so it plays no part in these rows.
    LocalPrefsEx::setInt("INIT_PVP_CHECK", 1);
    data->SetInitTime(c.stored);
    data->userData.dayCnt = 3;
    board->initCount = 0;
    SetNow(c.now);

    StartKeeper();
    EXPECT_EQ(data->GetDayCnt(), 3 + c.days);
    EXPECT_EQ(board->initCount, c.boards);
    // The default of -1 separates a key that was never written from one written as 0, which the
    // third and the last row rely on.
    EXPECT_EQ(Pref("DAY_REWARD_CNT", -1), c.keyAfter);
    EXPECT_EQ(Pref("SHOP_NOTI"), c.reset ? 1 : 0) << "the daily reset";
    EXPECT_EQ(MNTimer::ReadTime(data->GetInitTime()), c.now) << "now is the day start";
    EXPECT_EQ(timer->_initTime, c.now);
    // The day ends one second before the next midnight: for 2024-04-05 09:00:00 this is 2024-04-05
    // 23:59:59.
    EXPECT_EQ(timer->_endTime, c.now.Date() + TimeSpan::FromHours(24) - TimeSpan::FromSeconds(1));
    EXPECT_TRUE(timer->_init);
    EXPECT_TRUE(timer->_pvpInit);
    EXPECT_TRUE(timer->_eventInit);
    // The keeper goes at once, so that the next row runs with its own keeper only.
    engine::Object::DestroyImmediate(timer->gameObject());
  }
}

TEST_F(MNTimerTest, StartUpWaitsForTheLobbyAndSetsUpOneShotCountsOnce) {
  // Without the panel the start-up cannot decide, whatever the clock and the stored time say.
  engine::Object::DestroyImmediate(panel->gameObject());
  SetNow(DateTime(2024, 3, 5, 10, 0, 0));
  data->SetInitTime(MNTimer::TimeText(DateTime(2024, 3, 5, 8, 0, 0)));
  LocalPrefsEx::setInt("DAY_REWARD_CNT", 2);
  data->userData.pvpTicket = 3;
  StartKeeper();
  Frames(3);
  // An unchanged day start shows that nothing was decided, since a finished start-up stores the
  // current time here.
  EXPECT_EQ(data->GetInitTime(), MNTimer::TimeText(DateTime(2024, 3, 5, 8, 0, 0))) << "still waiting for the panel";
  EXPECT_EQ(Pref("INIT_PVP_CHECK"), 0);

  panel = engine::SceneObject::Create("StageBtnRoot")->AddComponent<StageBtnRoot>();
  // The panel's own start-up drew every entry once.
  const int32_t halloweens = panel->halloweenRefreshCount, scrolls = panel->scrollRefreshCount,
                bosses = panel->bossRefreshCount;
  // One frame is enough for the waiting keeper to notice the new panel and finish its start-up.
  Frames(1);
  // Same day: only the one-shot set-ups ran, each once.
  EXPECT_EQ(Pref("Halloween_STAGE_FREE_ADS_CNT"), 3);
  EXPECT_EQ(Pref("Halloween_STAGE_KEY_CNT"), 2);
  EXPECT_EQ(Pref("Scroll_STAGE_FREE_ADS_CNT"), 3);
  EXPECT_EQ(Pref("Scroll_STAGE_KEY_CNT"), 2);
  EXPECT_EQ(Pref("BOSS_FREE_ADS_CNT"), 3);
  EXPECT_EQ(Pref("BOSS_KEY_CNT"), 2);
  // The daily reset would write 2 here, so 0 shows that it did not run.
  EXPECT_EQ(Pref("RELICS_KEY_CNT"), 0) << "no daily reset on the same day";
  EXPECT_EQ(panel->halloweenRefreshCount - halloweens, 1);
  EXPECT_EQ(panel->scrollRefreshCount - scrolls, 1);
  EXPECT_EQ(panel->bossRefreshCount - bosses, 1);
  EXPECT_EQ(Pref("INIT_PVP_CHECK"), 1);
  EXPECT_EQ(data->GetTicketCount(), 10) << "the first tickets";
  EXPECT_EQ(board->initCount, 0);

  // A second start keeps what the player has used since.
  LocalPrefsEx::setInt("BOSS_KEY_CNT", 0);
  // These values differ from what the one-shot set-ups write (2 keys and 10 tickets), so a
  // repeated set-up would show.
  LocalPrefsEx::setInt("Halloween_STAGE_KEY_CNT", 1);
  data->userData.pvpTicket = 4;
  engine::Object::DestroyImmediate(timer->gameObject());
  StartKeeper();
  EXPECT_EQ(Pref("BOSS_KEY_CNT"), 0);
  EXPECT_EQ(Pref("Halloween_STAGE_KEY_CNT"), 1);
  EXPECT_EQ(data->GetTicketCount(), 4);
  // Still measured from the count before the first set-up, so the second start added no redraw.
  EXPECT_EQ(panel->bossRefreshCount - bosses, 1);
}

TEST_F(MNTimerTest, DailyResetRefillsTicketsQuestsStagesAndPasses) {
  StartKeeper();
  struct Case {
    int64_t tickets;
    int32_t quest, questAfter;
    int32_t adsDay, jewelDay;
  };
  // 14 and 3 tickets both end at 10, so the reset sets the count instead of adding to it. Quest
  // step 12 goes back to 9 while 11 stays. The passes start at 2 and 1 to cover both one with days
  // left and one on its last day.
  const Case cases[] = {{14, 12, 9, 2, 0}, {3, 11, 11, 0, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tickets);
    data->userData.pvpTicket = c.tickets;
    data->SetQuestStep(c.quest);
    data->SetAdsDay(c.adsDay);
    data->SetJewelDay(c.jewelDay);
    inven->_goDayGold->SetActive(false);
    inven->_goDayJewel->SetActive(false);
    // 1 is neither the cleared value 0 nor the refilled value 2, so each key has to be written by
    // the reset to pass.
    for (const char* key : {"SHOP_FREE_PET_1", "SHOP_FREE_SKILL_1", "SHOP_FREE_GEM_1", "RELICS_KEY_CNT"}) {
      LocalPrefsEx::setInt(key, 1);
    }
    // Compared as differences, because the start-up and the earlier row have already drawn on the
    // same panel.
    const std::vector<int32_t StageBtnRoot::*> counts = {
        &StageBtnRoot::halloweenRefreshCount, &StageBtnRoot::thunderSkillRefreshCount,
        &StageBtnRoot::relicsRefreshCount,    &StageBtnRoot::bossRefreshCount,
        &StageBtnRoot::petStoneRefreshCount,  &StageBtnRoot::scrollRefreshCount};
    std::vector<int32_t> before;
    for (auto count : counts) before.push_back(panel->*count);

    timer->ResetData();
    EXPECT_EQ(data->GetTicketCount(), 10);
    EXPECT_EQ(data->GetQuestStep(), c.questAfter);
    EXPECT_EQ(data->GetAdsDay(), c.adsDay > 0 ? c.adsDay - 1 : 0);
    EXPECT_EQ(data->GetJewelDay(), c.jewelDay > 0 ? c.jewelDay - 1 : 0);
    // Visibility follows the days before the reset took one: a pass going from 1 to 0 still shows
    // its entry that day.
    EXPECT_EQ(inven->_goDayGold->activeSelf(), c.adsDay > 0);
    EXPECT_EQ(inven->_goDayJewel->activeSelf(), c.jewelDay > 0);
    for (const char* key : {"SHOP_FREE_PET_1", "SHOP_FREE_SKILL_1", "SHOP_FREE_GEM_1"}) EXPECT_EQ(Pref(key), 0) << key;
    for (const char* stage : {"Scroll_STAGE", "Halloween_STAGE", "THUNDER_SKILL_STAGE", "RELICS", "BOSS", "PET_STONE"}) {
      EXPECT_EQ(Pref((std::string(stage) + "_FREE_ADS_CNT").c_str()), 3) << stage;
      EXPECT_EQ(Pref((std::string(stage) + "_KEY_CNT").c_str()), 2) << stage;
    }
    EXPECT_EQ(Pref("INIT_Scroll"), 1);
    EXPECT_EQ(Pref("INIT_Halloween"), 1);
    EXPECT_EQ(Pref("SHOP_NOTI"), 1);
    for (size_t i = 0; i < counts.size(); ++i) EXPECT_EQ(panel->*counts[i], before[i] + 1) << i;
  }
  const std::array<void (StageBtnRoot::*)(), 6> order = {
      &StageBtnRoot::RefreshHalloween, &StageBtnRoot::RefreshThunderSkill, &StageBtnRoot::RefreshRelics,
      &StageBtnRoot::RefreshBoss,      &StageBtnRoot::RefreshPetStone,     &StageBtnRoot::RefreshScroll};
  // The counters above prove that each entry was redrawn once but not in which order, so the order
  // is checked on the table itself.
  EXPECT_EQ(MNTimer::kResetRefreshes, order);
}

TEST_F(MNTimerTest, SalesStartOnTheSecondDayAndHeroSalesOnTheThird) {
  StartKeeper();
  const auto jewelKeys = [] {
    std::vector<int32_t> v;
    for (auto key : Util::kelvaris_jewel_sale) v.push_back(LocalPrefsEx::getInt(key, 0));
    return v;
  };
  const auto heroKeys = [] {
    std::vector<int32_t> v;
    for (auto key : Util::kelvaris_hero_sale_list) v.push_back(LocalPrefsEx::getInt(key, 0));
    return v;
  };
  // Clears whatever the start-up left, so the values below come from the explicit resets alone.
  for (auto key : Util::kelvaris_jewel_sale) LocalPrefsEx::setInt(key, 0);
  for (auto key : Util::kelvaris_hero_sale_list) LocalPrefsEx::setInt(key, 0);

  data->userData.dayCnt = 0;
  timer->ResetData();
  EXPECT_EQ(jewelKeys(), (std::vector<int32_t>{0, 0, 0})) << "the first day has no sales";

  data->userData.dayCnt = 1;
  LocalPrefsEx::setInt(Util::kelvaris_jewel_sale[1], 40);
  timer->ResetData();
  // A sale is counted down in seconds, so 25200 is 7 hours; the one with 40 seconds left is put
  // back to the full time.
  EXPECT_EQ(jewelKeys(), (std::vector<int32_t>{25200, 25200, 25200})) << "a running sale starts over";
  EXPECT_EQ(heroKeys(), (std::vector<int32_t>{0, 0, 0, 0}));

  data->userData.dayCnt = 2;
  // Hero 2 belongs to the second entry of the list, which therefore gets no sale.
  data->HireHero(2);
  LocalPrefsEx::setInt(Util::kelvaris_hero_sale_list[0], 12);
  timer->ResetData();
  // Unlike a jewel sale, a running hero sale keeps its remaining 12 seconds; only idle entries of
  // heroes not hired start at 25200.
  EXPECT_EQ(heroKeys(), (std::vector<int32_t>{12, 0, 25200, 25200}));
}

TEST_F(MNTimerTest, TheDayEndsAt235959AndTheFirstTickAfterMidnightResets) {
  SetNow(DateTime(2024, 3, 5, 23, 59, 58));
  data->SetInitTime(MNTimer::TimeText(DateTime(2024, 3, 5, 10, 0, 0)));
  LocalPrefsEx::setInt("DAY_REWARD_CNT", 1);
  StartKeeper();
  EXPECT_EQ(timer->GetEndTime(), TimeSpan::FromSeconds(1));
  const int32_t days = data->GetDayCnt();

  // The end of the day has passed by 900 ms but the date has not changed, so the tick must not
  // start a new day.
  SetNow(DateTime(2024, 3, 5, 23, 59, 59, 900));
  Ticks(1);
  EXPECT_EQ(timer->GetEndTime(), TimeSpan::FromMilliseconds(-900));
  EXPECT_EQ(data->GetDayCnt(), days);

  SetNow(DateTime(2024, 3, 6, 0, 0, 0, 50));
  EXPECT_EQ(timer->GetEndTime(), TimeSpan::FromMilliseconds(-1050)) << "until the tick sees the new date";
  Ticks(1);
  EXPECT_EQ(data->GetDayCnt(), days + 1);
  EXPECT_EQ(board->initCount, 1);
  EXPECT_EQ(timer->_initTime, DateTime(2024, 3, 6, 0, 0, 0, 50));
  // At 50 ms past midnight the next 23:59:59 is 24 hours less 1 second and 50 ms away.
  EXPECT_EQ(timer->GetEndTime(), TimeSpan::FromHours(24) - TimeSpan::FromMilliseconds(1050));
  // Two seconds of ticks on a standing clock: the stored day start now has today's date, so
  // nothing fires again.
  Ticks(20);
  EXPECT_EQ(data->GetDayCnt(), days + 1) << "once per day";
  EXPECT_EQ(board->initCount, 1);
}

TEST_F(MNTimerTest, EndTimeBeforeTheStartUpIsTheEndOfTheUtcDate) {
  engine::Object::DestroyImmediate(panel->gameObject());
  SetNow(DateTime(2024, 3, 5, 22, 0, 0));
  StartKeeper();
  // From 22:00:00 to 23:59:59 is 1:59:59, taken from the clock's date because the waiting start-up
  // has not set an end yet.
  EXPECT_EQ(timer->GetEndTime(), TimeSpan::FromHours(2) - TimeSpan::FromSeconds(1));
}

TEST_F(MNTimerTest, SaleTimersCountWholeSecondsOfPlay) {
  StartKeeper();
  // Start-up ran the first tick already.
  LocalPrefsEx::setInt(Util::kelvaris_jewel_sale[0], 3);
  LocalPrefsEx::setInt(Util::kelvaris_jewel_sale[1], 0);
  LocalPrefsEx::setInt(Util::kelvaris_hero_sale_list[3], 25200);
  // With the start-up tick this makes nine, or 0.9 s; the tenth tick below completes the second.
  Ticks(8);
  EXPECT_EQ(Pref("kelvaris_jewel_1_50"), 3) << "nine ticks are not a second";
  Ticks(1);
  EXPECT_EQ(Pref("kelvaris_jewel_1_50"), 2);
  EXPECT_EQ(Pref("kelvaris_jewel_2_50"), 0);
  EXPECT_EQ(Pref("kelvaris_hero_4_50"), 25199);
  // Three more seconds: the first sale has only 2 left and stops at 0, while the long one goes
  // from 25199 to 25196.
  Ticks(30);
  EXPECT_EQ(Pref("kelvaris_jewel_1_50"), 0) << "never below 0";
  EXPECT_EQ(Pref("kelvaris_hero_4_50"), 25196);
}

TEST_F(MNTimerTest, CowRoomOffersTheAdsCoinEvery35SecondsAndKeepsTheCountOutside) {
  MNGame* game = engine::SceneObject::Create("MNGame")->AddComponent<MNGame>();
  CvsInGame* hud = engine::SceneObject::CreateUI("CvsInGame")->AddComponent<CvsInGame>();
  // Set before the keeper starts, so that its first tick already counts as cow-room time.
  game->_stageType = eStageType::CowStage;
  StartKeeper();
  Ticks(349);  // 35 s with the first tick of the start-up
  EXPECT_EQ(hud->adsCoinChecks, (std::vector<bool>{true}));
  EXPECT_EQ(timer->_cowRoomPlayTime, 35.0f);
  // The offer restarts the ads time, while the play time runs on.
  EXPECT_EQ(timer->_cowRoomAdsTime, 0.0f);

  Ticks(200);  // 55 s
  game->_stageType = eStageType::None;
  Ticks(300);  // outside: nothing counts
  EXPECT_EQ(timer->_cowRoomAdsTime, 20.0f);
  EXPECT_EQ(hud->adsCoinChecks.size(), 1u);

  game->_stageType = eStageType::CowStage;
  // 20 s were kept from before the break, so 149 ticks bring the ads time to 34.9 s, one tick
  // short of the next offer.
  Ticks(149);
  EXPECT_EQ(hud->adsCoinChecks.size(), 1u);
  Ticks(1);  // the 70th cow-room second
  EXPECT_EQ(hud->adsCoinChecks, (std::vector<bool>{true, true}));
  EXPECT_EQ(timer->_cowRoomPlayTime, 70.0f);
}

}  // namespace
