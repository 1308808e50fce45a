#pragma once
// Acts on the UI as a player would, through the event system, and reads it back.
//
// Paths are '/'-separated object names: below the root when the driver has one, else starting at
// a root object of the loaded scene ("Canvas/Popup/BtnOk"). Lookups find inactive objects too.
// A path that names nothing is a test failure (reported) for every call but Find, Exists and
// IsShown. Taps and drags are delivered at once with pointer id 0, without stepping the engine;
// they land wherever the topmost element under the point is, so a covered or inactive target does
// not receive them.
#include <string>
#include <string_view>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Vector2.h"

namespace kelvaris::testing {

class UiDriver {
 public:
  static constexpr int kPointerId = 0;

  explicit UiDriver(engine::SceneObject* root = nullptr) : root_(root) {}

  engine::SceneObject* Find(std::string_view path) const;
  bool Exists(std::string_view path) const { return Find(path) != nullptr; }

  // A tap at the centre of the object. True when it landed on the object or on one below it.
  bool Click(std::string_view path);
  // The two halves of a tap, for holds (step the engine in between).
  bool Press(std::string_view path);
  void Release(std::string_view path);
  // Press at centre + from, move in `steps` even steps to centre + to, release there (offsets in
  // screen pixels). True when the press landed on the object or below it.
  bool Drag(std::string_view path, engine::Vector2 from, engine::Vector2 to, int steps = 5);
  // A tap at a screen point; true when it landed on some element.
  bool ClickAt(engine::Vector2 screen);
  // The back key: held in the next frame, released the frame after.
  void PressBack();

  // The label on the object (a field's own label for an input field), else the first one below it
  // (inactive ones included), verbatim.
  std::string Text(std::string_view path) const;
  // The same without rich-text tags.
  std::string PlainText(std::string_view path) const;
  // Active in the hierarchy, every canvas above enabled, and combined canvas-group alpha above 0.
  // False for a path that names nothing.
  bool IsShown(std::string_view path) const;
  // A button, toggle, slider or field that is active and interactable (canvas groups included).
  bool IsInteractable(std::string_view path) const;

  // Moves the slider to v as a drag to that point would, when the slider can be reached and is
  // interactable. True when it could.
  bool SetSlider(std::string_view path, float v);
  // Taps the field, replaces its text by typing `text` character by character, then leaves it
  // (onEndEdit). True when the field could be focused.
  bool Type(std::string_view path, std::string_view text);

  // The screen point at the centre of the object (a test failure when it has no rectangle on a canvas).
  bool CenterOf(std::string_view path, engine::Vector2& out) const;

 private:
  engine::SceneObject* Require(std::string_view path) const;
  // The object is shown under its own centre (it or something below it is the topmost hit).
  bool Reachable(engine::SceneObject& obj, engine::Vector2& center) const;

  engine::Ref<engine::SceneObject> root_;
};

// The same acts from the roots of the loaded scene: ui::Click("Canvas/Popup/BtnOk").
namespace ui {
bool Click(std::string_view path);
bool Drag(std::string_view path, engine::Vector2 from, engine::Vector2 to, int steps = 5);
void PressBack();
std::string Text(std::string_view path);
bool IsShown(std::string_view path);
bool SetSlider(std::string_view path, float v);
bool Type(std::string_view path, std::string_view text);
engine::SceneObject* Find(std::string_view path);
}  // namespace ui

}  // namespace kelvaris::testing
