/*
 * Builds a panel of buttons, one for each registered option, and runs an option's action when its
 * button is clicked. Create makes the object tree, Add appends a row and its option, and the row's
 * click handler comes back to Run with the option's index. Options are only ever appended here,
 * which keeps those indices valid.
 */
#include "engine/ui/DebugPanel.h"

#include "engine/core/Debug.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace engine::ui {

DebugPanel* DebugPanel::Create(SceneObject* parent) {
  SceneObject* root = SceneObject::CreateUI("DebugPanel", parent);
  // Above every game canvas: the panel must stay reachable whatever the game shows.
  if (!parent) root->AddComponent<Canvas>()->sortingOrder = kSortingOrder;
  SceneObject* list = SceneObject::CreateUI("Options", root);
  auto* panel = root->AddComponent<DebugPanel>();
  panel->list_ = list;
  return panel;
}

bool DebugPanel::Add(std::string name, std::function<void()> action) {
  if (name.empty() || !action) {
    Debug::LogWarning("DebugPanel: an option needs a name and an action; it is not added.");
    return false;
  }
  for (const Option& o : options_) {
    if (o.name == name) {
      Debug::LogWarning("DebugPanel: the option " + name + " is already listed.");
      return false;
    }
  }
  // Falls back to the panel's own object when there is no list, as when the component was not made
  // through Create.
  SceneObject* parent = list_ ? list_.get() : gameObject();
  const size_t index = options_.size();
  SceneObject* row = SceneObject::CreateUI(name, parent);
  row->rectTransform()->SetSizeDelta({kButtonWidth, kButtonHeight});
  // Rows go downward in steps of 56 + 8 = 64 units, so the third option (index 2) sits at -128.
  row->rectTransform()->SetAnchoredPosition({0.0f, -static_cast<float>(index) * (kButtonHeight + kButtonGap)});
  row->AddComponent<Image>();
  SceneObject* label = SceneObject::CreateUI("Text", row);
  label->rectTransform()->SetSizeDelta({kButtonWidth - 16.0f, kButtonHeight - 8.0f});
  auto* text = label->AddComponent<Text>();
  // The label lies over the row, so it must let the pointer through to the row's image.
  text->SetRaycastTarget(false);
  text->SetText(name);
  auto* button = row->AddComponent<Button>();
  // The handler holds a Ref rather than a bare pointer, so a click after the panel is destroyed
  // does nothing.
  Ref<DebugPanel> self(this);
  button->onClick.Add([self, index] {
    if (self) self->Run(index);
  });
  // Moved from only now, since the row and its label needed the name above.
  options_.push_back({std::move(name), std::move(action)});
  return true;
}

std::vector<std::string> DebugPanel::Names() const {
  std::vector<std::string> names;
  names.reserve(options_.size());
  for (const Option& o : options_) names.push_back(o.name);
  return names;
}

void DebugPanel::Run(size_t index) {
  if (index >= options_.size()) return;
  // A copy: the action may add options while it runs.
  std::function<void()> action = options_[index].action;
  action();
}

}  // namespace engine::ui
