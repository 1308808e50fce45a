#pragma once
// The grow-pack offer (timed pack 0): six grade-4 items ten levels above the player (at most 65) and
// hero 3, with jewels, gold and the ad-free pass from the store grant. A cell tap shows the item's detail.
//
//   PopupGrowPack1::Grant(PopupGrowPack1::ItemLevel(54));  // six new level-64 items, hero 3 current
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class PopupItemInfo;
class SlotItem;
struct SSItemData;
namespace engine::ui {
class Text;
}

class PopupGrowPack1 : public engine::Component {
 public:
  static constexpr std::array<int32_t, 6> kItemIndex = {2, 5, 8, 13, 17, 16};
  static constexpr int32_t kItemGrade = 4;
  static constexpr int32_t kLevelAbove = 10;
  static constexpr int32_t kMaxItemLevel = 65;
  static constexpr int32_t kHero = 3;

  engine::Ref<engine::ui::Text> _txtTimer;
  std::vector<engine::Ref<SlotItem>> slotItemList;
  std::array<int32_t, 6> _itemIndex = kItemIndex;
  engine::Ref<PopupItemInfo> _popupItemInfo;
  engine::Ref<engine::ui::Text> _txtPrice;

  // Full storage: "local_299"; else the store purchase of the pack.
  void OnClickBuy();
  // The cell's item in the detail panel, view only.
  void OnClickCell(SlotItem* cell);

  // The items' level for a player level: ten above, at most 65.
  static int32_t ItemLevel(int32_t userLevel);
  // The pack's six items at that level, filled from the spec tables.
  static std::vector<std::shared_ptr<SSItemData>> MakeItems(int32_t level, bool newItem);
  // The pack's own part of the grant, with or without the panel: hero 3 made current, the six items
  // stored as new (at itemLevel, else at the current player level's), item and user records saved.
  // False (logged) without player data.
  static bool Grant(std::optional<int32_t> itemLevel = std::nullopt);

 protected:
  void OnEnable() override;
  void Update() override;

 private:
  // The seconds the timer label shows.
  int32_t shownSeconds_ = INT32_MIN;
  int32_t itemLevel_ = 0;
};
