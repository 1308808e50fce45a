#pragma once
// The item list panel's tree over the equipment screen: the cell grid, the selected item's stat area, the
// comparison area with the equipped item, the action buttons, the sale question, the sell-all options and
// the enhance panels.
#include "engine/core/SceneObject.h"

class ItemInfoList;

namespace kelvaris::screens {

// Builds the panel under screen, inactive until a slot opens it; the list is wired.
ItemInfoList* BuildItemInfoList(engine::SceneObject* screen);

}  // namespace kelvaris::screens
