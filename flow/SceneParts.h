#pragma once
// Small builders the scene builders share: canvases, panels, buttons, labels and bars.
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/math/Vector2.h"

namespace engine::ui {
class Button;
class Slider;
class Text;
}  // namespace engine::ui

class UIFade;

namespace kelvaris::scenes {

// A full-screen overlay canvas.
engine::SceneObject* MakeCanvas(const std::string& name);
// A rectangle of that size at that position that takes the pointer.
engine::SceneObject* MakePanel(const std::string& name, engine::SceneObject* parent, engine::Vector2 size,
                               engine::Vector2 position = {});
// An in-canvas panel that opens and closes with a fade; starts closed.
UIFade* FadePanel(const std::string& name, engine::SceneObject* parent, engine::Vector2 size,
                  engine::Vector2 position = {});
// A 300 x 100 panel with a button and a caption label "Text".
engine::ui::Button* MakeButton(const std::string& name, engine::SceneObject* parent, engine::Vector2 position,
                               const std::string& caption);
// A 600 x 80 label that lets the pointer through.
engine::ui::Text* MakeLabel(const std::string& name, engine::SceneObject* parent, engine::Vector2 position);
// A display bar 0..1 of that size: not interactable, nothing to take the pointer.
engine::ui::Slider* MakeBar(const std::string& name, engine::SceneObject* parent, engine::Vector2 size,
                            engine::Vector2 position);

}  // namespace kelvaris::scenes
