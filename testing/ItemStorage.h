#pragma once
// Item storages for the item screens' tests and benchmarks: a player-data store whose item-record save
// only counts (the save has its own benchmarks), and a type list of mixed items.
//
//   LobbyFixture lobby({.makeData = kelvaris::testing::CountedItemSaves::Make});
//   kelvaris::testing::OwnMixedItems(lobby.data(), 0, 250);
#include <cstdint>
#include <memory>

#include "data/player/MNData.h"
#include "data/player/SSItemData.h"
#include "engine/core/SceneObject.h"

namespace kelvaris::testing {

class CountedItemSaves : public MNData {
 public:
  void SaveUserItemDataLocal(bool) override { ++itemSaves; }
  int itemSaves = 0;

  static MNData* Make(engine::SceneObject& root) { return root.AddComponent<CountedItemSaves>(); }
};

// Replaces the list of the type with n items of mixed grade, id, level and enhance grade; the middle one
// is equipped in the current preset.
inline void OwnMixedItems(MNData& data, int32_t type, int32_t n) {
  auto& items = data.GetItemTypeList(type);
  items.clear();
  for (int32_t i = 0; i < n; ++i) {
    auto item = std::make_shared<SSItemData>();
    item->type = type;
    item->grade = i % 5;
    item->idx = i % 7;
    item->lv = 1 + i % 40;
    item->enhanceGrade = i % 3;
    items.push_back(item);
  }
  if (n > 0) items[static_cast<size_t>(n / 2)]->SetEq(data.GetUserEqSlotIdx(), 1);
}

}  // namespace kelvaris::testing
