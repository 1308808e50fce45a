#pragma once
// A canvas: the root of a UI tree (or a nested one that can sort on its own). A disabled canvas
// hides its whole tree from view and from the pointer.
//
// Which element is on top under a point: overlay canvases above camera and world canvases; among
// these a higher camera depth; then a higher sorting order (of the nearest canvas that overrides
// sorting, else the root canvas); then the element later in hierarchy order.
#include <string>

#include "engine/core/Ref.h"
#include "engine/ui/UIBehaviour.h"

namespace engine::render {
class Camera;
}

namespace engine::ui {

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

class Canvas : public UIBehaviour {
 public:
  RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
  int sortingOrder = 0;
  bool overrideSorting = false;  // nested canvases only
  std::string sortingLayerName = "Default";
  Ref<render::Camera> worldCamera;
  float planeDistance = 100.0f;
  float referencePixelsPerUnit = 100.0f;

  // Pixels per canvas unit: a CanvasScaler on the object decides when present.
  float scaleFactor() const;
  void SetScaleFactor(float s) { scaleFactor_ = s > 0.0f ? s : 1.0f; }

  bool isRootCanvas() const;
  Canvas* rootCanvas() const;
  // The camera pointer positions are read through; null for an overlay canvas.
  render::Camera* eventCamera() const;

  // Runs the pending layout now (layout groups and fitters), as a frame end would.
  static void ForceUpdateCanvases();

 protected:
  void Awake() override;
  bool WantsFrameCalls() const override { return false; }

 private:
  float scaleFactor_ = 1.0f;
};

enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

// Sets the root canvas's scale factor from the screen size.
class CanvasScaler : public UIBehaviour {
 public:
  ScaleMode uiScaleMode = ScaleMode::ConstantPixelSize;
  float scaleFactor = 1.0f;  // constant pixel size
  Vector2 referenceResolution{800.0f, 600.0f};
  float matchWidthOrHeight = 0.0f;  // 0 follows the width, 1 the height, between in log space

  float ComputeScale() const;

 protected:
  bool WantsFrameCalls() const override { return false; }
};

}  // namespace engine::ui
