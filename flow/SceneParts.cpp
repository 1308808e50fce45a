/*
 * Assembles the common UI pieces out of scene objects and engine components, so that scene
 * builders only pass names, parents, sizes and positions. MakePanel is the base of the clickable
 * pieces: FadePanel and MakeButton add their components to the object it returns. Labels and bars
 * are built without it, since they must not catch the pointer.
 */
#include "flow/SceneParts.h"

#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "ui_kit/UIFade.h"

namespace kelvaris::scenes {

using engine::SceneObject;
using engine::Vector2;

SceneObject* MakeCanvas(const std::string& name) {
  SceneObject* obj = SceneObject::CreateUI(name);
  obj->AddComponent<engine::ui::Canvas>()->renderMode = engine::ui::RenderMode::ScreenSpaceOverlay;
  return obj;
}

SceneObject* MakePanel(const std::string& name, SceneObject* parent, Vector2 size, Vector2 position) {
  SceneObject* obj = SceneObject::CreateUI(name, parent);
  obj->rectTransform()->SetSizeDelta(size);
  obj->rectTransform()->SetAnchoredPosition(position);
  // The Image keeps its default raycast setting, which is what makes the panel take the pointer.
  obj->AddComponent<engine::ui::Image>();
  return obj;
}

UIFade* FadePanel(const std::string& name, SceneObject* parent, Vector2 size, Vector2 position) {
  SceneObject* panel = MakePanel(name, parent, size, position);
  panel->AddComponent<engine::ui::CanvasGroup>();
  auto* fade = panel->AddComponent<UIFade>();
  // Switched off last, once the group and the fade are attached; the caller gets the fade, not the
  // panel, and opens it from there.
  panel->SetActive(false);
  return fade;
}

engine::ui::Button* MakeButton(const std::string& name, SceneObject* parent, Vector2 position,
                               const std::string& caption) {
  SceneObject* obj = MakePanel(name, parent, Vector2(300.0f, 100.0f), position);
  auto* label = SceneObject::CreateUI("Text", obj)->AddComponent<engine::ui::Text>();
  label->SetText(caption);
  // The caption lies over the panel's Image, so it lets the pointer through and the Image stays
  // the button's target.
  label->SetRaycastTarget(false);
  return obj->AddComponent<engine::ui::Button>();
}

engine::ui::Text* MakeLabel(const std::string& name, SceneObject* parent, Vector2 position) {
  SceneObject* obj = SceneObject::CreateUI(name, parent);
  obj->rectTransform()->SetSizeDelta(Vector2(600.0f, 80.0f));
  obj->rectTransform()->SetAnchoredPosition(position);
  auto* label = obj->AddComponent<engine::ui::Text>();
  label->SetRaycastTarget(false);
  return label;
}

engine::ui::Slider* MakeBar(const std::string& name, SceneObject* parent, Vector2 size, Vector2 position) {
  SceneObject* obj = SceneObject::CreateUI(name, parent);
  obj->rectTransform()->SetSizeDelta(size);
  obj->rectTransform()->SetAnchoredPosition(position);
  SceneObject* fill = SceneObject::CreateUI("Fill", obj);
  auto* image = fill->AddComponent<engine::ui::Image>();
  image->SetRaycastTarget(false);
  auto* bar = obj->AddComponent<engine::ui::Slider>();
  bar->SetInteractable(false);
  // The slider shows its value by resizing this rectangle, so it is bound before the starting
  // value of 0 is set.
  bar->fillRect = fill->rectTransform();
  bar->SetValue(0.0f);
  return bar;
}

}  // namespace kelvaris::scenes
