#pragma once
// Rectangle geometry of UI objects, in 2D (z ignored).
//
// An object's space has its origin at its pivot. Its rectangle there runs from -pivot x size to
// (1 - pivot) x size, where size = sizeDelta + (anchorMax - anchorMin) x the parent's size. Its pivot
// sits in the parent's space at the anchored position (the local x/y) plus the anchor reference:
// the point between the anchors, taken at the pivot, on the parent's rectangle. With centred
// anchors and pivots (the defaults) the reference is the parent's pivot, so UI and plain
// transforms agree.
//
// Canvas space is the space of the root canvas (the topmost Canvas above an object). A root canvas
// that is not in world space covers the screen: its size is the screen size / scale factor, its
// pivot the centre, and screen pixels (origin bottom-left) map onto it around the screen's centre.
#include "engine/core/Transform.h"
#include "engine/math/Vector2.h"
#include "engine/render/Rect.h"

namespace engine {
class SceneObject;
}

namespace engine::ui {

using render::Rect;
class Canvas;

Vector2 RectSize(const RectTransform& rt);
Rect LocalRect(const RectTransform& rt);
Vector2 AnchorReference(const RectTransform& rt);
// Gives the rectangle this size along axis 0 (x) or 1 (y), keeping the anchors.
void SetSizeWithCurrentAnchors(RectTransform& rt, int axis, float size);

// The topmost Canvas on or above the object (enabled or not); null when none.
Canvas* RootCanvasOf(const SceneObject& obj);

// Between an object's space and canvas space (the top object's parent space when no canvas).
Vector2 LocalToCanvas(const Transform& t, Vector2 local);
Vector2 CanvasToLocal(const Transform& t, Vector2 canvasPoint);

// Screen pixels to and from a root canvas's space; false when it cannot map (a world-space
// canvas without a camera).
bool ScreenToCanvas(const Canvas& root, Vector2 screen, Vector2& out);
bool CanvasToScreen(const Canvas& root, Vector2 canvasPoint, Vector2& out);
bool ScreenToLocal(const Transform& t, Vector2 screen, Vector2& out);
bool LocalToScreen(const Transform& t, Vector2 local, Vector2& out);
// The screen point at the centre of the rectangle.
bool ScreenCenter(const RectTransform& rt, Vector2& out);
bool RectangleContainsScreenPoint(const RectTransform& rt, Vector2 screen);

}  // namespace engine::ui
