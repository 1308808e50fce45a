/*
 * Provides the building blocks from which the lobby screens assemble their node trees. Two bases
 * carry the rest: Node makes a bare rectangle for labels, icons and groupings, while Target makes
 * one that takes the pointer for panels, buttons, toggles and fields. Everything laid on top of a
 * Target has its raycast switched off, so a tap lands on the control and not on its caption or
 * mark. Grid holds the arithmetic of cell places, and List turns it into nodes.
 */
#include "screens/ScreenBuild.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <utility>

#include "engine/core/Debug.h"
#include "engine/core/Settings.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "flow/SceneParts.h"
#include "framework/MNObjectPool.h"
#include "framework/PooledObject.h"
#include "ui_kit/UIFade.h"

namespace kelvaris::screens {

namespace {

// The caption copies its owner's size at this moment, so the owner must be sized first and a later
// resize does not carry over.
engine::ui::Text* CaptionOf(SceneObject* owner, std::string_view name, std::string text) {
  SceneObject* obj = Node(owner, name, {}, owner->rectTransform()->sizeDelta());
  auto* label = obj->AddComponent<engine::ui::Text>();
  label->SetRaycastTarget(false);
  label->SetText(std::move(text));
  return label;
}

SceneObject* Target(SceneObject* parent, std::string_view field, Vector2 position, Vector2 size) {
  // MakePanel takes the size before the position, the reverse of the helpers here. Both are
  // Vector2, so a mix-up would still compile.
  return kelvaris::scenes::MakePanel(NodeName(field), parent, size, position);
}

}  // namespace

std::string NodeName(std::string_view field) {
  const size_t first = field.find_first_not_of('_');
  // Only leading underscores go: "_a_b" becomes "a_b". A name made of underscores alone has no
  // first other character and is kept whole.
  return first == std::string_view::npos ? std::string(field) : std::string(field.substr(first));
}

SceneObject* Node(SceneObject* parent, std::string_view field, Vector2 position, Vector2 size) {
  SceneObject* obj = SceneObject::CreateUI(NodeName(field), parent);
  obj->rectTransform()->SetSizeDelta(size);
  obj->rectTransform()->SetAnchoredPosition(position);
  return obj;
}

SceneObject* Panel(SceneObject* parent, std::string_view field, Vector2 position, Vector2 size) {
  SceneObject* obj = Target(parent, field, position, size);
  // Added without a check because the node is new, whereas DressRewardPanel looks first since it
  // works on panels that may already have them.
  obj->AddComponent<engine::ui::CanvasGroup>();
  obj->AddComponent<UIFade>();
  return obj;
}

engine::ui::Text* Label(SceneObject* parent, std::string_view field, Vector2 position, Vector2 size) {
  auto* label = Node(parent, field, position, size)->AddComponent<engine::ui::Text>();
  label->SetRaycastTarget(false);
  return label;
}

engine::ui::Image* Icon(SceneObject* parent, std::string_view field, Vector2 position, Vector2 size) {
  auto* image = Node(parent, field, position, size)->AddComponent<engine::ui::Image>();
  image->SetRaycastTarget(false);
  return image;
}

engine::ui::Button* MakeButton(SceneObject* parent, std::string_view field, Vector2 position, Vector2 size,
                               std::string caption) {
  SceneObject* obj = Target(parent, field, position, size);
  CaptionOf(obj, "Text", std::move(caption));
  return obj->AddComponent<engine::ui::Button>();
}

engine::ui::Toggle* MakeToggle(SceneObject* parent, std::string_view field, Vector2 position, Vector2 size) {
  SceneObject* obj = Target(parent, field, position, size);
  auto* toggle = obj->AddComponent<engine::ui::Toggle>();
  // The check mark covers the whole toggle but lets the pointer through, so a tap on it still
  // reaches the toggle.
  toggle->graphic = Icon(obj, "Checkmark", {}, size);
  return toggle;
}

engine::ui::Slider* MakeSlider(SceneObject* parent, std::string_view field, Vector2 position, Vector2 size) {
  engine::ui::Slider* slider = kelvaris::scenes::MakeBar(NodeName(field), parent, size, position);
  slider->gameObject()->AddComponent<engine::ui::Image>();  // the track takes the pointer
  slider->SetInteractable(true);
  return slider;
}

engine::ui::InputField* MakeField(SceneObject* parent, std::string_view field, Vector2 position, Vector2 size) {
  SceneObject* obj = Target(parent, field, position, size);
  // Made before the text, so it comes first among the field's children.
  engine::ui::Text* placeholder = CaptionOf(obj, "Placeholder", {});
  engine::ui::Text* text = CaptionOf(obj, "Text", {});
  auto* input = obj->AddComponent<engine::ui::InputField>();
  input->textComponent = text;
  input->placeholder = placeholder;
  return input;
}

int32_t Grid::Columns() const {
  const float pitch = cell.x + gap;
  if (pitch <= 0.0f) return 1;
  // n cells need n * cell + (n - 1) * gap, so one gap is added to the width before dividing. With
  // area 1000, cell 180 and gap 25, five cells fit exactly: 1025 / 205 = 5, where 1000 / 205 would
  // give only 4. The minimum of 1 keeps CellCenter from dividing by zero when a cell is wider than
  // the area.
  return std::max(1, static_cast<int32_t>(std::floor((area.x + gap) / pitch)));
}

// Places count from the top left cell with y growing upwards, so each further row subtracts. For
// centre (0, -100), area 1000 x 1000, cell 180 x 180 and gap 10 there are 5 columns and cell 0 is
// at (-410, 310). Cell 7 is column 2 of row 1, at (-410 + 380, 310 - 190) = (-30, 120). Width left
// over stays at the right edge.
Vector2 Grid::CellCenter(int32_t i) const {
  const int32_t columns = Columns();
  const int32_t col = i % columns;
  const int32_t row = i / columns;
  const float left = center.x - area.x * 0.5f + cell.x * 0.5f;
  const float top = center.y + area.y * 0.5f - cell.y * 0.5f;
  return Vector2(left + static_cast<float>(col) * (cell.x + gap), top - static_cast<float>(row) * (cell.y + gap));
}

SceneObject* List(SceneObject* parent, std::string_view field, int32_t count, const Grid& grid,
                  const std::function<void(SceneObject& cell, int32_t index)>& build) {
  SceneObject* list = Node(parent, field, grid.center, grid.area);
  // The cells sit in the list node's own space, whose centre is the grid's centre.
  Grid local = grid;
  // The list node already stands at the grid's centre; keeping it here would shift the cells by it
  // twice.
  local.center = Vector2(0.0f, 0.0f);
  for (int32_t i = 0; i < count; ++i) {
    SceneObject* cell = Node(list, std::to_string(i), local.CellCenter(i), grid.cell);
    // An empty build leaves bare rectangles, and a count of 0 gives just the list node.
    if (build) build(*cell, i);
  }
  return list;
}

std::string Address(std::string_view key) {
  const std::string setting = "screens." + std::string(key);
  std::string value = engine::Settings::Current().GetString(setting);
  if (value.empty()) Debug::LogWarning("screens: no address in the setting " + setting);
  return value;
}

void AddPoolCopies(std::string_view name, int copies) {
  MNObjectPool* pool = MNObjectPool::instance.get();
  if (!pool) {
    Debug::LogWarning("BuildLobbyScreens: no object pool for " + std::string(name));
    return;
  }
  // The first registration of a name wins: a later call with another number of copies changes
  // nothing.
  if (!pool->GetPoolItem(name)) pool->AddPoolItem(std::make_shared<PooledObject>(std::string(name), "", copies));
}

}  // namespace kelvaris::screens
