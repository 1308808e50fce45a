#include "screens/PopupItem.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/ui/Text.h"
#include "framework/LocalPrefsEx.h"
#include "screens/CvsInven.h"
#include "screens/ItemInfoList.h"
#include "testing/LobbyTest.h"

namespace {

class PopupItemTest : public kelvaris::testing::LobbyTest {
 protected:
  PopupItemTest() : LobbyTest({.player = {.enhanceScroll = 37}}) {
    engine::SceneObject* root = engine::SceneObject::CreateUI("PopupItem", lobby.menu()->gameObject());
    screen = root->AddComponent<PopupItem>();
    screen->_itemInfoList = engine::SceneObject::CreateUI("ItemInfoList", root)->AddComponent<ItemInfoList>();
    for (size_t i = 0; i < screen->_goNewItemNoti.size(); ++i) {
      screen->_goNewItemNoti[i] = engine::SceneObject::CreateUI("dot" + std::to_string(i), root);
    }
    screen->_txtStorage = engine::SceneObject::CreateUI("txtStorage", root)->AddComponent<engine::ui::Text>();
    screen->_txtScrollCnt = engine::SceneObject::CreateUI("txtScrollCnt", root)->AddComponent<engine::ui::Text>();
  }

  std::vector<bool> Dots() const {
    std::vector<bool> shown;
    for (const auto& dot : screen->_goNewItemNoti) shown.push_back(dot->activeSelf());
    return shown;
  }

  PopupItem* screen = nullptr;
};

TEST_F(PopupItemTest, SlotDotsFollowTheirKeysAndDotFiveFollowsDotFour) {
  for (int key = 0; key < 5; ++key) LocalPrefsEx::setInt("ITEM_NEW_NOTI_" + std::to_string(key), 0);
  LocalPrefsEx::setInt("ITEM_NEW_NOTI_1", 1);
  LocalPrefsEx::setInt("ITEM_NEW_NOTI_4", 1);
  screen->RefershNoti();
  EXPECT_EQ(Dots(), (std::vector<bool>{false, true, false, false, true, true}));

  LocalPrefsEx::setInt("ITEM_NEW_NOTI_4", 0);
  LocalPrefsEx::setInt("ITEM_NEW_NOTI_0", 2);  // only 1 means new
  screen->ItemDropRefresh(3);
  EXPECT_EQ(Dots(), (std::vector<bool>{false, true, false, false, false, false}));
  EXPECT_EQ(screen->_itemInfoList->lastInGameDropType, 3);
}

TEST_F(PopupItemTest, StorageTextIsWrittenOnlyWhileTheScreenIsActive) {
  screen->gameObject()->SetActive(false);
  screen->RefreshStorageText();
  EXPECT_EQ(screen->_txtScrollCnt->text(), "");
  EXPECT_EQ(screen->_txtStorage->text(), "");

  screen->gameObject()->SetActive(true);
  screen->RefreshStorageText();
  EXPECT_EQ(screen->_txtScrollCnt->text(), "x37");
  EXPECT_EQ(screen->_txtStorage->text(), "local_298");
  EXPECT_EQ(screen->storageTextRefreshCount, 2);
}

}  // namespace
