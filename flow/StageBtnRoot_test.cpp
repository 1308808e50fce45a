// The special-stage panel in the lobby: timed cool-downs and their locks, keyed entries by key, jewels
// and rewarded ad, difficulties and their texts, played time and the reset label.
#include "flow/StageBtnRoot.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "data/player/MNData.h"
#include "data/spec/SpecDataManager.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Color.h"
#include "engine/time/TimeSpan.h"
#include "engine/ui/Text.h"
#include "flow/CvsLoading.h"
#include "flow/MNGame.h"
#include "flow/MNTimer.h"
#include "framework/CvsSimpleAleart.h"
#include "framework/LocalPrefsEx.h"
#include "framework/MNObjectPool.h"
#include "screens/CvsInven.h"
#include "sdk/AdManager.h"
#include "sdk/MNAppEvent.h"
#include "testing/AppEvents.h"
#include "testing/GameTest.h"
#include "testing/SampleContent.h"
#include "testing/SavingData.h"
#include "testing/engine/UiDriver.h"

namespace {

using engine::SceneObject;
using Zandrel::RewardedAdResult;
namespace ui = kelvaris::testing::ui;

// One panel tick. The cases below count ten of them to a second.
constexpr float kTick = StageBtnRoot::kTick;
constexpr const char* kPanel = "StageBtnRoot/Scroll/Content/";

// Gives each case a new player in a sample lobby, with a menu and game of its own and no keys or
// free ads. A case calls Build with the best stage it needs, clicks through the panel's handlers,
// and then reads preferences, widgets and floating messages.
class StageBtnRootTest : public kelvaris::testing::GameTest {
 protected:
  StageBtnRootTest()
      : GameTest({.spec = Spec::Sample,
                  .player = Player::New,
                  .languageManager = true,
                  .scenes = Scenes::Lobby,
                  .makeData = kelvaris::testing::SavingData::Make}) {
    // Loads the sample texts that the expected English messages and labels come from.
    spec->SetServerLanguageData(kelvaris::testing::SampleTexts());
    Frames(1);
    ui::Find("CvsLoading")->SetActive(true);  // wakes the blocker
    if (!MNAppEvent::ins) SceneObject::Create("MNAppEvent")->AddComponent<MNAppEvent>();
    // The lobby's own menu (with its panel) and time keeper step aside: the case builds and times its own.
    for (const char* name : {"CvsInven", "MNTimer"}) {
      // Destroyed at once, so that the replacements do not exist alongside the lobby's own
      // objects.
      if (SceneObject* obj = ui::Find(name)) engine::Object::DestroyImmediate(obj);
    }
    // What the lobby's time keeper refilled at its first day goes back to a new player's nothing.
    for (const char* stage :
         {"Scroll_STAGE", "Halloween_STAGE", "THUNDER_SKILL_STAGE", "RELICS", "BOSS", "PET_STONE"}) {
      // The prefixes plus these endings must spell the preference names used by the keyed stages.
      SetPref((std::string(stage) + "_FREE_ADS_CNT").c_str(), 0);
      SetPref((std::string(stage) + "_KEY_CNT").c_str(), 0);
    }
    menu = SceneObject::CreateUI("CvsInven")->AddComponent<CvsInven>();
    NewGame();
  }

  // A started stage leaves its mark on the game object, so a case that checks Entered a second
  // time needs a fresh one.
  void NewGame() {
    if (MNGame* old = MNGame::ins.get()) engine::Object::DestroyImmediate(old->gameObject());
    game = SceneObject::Create("MNGame")->AddComponent<MNGame>();
  }
  StageBtnRoot* Build(int32_t best) {
    // Set before the panel is built, because the covers of the timed stages are drawn from it on
    // waking. In these cases 10 keeps them covered and 11 opens them.
    data->battleData.bestWave = best;
    panel = StageBtnRoot::Build(nullptr);
    return panel;
  }
  // The cast holds because the fixture creates its player data with SavingData::Make.
  int saves() { return static_cast<kelvaris::testing::SavingData&>(*data).saves; }
  static int32_t Pref(const char* key) { return LocalPrefsEx::getInt(key, 0); }
  static void SetPref(const char* key, int32_t v) { LocalPrefsEx::setInt(key, v); }
  static bool Shown(const engine::Ref<SceneObject>& go) { return go && go->activeSelf(); }
  bool Entered() const { return game->_isStageInitCheck; }
  // The floating-message panel the next message takes (the pool's first free one).
  static CvsSimpleAleart* Next() {
    // Call this before the click under test. Afterwards the panel may have been taken, and the
    // front of the list would be another one.
    auto item = MNObjectPool::instance->GetPoolItem(CvsSimpleAleart::kPoolKey);
    if (item->poolList.empty()) return nullptr;
    return item->poolList.front()->GetComponent<CvsSimpleAleart>();
  }
  // What floated on that panel since it was taken; "" when nothing floated.
  static std::string Said(CvsSimpleAleart* next) {
    // An inactive panel means no message was shown, whatever text it still holds from earlier use.
    if (!next || !next->gameObject()->activeSelf()) return "";
    return next->_txtDesc->text();
  }
  static bool Blocking() { return CvsLoading::ins && CvsLoading::ins->_goRoot->activeSelf(); }

  CvsInven* menu = nullptr;
  MNGame* game = nullptr;
  StageBtnRoot* panel = nullptr;
};

TEST_F(StageBtnRootTest, SkillBookCoolDownCountsInGameSecondsAndFreesTheButton) {
  Build(20);
  EXPECT_TRUE(Shown(panel->_goBtnNoti)) << "every timed stage is free";
  // Hidden by hand, so that seeing the dot again later proves the panel switched it on.
  panel->_goBtnNoti->SetActive(false);

  panel->OnClickBtn(2);
  EXPECT_EQ(Pref("STAGE_TIME2"), 600);
  EXPECT_TRUE(Entered());
  EXPECT_EQ(menu->popupAllCloseCount, 1);

  // 100 ticks are 10 s, so 600 becomes 590, shown as 9 minutes 50.
  Frames(100, kTick);  // 10 s of game time
  EXPECT_EQ(Pref("STAGE_TIME2"), 590);
  EXPECT_EQ(ui::Text(std::string(kPanel) + "Timed/Btn2/TxtTime"), "09:50");
  EXPECT_TRUE(Shown(panel->_goLockRoot[2]));
  // Ticking alone does not bring the dot back while this cool-down is running.
  EXPECT_FALSE(Shown(panel->_goBtnNoti));

  // A button under cool-down does nothing; the stored time survives the panel.
  NewGame();
  panel->OnClickBtn(2);
  EXPECT_FALSE(Entered());
  EXPECT_EQ(Pref("STAGE_TIME2"), 590);

  // Shortened so that 20 ticks, or 2 s, reach exactly 0.
  SetPref("STAGE_TIME2", 2);
  Frames(20, kTick);
  EXPECT_EQ(Pref("STAGE_TIME2"), 0);
  EXPECT_TRUE(Shown(panel->_goBtnNoti));
  // The cover is checked one tick after the count has reached 0.
  Frames(1, kTick);
  EXPECT_FALSE(Shown(panel->_goLockRoot[2]));
}

TEST_F(StageBtnRootTest, BelowTheDungeonStageTimedStagesStayCoveredAndFrozen) {
  // The first three timers are all set, so that no free stage among them can light the dot later
  // on.
  SetPref("STAGE_TIME0", 100);
  SetPref("STAGE_TIME1", 50);
  SetPref("STAGE_TIME2", 30);
  Build(10);
  // Three seconds pass. A running cool-down would have dropped from 100 to 97.
  Frames(30, kTick);
  EXPECT_EQ(Pref("STAGE_TIME0"), 100);
  for (const auto& cover : panel->_goBtnLockList) EXPECT_TRUE(Shown(cover));
  EXPECT_FALSE(Shown(panel->_goBtnNoti));

  // Reaching stage 11 with every one of the first three cooling down: covers go, no dot.
  data->battleData.bestWave = 11;
  // Called directly, so the covers and the dot are checked without letting any time pass.
  panel->RefreshLockBtn();
  for (const auto& cover : panel->_goBtnLockList) EXPECT_FALSE(Shown(cover));
  EXPECT_FALSE(Shown(panel->_goBtnNoti));
  // One free stage among the first three is enough for the dot.
  SetPref("STAGE_TIME1", 0);
  panel->RefreshLockBtn();
  EXPECT_TRUE(Shown(panel->_goBtnNoti));
  // With the covers gone the same timer runs: 10 ticks take it from 100 to 99.
  Frames(10, kTick);
  EXPECT_EQ(Pref("STAGE_TIME0"), 99);
}

TEST_F(StageBtnRootTest, KeyedEntryUsesAKeyThenJewelsWhereAllowed) {
  Build(20);
  // Each row gives the keys and jewels before and after one click. An empty message means the
  // panel must stay silent, as thunder does without a key.
  struct Case {
    const char* what;
    void (*enter)(StageBtnRoot&);
    const char* keyKey;
    int32_t keys, jewels;
    int32_t keysAfter, jewelsAfter;
    bool saved, entered;
    const char* message;
  };
  const Case cases[] = {
      {"boss, key and jewels", [](StageBtnRoot& p) { p.OnClickBossEnter(); }, "BOSS_KEY_CNT", 1, 500, 0, 500, false,
       true, ""},
      {"boss, 100 jewels", [](StageBtnRoot& p) { p.OnClickBossEnter(); }, "BOSS_KEY_CNT", 0, 100, 0, 0, true, true, ""},
      {"boss, 99 jewels", [](StageBtnRoot& p) { p.OnClickBossEnter(); }, "BOSS_KEY_CNT", 0, 99, 0, 99, false, false,
       "Not enough jewels."},
      {"thunder, no key", [](StageBtnRoot& p) { p.OnClickThunderEnter(); }, "THUNDER_SKILL_STAGE_KEY_CNT", 0, 500, 0,
       500, false, false, ""},
      {"pet stone, key", [](StageBtnRoot& p) { p.OnClickPetStoneEnter(); }, "PET_STONE_KEY_CNT", 2, 0, 1, 0, false,
       true, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Keeps the entry flag and stage type of the previous row from deciding this one.
    NewGame();
    SetPref(c.keyKey, c.keys);
    data->userData.jewel = c.jewels;
    // Events and saves add up over the rows, so each row compares against its own starting count.
    const size_t syncs = kelvaris::testing::SentEvents("JEWEL_CURRENCY_SYNC").size();
    const int before = saves();
    // Taken before the click, so that Said looks at the panel this click would use.
    CvsSimpleAleart* next = Next();
    ASSERT_NE(next, nullptr);
    c.enter(*panel);
    EXPECT_EQ(Pref(c.keyKey), c.keysAfter);
    EXPECT_EQ(data->GetJewel(), c.jewelsAfter);
    EXPECT_EQ(saves() - before, c.saved ? 1 : 0);
    EXPECT_EQ(Entered(), c.entered);
    EXPECT_EQ(Said(next), c.message);
    // Only the 100-jewel row saves. It must also send exactly one event, naming the place that the
    // boss stage passes to UseJewel.
    if (c.saved) {
      const auto sent = kelvaris::testing::SentEvents("JEWEL_CURRENCY_SYNC");
      ASSERT_EQ(sent.size(), syncs + 1);
      EXPECT_EQ(kelvaris::testing::Attr(sent.back(), "_WHERE"), "EqDungeon");
    }
    Frames(40);  // the message fades
  }
  // Both successful boss entries ended with 0 keys, so the label reads x0 and the price has
  // replaced the key icon.
  EXPECT_EQ(panel->_boss._txtKeyCnt->text(), "x0");
  EXPECT_TRUE(Shown(panel->_boss._goPrice));
  EXPECT_FALSE(Shown(panel->_boss._goKeyIcon));

  // During a special stage nothing is used.
  game->_stageType = eStageType::Gold;
  SetPref("RELICS_KEY_CNT", 1);
  CvsSimpleAleart* next = Next();
  panel->OnClickRelicsEnter();
  EXPECT_EQ(Pref("RELICS_KEY_CNT"), 1);
  EXPECT_EQ(Said(next), "Not available during a special stage.");
}

TEST_F(StageBtnRootTest, RewardedAdEntryUsesOneFreeEntryOnlyWhenWatched) {
  Build(20);
  auto& ads = Zandrel::AdManager::Instance();
  struct Case {
    RewardedAdResult result;
    int32_t left;
    bool entered;
  };
  // Only a received reward counts. The other two results must lower the blocker and leave all 3
  // free entries.
  for (const Case& c : {Case{RewardedAdResult::Received, 2, true}, Case{RewardedAdResult::Reserve, 3, false},
                        Case{RewardedAdResult::Failed, 3, false}}) {
    SCOPED_TRACE(static_cast<int>(c.result));
    NewGame();
    SetPref("BOSS_FREE_ADS_CNT", 3);
    ads.rewardedRequests.clear();
    panel->OnClickBossAds();
    EXPECT_TRUE(Blocking());
    // The ad is requested but not yet answered, so the blocker can be checked between the two
    // steps.
    ASSERT_EQ(ads.rewardedRequests, std::vector<std::string>{"BOSS_STAGE_FREE_ENTER"});
    ASSERT_TRUE(ads.AnswerRewardedAd(c.result));
    EXPECT_FALSE(Blocking());
    EXPECT_EQ(Pref("BOSS_FREE_ADS_CNT"), c.left);
    EXPECT_EQ(Entered(), c.entered);
  }
  // Drawn by the first row, which went from 3 to 2. The later rows reset the preference to 3 but
  // did not enter, so the label was not redrawn.
  EXPECT_EQ(panel->_boss._txtFreeAds->text(), "(2/3) free with ads");

  // An answer after the time-out, while the player has entered another stage, uses nothing.
  NewGame();
  SetPref("THUNDER_SKILL_STAGE_FREE_ADS_CNT", 1);
  CvsSimpleAleart* next = Next();
  panel->OnClickThunderAds();
  // At 0.05 s a frame this is long enough for the blocker's own time-out, while the ad request
  // remains unanswered.
  Frames(110);  // 5.5 s: the blocker drops on its own
  EXPECT_FALSE(Blocking());
  EXPECT_EQ(Said(next), "The ad could not be loaded. Please try again later.");
  Frames(40);
  // The player is now elsewhere, so the late reward must be refused by the second check in Reward.
  game->_stageType = eStageType::Gold;
  next = Next();
  ASSERT_TRUE(ads.AnswerRewardedAd(RewardedAdResult::Received));
  EXPECT_EQ(Pref("THUNDER_SKILL_STAGE_FREE_ADS_CNT"), 1);
  EXPECT_EQ(Said(next), "Not available during a special stage.");
  Frames(40);
  // Thunder colours both counts: red at 0.
  EXPECT_EQ(panel->_thunderSkill._txtKeyCnt->color(), engine::Color::red());
  // The free count was set to 1 without a redraw, so the label's colour is brought up to date
  // before it is checked.
  panel->RefreshThunderSkill();
  EXPECT_EQ(panel->_thunderSkill._txtFreeAds->color(), engine::Color::white());

  // A full storage is told before the free entries are looked at; none left is told next.
  game->_stageType = eStageType::None;
  SetPref("BOSS_FREE_ADS_CNT", 0);
  next = Next();
  panel->OnClickBossAds();
  EXPECT_EQ(Said(next), "No free entries left today.");
  Frames(40);
  // One place and one item make the storage full. The free count is still 0, so both refusals
  // apply and the storage message must win.
  data->itemData.storageMax = 1;
  data->PushItemData(std::make_shared<SSItemData>());
  ASSERT_TRUE(data->IsMaxStorage());
  ads.rewardedRequests.clear();
  next = Next();
  panel->OnClickBossAds();
  EXPECT_EQ(Said(next), "Equipment storage is full.");
  // The refusal comes before the request, so neither an ad nor the blocker was started.
  EXPECT_TRUE(ads.rewardedRequests.empty());
  EXPECT_FALSE(Blocking());
}

TEST_F(StageBtnRootTest, DifficultiesOpenByClearsAndFillTheirTexts) {
  Build(20);
  // Difficulty 0 is 5 above the base level of 50.
  EXPECT_EQ(panel->_bossDiff._txtDesc->text(), "Drops equipment of level 55.");
  EXPECT_EQ(panel->_txtBossRewardLv[0]->text(), "Lv.55");
  EXPECT_EQ(panel->_thunderSkillDiff._txtDesc->text(), "Clear reward: 20 thunder skill cards");
  for (size_t i = 0; i < panel->_boss._goDiffLock.size(); ++i) EXPECT_TRUE(Shown(panel->_boss._goDiffLock[i])) << i;

  // Two clears open difficulties 0 to 2, so choosing 3 must leave the stored 0 alone.
  SetPref("BOSS_EQ_STAGE_CLEAR", 2);
  panel->OnClickDiff(3);
  EXPECT_EQ(Pref("BOSS_EQ_STAGE"), 0);
  SetPref("BOSS_EQ_STAGE_CLEAR", 3);
  panel->OnClickDiff(3);
  EXPECT_EQ(Pref("BOSS_EQ_STAGE"), 3);
  EXPECT_EQ(panel->_bossDiff._txtDesc->text(), "Drops equipment of level 70.");
  EXPECT_TRUE(Shown(panel->_bossDiff._goCheck[3]));
  EXPECT_FALSE(Shown(panel->_bossDiff._goCheck[0]));
  // Choosing a difficulty redraws only its check mark and texts. The locks need this call to
  // follow the new clear count.
  panel->RefreshBoss();
  EXPECT_FALSE(Shown(panel->_boss._goDiffLock[2]));
  EXPECT_TRUE(Shown(panel->_boss._goDiffLock[3])) << "difficulty 4 waits for a fourth clear";
  SetPref("BOSS_EQ_STAGE_CLEAR", 4);
  panel->OnClickDiff(4);
  // The last difficulty adds 15 where the others add 5: 20 + 50 + 15.
  EXPECT_EQ(panel->_txtBossRewardLv[0]->text(), "Lv.85");

  // Clears are counted per stage: one scroll clear opens scroll difficulty 1 and leaves the
  // Halloween one locked.
  SetPref("Scroll_STAGE_CLEAR", 1);
  panel->OnClickScrollDiff(1);
  EXPECT_EQ(Pref("Scroll_DIFF"), 1);
  panel->OnClickHalloweenDiff(1);
  EXPECT_EQ(Pref("Halloween_DIFF"), 0);

  game->_stageType = eStageType::BossEq;
  CvsSimpleAleart* next = Next();
  // Difficulty 0 needs no clears, so the running stage is the only reason left for a refusal.
  panel->OnClickDiff(0);
  EXPECT_EQ(Pref("BOSS_EQ_STAGE"), 4);
  EXPECT_EQ(Said(next), "Not available during a special stage.");
}

TEST_F(StageBtnRootTest, PlayedTimeGrowsOnTick601AndTheResetLabelIsUnpadded) {
  // The fixture removed the lobby's time keeper, and the reset label needs one.
  MNTimer* timer = SceneObject::Create("MNTimer")->AddComponent<MNTimer>();
  // 1 h 2 min 4 s before midnight: 1:2:3 left.
  clocks.utc().Set(engine::DateTime(2024, 1, 2).AddSeconds(-3724));
  data->userData.playTime = 0.0f;
  Build(20);
  // Played time is added in one block: nothing after 600 ticks, then 60 s and one save on the next
  // tick.
  Frames(600, kTick);
  EXPECT_EQ(data->GetPlayTime(), 0.0f);
  const int before = saves();  // the time keeper's day start saved too
  Frames(1, kTick);
  EXPECT_EQ(data->GetPlayTime(), 60.0f);
  EXPECT_EQ(saves(), before + 1);

  // One second less than the 3724 set above: 3600 + 2 * 60 + 3, which the label writes as 1:2:3
  // without leading zeros.
  ASSERT_EQ(timer->GetEndTime(), engine::TimeSpan::FromSeconds(3723));
  EXPECT_EQ(panel->_txtResetTimer[0]->text(), "Resets in <color=orange>1:2:3</color>");

  // The give-up control follows the stage type.
  EXPECT_FALSE(Shown(panel->_goBossGiveUp));
  // Only the stage type changes here, and a single tick is enough for the panel to show the
  // button.
  game->_stageType = eStageType::Relics;
  Frames(1, kTick);
  EXPECT_TRUE(Shown(panel->_goBossGiveUp));
}

}  // namespace
