/*
 * Drives the lobby's own item detail panel by taps and checks what a purchase, a refusal and a
 * view-only opening do to points, items, saves and buttons. Each test sets the points, opens the
 * panel with Init, lets the fade run and then taps. Results are compared with the item count taken
 * at set-up and with the save records written since the last look.
 */
#include "screens/PopupItemInfo.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/player/MNData.h"
#include "data/player/SSItemData.h"
#include "data/spec/SpecDataManager.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Color.h"
#include "engine/store/MemoryStore.h"
#include "engine/ui/Text.h"
#include "online/PopupPVP.h"
#include "online/PopupPvpShop.h"
#include "screens/SlotItem.h"
#include "testing/LobbyTest.h"

namespace {

// The panel comes from the lobby, while the two arena screens are created here and handed to it,
// so their refresh counters start at zero and count only this panel's calls.
class PopupItemInfoTest : public kelvaris::testing::LobbyTest {
 protected:
  PopupItemInfoTest() : popups(engine::SceneObject::Find("LobbyPopups")) {
    panel = popups.Find("PopupItemInfo");
    info = panel->GetComponent<PopupItemInfo>();
    // The arena screens' labels the purchase refreshes.
    engine::SceneObject* screens = engine::SceneObject::Create("PvpScreens");
    info->_popupPvpShop = screens->AddComponent<PopupPvpShop>();
    info->_popupPvp = screens->AddComponent<PopupPVP>();
    // As the PvP shop offers it: grade 4 at level 100, here equipped in two presets.
    offer = std::make_shared<SSItemData>();
    offer->idx = 0;
    offer->grade = 4;
    offer->lv = 100;
    // Fills in the offer's stats from the spec tables, so the copy's damage can be compared with a
    // real value later.
    SpecDataManager::Instance()->ItemSetting(*offer, false, false);
    offer->SetEq(0, 1);
    offer->SetEq(2, 1);
    base = Owned();
  }

  // Sums all five type lists, so a purchase shows up as one more whatever type the item has.
  size_t Owned() const {
    size_t n = 0;
    for (int32_t type = 0; type < 5; ++type) n += data.GetItemTypeList(type).size();
    return n;
  }
  // The record keys of the saves since the last call, in order.
  std::vector<std::string> Saves() {
    // Reading also moves the mark forward, so a bare call with its result ignored discards the
    // saves made so far.
    std::vector<std::string> keys;
    const auto& writes = lobby.game().secure()->writes();
    for (size_t i = seenWrites; i < writes.size(); ++i) {
      if (writes[i].kind != engine::StoreWrite::Kind::Set) continue;
      if (writes[i].key.starts_with(MNData::kUserDataKey)) keys.emplace_back("user");
      if (writes[i].key.starts_with(MNData::kItemDataKey)) keys.emplace_back("item");
    }
    seenWrites = writes.size();
    return keys;
  }
  // Writes the field directly instead of earning points, then drops earlier saves from the next
  // reading.
  void Points(int64_t points) {
    data.userData.pvpTotalPoint = points;
    Saves();
  }

  kelvaris::testing::UiDriver popups;
  engine::SceneObject* panel = nullptr;
  PopupItemInfo* info = nullptr;
  std::shared_ptr<SSItemData> offer;
  size_t base = 0;
  size_t seenWrites = 0;
};

// The cases sit on both sides of the price: 10000 is enough and 9999 is one short. The view-only
// rows show that the colour depends on the points alone and the buttons on justView alone.
TEST_F(PopupItemInfoTest, PriceIsRedWhileThePointsFallShort) {
  const struct {
    int64_t points;
    bool justView;
    bool red;
  } cases[] = {{10000, false, false}, {9999, false, true}, {9999, true, true}, {25000, true, false}};
  for (const auto& c : cases) {
    Points(c.points);
    info->Init(offer, c.justView);
    EXPECT_EQ(info->_txtPrice->text(), "10,000P");
    EXPECT_EQ(info->_txtPrice->color() == engine::Color::red(), c.red) << c.points;
    EXPECT_EQ(info->_goBtnBuy->activeSelf(), !c.justView);
    EXPECT_EQ(info->_goBtnOk->activeSelf(), c.justView);
  }
  EXPECT_TRUE(panel->activeSelf());
  EXPECT_EQ(info->_infoCell->GetItemData(), offer);
  // The text rows echo the stat keys.
  EXPECT_FALSE(info->_txtStatsList.front()->text().empty());
}

TEST_F(PopupItemInfoTest, BuyingAtExactlyThePricePaysForAnUnequippedNewCopy) {
  Points(10000);
  info->Init(offer, false);
  lobby.Seconds(0.3f);
  Saves();
  ASSERT_TRUE(popups.Click("PopupItemInfo/goBtnBuy"));
  EXPECT_EQ(data.GetTotalPvpPoint(), 0);
  ASSERT_EQ(Owned(), base + 1);
  const auto& list = data.GetItemTypeList(offer->type);
  // The newest item is expected at the end of its type's list.
  const std::shared_ptr<SSItemData> copy = list.back();
  EXPECT_NE(copy, offer);
  EXPECT_EQ(copy->idx, offer->idx);
  EXPECT_EQ(copy->grade, 4);
  EXPECT_EQ(copy->damage, offer->damage);
  EXPECT_EQ(copy->isNew, 1);
  // The offer was equipped in presets 0 and 2, so zeros here prove the copy dropped them; the
  // offer itself must keep its own.
  for (int32_t preset = 0; preset < 3; ++preset) EXPECT_EQ(copy->GetEqIdx(preset), 0) << preset;
  EXPECT_FALSE(copy->IsEqCheck());
  EXPECT_EQ(offer->GetEqIdx(0), 1);
  // One save of each record, the user record with the points first.
  EXPECT_EQ(Saves(), (std::vector<std::string>{"user", "item"}));
  EXPECT_EQ(info->_popupPvpShop->refreshPointCount, 1);
  EXPECT_EQ(info->_popupPvp->refreshTotalPointCount, 1);
  lobby.Seconds(0.5f);
  EXPECT_FALSE(panel->activeSelf());
}

// With 30000 points a second sale in the same opening would be affordable, so only the cleared
// offer can stop it. The first purchase leaves 20000, and the one after reopening leaves 10000.
TEST_F(PopupItemInfoTest, OnePurchasePerOpeningAndReopeningSellsAnother) {
  Points(30000);
  info->Init(offer, false);
  lobby.Seconds(0.3f);
  ASSERT_TRUE(popups.Click("PopupItemInfo/goBtnBuy"));
  // The panel is still fading out.
  popups.Click("PopupItemInfo/goBtnBuy");
  EXPECT_EQ(Owned(), base + 1);
  EXPECT_EQ(data.GetTotalPvpPoint(), 20000);
  lobby.Seconds(0.5f);
  info->Init(offer, false);
  lobby.Seconds(0.3f);
  ASSERT_TRUE(popups.Click("PopupItemInfo/goBtnBuy"));
  EXPECT_EQ(Owned(), base + 2);
  EXPECT_EQ(data.GetTotalPvpPoint(), 10000);
}

// First one point too few, which is refused silently; then exactly enough points with full
// storage, which is refused with a message. Neither may save, pay, add an item or close the panel.
TEST_F(PopupItemInfoTest, RefusalsChangeNothing) {
  Points(9999);
  info->Init(offer, false);
  lobby.Seconds(0.3f);
  Saves();
  ASSERT_TRUE(popups.Click("PopupItemInfo/goBtnBuy"));
  EXPECT_TRUE(Saves().empty());
  EXPECT_EQ(data.GetTotalPvpPoint(), 9999);
  EXPECT_EQ(Owned(), base);
  EXPECT_TRUE(lobby.floats().empty());

  Points(10000);
  while (!data.IsMaxStorage()) data.PushItemData(std::make_shared<SSItemData>());
  // Counted after filling, since the fill itself adds items.
  const size_t full = Owned();
  Saves();
  ASSERT_TRUE(popups.Click("PopupItemInfo/goBtnBuy"));
  EXPECT_TRUE(Saves().empty());
  EXPECT_EQ(lobby.floats(), std::vector<std::string>{"local_299"});
  EXPECT_EQ(data.GetTotalPvpPoint(), 10000);

  EXPECT_EQ(Owned(), full);
  EXPECT_EQ(info->_popupPvpShop->refreshPointCount, 0);
  EXPECT_TRUE(panel->activeSelf());
}

// The points would cover the price five times, so nothing but the view-only mode keeps the item
// from being bought.
TEST_F(PopupItemInfoTest, ViewOnlyOfferClosesWithOk) {
  Points(50000);
  info->Init(offer, true);
  lobby.Seconds(0.3f);
  EXPECT_FALSE(popups.IsShown("PopupItemInfo/goBtnBuy"));
  ASSERT_TRUE(popups.Click("PopupItemInfo/goBtnOk"));
  lobby.Seconds(0.5f);
  EXPECT_FALSE(panel->activeSelf());
  EXPECT_EQ(Owned(), base);
  EXPECT_EQ(data.GetTotalPvpPoint(), 50000);
}

}  // namespace
