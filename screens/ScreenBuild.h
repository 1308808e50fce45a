#pragma once
// What the lobby's screen builders make their node trees of. A scene field becomes a child named after
// it ("_btnEq" → "btnEq"); a list field becomes a node whose children are "0".."n-1". Every button,
// toggle, slider and field has a rectangle of its own inside its panel, since taps land by hit test.
//
//   SceneObject* panel = screens::Panel(canvas, "_goRoot", {0, 0}, {1000, 1400});
//   view->_btnEq = screens::MakeButton(panel, "_btnEq", {-300, 600}, {200, 100}, "Equip");
//   screens::Grid cells{{0, -100}, {1000, 1000}, {180, 180}, 10};
//   screens::List(panel, "_cells", 16, cells, [&](SceneObject& cell, int32_t i) { ... });
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/SceneObject.h"
#include "engine/math/Vector2.h"

namespace engine::ui {
class Button;
class Image;
class InputField;
class Slider;
class Text;
class Toggle;
}  // namespace engine::ui

namespace kelvaris::screens {

using engine::SceneObject;
using engine::Vector2;

// The child's name for a scene field: leading underscores go ("_btnEq" → "btnEq", "ins" stays).
std::string NodeName(std::string_view field);

// A rectangle that lets the pointer through (a grouping node or a list's node).
SceneObject* Node(SceneObject* parent, std::string_view field, Vector2 position, Vector2 size);
// An in-canvas panel: a rectangle that takes the pointer (what lies below it gets no tap), with a canvas
// group and UIFade, so it opens and closes with SetActiveFx. Built active; the screen decides.
SceneObject* Panel(SceneObject* parent, std::string_view field, Vector2 position, Vector2 size);
// A label that lets the pointer through.
engine::ui::Text* Label(SceneObject* parent, std::string_view field, Vector2 position, Vector2 size);
// An image that lets the pointer through (icons, marks, frames).
engine::ui::Image* Icon(SceneObject* parent, std::string_view field, Vector2 position, Vector2 size);
// A button with its caption label "Text" below it.
engine::ui::Button* MakeButton(SceneObject* parent, std::string_view field, Vector2 position, Vector2 size,
                               std::string caption = {});
// A toggle whose check mark "Checkmark" is its graphic.
engine::ui::Toggle* MakeToggle(SceneObject* parent, std::string_view field, Vector2 position, Vector2 size);
// A horizontal slider 0..1 with its fill "Fill"; interactable.
engine::ui::Slider* MakeSlider(SceneObject* parent, std::string_view field, Vector2 position, Vector2 size);
// A single-line text field with its label "Text" and placeholder "Placeholder".
engine::ui::InputField* MakeField(SceneObject* parent, std::string_view field, Vector2 position, Vector2 size);

// Cells of one size in rows inside an area (centre and size), left to right, then top to bottom, a gap
// apart. Rows past the area's bottom go on below it (a scroll view's content).
struct Grid {
  Vector2 center;
  Vector2 area;
  Vector2 cell;
  float gap = 0.0f;

  int32_t Columns() const;
  // The centre of cell i; no two cells overlap.
  Vector2 CellCenter(int32_t i) const;
};

// Cells of a collection grid: one per table row (pets by id from 1, relics by id, skills by row), never
// fewer than the grid's minimum.
inline constexpr int32_t kMinItemCells = 11;
inline constexpr int32_t kMinPetCells = 11;
inline constexpr int32_t kMinSkillCells = 16;
inline int32_t CellCount(int32_t rows, int32_t minimum) { return rows > minimum ? rows : minimum; }

// A list field: a node over the grid's area with count cells "0".."count-1", each a rectangle at its grid
// place, which build fills.
SceneObject* List(SceneObject* parent, std::string_view field, int32_t count, const Grid& grid,
                  const std::function<void(SceneObject& cell, int32_t index)>& build);

// The lobby object pool's entry `name` with `copies` made at start (its template registered under the same
// name); an entry already there stays as it is. Logged when the scene has no pool.
void AddPoolCopies(std::string_view name, int copies);

// An address a screen opens (the store page, a set's video): the setting "screens.<key>"; "" (logged)
// when the settings have none.
std::string Address(std::string_view key);

}  // namespace kelvaris::screens
