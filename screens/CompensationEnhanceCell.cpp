/*
 * Builds a refund row in code and fills it with two item cells and a jewel count. Build comes
 * first and leaves the three references on the component; Init then writes through them and skips
 * one that is empty.
 */
#include "screens/CompensationEnhanceCell.h"

#include <string>
#include <utility>

#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "screens/ScreenBuild.h"
#include "screens/SlotItem.h"

void CompensationEnhanceCell::Init(std::shared_ptr<SSItemData> before, std::shared_ptr<SSItemData> after,
                                   int32_t jewels) {
  if (SlotItem* cell = beforeItem.get()) cell->Init(std::move(before), true);
  if (SlotItem* cell = afterItem.get()) cell->Init(std::move(after), true);
  if (auto* label = jewelText.get()) label->SetText("x" + std::to_string(jewels));
}

void CompensationEnhanceCell::Build(engine::SceneObject& root) {
  namespace s = kelvaris::screens;
  root.rectTransform()->SetSizeDelta({700, 180});
  auto* row = root.AddComponent<CompensationEnhanceCell>();
  // Builds the slot on a node of its own, then fetches the component that is on it afterwards, so
  // the two cells differ only in name and position.
  auto cell = [&](std::string_view field, s::Vector2 position) {
    engine::SceneObject* node = s::Node(&root, field, position, {160, 160});
    SlotItem::Build(*node);
    return node->GetComponent<SlotItem>();
  };
  row->beforeItem = cell("beforeItem", {-250, 0});
  row->afterItem = cell("afterItem", {-50, 0});
  row->jewelText = s::Label(&root, "jewelText", {200, 0}, {250, 80});
}
