/*
 * Plays the hero screen as a user would, opening it through the equipment tab, tapping cells and
 * buttons by path, and then comparing what is shown with the player data. Purchases are held by
 * the lobby until a test completes them, so success and failure can each be checked. Several tests
 * also read the saved record back, to show that a change reached the device and not just memory.
 */
#include "screens/UIHeroChange.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "battle/units/HeroEntity.h"
#include "data/player/MNData.h"
#include "data/player/NewUserData.h"
#include "engine/ui/Text.h"
#include "flow/MNGame.h"
#include "framework/SecurePrefsEx.h"
#include "screens/CvsInven.h"
#include "sdk/IAPManager.h"
#include "sdk/MNAppEvent.h"
#include "testing/AppEvents.h"
#include "testing/LobbyTest.h"
#include "ui_kit/UIFade.h"

namespace {

// Every path used by Shown and Select, and the buy and equip clicks, starts from this panel.
constexpr const char* kPanel = "popupItem/goHeroChange";

class UIHeroChangeTest : public kelvaris::testing::LobbyTest {
 protected:
  // By default the player owns heroes 1 and 2 and has hero 1 equipped in all three presets. Hero 0
  // is left out of the list on purpose of the ownership checks below.
  explicit UIHeroChangeTest(kelvaris::testing::PlayerSeed seed = {.heroes = {1, 2}, .eqHeroes = {1, 1, 1}})
      : LobbyTest({.player = seed}) {
    // The lobby has no analytics emitter of its own.
    engine::SceneObject::Create("MNAppEvent")->AddComponent<MNAppEvent>();
  }

  // The equipment tab, then its hero button, as a player opens the screen.
  void Open() {
    // After Close the equipment tab is still up, so its button is pressed only when the tab is not
    // already active.
    if (!lobby.menu()->_goPopupList[CvsInven::kPanelItem]->activeSelf()) {
      lobby.menu()->OnClickBottomButton(CvsInven::kPanelItem);
      lobby.Seconds(0.5f);
    }
    // A failed ASSERT in a helper leaves only the helper; the test that called it keeps running.
    ASSERT_TRUE(lobby.ui().Click("popupItem/btnHeroChange"));
    lobby.Seconds(0.5f);
    ASSERT_TRUE(lobby.ui().IsShown(kPanel));
  }
  void Close() {
    // Fades out the hero panel alone and leaves the tab beneath it, so that the next Open runs
    // OnEnable again.
    UIFade::SetActiveFx(*screen()->gameObject(), false);
    lobby.Seconds(0.5f);
  }
  void Select(int32_t hero) {
    ASSERT_TRUE(lobby.ui().Click(std::string(kPanel) + "/heroCells/" + std::to_string(hero) + "/btnCell"));
  }
  bool Shown(const std::string& child) { return lobby.ui().IsShown(std::string(kPanel) + "/" + child); }
  UIHeroChange* screen() const { return UIHeroChange::ins.get(); }
  // The hero indexes of the first-hero-purchase events sent so far.
  static std::vector<int32_t> FirstHeroBuys() {
    std::vector<int32_t> out;
    // The attribute arrives as text and is turned back into a number, so tests can compare plain
    // hero indexes in the order sent.
    for (const auto& e : kelvaris::testing::SentEvents("FIRST_HERO_BUY")) {
      out.push_back(std::stoi(kelvaris::testing::Attr(e, "_BUY_HERO_IDX")));
    }
    return out;
  }
};

TEST_F(UIHeroChangeTest, ButtonsAndMarksFollowOwnershipAndReopeningSelectsTheEquippedHero) {
  Open();
  EXPECT_EQ(screen()->_selectIdx, 1);
  EXPECT_EQ(kelvaris::testing::SentEvents("HERO_CHANGE_BTN_CLICK").size(), 1u);
  struct Case {
    int32_t hero;
    bool buy, eq;
  };
  // Hero 0 is free even while the owned list lacks it; the equipped hero offers nothing.
  const Case cases[] = {{0, false, true}, {1, false, false}, {2, false, true}, {4, true, false}, {3, true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE("hero " + std::to_string(c.hero));
    Select(c.hero);
    EXPECT_EQ(Shown("btnBuy"), c.buy);
    EXPECT_EQ(Shown("btnEq"), c.eq);
    for (int32_t i = 0; i < UIHeroChange::kHeroCount; ++i) {
      const std::string cell = "heroCells/" + std::to_string(i) + "/";
      EXPECT_EQ(Shown(cell + "goSelect"), i == c.hero) << i;
      // Selecting a cell equips nothing, so the equipped mark stays on hero 1 through all the
      // cases.
      EXPECT_EQ(Shown(cell + "goEq"), i == 1) << i;
      // The lock marks follow the seeded list of heroes 1 and 2 alone, so hero 0 has its mark on
      // here too.
      EXPECT_EQ(Shown(cell + "goLock"), i != 1 && i != 2) << i;
      EXPECT_EQ(Shown("txtDesc/" + std::to_string(i)), i == c.hero) << i;
    }
  }
  // Hero 3's label while hero 3 is selected, label 5 for the event heroes.
  EXPECT_TRUE(Shown("txtHeroPrice3"));
  Select(6);
  EXPECT_TRUE(Shown("txtHeroPrice5"));
  EXPECT_FALSE(Shown("txtHeroPrice3"));

  Close();
  Open();
  // Hero 6 was selected last, so finding 1 shows that opening takes the equipped hero again and
  // not the old selection.
  EXPECT_EQ(screen()->_selectIdx, 1);
  EXPECT_TRUE(Shown("heroCells/1/goSelect"));
}

TEST_F(UIHeroChangeTest, EventHeroesOpenTheEventOnlyInTheirSeason) {
  struct Case {
    int32_t hero, eventType;
    bool opens;
  };
  // The first three pairs match hero and event type. The others cover the wrong season both ways,
  // and type 0, which suits neither hero group.
  const Case cases[] = {{6, 1, true}, {7, 1, true}, {5, 2, true}, {5, 1, false}, {6, 2, false}, {7, 0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE("hero " + std::to_string(c.hero) + " in event type " + std::to_string(c.eventType));
    Open();
    Select(c.hero);
    // Set last: the lobby's clock moves the event kind on while no event end is known.
    data.userData.eventType = c.eventType;
    lobby.ClearLogs();
    // Taken just before the click, so the difference afterwards comes from the buy button alone.
    const int32_t closes = lobby.menu()->popupAllCloseCount;
    ASSERT_TRUE(lobby.ui().Click(std::string(kPanel) + "/btnBuy"));
    if (c.opens) {
      EXPECT_EQ(lobby.floats(), std::vector<std::string>{});
      EXPECT_EQ(lobby.menu()->popupAllCloseCount, closes + 1);
      // The numbers cross over: event type 1 opens _goEvent2 and type 2 opens _goEvent1.
      UIFade* event = (c.eventType == 1 ? lobby.menu()->_goEvent2 : lobby.menu()->_goEvent1).get();
      EXPECT_TRUE(event->gameObject()->activeSelf());
      lobby.menu()->CloseEventPopup();
    } else {
      EXPECT_EQ(lobby.floats(), std::vector<std::string>{"local_258"});
      EXPECT_EQ(lobby.menu()->popupAllCloseCount, closes);
    }
    // In season or out, an event hero's buy button must never start a store purchase.
    EXPECT_TRUE(lobby.pendingPurchases().empty());
    // Closes everything so that the next case can open the hero screen from the start.
    lobby.menu()->PopupAllClose();
    lobby.Seconds(0.5f);
  }
}

TEST_F(UIHeroChangeTest, HeroThreeCostsFifteenHundredJewelsSavedWithTheHero) {
  // One jewel short of the price, to test the refusal right at its limit.
  data.userData.jewel = 1499;
  Open();
  Select(3);
  lobby.ClearLogs();
  lobby.ui().Click(std::string(kPanel) + "/btnBuy");
  EXPECT_EQ(lobby.floats(), std::vector<std::string>{"local_45"});
  EXPECT_EQ(data.GetJewel(), 1499);
  EXPECT_FALSE(data.HasHero(3));
  EXPECT_TRUE(FirstHeroBuys().empty());

  // The refusal left hero 3 selected, so the same button can be pressed again without another
  // Select.
  data.userData.jewel = 1500;
  lobby.ui().Click(std::string(kPanel) + "/btnBuy");
  EXPECT_EQ(data.GetJewel(), 0);
  EXPECT_TRUE(data.HasHero(3));
  EXPECT_EQ(FirstHeroBuys(), std::vector<int32_t>{3});
  // Spend and hero reach the device together, before the frame ends.
  auto saved = SecurePrefsEx::getClass<NewUserData>(MNData::DeviceKey(MNData::kUserDataKey));
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved->jewel, 0);
  // Counts the entries instead of searching for one, so a hero added twice would fail as well.
  EXPECT_EQ(std::count(saved->heroes.begin(), saved->heroes.end(), 3), 1);
  EXPECT_FALSE(Shown("btnBuy"));
  EXPECT_TRUE(Shown("btnEq"));
  EXPECT_TRUE(lobby.pendingPurchases().empty());
}

TEST_F(UIHeroChangeTest, EquipIsRefusedWhileTheStageHeroIsDead) {
  HeroEntity* hero = MNGame::StageHero();
  ASSERT_NE(hero, nullptr);
  Open();
  Select(2);
  const float hp = hero->_stats._hp;
  // Zero health is what makes the stage hero count as dead; the old value is kept so that the
  // second half can revive it.
  hero->_stats._hp = 0;
  lobby.ClearLogs();
  lobby.ui().Click(std::string(kPanel) + "/btnEq");
  EXPECT_EQ(lobby.floats(), std::vector<std::string>{"local_223"});
  // The refusal returns before the player data is written, so hero 1 is still equipped.
  EXPECT_EQ(data.GetHeroIdx(), 1);

  hero->_stats._hp = hp;
  lobby.ui().Click(std::string(kPanel) + "/btnEq");
  EXPECT_EQ(data.GetHeroIdx(), 2);
  EXPECT_TRUE(Shown("heroCells/2/goEq"));
  EXPECT_FALSE(Shown("btnEq"));
  auto saved = SecurePrefsEx::getClass<NewUserData>(MNData::DeviceKey(MNData::kUserDataKey));
  ASSERT_TRUE(saved);
  // Hero 2 replaces the seeded 1 in the first preset, read from the saved record.
  EXPECT_EQ(saved->eqHeroList[0], 2);
}

TEST_F(UIHeroChangeTest, OnlyTheSelectedHerosGrantedProductSendsTheHeroEvent) {
  Open();
  Select(4);
  lobby.ui().Click(std::string(kPanel) + "/btnBuy");
  ASSERT_EQ(lobby.pendingPurchases(), std::vector<std::string>{"kelvaris_hero_4_100"});
  EXPECT_TRUE(Zandrel::IAPManager::Instance().purchaseRequests[0].ignoreServerCallback);
  EXPECT_TRUE(lobby.BlockerShown());
  // A failed result still reaches the screen, which takes the blocker down without granting the
  // hero.
  lobby.CompletePurchase(false);
  EXPECT_FALSE(lobby.BlockerShown());
  EXPECT_FALSE(data.HasHero(4));
  // Another product's success (a jewel pack from the shop) is no hero purchase either.
  data.OnCompletePurchase(true, "kelvaris_jewel_1_100", "receipt", false);
  // Two results have come in while hero 4 was selected: its own product with a failure, and
  // another product with a success. Neither meets both halves of the condition.
  EXPECT_TRUE(FirstHeroBuys().empty());
  EXPECT_TRUE(Shown("btnBuy"));

  lobby.ui().Click(std::string(kPanel) + "/btnBuy");
  lobby.CompletePurchase(true);
  // Exactly one entry: the success sends the event once, and the earlier attempts added none.
  EXPECT_EQ(FirstHeroBuys(), std::vector<int32_t>{4});
  EXPECT_TRUE(data.HasHero(4));
  EXPECT_FALSE(Shown("btnBuy"));
  EXPECT_TRUE(Shown("btnEq"));
  EXPECT_FALSE(lobby.BlockerShown());
}

TEST_F(UIHeroChangeTest, StorePricesOnlyReplaceTheLabelsWhenTheStoreHasThem) {
  Open();
  screen()->_txtHeroPrice1->SetText("old");
  screen()->_txtHeroPrice8->SetText("old");
  // This is a reference into the shared manager, so the price added here is erased at the end and
  // cannot carry over into another test.
  auto& prices = Zandrel::IAPManager::Instance().localizedPriceNameDic;
  prices["kelvaris_hero_8_100"] = "$29.99";
  lobby.menu()->IapTextPriceUpdate();
  // The store has no price for hero 1, so the empty string is skipped and the old text stays.
  EXPECT_EQ(screen()->_txtHeroPrice1->text(), "old");
  EXPECT_EQ(screen()->_txtHeroPrice8->text(), "$29.99");
  EXPECT_EQ(screen()->_txtHeroPrice5->text(), "1,500");
  prices.erase("kelvaris_hero_8_100");
}

}  // namespace
