/*
 * Stores a cell's name and at once writes it to the Text found among its children, if any.
 */
#include "ui_kit/UESampleListItem.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"

void UESampleListItem::SetItemName(std::string name) {
  itemName = std::move(name);
  SetData();
}

void UESampleListItem::SetData() {
  if (engine::ui::Text* label = GetComponentInChildren<engine::ui::Text>()) label->SetText(itemName);
}
