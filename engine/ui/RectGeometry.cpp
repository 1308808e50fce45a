/*
 * Computes UI rectangles and carries points between object, canvas and screen space. Sizes and
 * anchor references are resolved recursively through the parents on each call; nothing is cached
 * here. Points move one transform at a time with ToParent and FromParent, stopping at the root
 * canvas, whose space ScreenToCanvas and CanvasToScreen then link to pixels.
 */
#include "engine/ui/RectGeometry.h"

#include "engine/core/SceneObject.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"

namespace engine::ui {

namespace {

// Null also when the parent has a plain transform; the anchors then have no effect on size or
// position.
const RectTransform* ParentRect(const RectTransform& rt) {
  SceneObject* p = rt.gameObject() ? rt.gameObject()->parent() : nullptr;
  return p ? p->rectTransform() : nullptr;
}

// A root canvas that covers the screen, or null.
const Canvas* ScreenCanvas(const RectTransform& rt) {
  const SceneObject* o = rt.gameObject();
  if (!o) return nullptr;
  const Canvas* c = o->GetComponent<Canvas>();
  if (!c || c->renderMode == RenderMode::WorldSpace || !c->isRootCanvas()) return nullptr;
  return c;
}

// A canvas covering the screen is centred whatever its own pivot says.
Vector2 Pivot(const RectTransform& rt) { return ScreenCanvas(rt) ? Vector2(0.5f, 0.5f) : rt.pivot(); }

Vector2 Offset(const Transform& t) {
  auto* rt = dynamic_cast<const RectTransform*>(&t);
  return rt ? AnchorReference(*rt) : Vector2::zero();
}

// Scales, rotates, then moves. With position (10, 0), scale 2 and a quarter turn, (3, 0) becomes
// (6, 0), then (0, 6), then (10, 6).
Vector2 ToParent(const Transform& t, Vector2 p) {
  Vector3 v = t.localRotation() * Vector3::Scale(t.localScale(), Vector3(p.x, p.y, 0.0f));
  Vector3 lp = t.localPosition();
  Vector2 off = Offset(t);
  return {lp.x + off.x + v.x, lp.y + off.y + v.y};
}

// Undoes the steps of ToParent in reverse order. An axis with zero scale can't be undone and gives
// 0 instead of a division by zero.
Vector2 FromParent(const Transform& t, Vector2 p) {
  Vector3 lp = t.localPosition();
  Vector2 off = Offset(t);
  Vector3 v = Quaternion::Inverse(t.localRotation()) * Vector3(p.x - lp.x - off.x, p.y - lp.y - off.y, 0.0f);
  Vector3 s = t.localScale();
  return {s.x != 0.0f ? v.x / s.x : 0.0f, s.y != 0.0f ? v.y / s.y : 0.0f};
}

// Recurses up to the root first and converts on the way back down. The root's own position,
// rotation and scale are not applied, as p is already in its space.
Vector2 CanvasToLocalImpl(const Transform& t, const SceneObject* rootObj, Vector2 p) {
  if (t.gameObject() == rootObj) return p;
  const Transform* parent = t.parent();
  Vector2 pp = parent ? CanvasToLocalImpl(*parent, rootObj, p) : p;
  return FromParent(t, pp);
}

render::Camera* CanvasCamera(const Canvas& c) {
  if (render::Camera* cam = c.worldCamera.get()) return cam;
  return render::Camera::main();
}

}  // namespace

Vector2 RectSize(const RectTransform& rt) {
  if (const Canvas* c = ScreenCanvas(rt)) {
    float s = c->scaleFactor();
    return render::Screen::size() / (s > 0.0f ? s : 1.0f);
  }
  Vector2 size = rt.sizeDelta();
  if (const RectTransform* parent = ParentRect(rt)) {
    Vector2 span = rt.anchorMax() - rt.anchorMin();
    // The parent's size is needed only when the anchors are apart: anchors 0 and 1 in a parent 800
    // wide with sizeDelta -20 give 780.
    if (span.x != 0.0f || span.y != 0.0f) size += Vector2::Scale(span, RectSize(*parent));
  }
  return size;
}

Rect LocalRect(const RectTransform& rt) {
  Vector2 size = RectSize(rt);
  Vector2 pivot = Pivot(rt);
  return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

// With a parent running from -100 to 100, anchors 0 and 1 and pivot 0.25, x is -100 + 200 * 0.25 =
// -50.
Vector2 AnchorReference(const RectTransform& rt) {
  const RectTransform* parent = ParentRect(rt);
  if (!parent || ScreenCanvas(rt)) return Vector2::zero();
  Rect pr = LocalRect(*parent);
  Vector2 psize = pr.size();
  Vector2 amin = pr.min() + Vector2::Scale(rt.anchorMin(), psize);
  Vector2 amax = pr.min() + Vector2::Scale(rt.anchorMax(), psize);
  return amin + Vector2::Scale(amax - amin, rt.pivot());
}

// Solves the RectSize formula for sizeDelta: 300 wide in a parent of 800 with anchors 0.25 and
// 0.75 needs 300 - 400 = -100.
void SetSizeWithCurrentAnchors(RectTransform& rt, int axis, float size) {
  Vector2 parentSize = ParentRect(rt) ? RectSize(*ParentRect(rt)) : Vector2::zero();
  Vector2 sd = rt.sizeDelta();
  if (axis == 0) {
    sd.x = size - parentSize.x * (rt.anchorMax().x - rt.anchorMin().x);
  } else {
    sd.y = size - parentSize.y * (rt.anchorMax().y - rt.anchorMin().y);
  }
  rt.SetSizeDelta(sd);
}

// Goes on to the top after a match, so that the last canvas found, the outermost, wins over nested
// ones.
Canvas* RootCanvasOf(const SceneObject& obj) {
  Canvas* root = nullptr;
  for (const SceneObject* o = &obj; o; o = o->parent()) {
    if (Canvas* c = o->GetComponent<Canvas>()) root = c;
  }
  return root;
}

Vector2 LocalToCanvas(const Transform& t, Vector2 local) {
  Canvas* root = t.gameObject() ? RootCanvasOf(*t.gameObject()) : nullptr;
  const SceneObject* rootObj = root ? root->gameObject() : nullptr;
  for (const Transform* cur = &t; cur; cur = cur->parent()) {
    if (cur->gameObject() == rootObj) return local;
    local = ToParent(*cur, local);
  }
  return local;
}

Vector2 CanvasToLocal(const Transform& t, Vector2 canvasPoint) {
  Canvas* root = t.gameObject() ? RootCanvasOf(*t.gameObject()) : nullptr;
  return CanvasToLocalImpl(t, root ? root->gameObject() : nullptr, canvasPoint);
}

bool ScreenToCanvas(const Canvas& root, Vector2 screen, Vector2& out) {
  if (root.renderMode != RenderMode::WorldSpace) {
    float s = root.scaleFactor();
    // Written as a negation so that NaN is replaced as well as zero and negative factors.
    if (!(s > 0.0f)) s = 1.0f;
    // On a 1920x1080 screen at scale 2 the top right corner maps to (480, 270).
    out = (screen - render::Screen::size() * 0.5f) / s;
    return true;
  }
  render::Camera* cam = CanvasCamera(root);
  if (!cam) return false;
  Vector3 world = cam->ScreenToWorldPoint(Vector3(screen.x, screen.y, root.planeDistance));
  Vector3 local = root.transform()->InverseTransformPoint(world);
  out = {local.x, local.y};
  return true;
}

bool CanvasToScreen(const Canvas& root, Vector2 canvasPoint, Vector2& out) {
  if (root.renderMode != RenderMode::WorldSpace) {
    float s = root.scaleFactor();
    if (!(s > 0.0f)) s = 1.0f;
    out = canvasPoint * s + render::Screen::size() * 0.5f;
    return true;
  }
  render::Camera* cam = CanvasCamera(root);
  if (!cam) return false;
  Vector3 world = root.transform()->TransformPoint(Vector3(canvasPoint.x, canvasPoint.y, 0.0f));
  Vector3 sp = cam->WorldToScreenPoint(world);
  out = {sp.x, sp.y};
  return true;
}

// On failure out keeps its old value, so test the result before using it.
bool ScreenToLocal(const Transform& t, Vector2 screen, Vector2& out) {
  Canvas* root = t.gameObject() ? RootCanvasOf(*t.gameObject()) : nullptr;
  Vector2 cp;
  if (!root || !ScreenToCanvas(*root, screen, cp)) return false;
  out = CanvasToLocalImpl(t, root->gameObject(), cp);
  return true;
}

bool LocalToScreen(const Transform& t, Vector2 local, Vector2& out) {
  Canvas* root = t.gameObject() ? RootCanvasOf(*t.gameObject()) : nullptr;
  if (!root) return false;
  return CanvasToScreen(*root, LocalToCanvas(t, local), out);
}

bool ScreenCenter(const RectTransform& rt, Vector2& out) { return LocalToScreen(rt, LocalRect(rt).center(), out); }

// Without a root canvas the point can't be mapped and counts as outside.
bool RectangleContainsScreenPoint(const RectTransform& rt, Vector2 screen) {
  Vector2 local;
  return ScreenToLocal(rt, screen, local) && LocalRect(rt).Contains(local);
}

}  // namespace engine::ui
