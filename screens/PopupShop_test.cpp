/*
 * Plays the shop panel inside a simulated lobby and checks what each tap costs, grants and shows.
 * The fixture seeds a player and opens the shop before a test body starts; tests then change
 * player fields or preferences directly, call the panel's click handlers and step lobby time. Ads
 * are scripted before the tap that requests them, while purchases queue up until the test answers
 * them. Results are read from the player data, the preferences, the rows' active flags and the
 * logs kept by the lobby, menu and battle screen.
 */
#include "screens/PopupShop.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

#include "data/player/MNData.h"
#include "data/player/SSItemData.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "flow/CvsInGame.h"
#include "flow/MNTimer.h"
#include "framework/LocalPrefsEx.h"
#include "framework/Util.h"
#include "screens/CellShopFree.h"
#include "screens/CellShopTime.h"
#include "screens/CvsInven.h"
#include "screens/PopupShopBuild.h"
#include "sdk/IAPManager.h"
#include "testing/LobbyTest.h"
#include "testing/PetSeed.h"

namespace {

using kelvaris::Util;
using Zandrel::RewardedAdResult;

class PopupShopTest : public kelvaris::testing::LobbyTest {
 protected:
  explicit PopupShopTest(Options options) : LobbyTest(std::move(options)) { Open(); }
  // The default player sits on the edges the tests need: 499 jewels is one below the 500 of the
  // eleven-draw, and hero 2 is owned so that its sale has to stay hidden.
  PopupShopTest()
      : PopupShopTest({.player = {.level = 10, .jewel = 499, .heroes = {0, 2}, .pets = kelvaris::testing::AllPets()}}) {
  }

  // Runs 0.3 s after the tap so that whatever the opening starts has time to act before a test
  // looks at the panel.
  void Open() {
    lobby.menu()->OnClickBottomButton(kelvaris::screens::kPanelShop);
    lobby.Seconds(0.3f);
  }
  // Sums the item types 0 to 4, so a draw is counted whichever of these types it lands on.
  size_t Items() const {
    size_t n = 0;
    for (int32_t type = 0; type < 5; ++type) n += data.GetItemTypeList(type).size();
    return n;
  }
  // A pet record alone does not count as owned; its level has to be above 0.
  int32_t OwnedPets() const {
    int32_t n = 0;
    for (const auto& pet : data.petData.pets) n += pet->lv > 0 ? 1 : 0;
    return n;
  }
  // Reads the object's own flag, not its parents', so a row's state can be checked apart from the
  // panel's. A null reference counts as hidden.
  bool Shown(const engine::Ref<engine::SceneObject>& go) const { return go && go->activeSelf(); }
  CvsInGame& hud() const { return *CvsInGame::ins; }

  // Member initialisers run before the constructor body, so this is read before Open(); the panel
  // must already exist once the LobbyTest base is built.
  PopupShop* shop = PopupShop::ins.get();
};

TEST_F(PopupShopTest, DrawsCostTheirJewelsAndOnlyEquipmentMindsTheStorage) {
  ASSERT_NE(shop, nullptr);
  ASSERT_TRUE(shop->gameObject()->activeInHierarchy());
  // One short of the eleven-draw: nothing spent, nothing drawn.
  const size_t items = Items();
  shop->OnClickItem(1);
  EXPECT_EQ(lobby.floats(), std::vector<std::string>{"local_45"});
  EXPECT_EQ(data.GetJewel(), 499);
  EXPECT_EQ(Items(), items);
  // Exactly the price must be enough: 500 - 500 leaves 0 and eleven items arrive.
  data.userData.jewel = 500;
  shop->OnClickItem(1);
  EXPECT_EQ(data.GetJewel(), 0);
  EXPECT_EQ(Items(), items + 11);

  // With the storage full the equipment draw refuses first; skill and pet draws still sell.
  while (!data.IsMaxStorage()) data.PushItemData(std::make_shared<SSItemData>(*data.GetItemTypeList(0).front()));
  // Drops the earlier "local_45", so the float checks below see just the refusal. The last one
  // still expects that single entry, which shows that the pet and skill draws floated nothing.
  lobby.ClearLogs();
  data.userData.jewel = 1000;
  shop->OnClickItem(0);
  EXPECT_EQ(lobby.floats(), std::vector<std::string>{"local_299"});
  EXPECT_EQ(data.GetJewel(), 1000);
  // This pet draw costs 500, taking 1000 to 500; the skill draw after it costs 50, leaving 450.
  shop->OnClickPetBuy(1);
  EXPECT_EQ(data.GetJewel(), 500);
  // A lower bound, because the test does not fix how many different pets the draw yields.
  EXPECT_GE(OwnedPets(), 1);
  const size_t skillDraws = lobby.menu()->randomSkillDraws.size();
  shop->OnClickSkillBuy(0);
  EXPECT_EQ(data.GetJewel(), 450);
  ASSERT_EQ(lobby.menu()->randomSkillDraws.size(), skillDraws + 1);
  EXPECT_EQ(lobby.menu()->randomSkillDraws.back().count, 10);
  EXPECT_FALSE(lobby.menu()->randomSkillDraws.back().thunderOnly);
  EXPECT_EQ(lobby.floats(), std::vector<std::string>{"local_299"});
}

TEST_F(PopupShopTest, TheBiggestGoldPackAddsItsSixtyUnitsAndTwelveMoreAsTheCoinsLand) {
  data.userData.jewel = 500;
  const int64_t gold = data.GetGold();
  const int64_t pack = data.GetShopCoinCnt(2);
  ASSERT_EQ(pack, data.GetAdsCoinCnt() * 60);
  EXPECT_EQ(shop->_txtGoldCnt[2]->text(), Util::GetThousandCommaText(pack));
  shop->OnClickCoin(2);
  EXPECT_EQ(data.GetJewel(), 0);
  // The whole pack is paid at the tap; the twelve extra gold are checked separately, after the
  // flight.
  EXPECT_EQ(data.GetGold(), gold + pack);
  ASSERT_FALSE(lobby.menu()->coinFlights.empty());
  const auto& flight = lobby.menu()->coinFlights.back();
  EXPECT_EQ(flight.coin, 12);
  EXPECT_EQ(flight.aniCnt, 12);
  EXPECT_EQ(flight.pos, shop->_tsGold[2]->position());
  // The pieces leave 0.12 s apart and land at the latest at their 4.5 s time-out, one gold each, among the
  // battle's own coins.
  const size_t adds = hud().goldAdds.size();
  // 12 * 0.12 + 4.6 is 6.04 s, enough for the last piece to leave and reach its time-out.
  lobby.Seconds(12 * 0.12f + 4.6f);
  // Looks only at entries logged after the recorded size and counts those worth exactly 1, which
  // is how the pieces are told apart from other income.
  const auto landed = std::count(hud().goldAdds.begin() + static_cast<std::ptrdiff_t>(adds), hud().goldAdds.end(), 1);
  EXPECT_EQ(landed, 12);
}

TEST_F(PopupShopTest, TheSaleRowShowsWhileAFreeSlotOrASaleIsLeft) {
  // The three numbers are the day's preference values, 0 for a free slot still open and 1 for one
  // taken; sale says whether a jewel sale is running.
  struct Case {
    int gem, skill, pet;
    bool sale, shown;
  };
  // An open jewel or skill slot keeps the row visible, but an open pet slot alone does not: 1, 1,
  // 0 without a sale is hidden. A running sale brings the row back even with the three slots
  // taken.
  for (const Case c : {Case{0, 0, 0, false, true}, Case{1, 0, 1, false, true}, Case{0, 1, 1, false, true},
                       Case{1, 1, 0, false, false}, Case{1, 1, 1, false, false}, Case{1, 1, 1, true, true}}) {
    SCOPED_TRACE(std::to_string(c.gem) + std::to_string(c.skill) + std::to_string(c.pet) + (c.sale ? " sale" : ""));
    LocalPrefsEx::setInt("SHOP_FREE_GEM_1", c.gem);
    LocalPrefsEx::setInt("SHOP_FREE_SKILL_1", c.skill);
    LocalPrefsEx::setInt("SHOP_FREE_PET_1", c.pet);
    // A sale is driven by its remaining seconds: 600 is running, 0 is over. Index 1 here belongs
    // to the jewel sale cell with the same index.
    LocalPrefsEx::setInt(Util::kelvaris_jewel_sale[1], c.sale ? 600 : 0);
    shop->RefreshSaleCell();
    EXPECT_EQ(Shown(shop->_goSaleRoot), c.shown);
    EXPECT_EQ(shop->_saleGemCells[1]->gameObject()->activeSelf(), c.sale);
  }
  // A running hero sale stays hidden while its hero is owned (hero 2 is).
  LocalPrefsEx::setInt(Util::kelvaris_hero_sale_list[0], 600);
  LocalPrefsEx::setInt(Util::kelvaris_hero_sale_list[1], 600);
  shop->RefreshSaleCell();
  EXPECT_TRUE(shop->_saleHeroCells[0]->gameObject()->activeSelf());
  EXPECT_FALSE(shop->_saleHeroCells[1]->gameObject()->activeSelf());
  // The cells switch inside RefreshSaleCell, but the block around them and the time label are
  // checked after a frame has run.
  lobby.Frames(1);
  EXPECT_TRUE(Shown(shop->_goHeroSaleRoot));
  EXPECT_EQ(shop->_saleHeroCells[0]->_txtTime->text(), Util::GetReplaceTime3(600));

  shop->_saleHeroCells[0]->_btnBuy->onClick.Invoke();
  EXPECT_EQ(lobby.pendingPurchases(), std::vector<std::string>{"kelvaris_hero_1_50"});

  // The sale ends: its cell is off within 0.1 s, and the hero block follows in the next frame.
  LocalPrefsEx::setInt(Util::kelvaris_hero_sale_list[0], 0);
  lobby.Seconds(0.1f);
  EXPECT_FALSE(shop->_saleHeroCells[0]->gameObject()->activeSelf());
  lobby.Frames(1);
  EXPECT_FALSE(Shown(shop->_goHeroSaleRoot));
}

TEST_F(PopupShopTest, FreeJewelsComeOncePerDayAndOnlyForAWatchedAd) {
  LocalPrefsEx::setInt("SHOP_FREE_GEM_1", 0);
  shop->RefreshUI();
  ASSERT_TRUE(shop->_cellGemFree->_enable);
  const int64_t jewels = data.GetJewel();

  // The scripted answer comes after 1 s, so the blocker is checked once before it and once after.
  // A failed ad must leave both the jewels and the day's slot untouched.
  lobby.ScriptAd(RewardedAdResult::Failed, 1.0f);
  shop->OnClickGemAds();
  EXPECT_TRUE(lobby.BlockerShown());
  lobby.Seconds(1.1f);
  EXPECT_FALSE(lobby.BlockerShown());
  EXPECT_EQ(data.GetJewel(), jewels);
  EXPECT_EQ(lobby.PrefInt("SHOP_FREE_GEM_1"), 0);

  // With no answer at all the wait has to end by itself within 5.1 s, lifting the blocker and
  // floating the load failure.
  lobby.NoAdAnswer();
  shop->OnClickGemAds();
  lobby.Seconds(5.1f);
  EXPECT_FALSE(lobby.BlockerShown());
  EXPECT_EQ(lobby.floats(), std::vector<std::string>{"Ad_load_fail"});
  EXPECT_EQ(data.GetJewel(), jewels);

  const size_t flights = hud().jewelFlights.size();
  lobby.ScriptAd(RewardedAdResult::Received, 1.0f);
  shop->OnClickGemAds();
  lobby.Seconds(1.1f);
  EXPECT_EQ(data.GetJewel(), jewels + 50);
  // The jewel count is held in two records, and the reward must reach both.
  EXPECT_EQ(data.oriUserData->jewel, jewels + 50);
  EXPECT_EQ(lobby.PrefInt("SHOP_FREE_GEM_1"), 1);
  EXPECT_FALSE(shop->_cellGemFree->_enable);
  EXPECT_TRUE(shop->_cellGemFree->_goTimeBtn->activeSelf());
  EXPECT_FALSE(shop->_cellGemFree->_goPriceBtn->activeSelf());
  // Three requests under one key show that the failed and the unanswered ad did not use up the
  // day.
  EXPECT_EQ(lobby.adRequests(), (std::vector<std::string>{"SHOP_FREE_GEM_1", "SHOP_FREE_GEM_1", "SHOP_FREE_GEM_1"}));
  ASSERT_EQ(hud().jewelFlights.size(), flights + 1);
  EXPECT_EQ(hud().jewelFlights.back(), 0);

  // A late answer of an earlier request: the day's jewels were given.
  shop->RewardCallback(RewardedAdResult::Received);
  EXPECT_EQ(data.GetJewel(), jewels + 50);

  // The countdown runs to the end of the UTC day, unpadded.
  lobby.Frames(1);
  // Taken right after the frame with no time stepped between, so label and expectation describe
  // the same moment. With 5 hours, 3 minutes and 9 seconds left both read "5:3:9".
  const engine::TimeSpan left = MNTimer::ins->GetEndTime();
  EXPECT_EQ(shop->_cellGemFree->_txtTime->text(),
            std::to_string(left.Hours()) + ":" + std::to_string(left.Minutes()) + ":" + std::to_string(left.Seconds()));
}

TEST_F(PopupShopTest, FreePetAndCardsGrantOnReceived) {
  LocalPrefsEx::setInt("SHOP_FREE_PET_1", 0);
  LocalPrefsEx::setInt("SHOP_FREE_SKILL_1", 0);
  shop->RefreshUI();
  lobby.ScriptAd(RewardedAdResult::Received, 0.5f);
  shop->OnClickPetAds();
  lobby.Seconds(0.6f);
  // Exactly one pet above level 0 also relies on the seeded pet records not counting as owned.
  EXPECT_EQ(OwnedPets(), 1);
  EXPECT_EQ(lobby.PrefInt("SHOP_FREE_PET_1"), 1);

  const size_t draws = lobby.menu()->randomSkillDraws.size();
  lobby.ScriptAd(RewardedAdResult::Received, 0.5f);
  shop->OnClickSkillAds();
  lobby.Seconds(0.6f);
  // Asserted rather than expected, because back() on an empty list would be undefined.
  ASSERT_EQ(lobby.menu()->randomSkillDraws.size(), draws + 1);
  EXPECT_EQ(lobby.menu()->randomSkillDraws.back().count, 10);
  EXPECT_EQ(lobby.PrefInt("SHOP_FREE_SKILL_1"), 1);
  EXPECT_FALSE(shop->_cellSkillFree->_enable);
}

TEST_F(PopupShopTest, LevelLabelsFollowThePlayerThenTheBossClears) {
  data.userData.level = 44;
  shop->RefreshLevelText();
  // Without this an empty label list would let the loops below pass with nothing checked.
  ASSERT_FALSE(shop->_txtItemLv.empty());
  for (const auto& label : shop->_txtItemLv) EXPECT_EQ(label->text(), "Lv.49");
  data.userData.level = 45;
  LocalPrefsEx::setInt("BOSS_EQ_STAGE_CLEAR", 2);
  // The second refresh goes through the menu, so it also proves that the menu's call reaches the
  // shop's labels. Level 45 with a stored clear value of 2 must give 64, where level 44 gave 49.
  lobby.menu()->RefreshShopItemLevel();
  for (const auto& label : shop->_txtItemLv) EXPECT_EQ(label->text(), "Lv.64");
}

TEST_F(PopupShopTest, StartPackRowsFollowTheDayCountAndGoOnceBought) {
  // Day 1 shows the full-price row and day 2 the sale row, one at a time.
  for (const auto& [day, full, sale] : {std::tuple{1, true, false}, std::tuple{2, false, true}}) {
    SCOPED_TRACE(day);
    data.userData.dayCnt = day;
    shop->RefreshUI();
    EXPECT_EQ(Shown(shop->_goStartPack), full);
    EXPECT_EQ(Shown(shop->_goStartPackSaleRoot), sale);
  }
  shop->OnClickStartPackSale();
  EXPECT_EQ(lobby.pendingPurchases(), std::vector<std::string>{"kelvaris_startpack_50"});
  EXPECT_TRUE(lobby.BlockerShown());
  ASSERT_TRUE(lobby.CompletePurchase(true));
  EXPECT_FALSE(lobby.BlockerShown());
  // Buying through the sale row has to remove the full-price row as well.
  EXPECT_FALSE(Shown(shop->_goStartPack));
  EXPECT_FALSE(Shown(shop->_goStartPackSaleRoot));
  data.userData.dayCnt = 1;
  shop->RefreshUI();  // ad-free now: neither row comes back
  EXPECT_FALSE(Shown(shop->_goStartPack));
  EXPECT_FALSE(Shown(shop->_goStartPackSaleRoot));
}

TEST_F(PopupShopTest, PurchaseResultsFlyTheBoughtPacksJewelsAndHideBoughtRows) {
  shop->OnClickJewelBuy(1);
  shop->OnClickStartPack();  // the last row chosen is another one now
  EXPECT_EQ(shop->_tempPid, PopupShop::kStartPack);
  // Both purchases are still open, and the queue answers the oldest first. The jewel pack's result
  // therefore arrives while _tempPid already names the start pack, and the flight must still leave
  // from the jewel row that was bought.
  EXPECT_EQ(lobby.pendingPurchases(), (std::vector<std::string>{"kelvaris_jewel_2_100", "kelvaris_startpack_100"}));
  const size_t from = hud().jewelFlightFrom.size();
  ASSERT_TRUE(lobby.CompletePurchase(true));
  ASSERT_EQ(hud().jewelFlightFrom.size(), from + 1);
  EXPECT_EQ(hud().jewelFlightFrom.back(), shop->_tsJewel[1]->position());
  EXPECT_EQ(hud().jewelFlights.back(), 0);
  // A failure only redraws: the start rows stay.
  data.userData.dayCnt = 0;
  shop->RefreshUI();
  // Answers the start pack, the second purchase in the queue.
  ASSERT_TRUE(lobby.CompletePurchase(false));
  EXPECT_FALSE(lobby.BlockerShown());
  EXPECT_TRUE(Shown(shop->_goStartPack));
  EXPECT_EQ(hud().jewelFlightFrom.size(), from + 1);

  // A pass row hides itself on its own success.
  shop->OnClickAdsRemove(0);
  ASSERT_TRUE(lobby.CompletePurchase(true));
  EXPECT_FALSE(Shown(shop->_goDayGold));
  EXPECT_EQ(data.GetAdsDay(), 7);

  // The store rows buy nothing while the shop is closed.
  lobby.menu()->PopupAllClose();
  shop->OnClickJewelBuy(0);
  EXPECT_TRUE(lobby.pendingPurchases().empty());
}

TEST_F(PopupShopTest, OpeningHidesARunningPassAndWritesTheStorePrices) {
  data.usertimeData.adsDay = 3;
  // Only the first jewel pack gets a price, so the second shows what happens to a label without
  // one.
  Zandrel::IAPManager::Instance().localizedPriceNameDic["kelvaris_jewel_1_100"] = "$0.99";
  // Closing and reopening makes the panel run its opening work again with the changed data.
  lobby.menu()->PopupAllClose();
  Open();
  EXPECT_FALSE(Shown(shop->_goDayGold));
  EXPECT_TRUE(Shown(shop->_goDayJewel));
  EXPECT_EQ(shop->_txtJewelPrice[0]->text(), "$0.99");
  EXPECT_EQ(shop->_txtJewelPrice[1]->text(), "");  // no price from the store: the label stays
  // The fallback of 1 makes a missing key fail, so the opening must really have stored 0.
  EXPECT_EQ(lobby.PrefInt("SHOP_NOTI", 1), 0);
  data.usertimeData.adsDay = 0;
  shop->RefreshUI();
  EXPECT_TRUE(Shown(shop->_goDayGold));

  // The store's prices arriving later reach the open shop through the menu.
  Zandrel::IAPManager::Instance().localizedPriceNameDic["kelvaris_jewel_2_100"] = "$4.99";
  lobby.menu()->IapTextPriceUpdate();
  EXPECT_EQ(shop->_txtJewelPrice[1]->text(), "$4.99");
}

TEST_F(PopupShopTest, TheDrawShortcutOpensTheShopAtItsDrawsAndRestoreAsksTheStore) {
  lobby.menu()->PopupAllClose();
  lobby.menu()->OnClickDrawShopMove();
  EXPECT_TRUE(shop->gameObject()->activeSelf());
  lobby.Seconds(0.3f);
  // The scroll content is moved against the pet block's offset: a block at -1000 would put the
  // content at 805.
  EXPECT_FLOAT_EQ(shop->_scroll->content->anchoredPosition().y, -195.0f - shop->_tsPetRoot->anchoredPosition().y);

  // The store manager is shared, so the count is compared with its value before the tap, not with
  // a fixed number.
  const int32_t queries = Zandrel::IAPManager::Instance().altStorePurchaseQueries;
  shop->OnStoreRestore();
  EXPECT_EQ(Zandrel::IAPManager::Instance().altStorePurchaseQueries, queries + 1);
}

}  // namespace
