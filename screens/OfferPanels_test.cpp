// The store offer panels: what each adds to the store's grant, and when it does not.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "data/player/MNData.h"
#include "data/player/SSItemData.h"
#include "data/player/UserItemData.h"
#include "engine/ui/Text.h"
#include "framework/LocalPrefsEx.h"
#include "framework/Util.h"
#include "framework/SecurePrefsEx.h"
#include "screens/CvsInven.h"
#include "screens/HeroScreensBuild.h"
#include "data/player/SSPetData.h"
#include "data/player/SSRelicsData.h"
#include "data/player/SSSkillData.h"
#include "data/spec/SpecDataManager.h"
#include "data/spec/SpecSkillMetaData.h"
#include "screens/CellPetUI.h"
#include "screens/CellSkillUI.h"
#include "screens/OfferGrants.h"
#include "screens/PopupGetRelics.h"
#include "screens/PopupGrowPack1.h"
#include "screens/PopupPetPack.h"
#include "screens/PopupSkillPack.h"
#include "screens/PopupThunderPack.h"
#include "screens/PopupNata.h"
#include "screens/PopupRebirth.h"
#include "screens/PopupWingPack.h"
#include "screens/SlotItem.h"
#include "sdk/IAPManager.h"
#include "testing/LobbyTest.h"
#include "ui_kit/UIFade.h"

namespace {

// The saved seconds left of the grow pack: above 0 while the offer runs, set to 1 by a test to
// make it run out, and 0 once the pack is granted.
constexpr const char* kGrowTimer = "GROW_PACK_1_TIMER";

// Drives the offer panels through the menu as a player would. The helpers open and close a pack by
// its slot index, tap nodes by path and count what the player owns, so each test can compare the
// state before and after a purchase answer.
class OfferPanelsTest : public kelvaris::testing::LobbyTest {
 protected:
  // Level 54 sits just under the grow pack's cap: its items come out at 54 + 10 = 64, and one more
  // level brings them to 65.
  OfferPanelsTest() : LobbyTest({.player = {.level = 54}}) {}

  PopupGrowPack1* Grow() const {
    return lobby.menu()->_packList[CvsInven::kGrowPack]->GetComponent<PopupGrowPack1>();
  }
  void OpenGrow() {
    // The pack button reopens a running offer.
    if (lobby.PrefInt(kGrowTimer) > 0) {
      lobby.menu()->_packList[CvsInven::kGrowPack]->SetActiveFx(true);
    } else {
      lobby.menu()->OpenPack(CvsInven::kGrowPack);
    }
    // Half a second of lobby time lets the panel open before it is checked. The ASSERT below ends
    // only this helper when it fails, not the test that called it.
    lobby.Seconds(0.5f);
    ASSERT_TRUE(lobby.ui().IsShown("packList/0"));
  }
  // The levels in cell order, read from the item each cell holds, so they show what the panel
  // displays rather than what a purchase grants.
  std::vector<int32_t> CellLevels() const {
    std::vector<int32_t> levels;
    for (const auto& cell : Grow()->slotItemList) levels.push_back(cell->GetItemData()->lv);
    return levels;
  }
  // Counts the player's items over the five type lists, 0 to 4, so a grant is seen whichever list
  // its items join.
  size_t Items() const {
    size_t n = 0;
    for (int32_t type = 0; type < 5; ++type) n += data.GetItemTypeList(type).size();
    return n;
  }
  bool Tap(const std::string& path) { return lobby.ui().Click(path); }
  // Opens timed pack idx as the menu does (a running one through its button).
  void OpenPack(int32_t idx) {
    // One index picks the timer key, the menu's panel and the node name under "packList", so the
    // three have to keep the same order.
    if (lobby.PrefInt(std::string(kelvaris::Util::PACK_TIMER_KEY_NAME_LIST[static_cast<size_t>(idx)])) > 0) {
      lobby.menu()->_packList[static_cast<size_t>(idx)]->SetActiveFx(true);
    } else {
      lobby.menu()->OpenPack(idx);
    }
    lobby.Seconds(0.5f);
    ASSERT_TRUE(lobby.ui().IsShown("packList/" + std::to_string(idx)));
  }
  void ClosePack(int32_t idx) {
    lobby.menu()->_packList[static_cast<size_t>(idx)]->SetActiveFx(false);
    lobby.Seconds(0.5f);
  }
  // Reads the panel's own active flag, which still says shown while a fade is running; a test lets
  // time pass first when the panel closes by fading.
  bool PackShown(int32_t idx) const {
    return lobby.menu()->_packList[static_cast<size_t>(idx)]->gameObject()->activeSelf();
  }
  // An empty button gives the path of the cell itself: pet cells take the tap directly, while
  // skill cells take it on their "btn" child.
  std::string PackCell(int32_t idx, int32_t cell, const char* button) const {
    const std::string path = "packList/" + std::to_string(idx) + "/cells/" + std::to_string(cell);
    return *button ? path + "/" + button : path;
  }
};

TEST_F(OfferPanelsTest, GrowPackItemsAreTenLevelsAboveThePlayerUpToSixtyFive) {
  OpenGrow();
  EXPECT_EQ(CellLevels(), std::vector<int32_t>(6, 64));
  for (size_t i = 0; i < 6; ++i) {
    const auto& item = Grow()->slotItemList[i]->GetItemData();
    EXPECT_EQ(item->idx, PopupGrowPack1::kItemIndex[i]);
    EXPECT_EQ(item->grade, 4);
    EXPECT_EQ(item->isNew, 0);
  }
  // The panel is switched off and the level raised before it opens again, because the cells take
  // their levels from the player when the pack opens.
  lobby.menu()->_packList[CvsInven::kGrowPack]->gameObject()->SetActive(false);
  data.userData.level = 55;
  OpenGrow();
  EXPECT_EQ(CellLevels(), std::vector<int32_t>(6, 65));
  // Level 80 would give 90, which the cap brings down to 65; at level 55 the sum meets the cap
  // exactly.
  EXPECT_EQ(PopupGrowPack1::ItemLevel(80), 65);

  // A cell shows its item's detail, view only.
  ASSERT_TRUE(Tap("packList/0/slotItemList/2/btnCell"));
  lobby.Seconds(0.5f);
  EXPECT_TRUE(kelvaris::testing::ui::IsShown("LobbyPopups/PopupItemInfo/goBtnOk"));
  EXPECT_FALSE(kelvaris::testing::ui::IsShown("LobbyPopups/PopupItemInfo/goBtnBuy"));
}

TEST_F(OfferPanelsTest, GrowPackNeedsRoomAndAddsSixNewItemsAndHeroThree) {
  OpenGrow();
  // A reference to the player's real weapon list: filling it up makes the storage full, and own
  // remembers its length so that the later resize takes only the filler away.
  auto& weapons = data.GetItemTypeList(0);
  const size_t own = weapons.size();
  while (!data.IsMaxStorage()) weapons.push_back(std::make_shared<SSItemData>());
  lobby.ClearLogs();
  ASSERT_TRUE(Tap("packList/0/btnBuy"));
  EXPECT_EQ(lobby.floats(), std::vector<std::string>{"local_299"});
  // The room check comes before the store is asked, so a full storage costs the player nothing:
  // the message shows and no purchase is pending.
  EXPECT_TRUE(lobby.pendingPurchases().empty());

  weapons.resize(own);
  const size_t before = Items();
  Tap("packList/0/btnBuy");
  ASSERT_EQ(lobby.pendingPurchases(), std::vector<std::string>{"kelvaris_growpack_100"});
  // The grow pack and the wing offer leave ignoreServerCallback off, while the hero-8 offer sets
  // it.
  EXPECT_FALSE(Zandrel::IAPManager::Instance().purchaseRequests[0].ignoreServerCallback);
  // A failure changes nothing: the panel stays with its timer.
  lobby.CompletePurchase(false);
  EXPECT_EQ(Items(), before);
  EXPECT_FALSE(data.HasHero(3));
  EXPECT_GT(lobby.PrefInt(kGrowTimer), 0);
  EXPECT_TRUE(Grow()->gameObject()->activeSelf());

  Tap("packList/0/btnBuy");
  lobby.CompletePurchase(true);
  EXPECT_EQ(Items(), before + 6);
  // The granted hero is also put in use, not just added to the owned ones.
  EXPECT_EQ(data.GetHeroIdx(), 3);
  // The fallback of -1 tells a timer written as 0 from one that has no entry at all.
  EXPECT_EQ(lobby.PrefInt(kGrowTimer, -1), 0);
  size_t fresh = 0;
  for (int32_t type = 0; type < 5; ++type) {
    // Adds 1 for an item that meets all three conditions. The granted items are marked new,
    // although the same items in the panel's cells had isNew 0.
    for (const auto& item : data.GetItemTypeList(type)) fresh += item->isNew == 1 && item->grade == 4 && item->lv == 64;
  }
  EXPECT_EQ(fresh, 6u);
  // Reads the items back from the saved prefs, so the grant has to store them and not just change
  // the lists in memory.
  auto saved = SecurePrefsEx::getClass<UserItemData>(MNData::DeviceKey(MNData::kItemDataKey));
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved->_itemType0.size() + saved->_itemType1.size() + saved->_itemType2.size() +
                saved->_itemType3.size() + saved->_itemType4.size(),
            before + 6);
  lobby.Seconds(0.5f);
  EXPECT_FALSE(Grow()->gameObject()->activeSelf());
}

TEST_F(OfferPanelsTest, AnOfferThatRunsOutDuringItsPurchaseStillGrants) {
  OpenGrow();
  // With one second left, the 1.5 seconds below run the offer out while the purchase is still
  // pending. The panel closes, yet the answer must still grant, since the player has already paid.
  LocalPrefsEx::setInt(kGrowTimer, 1);
  Tap("packList/0/btnBuy");
  lobby.Seconds(1.5f);
  EXPECT_FALSE(Grow()->gameObject()->activeSelf());
  lobby.CompletePurchase(true);
  EXPECT_EQ(data.GetHeroIdx(), 3);
  EXPECT_TRUE(data.HasHero(3));
}

TEST_F(OfferPanelsTest, HeroAndWingOffersCloseOnSuccessAndWingEightIsEquipped) {
  UIFade* nata = lobby.menu()->_goNata.get();
  nata->SetActiveFx(true);
  lobby.Seconds(0.5f);
  Tap("goNata/btnBuy");
  ASSERT_EQ(lobby.pendingPurchases(), std::vector<std::string>{"kelvaris_hero_8_100"});
  // This request sets ignoreServerCallback, and the product has no grant in GrantOffer either:
  // hero 8 comes from the store grant alone.
  EXPECT_TRUE(Zandrel::IAPManager::Instance().purchaseRequests[0].ignoreServerCallback);
  lobby.CompletePurchase(false);
  EXPECT_TRUE(nata->gameObject()->activeSelf());
  Tap("goNata/btnBuy");
  lobby.CompletePurchase(true);
  // Checked without letting time pass, so a success has to switch the panel off within the answer
  // itself, not at the end of a fade.
  EXPECT_FALSE(nata->gameObject()->activeSelf());
  EXPECT_EQ(data.GetHeroIdx(), 8);

  // The rebirth screen, once opened, is rebuilt with the wing.
  lobby.menu()->_goPopupList[kelvaris::screens::kPanelRebirth]->SetActive(true);
  // Read after the screen has been open once, so whatever that opening adds to initCount stays out
  // of the count of 2 expected below.
  const int32_t inits = PopupRebirth::ins->initCount;
  lobby.menu()->_goPopupList[kelvaris::screens::kPanelRebirth]->SetActive(false);
  UIFade* wing = lobby.menu()->_goWingPackPopup.get();
  wing->SetActiveFx(true);
  lobby.Seconds(0.5f);
  Tap("goWingPackPopup/btnBuy");
  ASSERT_EQ(lobby.pendingPurchases(), std::vector<std::string>{"kelvaris_wing_8_100"});
  EXPECT_FALSE(Zandrel::IAPManager::Instance().purchaseRequests[0].ignoreServerCallback);
  lobby.CompletePurchase(true);
  EXPECT_TRUE(data.IsEqWing(8));
  EXPECT_FALSE(wing->gameObject()->activeSelf());
  // The store grant's rebuild and the offer's.
  EXPECT_EQ(PopupRebirth::ins->initCount, inits + 2);
}

TEST_F(OfferPanelsTest, PricesShowOnceTheStoreHasThem) {
  lobby.menu()->_goNata->SetActiveFx(true);
  OpenGrow();
  auto* nata = lobby.menu()->_goNata->GetComponent<PopupNata>();
  // The dash marks the label: while the store has no price the next frame must leave it alone, so
  // an unchanged dash proves nothing was written.
  nata->_txtPrice->SetText("-");
  Grow()->_txtPrice->SetText("-");
  lobby.Frames(1);
  EXPECT_EQ(nata->_txtPrice->text(), "-");
  // The prices arrive while both panels are open, and one frame is enough to show them; no
  // reopening is needed.
  auto& prices = Zandrel::IAPManager::Instance().localizedPriceNameDic;
  prices["kelvaris_hero_8_100"] = "$29.99";
  prices["kelvaris_growpack_100"] = "$14.99";
  lobby.Frames(1);
  EXPECT_EQ(nata->_txtPrice->text(), "$29.99");
  EXPECT_EQ(Grow()->_txtPrice->text(), "$14.99");
  EXPECT_EQ(Grow()->_txtTimer->text().empty(), false);
}

// Runs the purchase twice: first for a player without hero 4, who receives the hero, then for an
// owner, who receives 4000 jewels in its place. Relics and cards are the same in both rounds.
TEST_F(OfferPanelsTest, ThunderPackGivesHeroFourOrJewelsRelicsAndThunderCards) {
  for (bool ownsHero4 : {false, true}) {
    SCOPED_TRACE(ownsHero4 ? "hero 4 owned" : "hero 4 not owned");
    if (ownsHero4) data.HireHero(PopupThunderPack::kHero);
    const int32_t hero = data.GetHeroIdx();
    const int32_t jewels = data.GetJewel();
    std::vector<SSRelicsData> want;
    for (int32_t idx = PopupThunderPack::kFirstRelic; idx <= PopupThunderPack::kLastRelic; ++idx) {
      MNData::RelicsPtr relic = data.GetRelicsData(idx);
      ASSERT_TRUE(relic) << idx;
      // A copy of the relic, so the purchase cannot change it. Running AddCnt on the copy gives
      // the expected level and count by the game's own rule.
      want.push_back(*relic);
      want.back().AddCnt(PopupThunderPack::RELICS_CNT);
    }
    OpenPack(1);
    EXPECT_EQ(lobby.ui().Text("packList/1/relicsList/0/txtRelicsCnt"), "x30");
    // The jewel line is shown only to an owner of hero 4, matching what the purchase will give.
    EXPECT_EQ(lobby.ui().IsShown("packList/1/goJewelRoot"), ownsHero4);
    Tap("packList/1/btnBuy");
    ASSERT_EQ(lobby.pendingPurchases(), std::vector<std::string>{"kelvaris_thunderpack_100"});
    const size_t reveals = lobby.menu()->skillListRewards.size();
    lobby.CompletePurchase(true);

    EXPECT_EQ(lobby.PrefInt("THUNDER_PACK_TIMER", -1), 0);
    EXPECT_FALSE(PackShown(1));
    EXPECT_EQ(data.GetJewel(), jewels + (ownsHero4 ? 4000 : 0));
    EXPECT_TRUE(data.HasHero(PopupThunderPack::kHero));
    // A newly granted hero 4 is put in use; an owner who gets jewels keeps the hero in use before.
    EXPECT_EQ(data.GetHeroIdx(), ownsHero4 ? hero : PopupThunderPack::kHero);
    for (const SSRelicsData& w : want) {
      MNData::RelicsPtr relic = data.GetRelicsData(w.idx);
      EXPECT_EQ(std::pair(relic->lv, relic->cnt), std::pair(w.lv, w.cnt)) << w.idx;
    }
    ASSERT_EQ(lobby.menu()->skillListRewards.size(), reveals + 1);
    const auto& cards = lobby.menu()->skillListRewards.back();
    // One reveal with four kinds of card, 300 of each.
    EXPECT_EQ(cards.addCnt, std::vector<int32_t>(4, 300));
    // The relics show 2.4 s later.
    PopupGetRelics* relics = PopupGetRelics::Instance.get();
    ASSERT_NE(relics, nullptr);
    // The wait is bracketed: at 2.2 seconds the relics are still hidden, and at 2.2 + 0.4 = 2.6
    // they are up.
    lobby.Seconds(2.2f);
    EXPECT_FALSE(relics->gameObject()->activeSelf());
    lobby.Seconds(0.4f);
    EXPECT_TRUE(relics->gameObject()->activeSelf());
    lobby.Seconds(3.0f);
  }
}

TEST_F(OfferPanelsTest, PetPackGrantsThePetChosenAtTheTapOnce) {
  ASSERT_TRUE(data.GetPetData(1) && data.GetPetData(2));
  // A level above 0 makes pet 1 owned and level 0 leaves pet 2 free to choose. Cell 0 shows pet 1
  // and cell 1 shows pet 2.
  data.GetPetData(1)->lv = 3;
  data.GetPetData(2)->lv = 0;
  OpenPack(CvsInven::kPetPack);
  lobby.ClearLogs();
  Tap("packList/2/btnBuy");
  // With no pet chosen the buy button only shows a message; tapping the owned pet's cell below
  // changes nothing about that.
  EXPECT_EQ(lobby.floats(), std::vector<std::string>{"local_291"});
  // An owned pet cannot be chosen.
  Tap(PackCell(2, 0, ""));
  Tap("packList/2/btnBuy");
  EXPECT_EQ(lobby.floats(), (std::vector<std::string>{"local_291", "local_291"}));
  EXPECT_TRUE(lobby.pendingPurchases().empty());

  Tap(PackCell(2, 1, ""));
  EXPECT_TRUE(lobby.ui().IsShown(PackCell(2, 1, "goSelect")));
  Tap("packList/2/btnBuy");
  ASSERT_EQ(lobby.pendingPurchases(), std::vector<std::string>{"kelvaris_petpack_100"});
  // The choice is saved at the buy tap as the pet's index, 2, not the cell's, 1. The grant reads
  // this saved value, so it does not depend on the panel's selection.
  EXPECT_EQ(lobby.PrefInt("PET_PACK_CHOICE"), 2);
  lobby.CompletePurchase(false);
  EXPECT_EQ(data.GetPetData(2)->lv, 0);
  EXPECT_TRUE(PackShown(2));
  EXPECT_GT(lobby.PrefInt("PET_PACK_TIMER"), 0);

  // Reopening between the tap and the answer clears the panel's choice, not the purchase's.
  Tap("packList/2/btnBuy");
  ClosePack(2);
  OpenPack(CvsInven::kPetPack);
  EXPECT_FALSE(lobby.ui().IsShown(PackCell(2, 1, "goSelect")));
  lobby.CompletePurchase(true);
  EXPECT_EQ(data.GetPetData(2)->lv, 1);
  EXPECT_EQ(lobby.PrefInt("PET_PACK_TIMER", -1), 0);
  // The grant sets the saved choice back to 0, and that is what keeps a second answer from
  // granting again.
  EXPECT_EQ(lobby.PrefInt("PET_PACK_CHOICE", -1), 0);
  EXPECT_FALSE(PackShown(2));
  // A second answer (a restore) finds no choice and grants nothing.
  data.GetPetData(2)->lv = 0;
  // The level was put back to 0 first, so a repeated grant would show. The result is false, not
  // nullopt: the product has a grant of its own, but it could not run.
  EXPECT_EQ(kelvaris::screens::GrantOffer("kelvaris_petpack_100"), std::optional<bool>(false));
  EXPECT_EQ(data.GetPetData(2)->lv, 0);
  EXPECT_EQ(kelvaris::screens::GrantOffer("kelvaris_hero_8_100"), std::nullopt);
}

TEST_F(OfferPanelsTest, SkillPackListsRowsUpToFifteenAndGrantsSixHundredCards) {
  auto spec = SpecDataManager::Instance();
  ASSERT_TRUE(spec);
  size_t listed = 0;
  // Counts the rows the pack may list, skipping null ones; each match adds 1.
  for (const auto& row : spec->Skill()) listed += row && row->id <= PopupSkillPack::kMaxRowId;
  // At least two listed rows are needed, because the test picks cell 1 further down.
  ASSERT_GT(listed, 1u);
  OpenPack(3);
  auto* pack = lobby.menu()->_packList[3]->GetComponent<PopupSkillPack>();
  size_t shown = 0;
  for (const auto& cell : pack->_cells) {
    // The panel can hold more cells than it lists, and the spare ones are inactive, so only active
    // cells are counted and checked.
    if (cell->gameObject()->activeSelf()) {
      ++shown;
      EXPECT_LE(cell->_specSkillData->id, PopupSkillPack::kMaxRowId);
    }
  }
  EXPECT_EQ(shown, listed);
  lobby.ClearLogs();
  Tap("packList/3/btnBuy");
  EXPECT_EQ(lobby.floats(), std::vector<std::string>{"local_293"});

  Tap(PackCell(3, 1, "btn"));
  const eSkillType type = pack->_cells[1]->_specSkillData->skillType;
  // A copy taken before the purchase; the live skill data changes with the grant and could not
  // serve as the starting point.
  std::shared_ptr<SSSkillData> before = std::make_shared<SSSkillData>(*data.GetSkillData(type));
  Tap("packList/3/btnBuy");
  ASSERT_EQ(lobby.pendingPurchases(), std::vector<std::string>{"kelvaris_skillpack_100"});
  // The offer runs out while the store answers: the panel closes, the grant still comes.
  LocalPrefsEx::setInt("SKILL_PACK_TIMER", 1);
  lobby.Seconds(1.5f);
  EXPECT_FALSE(PackShown(3));
  const size_t reveals = lobby.menu()->skillListRewards.size();
  lobby.CompletePurchase(true);
  ASSERT_EQ(lobby.menu()->skillListRewards.size(), reveals + 1);
  const auto& cards = lobby.menu()->skillListRewards.back();
  EXPECT_EQ(cards.addCnt, std::vector<int32_t>{600});
  ASSERT_EQ(cards.shown.size(), 1u);
  // The reveal carries the skill as it was before the cards were added, so it can show the count
  // going up from there.
  EXPECT_EQ(cards.shown[0]->cnt, before->cnt);
  SSSkillData& after = *data.GetSkillData(type);
  // The added cards may go into a level-up, which changes the count, so either the level has risen
  // or the count is exactly 600 higher.
  EXPECT_TRUE(after.lv > before->lv || after.cnt == before->cnt + 600);
  EXPECT_EQ(lobby.PrefInt("SKILL_PACK_TIMER", -1), 0);
  EXPECT_EQ(lobby.PrefInt("SKILL_PACK_CHOICE", -1), 0);
  // The first grant cleared the saved choice, so a second one finds nothing to give and reports
  // false.
  EXPECT_FALSE(PopupSkillPack::Grant());
}

}  // namespace
