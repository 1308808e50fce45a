/*
 * Creates cells and stat labels directly under a panel's node, and reaches the open equipment
 * screen's list through the PopupItem singleton.
 */
#include "screens/ItemPanelParts.h"

#include <string>
#include <utility>

#include "engine/ui/Text.h"
#include "screens/ItemInfoList.h"
#include "screens/PopupItem.h"
#include "screens/ScreenBuild.h"
#include "screens/SlotItem.h"

namespace kelvaris::screens {

namespace {
// Matches the nine entries of kStatLines; with fewer labels WriteItemStatLines would drop the last
// lines.
constexpr int kStatLabels = 9;
constexpr Vector2 kCellSize{160, 160};
}  // namespace

SlotItem* ItemCell(engine::SceneObject* parent, std::string_view field, engine::Vector2 position) {
  engine::SceneObject* node = Node(parent, field, position, kCellSize);
  SlotItem::Build(*node);
  return node->GetComponent<SlotItem>();
}

void StatLabels(engine::SceneObject* parent, std::vector<engine::Ref<engine::ui::Text>>& labels, engine::Vector2 top,
                float step, engine::Vector2 size) {
  for (int i = 0; i < kStatLabels; ++i) {
    // Subtracting moves down: a top of 250 with step 44 puts the ninth label at -102.
    labels.emplace_back(Label(parent, "_txtStat" + std::to_string(i), {top.x, top.y - step * static_cast<float>(i)}, size));
  }
}

// Does nothing when the screen or its list is absent.
void RefillEquipmentList(std::shared_ptr<SSItemData> select) {
  PopupItem* screen = PopupItem::ins.get();
  if (ItemInfoList* list = screen ? screen->_itemInfoList.get() : nullptr) list->RefreshUI(std::move(select));
}

}  // namespace kelvaris::screens
