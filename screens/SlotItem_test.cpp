/*
 * Checks the item cell against a lobby with player data, reading the state of its parts after each
 * call. Most tests build a cell directly under the lobby menu, while the last one takes it from
 * the object pool to check the wiring of a copied cell. Taps go through the lobby's UI by object
 * path, so the button's listener is tested along with the handler.
 */
#include "screens/SlotItem.h"

#include <gtest/gtest.h>

#include <memory>

#include "data/player/MNData.h"
#include "data/player/SSItemData.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/MNObjectPool.h"
#include "framework/Util.h"
#include "screens/CvsInven.h"
#include "testing/LobbyTest.h"

namespace {

class SlotItemTest : public kelvaris::testing::LobbyTest {
 protected:
  // The object name "cell" is the first part of the click path "cell/btnCell" used below; the path
  // leaves out the underscore of the built name "_btnCell".
  SlotItem* MakeCell() {
    engine::SceneObject* root = engine::SceneObject::CreateUI("cell", lobby.menu()->gameObject());
    SlotItem::Build(*root);
    return root->GetComponent<SlotItem>();
  }

  static std::shared_ptr<SSItemData> Item(int32_t grade, int32_t lv) {
    auto item = std::make_shared<SSItemData>();
    item->grade = grade;
    item->lv = lv;
    // Each item starts as new, so a later 0 can only come from Init.
    item->isNew = 1;
    return item;
  }
};

TEST_F(SlotItemTest, DrawingClearsTheNewFlagAndShowsMarksOnlyWithNoti) {
  SlotItem* cell = MakeCell();
  auto quiet = Item(1, 12);
  // The item is equipped in the current slot set, so noti alone is the reason its mark stays
  // hidden.
  quiet->SetEq(data.GetUserEqSlotIdx(), 1);
  cell->Init(quiet, false);
  EXPECT_EQ(quiet->isNew, 0);
  EXPECT_FALSE(cell->_goNewIcon->activeSelf());
  EXPECT_FALSE(cell->_goEqIcon->activeSelf());
  EXPECT_EQ(cell->_txtLevel->text(), "Lv.12");
  EXPECT_EQ(cell->_txtUltraEnhanceLv->text(), "");
  // The item's enhance grade was never raised, and grade 0 hides the whole enhance root, not just
  // its text.
  EXPECT_FALSE(cell->_goEnhanceRoot->activeSelf());
  EXPECT_TRUE(cell->_imgItemIcon->gameObject()->activeSelf());

  auto loud = Item(2, 30);
  loud->enhanceGrade = 3;
  loud->ultraEnhanceGrade = 2;
  loud->SetEq(data.GetUserEqSlotIdx(), 1);
  cell->Init(loud, true);
  EXPECT_EQ(loud->isNew, 0);
  EXPECT_TRUE(cell->_goNewIcon->activeSelf());
  EXPECT_TRUE(cell->_goEqIcon->activeSelf());
  EXPECT_TRUE(cell->_goEnhanceRoot->activeSelf());
  EXPECT_EQ(cell->_txtEnhanceLv->text(), "+3");
  EXPECT_EQ(cell->_txtUltraEnhanceLv->text(), "+2");

  // Seen once: a second drawing with noti shows no new mark.
  cell->Init(loud, true);
  // This is the same item as before: the first drawing set isNew to 0, so noti alone is not
  // enough.
  EXPECT_FALSE(cell->_goNewIcon->activeSelf());

  cell->Init(nullptr, true);
  EXPECT_EQ(cell->GetItemData(), nullptr);
  EXPECT_FALSE(cell->_imgItemIcon->gameObject()->activeSelf());
  EXPECT_EQ(cell->_txtLevel->text(), "");
  EXPECT_EQ(cell->_txtEnhanceLv->text(), "");
  EXPECT_FALSE(cell->_goNewIcon->activeSelf());
  EXPECT_FALSE(cell->_goEqIcon->activeSelf());
  EXPECT_FALSE(cell->_goEnhanceRoot->activeSelf());
}

TEST_F(SlotItemTest, SetItemsShowTheBadgeAndTheMarkFromTwoPieces) {
  SlotItem* cell = MakeCell();
  auto piece = Item(5, 100);
  piece->idx = 1;
  cell->Init(piece, false);
  EXPECT_TRUE(cell->_goSkillIconRoot->activeSelf());
  // Grade 5 brings up the badge within Init, but the set mark waits for RefreshSetItem.
  EXPECT_FALSE(cell->_goSetItemIcon->activeSelf());

  const eSkillType set = kelvaris::Util::GetSetItemSkillType(piece->idx);
  for (auto [pieces, shown] : {std::pair{1, false}, std::pair{2, true}}) {
    // Writing the count directly tests both sides of the threshold: 1 piece hides the mark, 2
    // pieces show it.
    data._setItemCntDic[set] = pieces;
    cell->RefreshSetItem();
    EXPECT_EQ(cell->_goSetItemIcon->activeSelf(), shown) << pieces;
  }

  // A plain item never shows the set parts, whatever the table says.
  cell->Init(Item(4, 50), false);
  // Grade 4 is below the set grade, so this call hides the mark before any piece count is read.
  cell->RefreshSetItem();
  EXPECT_FALSE(cell->_goSkillIconRoot->activeSelf());
  EXPECT_FALSE(cell->_goSetItemIcon->activeSelf());
}

TEST_F(SlotItemTest, ATapReportsTheCellOnceAndForgettingKeepsTheDrawing) {
  SlotItem* cell = MakeCell();
  cell->Init(Item(0, 1), false);
  cell->OnClickButton();  // no action: nothing happens
  std::vector<SlotItem*> taps;
  cell->OnClickCell = [&](SlotItem* tapped) { taps.push_back(tapped); };
  // Unlike the direct call above, this goes through the button. Exactly one entry in taps shows
  // that Awake and Build together added one listener.
  ASSERT_TRUE(lobby.ui().Click("cell/btnCell"));
  EXPECT_EQ(taps, std::vector<SlotItem*>{cell});

  cell->ClearItemData();
  EXPECT_EQ(cell->GetItemData(), nullptr);
  // ClearItemData drops only the pointer, so the text drawn by Init is still there.
  EXPECT_EQ(cell->_txtLevel->text(), "Lv.1");
}

}  // namespace

namespace {

TEST_F(SlotItemTest, TheLobbyPoolHandsOutWiredCells) {
  MNObjectPool* pool = MNObjectPool::instance.get();
  ASSERT_NE(pool, nullptr);
  engine::SceneObject* copy = pool->PopFromPool(SlotItem::kPoolKey, lobby.menu()->gameObject());
  ASSERT_NE(copy, nullptr);
  // A name of its own gives the pooled copy a click path that the test knows.
  copy->SetName("pooled");
  auto* cell = copy->GetComponent<SlotItem>();
  ASSERT_NE(cell, nullptr);
  int taps = 0;
  cell->OnClickCell = [&](SlotItem*) { ++taps; };
  cell->Init(Item(3, 8), false);  // activates the cell
  ASSERT_TRUE(lobby.ui().Click("pooled/btnCell"));
  EXPECT_EQ(taps, 1) << "one tap, one report, though the cell woke after it was built";
  EXPECT_TRUE(pool->PushToPool(SlotItem::kPoolKey, copy));
}

}  // namespace
