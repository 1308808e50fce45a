/*
 * Finds UI objects by path, sends pointer input to the current event system and reports whether it
 * reached the target. Press and Drag aim from the centre that CenterOf gives, then compare the hit
 * that the event system recorded with the target. Require adds a test failure to Find for a
 * missing path, while a covered or inactive target just gives false. The free functions in ui
 * build a new rootless driver per call, so a held pointer lives in the event system, not in the
 * driver.
 */
#include "testing/engine/UiDriver.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectGeometry.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace kelvaris::testing {

using engine::SceneObject;
using engine::Vector2;
namespace eui = engine::ui;

namespace {

// Descendants count because the topmost hit on a control is often a child, such as a button's
// label. A null hit is a miss.
bool Within(const SceneObject* hit, const SceneObject& target) { return hit && hit->IsChildOf(&target); }

}  // namespace

SceneObject* UiDriver::Find(std::string_view path) const {
  // An empty path names the root itself; without a root it names nothing.
  if (root_) return path.empty() ? root_.get() : root_->FindChild(path);
  if (path.empty()) return nullptr;
  size_t slash = path.find('/');
  std::string_view first = path.substr(0, slash);
  for (const auto& r : engine::Engine::Require().roots()) {
    // A root waiting to be destroyed can still be listed beside a new one of the same name, so it
    // is passed over.
    if (r->name() != first || r->IsDestroyPending()) continue;
    if (slash == std::string_view::npos) return r.get();
    // For "Canvas/Popup", first is "Canvas" and the rest is "Popup". If this root has no such
    // child, the search goes on to other roots with the same name.
    if (SceneObject* found = r->FindChild(path.substr(slash + 1))) return found;
  }
  return nullptr;
}

SceneObject* UiDriver::Require(std::string_view path) const {
  SceneObject* obj = Find(path);
  if (!obj) ADD_FAILURE() << "UiDriver: no object at \"" << path << "\"";
  return obj;
}

bool UiDriver::CenterOf(std::string_view path, Vector2& out) const {
  SceneObject* obj = Require(path);
  if (!obj) return false;
  engine::RectTransform* rt = obj->rectTransform();
  if (!rt || !eui::ScreenCenter(*rt, out)) {
    ADD_FAILURE() << "UiDriver: \"" << path << "\" has no rectangle on a canvas";
    return false;
  }
  return true;
}

// Only casts a ray, so the UI sees no event, and a missing rectangle gives false without a test
// failure, unlike CenterOf.
bool UiDriver::Reachable(SceneObject& obj, Vector2& center) const {
  if (!obj.activeInHierarchy()) return false;
  engine::RectTransform* rt = obj.rectTransform();
  if (!rt || !eui::ScreenCenter(*rt, center)) return false;
  auto hit = eui::EventSystem::Current().Raycast(center);
  return Within(hit.gameObject.get(), obj);
}

bool UiDriver::Click(std::string_view path) {
  bool landed = Press(path);
  // Released even after a miss, because the press may have gone to an element covering the target
  // and would otherwise stay held.
  Release(path);
  return landed;
}

bool UiDriver::Press(std::string_view path) {
  SceneObject* obj = Require(path);
  if (!obj || !obj->activeInHierarchy()) return false;
  Vector2 c;
  if (!CenterOf(path, c)) return false;
  auto& es = eui::EventSystem::Current();
  if (!es.enabled) return false;
  // The event goes to whatever is topmost at this point, so another element may react even when
  // the result is false.
  es.PointerDown(kPointerId, c);
  const auto* p = es.pointer(kPointerId);
  return p && Within(p->pointerPressRaycast.gameObject.get(), *obj);
}

void UiDriver::Release(std::string_view path) {
  auto& es = eui::EventSystem::Current();
  const auto* p = es.pointer(kPointerId);
  if (!p || !p->pressed) return;
  Vector2 c = p->position;
  // Find and not Require: the press may have removed the object, which is no failure. The release
  // then happens at the pointer's last position.
  SceneObject* obj = Find(path);
  engine::RectTransform* rt = obj ? obj->rectTransform() : nullptr;
  // Aims at the centre again, since the object may have moved during a hold.
  if (rt) eui::ScreenCenter(*rt, c);
  es.PointerUp(kPointerId, c);
}

bool UiDriver::Drag(std::string_view path, Vector2 from, Vector2 to, int steps) {
  SceneObject* obj = Require(path);
  if (!obj || !obj->activeInHierarchy()) return false;
  Vector2 c;
  if (!CenterOf(path, c)) return false;
  auto& es = eui::EventSystem::Current();
  if (!es.enabled) return false;
  es.PointerDown(kPointerId, c + from);
  const auto* p = es.pointer(kPointerId);
  // Read before the moves and the release, so the result speaks of the press alone.
  bool landed = p && Within(p->pointerPressRaycast.gameObject.get(), *obj);
  // Zero or fewer steps would skip the loop and send no move at all.
  if (steps < 1) steps = 1;
  for (int i = 1; i <= steps; ++i) {
    // Starts at 1/steps since the press already covered from. From x 0 to 100 in 5 steps, the
    // moves are at 20, 40, 60, 80 and 100, the last being the release point.
    float t = static_cast<float>(i) / static_cast<float>(steps);
    es.PointerMove(kPointerId, c + Vector2::LerpUnclamped(from, to, t));
  }
  es.PointerUp(kPointerId, c + to);
  return landed;
}

bool UiDriver::ClickAt(Vector2 screen) {
  auto& es = eui::EventSystem::Current();
  if (!es.enabled) return false;
  // Asked before the tap, because the tap itself may close or move what was hit.
  bool hit = es.Raycast(screen).isValid();
  es.PointerDown(kPointerId, screen);
  es.PointerUp(kPointerId, screen);
  return hit;
}

void UiDriver::PressBack() { engine::input::Input::TapKey(engine::input::KeyCode::Escape); }

std::string UiDriver::Text(std::string_view path) const {
  SceneObject* obj = Require(path);
  if (!obj) return {};
  auto* label = obj->GetComponent<eui::Text>();
  // Without this step the search below could return another label inside the field, whichever
  // comes first.
  if (auto* field = obj->GetComponent<eui::InputField>(); !label && field) label = field->textComponent.get();
  if (!label) label = obj->GetComponentInChildren<eui::Text>(true);
  if (!label) {
    ADD_FAILURE() << "UiDriver: no label at or below \"" << path << "\"";
    return {};
  }
  return label->text();
}

std::string UiDriver::PlainText(std::string_view path) const { return eui::Text::StripTags(Text(path)); }

bool UiDriver::IsShown(std::string_view path) const {
  SceneObject* obj = Find(path);
  if (!obj || !obj->activeInHierarchy()) return false;
  // Starts at the object itself. A disabled canvas component leaves its object active, so the
  // check above does not notice it.
  for (const SceneObject* o = obj; o; o = o->parent()) {
    if (auto* c = o->GetComponent<eui::Canvas>(); c && !c->enabled()) return false;
  }
  return eui::CanvasGroup::CombinedAlpha(*obj) > 0.0f;
}

bool UiDriver::IsInteractable(std::string_view path) const {
  SceneObject* obj = Require(path);
  if (!obj) return false;
  auto* s = obj->GetComponent<eui::Selectable>();
  if (!s) {
    ADD_FAILURE() << "UiDriver: no control at \"" << path << "\"";
    return false;
  }
  return s->IsActive() && s->IsInteractable();
}

bool UiDriver::SetSlider(std::string_view path, float v) {
  SceneObject* obj = Require(path);
  if (!obj) return false;
  auto* slider = obj->GetComponent<eui::Slider>();
  if (!slider) {
    ADD_FAILURE() << "UiDriver: no slider at \"" << path << "\"";
    return false;
  }
  Vector2 c;
  // The centre must be uncovered, but the value is then set directly; no pointer event is sent.
  if (!Reachable(*obj, c) || !slider->IsActive() || !slider->IsInteractable()) return false;
  slider->SetValue(v);
  return true;
}

bool UiDriver::Type(std::string_view path, std::string_view text) {
  SceneObject* obj = Require(path);
  if (!obj) return false;
  auto* field = obj->GetComponent<eui::InputField>();
  if (!field) {
    ADD_FAILURE() << "UiDriver: no input field at \"" << path << "\"";
    return false;
  }
  // The result is ignored because focus, checked next, is what decides whether typing can go
  // ahead.
  Click(path);
  if (!field->isFocused()) return false;
  // A read-only field keeps its text here, and the call still returns true once it has focus.
  if (!field->readOnly) field->SetText("");
  field->Type(text);
  field->DeactivateInputField();
  return true;
}

namespace ui {
bool Click(std::string_view path) { return UiDriver().Click(path); }
bool Drag(std::string_view path, Vector2 from, Vector2 to, int steps) { return UiDriver().Drag(path, from, to, steps); }
void PressBack() { UiDriver().PressBack(); }
std::string Text(std::string_view path) { return UiDriver().Text(path); }
bool IsShown(std::string_view path) { return UiDriver().IsShown(path); }
bool SetSlider(std::string_view path, float v) { return UiDriver().SetSlider(path, v); }
bool Type(std::string_view path, std::string_view text) { return UiDriver().Type(path, text); }
SceneObject* Find(std::string_view path) { return UiDriver().Find(path); }
}  // namespace ui

}  // namespace kelvaris::testing
