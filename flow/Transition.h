#pragma once
// A scene switch behind a colour fade: a full-screen overlay on a canvas of its own darkens to the
// colour over half the duration, the scene load is requested, and the overlay lightens again over the
// other half; then the canvas goes. The overlay takes the pointer, so nothing below it can be pressed
// meanwhile. The fade runs on scaled frame time: at time scale 0 it stands still and the scene never
// loads.
//
// One component and one canvas per switch; Transition::canvas is the canvas of the latest one.
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/routine/Routine.h"

namespace engine {
class SceneObject;
}

class Transition : public engine::Component {
 public:
  // The overlay canvas of the latest switch; it survives scene loads and goes when its fade has run.
  static inline engine::Ref<engine::SceneObject> canvas;

  // The full-screen image drawn in the fade colour.
  engine::Ref<engine::SceneObject> overlay;
  // Called once, right after the scene load is requested; cleared before the call.
  std::function<void()> completeCallback;

  // A new "Transition" object under a new canvas runs the fade to `level`.
  static void LoadLevel(const std::string& level, float duration, engine::Color color,
                        std::function<void()> completeCallback);
  // The same fade on this component (its canvas is made at its creation).
  void StartFade(const std::string& level, float duration, engine::Color color, std::function<void()> completeCallback);

 protected:
  // Makes this switch's canvas, "TransitionCanvas".
  void Awake() override;

 private:
  engine::Routine Fade(std::string level, float duration, engine::Color color);
  void SetOverlayAlpha(float alpha) const;

  // The canvas this component made; its own fade removes this one, not a later switch's.
  engine::Ref<engine::SceneObject> canvas_;
};
