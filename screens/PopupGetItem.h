#pragma once
// The lobby panel that reveals the equipment a draw gave. It makes the drawn items itself, stores them
// at once and reveals them one by one; closing it early never loses an item.
//
//   PopupGetItem::Instance->CreateRandomItem(11, true);  // 11 stored and saved now, cells 0.1 s apart
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

class SlotItem;
struct SSItemData;

class PopupGetItem : public engine::Component {
 public:
  // The lobby's panel, published by LobbyPopupManager when the scene is created; null outside the lobby.
  static inline engine::Ref<PopupGetItem> Instance;

  static constexpr int32_t kDrawLevel = 100;
  static constexpr float kRevealStep = 0.1f;
  static constexpr float kCloseDelay = 1.75f;
  // Drawn items of a grade above this one glow.
  static constexpr int32_t kGlowAboveGrade = 3;

  engine::Ref<engine::SceneObject> _goOne;
  engine::Ref<engine::SceneObject> _goMulti;
  engine::Ref<engine::SceneObject> _goClose;
  // The several-item grid; as many cells as the largest draw (11 in the shop).
  std::vector<engine::Ref<SlotItem>> _cells;
  engine::Ref<SlotItem> _cell;

  // Draws cnt items, stores them and saves the item record at once, then reveals them: one in the
  // single cell, several in the grid i × 0.1 s apart. The close button shows 1.75 s later. A draw
  // larger than the grid stores every item and reveals the first cells; cnt below 1 does nothing.
  void CreateRandomItem(int32_t cnt, bool includeSetItem);
  // One new drawn item at the draw level, filled from the tables and marked new; not stored.
  std::shared_ptr<SSItemData> CreateItem(bool includeSetItem);
  // Draws the item in the cell (marks off), leaves the cell off so that switching it on reveals it,
  // and plays the reveal sound.
  void ShowItem(std::shared_ptr<SSItemData> item, SlotItem* cell);

  // The id of the running draw's timed reveals and close.
  std::string RevealId() const;

 private:
  void Reveal(const std::shared_ptr<SSItemData>& item, SlotItem* cell);
};
