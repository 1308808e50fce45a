#pragma once
// The event system of the current engine: finds the element under a screen point and delivers
// pointer gestures to it, tracks the selected object.
//
// Every frame, first thing after the input is read (Network phase), the touches of the frame are
// delivered: a finger that began presses, one that moved moves, one that ended or was cancelled
// releases. Tests and tools can also call PointerDown / PointerMove / PointerUp directly.
//
// A gesture: press -> enter (the element and its parents), down (first handler up from the element),
// potential-drag; moves -> exit/enter as the pointer changes element, begin-drag once it has moved
// dragThreshold pixels from the press (when the press and drag handlers differ, the press gets its
// up then and can no longer click), drag; release -> up, click (when the press handler is also the
// click handler of the element now under the pointer and the press is still eligible) or drop,
// end-drag, exit.
//
// Hits: active, enabled graphics with raycastTarget, under enabled canvases, whose rectangle holds
// the point, accepted by every raycast filter above them (canvas groups that block, masks, filter
// components); a group that ignores its parents hides the groups above it. The topmost hit wins
// (see Canvas.h for the order).
#include <map>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/ui/EventData.h"
#include "engine/ui/EventHandlers.h"

namespace engine::ui {

class EventSystem : public EngineSystem {
 public:
  explicit EventSystem(Engine& engine);
  // Made on first use (a canvas makes it when it wakes).
  static EventSystem& Current();
  static EventSystem* Find();

  bool enabled = true;          // false: nothing is delivered
  bool processInput = true;     // deliver the frame's touches
  float dragThreshold = 10.0f;  // pixels

  RaycastResult Raycast(Vector2 screen) const;
  // Topmost first.
  void RaycastAll(Vector2 screen, std::vector<RaycastResult>& out) const;

  void PointerDown(int pointerId, Vector2 screen);
  void PointerMove(int pointerId, Vector2 screen);
  void PointerUp(int pointerId, Vector2 screen);
  // The wheel or a two-finger scroll over the element at the point.
  void Scroll(Vector2 screen, Vector2 delta);

  // Null for a pointer that never pressed.
  const PointerEventData* pointer(int pointerId) const;
  // Over a UI element: that pointer, or any pointer for -1.
  bool IsPointerOverGameObject(int pointerId = -1) const;

  SceneObject* currentSelectedGameObject() const { return selected_.get(); }
  void SetSelectedGameObject(SceneObject* obj);
  // Navigation and submit go to the selected object.
  void Move(MoveDirection dir);
  void Submit();
  void Cancel();

 private:
  void ProcessInput();
  void HandleExitAndEnter(PointerEventData& p, SceneObject* newEnter);

  std::map<int, PointerEventData> pointers_;
  Ref<SceneObject> selected_;
  bool selecting_ = false;
};

namespace detail {
template <class H>
bool Delivers(const Component& c) {
  return c.IsAlive() && c.isActiveAndEnabled() && dynamic_cast<const H*>(&c) != nullptr;
}
}  // namespace detail

// The first object from obj up through its parents with an active, enabled H; null when none.
template <class H>
SceneObject* GetEventHandler(SceneObject* obj) {
  for (SceneObject* o = obj; o; o = o->parent()) {
    for (const auto& c : o->components()) {
      if (detail::Delivers<H>(*c)) return o;
    }
  }
  return nullptr;
}

// fn(H&) for every active, enabled H on obj (each checked again before its call).
template <class H, class Fn>
bool Execute(SceneObject* obj, Fn&& fn) {
  if (!obj || !obj->IsAlive()) return false;
  std::vector<Ref<Component>> targets;
  for (const auto& c : obj->components()) {
    if (detail::Delivers<H>(*c)) targets.emplace_back(c.get());
  }
  for (auto& r : targets) {
    Component* c = r.get();
    if (c && c->isActiveAndEnabled()) fn(*dynamic_cast<H*>(c));
  }
  return !targets.empty();
}

// Execute on the event handler of obj; answers that object (null once destroyed by the handler).
template <class H, class Fn>
Ref<SceneObject> ExecuteHierarchy(SceneObject* obj, Fn&& fn) {
  Ref<SceneObject> handler(GetEventHandler<H>(obj));
  if (handler) Execute<H>(handler.get(), fn);
  return handler;
}

}  // namespace engine::ui
