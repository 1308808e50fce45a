#pragma once
// What a handler receives with a UI event.
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"

namespace engine {
class SceneObject;
namespace render {
class Camera;
}
}  // namespace engine

namespace engine::ui {

class Graphic;
class Canvas;

// One element under a screen point.
struct RaycastResult {
  Ref<SceneObject> gameObject;
  Ref<Graphic> graphic;
  Ref<Canvas> canvas;  // the root canvas
  Ref<render::Camera> eventCamera;
  Vector2 screenPosition;
  int sortingOrder = 0;
  int depth = 0;  // hierarchy order; later is on top
  bool isValid() const { return gameObject.get() != nullptr; }
};

struct BaseEventData {
  bool used = false;
  void Use() { used = true; }
};

enum class InputButton { Left, Right, Middle };

// One pointer (a finger). Positions are screen pixels, origin bottom-left.
struct PointerEventData : BaseEventData {
  int pointerId = 0;
  InputButton button = InputButton::Left;
  Vector2 position;
  Vector2 delta;
  Vector2 pressPosition;
  Vector2 scrollDelta;
  int clickCount = 0;
  double clickTime = 0.0;
  bool eligibleForClick = false;
  bool dragging = false;
  bool useDragThreshold = true;
  bool pressed = false;

  Ref<SceneObject> pointerEnter;     // the element the pointer is over
  Ref<SceneObject> pointerPress;     // the object that took the press
  Ref<SceneObject> rawPointerPress;  // the element pressed on
  Ref<SceneObject> pointerDrag;      // the object that takes the drag
  Ref<SceneObject> lastPress;        // the press handler of the previous press (click counting)
  RaycastResult pointerCurrentRaycast;
  RaycastResult pointerPressRaycast;
  std::vector<Ref<SceneObject>> hovered;

  bool IsPointerMoving() const { return delta.sqrMagnitude() > 0.0f; }
};

enum class MoveDirection { Left, Up, Right, Down, None };

struct AxisEventData : BaseEventData {
  MoveDirection moveDir = MoveDirection::None;
  Vector2 moveVector;
};

}  // namespace engine::ui
