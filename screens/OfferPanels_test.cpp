// The store offer panels: what each adds to the store's grant, and when it does not.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/player/MNData.h"
#include "data/player/SSItemData.h"
#include "data/player/UserItemData.h"
#include "engine/ui/Text.h"
#include "framework/LocalPrefsEx.h"
#include "framework/SecurePrefsEx.h"
#include "screens/CvsInven.h"
#include "screens/PopupGrowPack1.h"
#include "screens/PopupNata.h"
#include "screens/PopupRebirth.h"
#include "screens/PopupWingPack.h"
#include "screens/SlotItem.h"
#include "sdk/IAPManager.h"
#include "testing/LobbyTest.h"
#include "ui_kit/UIFade.h"

namespace {

constexpr const char* kGrowTimer = "GROW_PACK_1_TIMER";

class OfferPanelsTest : public kelvaris::testing::LobbyTest {
 protected:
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
    lobby.Seconds(0.5f);
    ASSERT_TRUE(lobby.ui().IsShown("packList/0"));
  }
  std::vector<int32_t> CellLevels() const {
    std::vector<int32_t> levels;
    for (const auto& cell : Grow()->slotItemList) levels.push_back(cell->GetItemData()->lv);
    return levels;
  }
  size_t Items() const {
    size_t n = 0;
    for (int32_t type = 0; type < 5; ++type) n += data.GetItemTypeList(type).size();
    return n;
  }
  bool Tap(const std::string& path) { return lobby.ui().Click(path); }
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
  lobby.menu()->_packList[CvsInven::kGrowPack]->gameObject()->SetActive(false);
  data.userData.level = 55;
  OpenGrow();
  EXPECT_EQ(CellLevels(), std::vector<int32_t>(6, 65));
  EXPECT_EQ(PopupGrowPack1::ItemLevel(80), 65);

  // A cell shows its item's detail, view only.
  ASSERT_TRUE(Tap("packList/0/slotItemList/2/btnCell"));
  lobby.Seconds(0.5f);
  EXPECT_TRUE(kelvaris::testing::ui::IsShown("LobbyPopups/PopupItemInfo/goBtnOk"));
  EXPECT_FALSE(kelvaris::testing::ui::IsShown("LobbyPopups/PopupItemInfo/goBtnBuy"));
}

TEST_F(OfferPanelsTest, GrowPackNeedsRoomAndAddsSixNewItemsAndHeroThree) {
  OpenGrow();
  auto& weapons = data.GetItemTypeList(0);
  const size_t own = weapons.size();
  while (!data.IsMaxStorage()) weapons.push_back(std::make_shared<SSItemData>());
  lobby.ClearLogs();
  ASSERT_TRUE(Tap("packList/0/btnBuy"));
  EXPECT_EQ(lobby.floats(), std::vector<std::string>{"local_299"});
  EXPECT_TRUE(lobby.pendingPurchases().empty());

  weapons.resize(own);
  const size_t before = Items();
  Tap("packList/0/btnBuy");
  ASSERT_EQ(lobby.pendingPurchases(), std::vector<std::string>{"kelvaris_growpack_100"});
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
  EXPECT_EQ(data.GetHeroIdx(), 3);
  EXPECT_EQ(lobby.PrefInt(kGrowTimer, -1), 0);
  size_t fresh = 0;
  for (int32_t type = 0; type < 5; ++type) {
    for (const auto& item : data.GetItemTypeList(type)) fresh += item->isNew == 1 && item->grade == 4 && item->lv == 64;
  }
  EXPECT_EQ(fresh, 6u);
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
  EXPECT_TRUE(Zandrel::IAPManager::Instance().purchaseRequests[0].ignoreServerCallback);
  lobby.CompletePurchase(false);
  EXPECT_TRUE(nata->gameObject()->activeSelf());
  Tap("goNata/btnBuy");
  lobby.CompletePurchase(true);
  EXPECT_FALSE(nata->gameObject()->activeSelf());
  EXPECT_EQ(data.GetHeroIdx(), 8);

  // The rebirth screen, once opened, is rebuilt with the wing.
  lobby.menu()->_goPopupList[5]->SetActive(true);
  const int32_t inits = PopupRebirth::ins->initCount;
  lobby.menu()->_goPopupList[5]->SetActive(false);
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
  nata->_txtPrice->SetText("-");
  Grow()->_txtPrice->SetText("-");
  lobby.Frames(1);
  EXPECT_EQ(nata->_txtPrice->text(), "-");
  auto& prices = Zandrel::IAPManager::Instance().localizedPriceNameDic;
  prices["kelvaris_hero_8_100"] = "$29.99";
  prices["kelvaris_growpack_100"] = "$14.99";
  lobby.Frames(1);
  EXPECT_EQ(nata->_txtPrice->text(), "$29.99");
  EXPECT_EQ(Grow()->_txtPrice->text(), "$14.99");
  EXPECT_EQ(Grow()->_txtTimer->text().empty(), false);
}

}  // namespace
