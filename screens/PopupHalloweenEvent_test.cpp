/*
 * Runs the event shop inside a simulated lobby and checks it from the outside: which items are
 * offered, what a tap grants and spends, how the store bundle settles, how token flights end and
 * when the time line updates. A typical test sets up the player's data, opens the shop, taps a row
 * or a button, then compares the player data with what the panel shows. Data set before opening
 * shows how the shop first draws itself; data set afterwards shows what the tap alone changes.
 * Frames and seconds are stepped by hand, so a fade or flight needs enough of them before its end
 * is checked.
 */
#include "screens/PopupHalloweenEvent.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "data/player/MNData.h"
#include "data/player/SSPetData.h"
#include "data/player/SSSkillData.h"
#include "data/spec/eSkillType.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/time/TimeSpan.h"
#include "engine/ui/Text.h"
#include "flow/CvsInGame.h"
#include "flow/MNTimer.h"
#include "framework/MNObjectPool.h"
#include "framework/Util.h"
#include "screens/CellRelics.h"
#include "screens/CvsInven.h"
#include "screens/PeriodEvent.h"
#include "screens/PeriodPopupListItem.h"
#include "screens/PopupGetRelics.h"
#include "screens/UIHalloweenPack.h"
#include "screens/UI_HalloweenCurruncy.h"
#include "testing/LobbyTest.h"
#include "testing/TextRows.h"
#include "ui_kit/UIFade.h"

namespace {

using kelvaris::testing::LobbyFixture;
using kelvaris::testing::LobbyTest;

// Works before the shop is opened too, which lets a test read prices first. Gives null when the
// menu has no such panel.
PopupHalloweenEvent* FirstSeasonShop(LobbyFixture& lobby) {
  UIFade* panel = lobby.menu()->_goEvent1.get();
  return panel ? panel->GetComponent<PopupHalloweenEvent>() : nullptr;
}

// Searches by item index because the indices are not list positions: they run 0 to 8 and then 100
// to 104. Null when no row carries the item.
PeriodPopupListItem* Row(PopupHalloweenEvent& shop, int32_t item) {
  for (const auto& row : shop.periodPopupListItems) {
    if (row && row->index == item) return row.get();
  }
  return nullptr;
}

class HalloweenTest : public LobbyTest {
 protected:
  // Best wave 20 is well past wave 11, from which a player short of tokens is sent to the event
  // stage.
  HalloweenTest() : LobbyTest({.player = {.bestWave = 20}}) {}

  PopupHalloweenEvent* Open() {
    // The time keeper starts the event cycle in the lobby's first frames and closes the event panels then.
    lobby.Frames(3);
    lobby.menu()->OpenHalloweenPopup();
    // The opening gets a few frames to run before a test looks at the panel.
    lobby.Frames(6);
    return FirstSeasonShop(lobby);
  }
  std::string RowPath(PopupHalloweenEvent& shop, int32_t item) {
    PeriodPopupListItem* row = Row(shop, item);
    return row ? "goEvent1/periodPopupListItems/" + row->gameObject()->name() + "/buttonProcessPurchase" : "";
  }
};

TEST_F(HalloweenTest, EachItemIsOfferedExactlyWhileItCanStillBeHad) {
  ASSERT_TRUE(PeriodEvent::HalloweenEventData().periodEventType == PeriodEventType::Halloween);
  struct Case {
    int32_t item;
    std::function<void(MNData&)> own;  // makes the item had; none: offered whatever the player owns
  };
  // The outer argument is captured by value, since the returned function runs long after the outer
  // call has ended.
  auto skill = [](eSkillType type) { return [type](MNData& d) { d.GetSkillData(type)->lv = 1; }; };
  auto hero = [](int32_t idx) { return [idx](MNData& d) { d.HireHero(idx); }; };
  auto pet = [](int32_t idx) { return [idx](MNData& d) { d.GetPetData(idx)->lv = 1; }; };
  const std::vector<Case> cases = {
      {0, skill(eSkillType::PassiveDoubleCasting)}, {1, skill(eSkillType::PassiveAdditionalDamageToBoss)},
      {100, skill(eSkillType::Cherryblossomblow)},  {101, skill(eSkillType::PassiveMaxMana)},
      {2, hero(5)},    {102, hero(6)}, {103, hero(7)},
      {3, pet(21)},    {4, pet(22)},   {104, pet(23)},
      {5, {}}, {6, {}}, {7, {}}, {8, {}}};
  for (const Case& c : cases) EXPECT_TRUE(PopupHalloweenEvent::IsValidItem(c.item)) << c.item;
  // These sit just outside the two index ranges, plus one far beyond: 0 to 8 leaves out -1 and 9,
  // 100 to 104 leaves out 99 and 105.
  for (int32_t never : {-1, 9, 99, 105, 200}) EXPECT_FALSE(PopupHalloweenEvent::IsValidItem(never)) << never;
  for (const Case& c : cases) {
    if (c.own) c.own(data);
  }
  // An empty function converts to false, so items 5 to 8 are expected to stay valid, while the ten
  // items just made owned must now be refused.
  for (const Case& c : cases) EXPECT_EQ(PopupHalloweenEvent::IsValidItem(c.item), !c.own) << c.item;

  // The shop shows the same: only the random bundles are left.
  PopupHalloweenEvent* shop = Open();
  ASSERT_NE(shop, nullptr);
  for (const auto& row : shop->periodPopupListItems) {
    EXPECT_EQ(row->gameObject()->activeSelf(), row->index >= 5 && row->index <= 8) << row->index;
  }
}

TEST_F(HalloweenTest, ARowAtExactlyTheBalanceBuysAndEquipsTheHero) {
  // The shop is fetched while still closed, just for the price. The balance is then in place
  // before opening, so the first token text can be checked as well.
  PopupHalloweenEvent* shop = FirstSeasonShop(lobby);
  const int32_t price = Row(*shop, 2)->eventCurrencyPrice;
  data.AddEventCurrency(price);
  shop = Open();
  EXPECT_EQ(shop->eventCurrencyText->text(), "x" + kelvaris::Util::GetThousandCommaText(price));
  EXPECT_EQ(Row(*shop, 2)->priceText->text(), kelvaris::Util::GetThousandCommaText(price));
  ASSERT_TRUE(lobby.ui().Click(RowPath(*shop, 2)));
  EXPECT_TRUE(data.HasHero(5));
  EXPECT_EQ(data.GetHeroIdx(), 5);
  EXPECT_EQ(data.GetEventCurrency(), 0);
  // Comparing the whole list also fails on a second message, not just on a missing one.
  EXPECT_EQ(lobby.floats(), std::vector<std::string>{"local_48"});
  EXPECT_EQ(shop->eventCurrencyText->text(), "x0");
  EXPECT_FALSE(Row(*shop, 2)->gameObject()->activeSelf());
}

TEST_F(HalloweenTest, PetSkillAndRelicRowsGrantAtTheTapAndSpendOnlyThen) {
  PopupHalloweenEvent* shop = Open();
  int32_t prices = 0;
  // The balance covers exactly these three prices, so the 0 at the end accounts for all three
  // taps.
  for (int32_t item : {3, 0, 6}) prices += Row(*shop, item)->eventCurrencyPrice;
  data.AddEventCurrency(prices);
  const int32_t cards = data.GetSkillData(eSkillType::PassiveDoubleCasting)->cnt;
  const int32_t level = data.GetSkillData(eSkillType::PassiveDoubleCasting)->lv;

  Row(*shop, 3)->OnItemClicked();
  EXPECT_EQ(data.GetPetData(21)->lv, 1);
  EXPECT_FALSE(Row(*shop, 3)->gameObject()->activeSelf());

  Row(*shop, 0)->OnItemClicked();
  const auto& skill = *data.GetSkillData(eSkillType::PassiveDoubleCasting);
  // The grant may show up as a raised level or as one more card, and either is accepted.
  EXPECT_TRUE(skill.lv > level || skill.cnt == cards + 1);

  const size_t flights = lobby.menu()->relicFlights.size();
  Row(*shop, 6)->OnItemClicked();
  // Two random relics, each flown to the relic tab as it is granted.
  EXPECT_EQ(lobby.menu()->relicFlights.size(), flights + 2);
  PopupGetRelics* reveal = shop->popupGetRelics.get();
  ASSERT_NE(reveal, nullptr);
  EXPECT_TRUE(reveal->gameObject()->activeSelf());
  // Cells count from 0: cell 1 shown and cell 2 hidden means exactly two relics are revealed,
  // matching kRandomBundleCount.
  EXPECT_TRUE(reveal->cellRelics[1]->gameObject()->activeSelf());
  EXPECT_FALSE(reveal->cellRelics[2]->gameObject()->activeSelf());
  EXPECT_EQ(data.GetEventCurrency(), 0);
}

// Builds its own lobby for each pass, because the best wave is fixed when the fixture is created.
// Waves 10 and 11 are the two sides of the limit: at 10 the shop stays open with a message, at 11
// it closes and the stage panel opens.
TEST(HalloweenShortTest, ShortOfTokensSendsThePlayerToTheEventStageFromWaveEleven) {
  for (int32_t bestWave : {10, 11}) {
    SCOPED_TRACE(bestWave);
    LobbyFixture lobby({.player = {.bestWave = bestWave}});
    CvsInven* menu = lobby.menu();
    lobby.Frames(3);
    menu->OpenHalloweenPopup();
    lobby.Frames(6);
    PopupHalloweenEvent* shop = FirstSeasonShop(lobby);
    ASSERT_NE(shop, nullptr);
    // Taken after opening, so that just the closes caused by the tap are counted.
    const int32_t closes = menu->closeEventPopupCount;
    // One token short is the tightest refusal, and the balance must come out untouched.
    lobby.data().AddEventCurrency(Row(*shop, 6)->eventCurrencyPrice - 1);
    Row(*shop, 6)->OnItemClicked();
    lobby.Frames(6);
    EXPECT_EQ(lobby.floats(), std::vector<std::string>{"local_333"});
    EXPECT_EQ(lobby.data().GetEventCurrency(), Row(*shop, 6)->eventCurrencyPrice - 1);
    const bool sent = bestWave >= 11;
    EXPECT_EQ(menu->closeEventPopupCount, closes + (sent ? 1 : 0));
    EXPECT_EQ(shop->_popupDungeon->activeSelf(), sent);
    EXPECT_EQ(shop->gameObject()->activeSelf(), !sent);
  }
}

TEST_F(HalloweenTest, BundleGivesJewelsForOwnedPetsAndEquipsItsHeroAtOnce) {
  // Levels 1 and 2 both count as owned. With hero 5 still missing, the bundle should give the hero
  // plus jewels in place of two pets.
  data.GetPetData(21)->lv = 1;
  data.GetPetData(22)->lv = 2;
  PopupHalloweenEvent* shop = Open();
  UIHalloweenPack* pack = shop->_uiHalloweenPack.get();
  ASSERT_NE(pack, nullptr);
  ASSERT_EQ(pack->_itemIndexList, (std::vector<int32_t>{2, 3, 4}));
  EXPECT_TRUE(pack->_goPrdList[0]->activeSelf());
  EXPECT_TRUE(pack->_goJewelList[1]->activeSelf());
  EXPECT_FALSE(pack->_goPrdList[2]->activeSelf());

  const int32_t jewels = data.GetJewel();
  ASSERT_TRUE(lobby.ui().Click("goEvent1/uiHalloweenPack/btnBuy"));
  // Between the tap and the store's answer the screen is blocked, one purchase is pending and
  // nothing has been granted.
  EXPECT_TRUE(lobby.BlockerShown());
  EXPECT_EQ(lobby.pendingPurchases(), std::vector<std::string>{UIHalloweenPack::kProductId});
  EXPECT_FALSE(data.HasHero(5));
  ASSERT_TRUE(lobby.CompletePurchase(true));
  EXPECT_TRUE(data.HasHero(5));
  EXPECT_EQ(data.GetHeroIdx(), 5);
  EXPECT_EQ(data.GetJewel(), jewels + 2 * UIHalloweenPack::kJewelsInPlace);
  // Now that the hero is owned, its place in the bundle turns to the jewel mark and its own row
  // leaves the shop.
  EXPECT_FALSE(pack->_goPrdList[0]->activeSelf());
  EXPECT_TRUE(pack->_goJewelList[0]->activeSelf());
  EXPECT_FALSE(Row(*shop, 2)->gameObject()->activeSelf());
}

TEST_F(HalloweenTest, AFailedBundlePurchaseGrantsNothing) {
  Open();
  ASSERT_TRUE(lobby.ui().Click("goEvent1/uiHalloweenPack/btnBuy"));
  const int32_t jewels = data.GetJewel();
  // The call returns true even for a failed purchase, so its result does not tell whether the
  // purchase went through.
  ASSERT_TRUE(lobby.CompletePurchase(false));
  EXPECT_FALSE(data.HasHero(5));
  EXPECT_EQ(data.GetJewel(), jewels);
}

TEST_F(HalloweenTest, TokensAreAddedFirstThenFlyAndGoBackToThePool) {
  auto pooled = MNObjectPool::instance->GetPoolItem(UI_HalloweenCurruncy::kPoolName);
  ASSERT_NE(pooled, nullptr);
  const size_t free = pooled->poolList.size();
  lobby.menu()->GetHalloweenCnt(3);
  // No frame has passed yet: the balance is credited before any token moves, so an interrupted
  // flight cannot lose tokens.
  EXPECT_EQ(data.GetEventCurrency(), 3);
  EXPECT_EQ(data.oriUserData->eventToken, 3);
  lobby.Seconds(0.25f);
  EXPECT_EQ(pooled->poolList.size(), free - 3);
  // However they fly, every token is back 4.5 s after its launch.
  lobby.Seconds(4.5f);
  EXPECT_EQ(pooled->poolList.size(), free);
  EXPECT_EQ(data.GetEventCurrency(), 3);
}

TEST_F(HalloweenTest, ATokenLandsWithinALittleOverAThirdOfAUnitOrTimesOut) {
  CvsInGame* hud = CvsInGame::ins.get();
  ASSERT_NE(hud, nullptr);
  ASSERT_TRUE(hud->_tsHalloweenBtn);
  const engine::Vector3 button = hud->_tsHalloweenBtn->position();
  auto pooled = MNObjectPool::instance->GetPoolItem(UI_HalloweenCurruncy::kPoolName);
  const size_t free = pooled->poolList.size();
  // The offsets lie on either side of 0.34 units: at 0.335 the token lands in its first frame, at
  // 0.345 it stays out until its time runs out.
  for (float offset : {0.335f, 0.345f}) {
    SCOPED_TRACE(offset);
    const engine::Vector3 at = button + engine::Vector3(offset, 0.0f, 0.0f);
    engine::SceneObject* obj =
        kelvaris::Util::StartFX(at, engine::Vector3::one(), UI_HalloweenCurruncy::kPoolName, 1, lobby.menu()->gameObject());
    ASSERT_NE(obj, nullptr);
    auto* token = obj->GetComponent<UI_HalloweenCurruncy>();
    // At speed 0 the token keeps its starting distance, so nothing but the landing radius and the
    // timeout can end it.
    token->_moveSpeed = 0.0f;
    token->Init(at);
    lobby.Frames(1);
    EXPECT_EQ(obj->activeSelf(), offset > 0.34f);
    lobby.Seconds(4.5f);
    EXPECT_FALSE(obj->activeSelf());
    EXPECT_EQ(pooled->poolList.size(), free);
    // The object is back in the pool and will be reused, so it must not keep the zero speed.
    token->_moveSpeed = 8.0f;
  }
}

TEST_F(HalloweenTest, TheRemainingTimeLineRunsOnlyWhileTheShopIsOpen) {
  kelvaris::testing::TextRows rows(kelvaris::testing::TextRows::Rows{{"local_246", "left {0}"}});
  PopupHalloweenEvent* shop = Open();
  ASSERT_NE(MNTimer::ins.get(), nullptr);
  const std::string first = shop->remainedTimeText->text();
  EXPECT_TRUE(first.starts_with("left ")) << first;
  lobby.game().clocks().Advance(engine::TimeSpan::FromSeconds(1));
  lobby.Frames(1);
  const std::string second = shop->remainedTimeText->text();
  EXPECT_NE(second, first);
  UIFade::SetActiveFx(*shop->gameObject(), false);
  lobby.Seconds(0.5f);
  ASSERT_FALSE(shop->gameObject()->activeSelf());
  const std::string closed = shop->remainedTimeText->text();
  // A single second changed the text while the shop was open, so five seconds would show if the
  // line were still being written.
  lobby.game().clocks().Advance(engine::TimeSpan::FromSeconds(5));
  lobby.Frames(2);
  EXPECT_EQ(shop->remainedTimeText->text(), closed);
}

}  // namespace
