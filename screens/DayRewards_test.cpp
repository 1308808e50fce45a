// The login board, the two day-pass claims, the ad reward buttons and the compensation panel.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/player/MNData.h"
#include "engine/core/SceneObject.h"
#include "engine/store/MemoryStore.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "flow/CvsInGame.h"
#include "flow/MNTimer.h"
#include "framework/LocalPrefsEx.h"
#include "framework/Util.h"
#include "screens/AdsCoinBtn.h"
#include "screens/CellDayReward.h"
#include "screens/CvsInven.h"
#include "screens/PopupAutoAds.h"
#include "screens/PopupDayGoldReward.h"
#include "screens/PopupDayReward.h"
#include "screens/PopupSoundBug.h"
#include "testing/LobbyTest.h"
#include "ui_kit/UIFade.h"

namespace {

using Zandrel::RewardedAdResult;

class DayRewardsTest : public kelvaris::testing::LobbyTest {
 protected:
  // The time keeper starts with its login board here, and two frames pass before a test takes its
  // first balance.
  DayRewardsTest() : LobbyTest({.loginBoard = true}) { lobby.Frames(2); }

  PopupDayReward* board() { return MNTimer::ins->_popupDayReward.get(); }
  std::vector<bool> Marks() {
    std::vector<bool> marks;
    for (const auto& cell : board()->_cells) marks.push_back(cell->_goReceived->activeSelf());
    return marks;
  }
  // Leaves the key absent instead of 0, as on a first start.
  void Forget(std::string_view key) { lobby.game().plain()->DeleteKey(key); }
  // A new start of the time keeper on the same stores, on the same UTC day.
  void Restart() {
    engine::SceneObject* obj = engine::SceneObject::Create("MNTimer2");
    // Off until the board is assigned, so the keeper's start code finds it in place.
    obj->SetActive(false);
    auto* timer = obj->AddComponent<MNTimer>();
    timer->_popupDayReward = board();
    obj->SetActive(true);
    lobby.Frames(3);
  }
  engine::SceneObject* GoldPanel() { return lobby.menu()->_goDayGold.get(); }
  AdsCoinBtn* coin() { return CvsInGame::ins->_goAdsCoinBtn->gameObject()->GetComponent<AdsCoinBtn>(); }
};

// An absent count and a finished one at 8 both lead to day 1, with 50 jewels and a single mark. A
// count of 7 leads to the eighth day, with 1000 jewels and the whole row marked.
TEST_F(DayRewardsTest, TheBoardRunsItsEightDayCycle) {
  struct Case {
    int32_t stored;  // -1: absent
    int64_t jewels;
    int32_t next;
    std::vector<bool> marks;
  };
  const Case cases[] = {
      {-1, 50, 1, {true, false, false, false, false, false, false, false}},
      {7, 1000, 8, std::vector<bool>(8, true)},
      {8, 50, 1, {true, false, false, false, false, false, false, false}},
  };
  ASSERT_EQ(board()->_cells.size(), 8u);
  for (const Case& c : cases) {
    SCOPED_TRACE("stored " + std::to_string(c.stored));
    if (c.stored < 0) {
      Forget(PopupDayReward::kCountKey);
    } else {
      LocalPrefsEx::setInt(PopupDayReward::kCountKey, c.stored);
    }
    const int64_t before = data.GetJewel();
    board()->Init();
    lobby.Frames(2);
    EXPECT_EQ(data.GetJewel() - before, c.jewels);
    EXPECT_EQ(lobby.PrefInt(std::string(PopupDayReward::kCountKey)), c.next);
    // The default of -1 tells a key written back to 0 from one that was never written.
    EXPECT_EQ(lobby.PrefInt(std::string(PopupDayReward::kPendingKey), -1), 0);
    EXPECT_EQ(Marks(), c.marks);
    EXPECT_EQ(board()->_cells[7]->_txtGemCnt->text(), "x1000");
    // Closed so that the next case's Init opens the board afresh.
    board()->gameObject()->SetActive(false);
  }
}

// A count of 3 makes day 4 the next grant, worth 200 jewels. On the same day the pending key
// decides: without it a restart pays nothing, at 1 it pays once and moves the count to 4, and the
// restart after that finds it at 0.
TEST_F(DayRewardsTest, AClaimLeftByACrashIsGrantedOnceAtTheNextStart) {
  LocalPrefsEx::setInt(PopupDayReward::kCountKey, 3);
  const int64_t before = data.GetJewel();
  Restart();
  EXPECT_EQ(data.GetJewel() - before, 0) << "a same-day start without a claim opens nothing";

  // The opening's first frame was stored, the grant was not: the claim stands in the store.
  LocalPrefsEx::setInt(PopupDayReward::kPendingKey, 1);
  Restart();
  EXPECT_EQ(data.GetJewel() - before, 200);
  EXPECT_EQ(lobby.PrefInt(std::string(PopupDayReward::kCountKey)), 4);
  EXPECT_EQ(lobby.PrefInt(std::string(PopupDayReward::kPendingKey), -1), 0);
  Restart();
  EXPECT_EQ(data.GetJewel() - before, 200) << "granted once";
  EXPECT_EQ(lobby.PrefInt(std::string(PopupDayReward::kCountKey)), 4);
}

// The purchase pays once with 7 days left. The next seven resets lower the days to 0 and pay each
// time; the eighth finds no day left, so the panel stays closed. That makes 1 + 7 = 8 grants.
TEST_F(DayRewardsTest, ASevenDayPassGrantsEightTimesAndARevisitGrantsNothing) {
  const int64_t gold = data.GetGold();
  data.OnCompletePurchase(true, std::string(kelvaris::Util::kelvaris_AdsRemove_100_List[0]), "r", false);
  lobby.Frames(1);
  ASSERT_TRUE(GoldPanel()->activeSelf());
  EXPECT_EQ(data.GetGold() - gold, PopupDayGoldReward::kGold);
  std::vector<int32_t> daysShown{data.GetAdsDay()};
  for (int day = 1; day <= 8; ++day) {
    // Closed before the reset, because a claim that comes while the panel is open would wait for
    // the next close.
    GoldPanel()->SetActive(false);
    lobby.Frames(1);
    MNTimer::ins->ResetData();
    lobby.Frames(1);
    if (GoldPanel()->activeSelf()) daysShown.push_back(data.GetAdsDay());
  }
  EXPECT_EQ(daysShown, (std::vector<int32_t>{7, 6, 5, 4, 3, 2, 1, 0}));
  EXPECT_EQ(data.GetGold() - gold, 8 * PopupDayGoldReward::kGold);
  // Shown again for any other reason, it grants nothing.
  GoldPanel()->SetActive(false);
  GoldPanel()->SetActive(true);
  EXPECT_EQ(data.GetGold() - gold, 8 * PopupDayGoldReward::kGold);
}

TEST_F(DayRewardsTest, AClaimDueWhileThePanelIsOpenWaitsForItToClose) {
  data.OnCompletePurchase(true, std::string(kelvaris::Util::kelvaris_AdsRemove_100_List[0]), "r", false);
  lobby.Frames(1);
  const int64_t gold = data.GetGold();
  MNTimer::ins->ResetData();
  lobby.Frames(1);
  EXPECT_EQ(data.GetGold(), gold) << "the panel is still open";
  GoldPanel()->SetActive(false);
  // OnDisable reopens the panel through Run::NextFrame, and the grant comes with that activation,
  // so the gold arrives after the close and not during it.
  lobby.Frames(2);
  EXPECT_TRUE(GoldPanel()->activeSelf());
  EXPECT_EQ(data.GetGold() - gold, PopupDayGoldReward::kGold);
}

TEST_F(DayRewardsTest, TheGoldButtonOffersByBestWaveAndGrantsEachOfferOnce) {
  AdsCoinBtn* button = coin();
  ASSERT_NE(button, nullptr);
  engine::SceneObject* panel = button->gameObject();
  for (auto [wave, offered] : {std::pair{30, int64_t{12000}}, std::pair{49, int64_t{17700}},
                               std::pair{50, int64_t{27000}}}) {
    data.battleData.bestWave = wave;
    // The offer is set when the panel is activated, so a new best wave counts only after off and
    // on. From wave 30 to 49 it rises by 5700, from 49 to 50 alone by 9300, so the last two cases
    // enclose a step.
    panel->SetActive(false);
    panel->SetActive(true);
    EXPECT_EQ(button->_goldCnt, offered) << "best wave " << wave;
  }
  lobby.Seconds(5.0f);
  EXPECT_GT(button->_imgCoinBlack->fillAmount(), 0.0f);
  panel->SetActive(false);
  panel->SetActive(true);
  EXPECT_EQ(button->_imgCoinBlack->fillAmount(), 0.0f) << "a new showing starts its offer over";

  // Ad requests stay open from here on, so the test chooses both the answer and its moment.
  lobby.NoAdAnswer();
  const int64_t gold = data.GetGold();
  button->OnClickAds();
  ASSERT_TRUE(lobby.AnswerAd(RewardedAdResult::Failed));
  // A failed ad does not use up the offer; the next request in the same showing still pays it.
  EXPECT_EQ(data.GetGold(), gold);
  button->OnClickAds();
  ASSERT_TRUE(lobby.AnswerAd(RewardedAdResult::Received));
  EXPECT_EQ(data.GetGold() - gold, 27000);
  button->OnClickAds();
  ASSERT_TRUE(lobby.AnswerAd(RewardedAdResult::Received));
  EXPECT_EQ(data.GetGold() - gold, 27000) << "one reward per offer";
  EXPECT_EQ(lobby.adRequests().back(), "ADD_COIN");

  // A reward after the button has gone still grants what that showing offered.
  panel->SetActive(false);
  panel->SetActive(true);
  button->OnClickAds();
  // The showing ends within these 16 s and the panel hides itself with the ad still open. Best
  // wave then drops to 30, where a new showing would offer 12000, so the 27000 paid must come from
  // the showing that asked.
  lobby.Seconds(16.0f);
  EXPECT_FALSE(panel->activeSelf());
  data.battleData.bestWave = 30;
  const int64_t late = data.GetGold();
  ASSERT_TRUE(lobby.AnswerAd(RewardedAdResult::Received));
  EXPECT_EQ(data.GetGold() - late, 27000);
}

TEST_F(DayRewardsTest, TheAutoSkillAdAndTheCompensationGrantAsTheySay) {
  auto* offer = CvsInGame::ins->_goAutoAdsPopup->gameObject()->GetComponent<PopupAutoAds>();
  ASSERT_NE(offer, nullptr);
  // The remaining 20 is replaced and not added to: the ad leaves 600, not 620.
  LocalPrefsEx::setInt("AUTO_ADS_TIME", 20);
  lobby.NoAdAnswer();
  offer->OnClickAds();
  ASSERT_TRUE(lobby.AnswerAd(RewardedAdResult::Received));
  EXPECT_EQ(lobby.PrefInt("AUTO_ADS_TIME"), 600);
  EXPECT_EQ(lobby.PrefInt("AUTO_SKILL"), 1);
  EXPECT_EQ(lobby.adRequests().back(), "AUTO_SKILL");

  engine::SceneObject* panel = lobby.ui().Find("PopupSoundBug");
  ASSERT_NE(panel, nullptr);
  auto* bug = panel->GetComponent<PopupSoundBug>();
  const int64_t jewels = data.GetJewel();
  // The builder leaves this panel off, so the test switches it on in place of the scene.
  panel->SetActive(true);
  bug->OnClickReward();
  EXPECT_EQ(data.GetJewel() - jewels, 1000);
  EXPECT_FALSE(panel->activeSelf());
  EXPECT_EQ(lobby.PrefInt(std::string(PopupSoundBug::kRewardedKey)), 1);
  // With the rewarded key at 1 both ways in are closed: activation turns the panel off again, and
  // a direct call to OnClickReward pays nothing.
  panel->SetActive(true);
  EXPECT_FALSE(panel->activeSelf()) << "it hides itself once granted";
  bug->OnClickReward();
  EXPECT_EQ(data.GetJewel() - jewels, 1000);
}

}  // namespace
