#pragma once
// Parts the item list's panels share: the item cell drawn in place, the column of stat labels, and the
// refill of the equipment list a panel closes onto.
//
//   panel->_infoCell = ItemCell(root, "_infoCell", {-250, 400});
//   StatLabels(root, panel->_txtStatsList, {-250, 250}, 44, {440, 40});
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Vector2.h"

class SlotItem;
struct SSItemData;

namespace engine::ui {
class Text;
}

namespace kelvaris::screens {

// A cell drawn in place (not pooled).
SlotItem* ItemCell(engine::SceneObject* parent, std::string_view field, engine::Vector2 position);
// The nine stat labels "_txtStat0".."_txtStat8", the first at top, each step lower.
void StatLabels(engine::SceneObject* parent, std::vector<engine::Ref<engine::ui::Text>>& labels, engine::Vector2 top,
                float step, engine::Vector2 size);
// Fills the equipment screen's item list again with select selected (none: the list's own choice).
void RefillEquipmentList(std::shared_ptr<SSItemData> select);

}  // namespace kelvaris::screens
