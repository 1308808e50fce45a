// Waves and their unlocks, rebirth, PvP points and the once-per-key attribution events.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "data/player/MNData.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/store/MemoryStore.h"
#include "flow/CvsInGame.h"
#include "flow/MNIntro.h"
#include "flow/StageBtnRoot.h"
#include "framework/LocalPrefsEx.h"
#include "screens/CvsInven.h"
#include "engine/services/Attribution.h"
#include "sdk/MNAppEvent.h"
#include "ui_kit/UIFade.h"
#include "testing/AppEvents.h"
#include "testing/GameTest.h"

namespace {

// Step length of the simulated frames; the waits in these tests are chosen to fall clear of a
// delay by about one step.
constexpr float kDt = 0.1f;

// Counts the battle-record saves instead of storing them.
class SaveCountingData : public MNData {
 public:
  void SaveBattleDataLocal(bool log) override {
    (void)log;
    ++battleSaves;
  }
  int32_t battleSaves = 0;
};

// Puts SaveCountingData in place of the normal store and creates the screens that AddWave and the
// rebirth offers reach through their static ins pointers. Without those screens the code under
// test would skip its unlocks.
class MNDataProgressTest : public kelvaris::testing::GameTest {
 protected:
  MNDataProgressTest()
      : GameTest({.player = Player::Local,
                  .makeData = [](engine::SceneObject& root) { return root.AddComponent<SaveCountingData>(); }}) {
    hud = engine::SceneObject::CreateUI("CvsInGame")->AddComponent<CvsInGame>();
    menu = engine::SceneObject::CreateUI("CvsInven")->AddComponent<CvsInven>();
    events = engine::SceneObject::Create("MNAppEvent")->AddComponent<MNAppEvent>();
    stages = engine::SceneObject::CreateUI("StageBtnRoot")->AddComponent<StageBtnRoot>();
  }

  // Writes the marks directly, so setting up a case runs no unlocks and counts no save.
  void SetWaves(int32_t wave, int32_t best, int32_t cycleBest) {
    data->battleData.wave = wave;
    data->battleData.bestWave = best;
    data->battleData.sceondBestWave = cycleBest;
  }

  void Run(float seconds) {
    // The small margin keeps float rounding in t from adding one step too many.
    for (float t = 0; t < seconds - 1e-4f; t += kDt) eng.Step(kDt);
  }

  // Returns the names sent since the test began, in order, and checks on the way that none carries
  // parameters.
  std::vector<std::string> SentNames() {
    std::vector<std::string> names;
    for (const auto& e : engine::services::ScriptedAttribution::Current()->events) {
      EXPECT_TRUE(e.parameters.empty()) << e.name;
      names.push_back(e.name);
    }
    return names;
  }

  // The cast holds because makeData above adds exactly this type. The member is set after the base
  // class has created data.
  SaveCountingData* counting = static_cast<SaveCountingData*>(data);
  CvsInGame* hud = nullptr;
  CvsInven* menu = nullptr;
  MNAppEvent* events = nullptr;
  StageBtnRoot* stages = nullptr;
};

// Rows differ in whether the new wave passes the cycle best, the best ever, or neither. The event,
// the quest value and the marks must agree on which it was.
TEST_F(MNDataProgressTest, AddWaveMovesTheMarksCountsTheQuestAndSaves) {
  struct Case {
    const char* name;
    int32_t wave, best, cycleBest, questStep, add;
    int32_t wantWave, wantBest, wantCycleBest, wantQuestVal;
  };
  // In the replay row 20 + 1 = 21 passes the cycle best of 20 but not the best of 30, so one mark
  // moves and the quest stays at 0. In the setback row the wave falls to 19 and both bests hold.
  const Case cases[] = {
      {"best 10 at step 6 does not count", 9, 9, 9, 6, 1, 10, 10, 10, 0},
      {"best 11 at step 6 counts", 10, 10, 10, 6, 1, 11, 11, 11, 1},
      {"best 6 at step 4 counts", 5, 5, 5, 4, 1, 6, 6, 6, 1},
      {"best 11 at step 4 counts", 10, 10, 10, 4, 1, 11, 11, 11, 1},
      {"replay raises only the cycle best", 20, 30, 20, 6, 1, 21, 30, 21, 0},
      {"replay below the cycle best", 20, 30, 25, 6, 1, 21, 30, 25, 0},
      {"setback", 20, 20, 20, 6, -1, 19, 20, 20, 0},
  };
  // Runs on through the rows, since neither the save counter nor the shop refresh counter is reset
  // between them.
  int32_t saves = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetWaves(c.wave, c.best, c.cycleBest);
    data->SetQuestStep(c.questStep);
    hud->adsCoinChecks.clear();
    // The event log also grows over the rows, so the row is judged by what it adds to this size.
    const size_t bestWaves = kelvaris::testing::SentEvents("SET_WAVE").size();
    data->AddWave(c.add);
    EXPECT_EQ(data->GetWave(), c.wantWave);
    EXPECT_EQ(data->GetBestWave(), c.wantBest);
    EXPECT_EQ(data->GetSceondBestWave(), c.wantCycleBest);
    EXPECT_EQ(data->GetQuestValue(), c.wantQuestVal);
    EXPECT_EQ(hud->adsCoinChecks, (std::vector<bool>{c.add <= 0}));
    const bool newBest = c.wantBest > c.best;
    const auto sent = kelvaris::testing::SentEvents("SET_WAVE");
    ASSERT_EQ(sent.size(), bestWaves + (newBest ? 1 : 0));
    if (newBest) {
      EXPECT_EQ(kelvaris::testing::Attr(sent.back(), "PLAYER_BEST_WAVE"), std::to_string(c.wantBest));
    }
    EXPECT_EQ(counting->battleSaves, ++saves);  // every call stores the battle record
  }
  EXPECT_EQ(menu->shopGoldRefreshCount, saves);
}

// Walks the best wave upwards one at a time, so an unlock that comes a wave early or late shows up
// at the step where it happens.
TEST_F(MNDataProgressTest, NewBestsRunTheirUnlocksAtTheirWaves) {
  engine::SceneObject* pvpLock = engine::SceneObject::CreateUI("PvpLock", menu->gameObject());
  // Starts hidden, so finding it active after the first wave proves that the check ran.
  pvpLock->SetActive(false);
  menu->_goPvpLock = pvpLock;
  // Reads the offer's mark and removes it, so that a later offer can be told from an earlier one.
  const auto growPackOffered = [&] {
    const bool offered = plain->HasKey("GROW_PACK_1_OPEN");
    plain->DeleteKey("GROW_PACK_1_OPEN");
    return offered;
  };
  SetWaves(9, 9, 9);
  // The panel's own start-up drew once.
  const int32_t startLocks = stages->lockRefreshCount;
  data->AddWave(1);  // best 10
  EXPECT_EQ(stages->lockRefreshCount - startLocks, 1);
  EXPECT_TRUE(pvpLock->activeSelf()) << "the arena lock was checked";
  const auto funnel = kelvaris::testing::SentEvents("LAUNCH_FUNNEL");
  ASSERT_EQ(funnel.size(), 1u) << "best 10 is a funnel step";
  EXPECT_EQ(kelvaris::testing::Attr(funnel[0], "STEP"), "05. Wave5");
  EXPECT_FALSE(plain->HasKey("SHOP_NOTI"));

  data->AddWave(1);  // best 11: the shop notice
  EXPECT_EQ(LocalPrefsEx::getInt("SHOP_NOTI", 0), 1);
  // Removed so that the next wave can show the notice is not raised again at best 12.
  plain->DeleteKey("SHOP_NOTI");

  data->AddWave(1);  // best 12: the grow pack, 3 s of game time later
  EXPECT_FALSE(plain->HasKey("SHOP_NOTI"));
  // Stops just short of the 3 seconds; the 0.2 more below crosses them.
  Run(2.9f);
  EXPECT_FALSE(plain->HasKey("GROW_PACK_1_OPEN"));
  Run(0.2f);
  // One second of slack, as the timer may already have counted down a little.
  EXPECT_GE(LocalPrefsEx::getInt("GROW_PACK_1_TIMER", 0), CvsInven::kFirstGrowPackSeconds - 1);
  EXPECT_TRUE(growPackOffered());
  data->AddWave(1);  // every new best from 12 schedules it again
  Run(3.1f);
  EXPECT_TRUE(growPackOffered());
  EXPECT_FALSE(plain->HasKey("REVIEW_POPUP"));

  // Jumps to 30 because the review popup needs a best above it; the next wave makes 31.
  SetWaves(30, 30, 30);
  data->AddWave(1);
  EXPECT_EQ(LocalPrefsEx::getInt("REVIEW_POPUP", 0), 1);
  plain->DeleteKey("REVIEW_POPUP");

  // A setback or a replay unlocks nothing.
  const int32_t locks = stages->lockRefreshCount;
  // From 31 down to 26 and then up to 28, so neither call sets a new best.
  data->AddWave(-5);
  data->AddWave(2);
  EXPECT_EQ(stages->lockRefreshCount, locks);
  EXPECT_FALSE(plain->HasKey("REVIEW_POPUP"));
  Run(3.1f);
  // This offer was scheduled by best 31 above and was still waiting out its delay.
  EXPECT_TRUE(growPackOffered());
}

TEST_F(MNDataProgressTest, RebirthStonesAndTheirNeed) {
  struct Stones {
    int32_t wave;
    int64_t stones;
  };
  // The rows sit on both sides of the steps: 99 has one full fifty and gives 149, 100 has two and
  // gives 200. 4999 still has factor 1, while 5000 gives 1.25 x 10000 = 12500. The last two rows
  // pin the float result, with the double value beside them.
  const Stones stones[] = {
      {0, 0},           {50, 100},         {99, 149},         {100, 200},         {4999, 9949},
      {5000, 12500},    {10000, 35000},    {20000, 100000},   {123457, 2469070},
      {1234567, 230245168},     // double 230245160
      {9999999, 15009960960},   // double 15009961724
  };
  for (const Stones& s : stones) EXPECT_EQ(data->GetRebirthCnt(s.wave), s.stones) << s.wave;

  struct Need {
    int32_t level;
    int64_t need;
  };
  // 51 x 10 + 50 = 560 for the last one.
  for (const Need& n : {Need{0, 50}, Need{1, 101}, Need{10, 560}}) {
    data->userData.rebirthLv = n.level;
    EXPECT_EQ(data->GetRebirthNeedCnt(), n.need) << n.level;
  }
}

// The values before the reset are all different from the reset ones, so a field that is wrongly
// cleared or wrongly kept cannot go unnoticed.
TEST_F(MNDataProgressTest, RebirthResetKeepsEverythingButUpgradesAndWaves) {
  SetWaves(120, 150, 120);
  SSUserData& user = data->userData;
  user.atkLevel = 40;
  user.hpLevel = 30;
  user.hpSpdLevel = 20;
  user.rebirthStone = 7;
  user.accGetRebirthStone = 9;
  user.rebirthLv = 3;
  user.rebirthCnt = 2;
  user.gold = 5000;
  user.level = 12;

  data->AddRebirthStone(100, false, true);  // a plain gain
  EXPECT_EQ(data->GetRebirthStone(), 107);
  EXPECT_EQ(user.atkLevel, 40);
  EXPECT_EQ(data->GetWave(), 120);

  // The argument is worked out from cycle best 120 before the reset sets it to 0: 120 + 2 x 50 =
  // 220 stones. The balance goes from 107 to 327 and the lifetime total from 109 to 329.
  data->AddRebirthStone(data->GetRebirthCnt(data->GetSceondBestWave()), true, false);  // 120 + 100 stones
  EXPECT_EQ(data->GetRebirthStone(), 327);
  EXPECT_EQ(user.accGetRebirthStone, 329);
  EXPECT_EQ(user.atkLevel, 1);
  EXPECT_EQ(user.hpLevel, 1);
  EXPECT_EQ(user.hpSpdLevel, 1);
  EXPECT_EQ(data->GetWave(), 0);
  EXPECT_EQ(data->GetSceondBestWave(), 0);
  EXPECT_EQ(data->GetBestWave(), 150);
  EXPECT_EQ(data->GetRebirthLv(), 3);
  EXPECT_EQ(user.rebirthCnt, 2);
  EXPECT_EQ(user.gold, 5000);
  EXPECT_EQ(user.level, 12);
  EXPECT_EQ(counting->battleSaves, 0);  // the screen saves

  // At level 3 the need is 203, leaving 124 stones and raising the level to 4.
  data->UseRebrithStone(data->GetRebirthNeedCnt());  // 51 x 3 + 50
  EXPECT_EQ(data->GetRebirthStone(), 327 - 203);
  EXPECT_EQ(user.accUseRebirthStone, 203);
  EXPECT_EQ(data->GetRebirthLv(), 4);
}

// Covers which offers a rebirth opens and that they wait for their 1.2 seconds.
TEST_F(MNDataProgressTest, RebirthCountOpensItsOffersLater) {
  auto* wingPanel = engine::SceneObject::CreateUI("WingPack")->AddComponent<UIFade>();
  // Hidden at first, so that its being active later can only mean the offer was shown.
  wingPanel->gameObject()->SetActive(false);
  menu->_goWingPackPopup = wingPanel;

  struct Case {
    int32_t countBefore;
    bool ownsWing8;
    std::vector<int32_t> packs;
    bool wingOffer;
  };
  // The number is the count before the call. From 2 the new count 3 opens packs 2 and 3; from 5
  // the new count 6 divides by both 3 and 2 and opens 2, 3, 1. From 0 the count 1 opens no pack,
  // and the wing offer depends on owning wing 8.
  const Case cases[] = {
      {0, true, {}, false}, {0, false, {}, true},     {1, false, {1}, false},
      {2, false, {2, 3}, false}, {5, false, {2, 3, 1}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.countBefore);
    data->userData.wings.clear();
    if (c.ownsWing8) data->userData.wings.push_back(8);
    data->userData.rebirthCnt = c.countBefore;
    menu->openedPacks.clear();
    data->AddRebirthCnt();
    EXPECT_EQ(data->userData.rebirthCnt, c.countBefore + 1);
    // 1.1 seconds is before the delay ends; with the 0.2 below, 1.3 is past it.
    Run(1.1f);
    EXPECT_TRUE(menu->openedPacks.empty());
    EXPECT_FALSE(wingPanel->gameObject()->activeSelf());
    Run(0.2f);
    EXPECT_EQ(menu->openedPacks, c.packs);
    EXPECT_EQ(wingPanel->gameObject()->activeSelf(), c.wingOffer);
    // Hidden again, or the next row would find it already showing.
    wingPanel->gameObject()->SetActive(false);
  }
}

TEST_F(MNDataProgressTest, PvpPointsNeverStayNegativeAndWinsFillTheShopCurrency) {
  struct Case {
    int64_t points;
    int32_t change;
    int64_t wantPoints, wantAcc, wantTotal;
  };
  // 20 - 30 would be -10 and is held at 0, with -30 in the running sum and the shop total still
  // 100. Adding 10 to a balance 5 below the 64-bit limit stops at the limit, while the two other
  // sums take the full 10.
  const Case cases[] = {
      {20, -30, 0, -30, 100},
      {20, 25, 45, 25, 125},
      {20, 0, 20, 0, 100},
      {INT64_MAX - 5, 10, INT64_MAX, 10, 110},
      {20, -20, 0, -20, 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.change);
    data->userData.pvpPoint = c.points;
    data->userData.accGetPvpPoint = 0;
    data->userData.pvpTotalPoint = 100;
    data->AddPvpPoint(c.change);
    EXPECT_EQ(data->userData.pvpPoint, c.wantPoints);
    EXPECT_EQ(data->userData.accGetPvpPoint, c.wantAcc);
    EXPECT_EQ(data->userData.pvpTotalPoint, c.wantTotal);
  }

  data->AddTotalPvpPoint(-130);  // the arena shop spends unchecked
  EXPECT_EQ(data->GetTotalPvpPoint(), -30);
  // Cutting this to 32 bits would give 7; the getter must answer the largest 32-bit value instead.
  data->userData.pvpTotalPoint = (int64_t{1} << 32) + 7;
  EXPECT_EQ(data->GetTotalPvpPoint(), INT32_MAX);  // held to the 32-bit range
  data->userData.pvpPoint = INT64_MAX;
  EXPECT_EQ(data->GetPvpPoint(), INT32_MAX);
  data->userData.pvpPoint = 55;
  // Clears the balance and leaves the shop total as it was.
  data->ResetPvpPpoint();
  EXPECT_EQ(data->GetPvpPoint(), 0);
  EXPECT_EQ(data->userData.pvpTotalPoint, (int64_t{1} << 32) + 7);
}

TEST_F(MNDataProgressTest, TrainingDamageKeepsTheLargerTotal) {
  // Read as signed this number would be negative, so a signed comparison would let the 5 below
  // replace it.
  const uint64_t big = (uint64_t{1} << 63) + 1;  // above the signed range
  data->SetTotalDamage(big);
  data->SetTotalDamage(5);
  data->SetTotalDamage(big);
  EXPECT_EQ(data->GetTotalDamage(), big);
  data->SetTotalDamage(big + 1);
  EXPECT_EQ(data->GetTotalDamage(), big + 1);
}

// A flag per user and day keeps an event from being sent twice, while play time decides which
// marks are still open.
TEST_F(MNDataProgressTest, RetentionEventsOncePerUserAndDay) {
  data->EventTest(77, 100.0f);
  const std::vector<std::string> all = {"znd_retention_d0", "znd_retention_d1", "znd_retention_d2",
                                        "znd_retention_d3", "znd_retention_d4", "znd_retention_d5",
                                        "znd_retention_d6", "znd_retention_d7", "znd_retention_d14",
                                        "znd_retention_d30"};
  EXPECT_EQ(SentNames(), all);
  EXPECT_EQ(plain->GetInt("retention_77_d1", 0), 1);
  EXPECT_EQ(plain->GetInt("retention_77_d30", 0), 1);
  // The same user and time again: the flags are set, so the count stays at 10.
  data->EventTest(77, 100.0f);
  EXPECT_EQ(SentNames().size(), 10u);

  // Another user has flags of its own; only the marks not yet passed are sent.
  data->EventTest(78, 86400.0f * 7 + 1);
  EXPECT_EQ(SentNames().size(), 13u);
  EXPECT_EQ(SentNames().back(), "znd_retention_d30");
  EXPECT_FALSE(plain->HasKey("retention_78_d6"));
  EXPECT_TRUE(plain->HasKey("retention_78_d7"));

  // 40 days is past the last mark of 31, so a fresh user sends nothing.
  data->EventTest(79, 86400.0f * 40);
  EXPECT_EQ(SentNames().size(), 13u);
  // The flags sit in the plain store only, not in the store's mirror of integer preferences.
  EXPECT_EQ(data->_userEtcData._keyValue.size(), 0u);
}

TEST_F(MNDataProgressTest, PlayTimeSendsRetentionOnlyUnderTheAlternativeIntro) {
  // The time is stored, but with no MNIntro in the scene no event goes out.
  data->SetPlayTime(50.0f);
  EXPECT_FLOAT_EQ(data->GetPlayTime(), 50.0f);
  EXPECT_TRUE(SentNames().empty());

  engine::SceneObject::Create("MNIntro")->AddComponent<MNIntro>();
  // At 20 days the mark of 31 is the one still ahead, so a single d30 is sent.
  data->SetPlayTime(86400.0f * 20);
  EXPECT_EQ(SentNames(), (std::vector<std::string>{"znd_retention_d30"}));
  EXPECT_TRUE(plain->HasKey("retention_" + std::to_string(data->GetUid()) + "_d30"));
}

// The repeat with user 5 and number 1 is dropped. A new number or a new user has its own flag, and
// since the name leaves out the user, STAGE_CLEAR_1 is listed twice at the end.
TEST_F(MNDataProgressTest, StageClearEventOncePerUserAndNumber) {
  data->StageClearAppevent(5, 1);
  data->StageClearAppevent(5, 1);
  EXPECT_EQ(SentNames(), (std::vector<std::string>{"STAGE_CLEAR_1"}));
  EXPECT_EQ(plain->GetInt("stageClear5_1", 0), 1);
  data->StageClearAppevent(5, 2);
  data->StageClearAppevent(6, 1);
  EXPECT_EQ(SentNames(), (std::vector<std::string>{"STAGE_CLEAR_1", "STAGE_CLEAR_2", "STAGE_CLEAR_1"}));
}

}  // namespace
