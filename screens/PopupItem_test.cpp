/*
 * Tests the equipment screen: its slots, stat texts, new-item dots, set-bonus lines, auto-equip,
 * closing order and the event sent when it closes. Most tests run on a small screen put together
 * by the fixture, with labelled slots and an emptied item store, so each expected result follows
 * from the few items a test adds. The last class instead taps the screen the lobby builds, which
 * checks the wiring between buttons and methods. Work that waits for the end of a frame is checked
 * by stepping frames explicitly.
 */
#include "screens/PopupItem.h"

#include <gtest/gtest.h>

#include <string>

#include "data/player/MNData.h"
#include "data/player/SSItemData.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "screens/ScreenBuild.h"
#include "screens/SlotItem.h"
#include "engine/anim/SkeletonGraphic.h"
#include "framework/LocalPrefsEx.h"
#include "framework/MNRes.h"
#include "screens/CvsInven.h"
#include "screens/ItemInfoList.h"
#include "testing/AppEvents.h"
#include "testing/LobbyTest.h"
#include "battle/units/HeroEntity.h"
#include "data/player/UserItemData.h"
#include "engine/store/MemoryStore.h"
#include "engine/ui/ContentSizeFitter.h"
#include "flow/MNGame.h"
#include "framework/SecurePrefsEx.h"
#include "screens/UIHeroChange.h"
#include "sdk/MNAppEvent.h"

namespace {

// Builds a screen by hand under the lobby's menu. The player starts with 37 enhance scrolls, the
// number the scroll label is checked against.
class PopupItemTest : public kelvaris::testing::LobbyTest {
 protected:
  PopupItemTest() : LobbyTest({.player = {.enhanceScroll = 37}}) {
    engine::SceneObject* root = engine::SceneObject::CreateUI("PopupItem", lobby.menu()->gameObject());
    // Wakes once its fields are set, as the builder's screen does.
    root->SetActive(false);
    screen = root->AddComponent<PopupItem>();
    screen->_itemInfoList = engine::SceneObject::CreateUI("ItemInfoList", root)->AddComponent<ItemInfoList>();
    for (size_t i = 0; i < screen->_goNewItemNoti.size(); ++i) {
      screen->_goNewItemNoti[i] = engine::SceneObject::CreateUI("dot" + std::to_string(i), root);
    }
    screen->_txtStorage = engine::SceneObject::CreateUI("txtStorage", root)->AddComponent<engine::ui::Text>();
    screen->_txtScrollCnt = engine::SceneObject::CreateUI("txtScrollCnt", root)->AddComponent<engine::ui::Text>();
    // Only the stat labels the rounding test reads are made.
    for (auto field : {&PopupItem::_txtAtkSpd, &PopupItem::_txtMoveSpd, &PopupItem::_txtCritical}) {
      screen->*field = engine::SceneObject::CreateUI("stat", root)->AddComponent<engine::ui::Text>();
    }
    for (size_t i = 0; i < screen->_btnEqSlotList.size(); ++i) {
      engine::SceneObject* slot = engine::SceneObject::CreateUI("slot" + std::to_string(i), root);
      // The button is the slot's first child, so an item cell placed at sibling index 1 comes
      // right after it.
      screen->_btnEqSlotList[i] = kelvaris::screens::MakeButton(slot, "_btnSlot", {0, 0}, {160, 160});
    }
    for (size_t i = 0; i < screen->_txtSetItemDesc.size(); ++i) {
      screen->_txtSetItemDesc[i] = engine::SceneObject::CreateUI("set" + std::to_string(i), root)->AddComponent<engine::ui::Text>();
      screen->_txtSetItemDesc[i]->gameObject()->AddComponent<engine::ui::ContentSizeFitter>()->verticalFit =
          engine::ui::ContentSizeFitter::FitMode::PreferredSize;
    }
    screen->_goNotDesc = engine::SceneObject::CreateUI("goNotDesc", root);
    screen->_goDescScroll = engine::SceneObject::CreateUI("goDescScroll", root);
    screen->_goHeroChange = engine::SceneObject::CreateUI("goHeroChange", root);
    // Removes the player's starting items, so the slots can hold only what a test adds through
    // Own.
    for (int32_t type = 0; type < 5; ++type) data.GetItemTypeList(type).clear();
    // Comes last because enabling the screen rebuilds it, and by then its fields and the emptied
    // lists are in place.
    root->SetActive(true);
  }

  // Puts the item straight into its type's list, without a save, marked as new so that tests can
  // see the mark being cleared.
  std::shared_ptr<SSItemData> Own(int32_t type, int32_t lv) {
    auto item = std::make_shared<SSItemData>();
    item->type = type;
    item->lv = lv;
    item->isNew = 1;
    data.GetItemTypeList(type).push_back(item);
    return item;
  }

  // The item on each cell and the slot it sits on.
  std::vector<std::pair<std::shared_ptr<SSItemData>, std::string>> Cells() const {
    // The parent's name tells the slot: a cell under "slot4" sits on the fifth button. The order
    // is that of the screen's own cell list.
    std::vector<std::pair<std::shared_ptr<SSItemData>, std::string>> cells;
    for (const auto& cell : screen->_eqSlotList) {
      cells.emplace_back(cell->GetItemData(), cell->gameObject()->parent()->name());
    }
    return cells;
  }

  // One flag per dot, in slot order.
  std::vector<bool> Dots() const {
    std::vector<bool> shown;
    for (const auto& dot : screen->_goNewItemNoti) shown.push_back(dot->activeSelf());
    return shown;
  }

  PopupItem* screen = nullptr;
};

// Writes values into the stage hero and reads the labels back. Two decimals are kept and trailing
// zeros dropped, so 3.0 reads "3". An attack speed of 24.994 stays a number, while 25 and 31 both
// show the capped text. The float nearest to 2.135 lies slightly below it, so it is no tie and
// rounds down to 2.13.
TEST_F(PopupItemTest, HeroStatsAreRoundedHalfToEvenAndAttackSpeedCapsAtMax) {
  HeroEntity* hero = MNGame::StageHero();
  ASSERT_NE(hero, nullptr);
  struct Case {
    float moveSpeed, criticalPer, atkSpeed;
    const char *move, *critical, *atk;
  };
  const Case cases[] = {
      {24.994f, 1.125f, 24.994f, "24.99", "1.12%", "24.99"},  // 1.125 is exact in binary: the tie goes to even
      {1.5f, 0.0f, 25.0f, "1.5", "0%", "<color=orange>MAX 25</color>"},
      {3.0f, 2.135f, 31.0f, "3", "2.13%", "<color=orange>MAX 25</color>"},
  };
  for (const Case& c : cases) {
    hero->_stats._moveSpeed = c.moveSpeed;
    hero->_stats._criticalPer = c.criticalPer;
    hero->_stats._atkSpeed = c.atkSpeed;
    // The labels don't follow the hero by themselves; this call rewrites them from the changed
    // stats.
    screen->RefreshSlot();
    EXPECT_EQ(screen->_txtMoveSpd->text(), c.move);
    EXPECT_EQ(screen->_txtCritical->text(), c.critical);
    EXPECT_EQ(screen->_txtAtkSpd->text(), c.atk);
  }
}

// There are six dots but five keys, because both ring slots hold type 4: key 4 lights dots 4 and 5
// together.
TEST_F(PopupItemTest, SlotDotsFollowTheirKeysAndDotFiveFollowsDotFour) {
  // Clears the keys first so that nothing left by the set-up lights a dot.
  for (int key = 0; key < 5; ++key) LocalPrefsEx::setInt("ITEM_NEW_NOTI_" + std::to_string(key), 0);
  LocalPrefsEx::setInt("ITEM_NEW_NOTI_1", 1);
  LocalPrefsEx::setInt("ITEM_NEW_NOTI_4", 1);
  screen->RefershNoti();
  EXPECT_EQ(Dots(), (std::vector<bool>{false, true, false, false, true, true}));

  LocalPrefsEx::setInt("ITEM_NEW_NOTI_4", 0);
  LocalPrefsEx::setInt("ITEM_NEW_NOTI_0", 2);  // only 1 means new
  ItemInfoList* list = screen->_itemInfoList.get();
  // Opens the list on type 3 while no item exists, so the single entry expected below can only
  // come from the drop.
  list->Init(3, false, nullptr);
  Own(3, 8);
  // One call has to do both jobs: read the dots again from the changed keys and pass the new item
  // to the open list.
  screen->ItemDropRefresh(3);
  EXPECT_EQ(Dots(), (std::vector<bool>{false, true, false, false, false, false}));
  EXPECT_EQ(list->_slotItemList.size(), 1u) << "the open list of the type takes the drop in";
}

// Empties both labels first, so a text found later must have been written after that point.
TEST_F(PopupItemTest, StorageTextIsWrittenOnlyWhileTheScreenIsActive) {
  screen->gameObject()->SetActive(false);
  screen->_txtStorage->SetText({});
  screen->_txtScrollCnt->SetText({});
  const int32_t calls = screen->storageTextRefreshCount;
  screen->RefreshStorageText();
  EXPECT_EQ(screen->_txtScrollCnt->text(), "");
  EXPECT_EQ(screen->_txtStorage->text(), "");

  screen->gameObject()->SetActive(true);  // the enable rebuild writes them
  EXPECT_EQ(screen->_txtScrollCnt->text(), "x37");
  screen->_txtScrollCnt->SetText({});
  screen->RefreshStorageText();
  EXPECT_EQ(screen->_txtScrollCnt->text(), "x37");
  EXPECT_EQ(screen->_txtStorage->text(), "local_298");
  // Three calls since the reading above: the one made while inactive, which counts although it
  // writes nothing, the rebuild on enabling, and the direct one.
  EXPECT_EQ(screen->storageTextRefreshCount, calls + 3);
}

// Two rings and a sword: the level 30 ring takes the first ring slot, the level 10 ring the
// second, and the sword slot 0. The weaker ring is added first, so the order can't come from the
// list.
TEST_F(PopupItemTest, AutoEquipFillsTheSlotsClearsTheKeysAndCountsTheQuestStep) {
  auto weak = Own(4, 10);
  auto strong = Own(4, 30);
  auto sword = Own(0, 5);
  for (int key = 0; key < 5; ++key) LocalPrefsEx::setInt("ITEM_NEW_NOTI_" + std::to_string(key), 1);
  // The quest counts an auto-equip at this step; with step 3 below the same tap must leave the
  // count alone.
  data.userData.questStep = 2;
  const int32_t questBefore = data.GetQuestValue();

  screen->OnClickAutoEq();
  using Cell = std::pair<std::shared_ptr<SSItemData>, std::string>;
  EXPECT_EQ(Cells(), (std::vector<Cell>{{sword, "slot0"}, {strong, "slot4"}, {weak, "slot5"}}));
  for (const auto& cell : screen->_eqSlotList) {
    // Index 1 keeps the cell above the slot's button, which is child 0.
    EXPECT_EQ(cell->gameObject()->transform()->GetSiblingIndex(), 1);
    EXPECT_FALSE(cell->OnClickCell) << "a slot cell reports no taps; the slot button does";
  }
  for (int key = 0; key < 5; ++key) EXPECT_EQ(LocalPrefsEx::getInt("ITEM_NEW_NOTI_" + std::to_string(key), -1), 0);
  EXPECT_EQ(Dots(), std::vector<bool>(6, false));
  EXPECT_EQ(data.GetQuestValue(), questBefore + 1);

  // A rebuild gives the cells back first: the same three slots, no cell left over.
  data.userData.questStep = 3;
  screen->OnClickAutoEq();
  EXPECT_EQ(Cells().size(), 3u);
  EXPECT_EQ(data.GetQuestValue(), questBefore + 1);
}

// Slot 5 is the second ring slot, so its button must open the list for type 4 with the second-ring
// flag set. Each close then shuts just one layer: the list, the hero panel, and at last the
// screen.
TEST_F(PopupItemTest, SlotButtonsOpenTheListAndCloseGoesListHeroPanelScreen) {
  ItemInfoList* list = screen->_itemInfoList.get();
  list->gameObject()->SetActive(false);
  screen->_btnEqSlotList[5]->onClick.Invoke();
  EXPECT_EQ(list->_itemType, 4);
  EXPECT_TRUE(list->_isRing2);
  EXPECT_TRUE(list->gameObject()->activeSelf());

  screen->OnClickClosePanel();
  EXPECT_FALSE(list->gameObject()->activeSelf());
  // Still open, because the first close was used up by the list.
  EXPECT_TRUE(screen->_goHeroChange->activeSelf());
  screen->OnClickClosePanel();
  EXPECT_FALSE(screen->_goHeroChange->activeSelf());
  EXPECT_TRUE(screen->gameObject()->activeSelf());
  screen->OnClickClosePanel();
  EXPECT_FALSE(screen->gameObject()->activeSelf());
}

// Equips the sword in the data behind the screen's back and fires the list's callback by hand, so
// only that subscription can bring the cell up. Showing the item on a slot also clears its new
// mark.
TEST_F(PopupItemTest, TheListsRefreshRebuildsTheSlots) {
  auto sword = Own(0, 5);
  sword->SetEq(data.GetUserEqSlotIdx(), 1);
  screen->_itemInfoList->OnCallBackRefreshEqSlot.Invoke();
  ASSERT_EQ(screen->_eqSlotList.size(), 1u);
  EXPECT_EQ(screen->_eqSlotList[0]->GetItemData(), sword);
  EXPECT_EQ(sword->isNew, 0);
}

// Two pieces of set 9 give one line and five of set 4 give two. Set 9 is listed first in the
// input, yet the lines of set 4 must come first.
TEST_F(PopupItemTest, SetLinesPerSetInTableOrderOrThePlaceholder) {
  auto shown = [&] {
    std::vector<std::string> lines;
    // Lines that aren't needed are switched off rather than removed, so only active ones count as
    // shown.
    for (const auto& text : screen->_txtSetItemDesc) {
      if (text->gameObject()->activeSelf()) lines.push_back(text->text());
    }
    return lines;
  };
  // Without any set the placeholder replaces the scroll area; the two are never expected together.
  data._setItemCntDic.clear();
  screen->RefreshSetItemDesc();
  EXPECT_TRUE(shown().empty());
  EXPECT_TRUE(screen->_goNotDesc->activeSelf());
  EXPECT_FALSE(screen->_goDescScroll->activeSelf());

  data._setItemCntDic = {{static_cast<eSkillType>(9), 2}, {static_cast<eSkillType>(4), 5}};
  screen->RefreshSetItemDesc();
  EXPECT_EQ(shown(), (std::vector<std::string>{"set_item_desc_4_0", "set_item_desc_4_1", "set_item_desc_9_0"}));
  EXPECT_FALSE(screen->_goNotDesc->activeSelf());
  EXPECT_TRUE(screen->_goDescScroll->activeSelf());
}


// Equipping changes several items, but the record may be written just once, and only after the new
// marks are cleared.
TEST_F(PopupItemTest, AutoEquipSavesTheItemRecordOnceWithTheFlagsCleared) {
  auto ring = Own(4, 12);
  auto sword = Own(0, 7);
  // Lets writes already under way land before the starting count is taken.
  lobby.Frames(1);
  const std::string key = MNData::DeviceKey(MNData::kItemDataKey);
  // Counts the writes to this device's item record alone, so saves of other records don't disturb
  // the result.
  auto itemSaves = [&] {
    int n = 0;
    for (const auto& write : lobby.game().secure()->writes()) {
      if (write.kind == engine::StoreWrite::Kind::Set && write.key == key) ++n;
    }
    return n;
  };
  const int before = itemSaves();
  screen->OnClickAutoEq();
  // Steps two frames so that a second, delayed save would be caught as well.
  lobby.Frames(2);
  EXPECT_EQ(itemSaves(), before + 1);

  // Reads the stored record back, since checking the items in memory would miss a save made before
  // the marks were cleared.
  auto saved = SecurePrefsEx::getClass<UserItemData>(key);
  ASSERT_TRUE(saved);
  ASSERT_EQ(saved->_itemType4.size(), 1u);
  EXPECT_EQ(saved->_itemType4[0]._itemLevel, 12);
  EXPECT_EQ(saved->_itemType4[0]._newItemNoti, 0);
  EXPECT_EQ(saved->_itemType4[0].GetEqIdx(data.GetUserEqSlotIdx()), 1);
  ASSERT_EQ(saved->_itemType0.size(), 1u);
  EXPECT_EQ(saved->_itemType0[0]._newItemNoti, 0);
}

// The shoes are added before the helmet, yet the helmet must be reported first: the number at the
// end of each attribute follows the slot cells, not the order of ownership.
TEST_F(PopupItemTest, ClosingTheScreenReportsTheSlotItemsInCellOrder) {
  // The lobby may run without an emitter, so one is created when needed.
  if (!MNAppEvent::ins) engine::SceneObject::Create("MNAppEvent")->AddComponent<MNAppEvent>();
  MNAppEvent* events = lobby.appEvents();
  ASSERT_NE(events, nullptr);
  auto shoes = Own(3, 4);
  auto helmet = Own(1, 2);
  screen->OnClickAutoEq();
  const size_t before = kelvaris::testing::SentEvents("EQ_ITEM").size();
  // Deactivating the screen is what sends the event; no button is involved.
  screen->gameObject()->SetActive(false);
  auto sent = kelvaris::testing::SentEvents("EQ_ITEM");
  ASSERT_EQ(sent.size(), before + 1);
  // Cell order: the helmet (type 1, level 2), then the shoes (type 3, level 4).
  EXPECT_EQ(kelvaris::testing::Attr(sent.back(), "_ITEM_TYPE_0"), "1");
  EXPECT_EQ(kelvaris::testing::Attr(sent.back(), "_ITEM_LEVEL_0"), "2");
  EXPECT_EQ(kelvaris::testing::Attr(sent.back(), "_ITEM_TYPE_1"), "3");
  EXPECT_EQ(kelvaris::testing::Attr(sent.back(), "_ITEM_LEVEL_1"), "4");
  // Only two slots are filled, so there is no third entry.
  EXPECT_EQ(kelvaris::testing::Attr(sent.back(), "_ITEM_TYPE_2"), "");

  // Without the analytics emitter nothing is reported and nothing breaks.
  screen->gameObject()->SetActive(true);
  auto saved = MNAppEvent::ins;
  // Takes the emitter away only for this one close and puts it back afterwards, so the count below
  // can still be read and later code finds it.
  MNAppEvent::ins = nullptr;
  screen->gameObject()->SetActive(false);
  MNAppEvent::ins = saved;
  EXPECT_EQ(kelvaris::testing::SentEvents("EQ_ITEM").size(), before + 1);
}

// Re-measuring waits for the end of the frame, so two rebuilds in one frame cost one pass.
TEST_F(PopupItemTest, SetLinesReMeasureAtTheEndOfTheFrameOncePerFrameWhileActive) {
  data._setItemCntDic = {{static_cast<eSkillType>(4), 4}};
  const int32_t before = screen->setLineRemeasureCount;
  screen->RefreshSetItemDesc();
  screen->RefreshSetItemDesc();
  EXPECT_EQ(screen->setLineRemeasureCount, before) << "waits for the end of the frame";
  lobby.Frames(1);
  EXPECT_EQ(screen->setLineRemeasureCount, before + 1) << "one pass for the frame's rebuilds";
  for (const auto& text : screen->_txtSetItemDesc) {
    // Whatever the pass does to the fitters, they must end in the mode they started with.
    EXPECT_EQ(text->gameObject()->GetComponent<engine::ui::ContentSizeFitter>()->verticalFit,
              engine::ui::ContentSizeFitter::FitMode::PreferredSize);
  }

  // A screen closed before the frame ends skips it.
  screen->RefreshSetItemDesc();
  // Closes with a pass still pending; the unchanged count shows that it was dropped.
  screen->gameObject()->SetActive(false);
  lobby.Frames(1);
  EXPECT_EQ(screen->setLineRemeasureCount, before + 1);
}

// Covers a screen whose hero panel field is empty, where closing falls back to the menu's hero
// screen.
TEST_F(PopupItemTest, CloseFadesTheHeroScreenWhenTheSceneLeftThePanelUnset) {
  screen->_goHeroChange = nullptr;
  // The list would take the first close for itself, so it is shut beforehand.
  screen->_itemInfoList->gameObject()->SetActive(false);
  engine::SceneObject* heroRoot = engine::SceneObject::CreateUI("UIHeroChange", lobby.menu()->gameObject());
  heroRoot->AddComponent<UIHeroChange>();
  // Makes sure the fallback will find the object made here and not another hero screen.
  ASSERT_EQ(UIHeroChange::ins.get(), heroRoot->GetComponent<UIHeroChange>());
  screen->OnClickClosePanel();
  EXPECT_FALSE(heroRoot->activeSelf());
  EXPECT_TRUE(screen->gameObject()->activeSelf());
  // With the hero screen gone, the next close reaches the equipment screen itself.
  screen->OnClickClosePanel();
  EXPECT_FALSE(screen->gameObject()->activeSelf());
}

}  // namespace

namespace {

// The lobby's own equipment screen, tapped through the menu canvas.
class PopupItemScreenTest : public kelvaris::testing::LobbyTest {};

// Goes through the real buttons, so it fails if the builder forgets a handler, even where the
// methods themselves work.
TEST_F(PopupItemScreenTest, TheAutoEquipButtonFillsTheSlotsOfTheBuiltScreen) {
  PopupItem* screen = lobby.menu()->_popupItem.get();
  ASSERT_NE(screen, nullptr);
  EXPECT_FALSE(screen->gameObject()->activeSelf()) << "opens from its tab";
  // Leaves a single ring to equip, so exactly one cell is expected.
  for (int32_t type = 0; type < 5; ++type) data.GetItemTypeList(type).clear();
  auto ring = std::make_shared<SSItemData>();
  ring->type = 4;
  ring->lv = 9;
  data.GetItemTypeList(4).push_back(ring);
  screen->gameObject()->SetActive(true);
  lobby.Frames(1);
  EXPECT_EQ(screen->_skeleton->initialSkinName, "03") << "hero 0's preview skin";
  EXPECT_EQ(screen->_skeleton->skeletonData(), MNRes::ins->GetHeroSkeleton(0));
  ASSERT_TRUE(lobby.ui().Click("popupItem/btnAutoEq"));
  ASSERT_EQ(screen->_eqSlotList.size(), 1u);
  EXPECT_EQ(screen->_eqSlotList[0]->GetItemData(), ring);
  // The built slots are named by their index, and the first ring slot is number 4.
  EXPECT_EQ(screen->_eqSlotList[0]->gameObject()->parent()->name(), "4");
  // One ring completes no set, so the placeholder shows.
  EXPECT_TRUE(lobby.ui().IsShown("popupItem/goNotDesc"));

  // Taps the third slot; for the first five slots the index is also the item type.
  ASSERT_TRUE(lobby.ui().Click("popupItem/btnEqSlotList/2/btnEqSlot"));
  EXPECT_EQ(screen->_itemInfoList->_itemType, 2);
  lobby.Seconds(0.5f);  // the fade
  EXPECT_TRUE(lobby.ui().IsShown("popupItem/itemInfoList"));
  ASSERT_TRUE(lobby.ui().Click("popupItem/btnClose"));
  lobby.Seconds(0.5f);
  EXPECT_FALSE(lobby.ui().IsShown("popupItem/itemInfoList"));
  EXPECT_TRUE(lobby.ui().IsShown("popupItem")) << "the list closes first";
}

}  // namespace
