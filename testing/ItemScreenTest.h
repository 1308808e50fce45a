#pragma once
// The lobby's equipment screen opened, its item list at hand and the player's items replaced by the
// test's own: a fixture for the panels the item list opens (enhance, ultra-enhance).
//
//   class UpgradeTest : public kelvaris::testing::ItemScreenTest {};
//   auto sword = Own({.idx = 1, .enhance = 9});   // type and stats from the item row
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "data/player/MNData.h"
#include "data/player/SSItemData.h"
#include "data/spec/SpecDataManager.h"
#include "framework/SecurePrefsEx.h"
#include "screens/CvsInven.h"
#include "screens/ItemInfoList.h"
#include "screens/PopupItem.h"
#include "testing/LobbyTest.h"

namespace kelvaris::testing {

class ItemScreenTest : public LobbyTest {
 protected:
  explicit ItemScreenTest(Options options = {}) : LobbyTest(std::move(options)) {
    screen = lobby.menu()->_popupItem.get();
    list = screen->_itemInfoList.get();
    for (int32_t type = 0; type < 5; ++type) data.GetItemTypeList(type).clear();
    screen->gameObject()->SetActive(true);
    lobby.Frames(1);
  }

  struct Spec {
    int32_t idx = 1;
    int32_t grade = 2;
    int32_t lv = 10;
    int32_t enhance = 0;
    int32_t ultra = 0;
  };
  // An owned item of the row's type with its stats from the tables.
  std::shared_ptr<SSItemData> Own(Spec spec) {
    auto item = std::make_shared<SSItemData>();
    item->idx = spec.idx;
    item->grade = spec.grade;
    item->lv = spec.lv;
    item->enhanceGrade = spec.enhance;
    item->ultraEnhanceGrade = spec.ultra;
    auto tables = SpecDataManager::Instance();
    if (auto row = tables->GetSpecItemData(spec.idx)) item->type = static_cast<int32_t>(row->itemType);
    tables->ItemSetting(*item, false, false);
    data.GetItemTypeList(item->type).push_back(item);
    return item;
  }

  // Selects the item in the list and taps the list's button that opens the panel ("popupUpgrade"), its
  // fade finished; a panel already open is closed first, since it lies over the list.
  void OpenPanel(const std::shared_ptr<SSItemData>& item, std::string_view button, std::string_view panel) {
    const std::string root = "popupItem/itemInfoList/";
    engine::SceneObject* open = lobby.ui().Find(root + std::string(panel));
    if (open && open->activeSelf()) {
      EXPECT_TRUE(lobby.ui().Click(root + std::string(panel) + "/btnClose"));
      lobby.Seconds(0.3f);
    }
    list->Init(item->type, false, item);
    EXPECT_TRUE(lobby.ui().Click(root + std::string(button)));
    lobby.Seconds(0.3f);
  }

  void SetScrolls(int32_t n) {
    data.UseEnhanceScroll(data.GetEnhanceScroll());
    data.AddEnhanceScroll(n);
  }

  // The device copy of a record, as the next start reads it.
  template <class T>
  std::shared_ptr<T> Device(std::string_view prefix) {
    return SecurePrefsEx::getClass<T>(MNData::DeviceKey(prefix));
  }

  PopupItem* screen = nullptr;
  ItemInfoList* list = nullptr;
};

}  // namespace kelvaris::testing
