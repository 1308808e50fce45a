/*
 * Turns touches into UI events by finding the element under a point and calling the handlers on it
 * or its ancestors. Each frame ProcessInput passes the touches to PointerDown, PointerMove and
 * PointerUp, which share one record per pointer id in pointers_; it carries the press, drag and
 * hover state from call to call. Scroll raycasts too but keeps no record, while Move, Submit and
 * Cancel go to the selected object without a raycast. A handler may destroy objects or disable the
 * system, so objects are held through Ref and looked up again after calls.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RaycastFilter.h"
#include "engine/ui/RectGeometry.h"

namespace engine::ui {

namespace {

// One place after the input system's own hook, so that the touches dispatched are those of the
// current frame.
constexpr int kDispatchOrder = input::InputSystem::kBeginFrameOrder + 1;

// Passed by value down the walk, so a nested canvas that overrides sorting affects its own subtree
// and not its siblings. The root, camera and point are set by the outermost canvas and then stay.
struct CanvasContext {
  Canvas* root = nullptr;
  Canvas* sorting = nullptr;
  render::Camera* camera = nullptr;
  Vector2 point;  // in the root canvas's space
};

// Every raycast filter from the element up, as the hit rules say.
bool FiltersAccept(const SceneObject& obj, Vector2 screen, render::Camera* cam) {
  // Once a group ignores its parent groups, later groups are skipped, but filters of other kinds
  // further up are still asked.
  bool groupsDone = false;
  for (const SceneObject* o = &obj; o; o = o->parent()) {
    bool stopAfter = false;
    for (const auto& c : o->components()) {
      if (!c->enabled() || !c->IsAlive()) continue;
      // A canvas that overrides sorting ends the walk after its own object, so filters above it
      // have no say.
      if (auto* canvas = dynamic_cast<const Canvas*>(c.get()); canvas && canvas->overrideSorting) stopAfter = true;
      auto* filter = dynamic_cast<const IRaycastFilter*>(c.get());
      if (!filter) continue;
      if (auto* group = dynamic_cast<const CanvasGroup*>(c.get())) {
        if (groupsDone) continue;
        if (group->ignoreParentGroups()) groupsDone = true;
      }
      if (!filter->IsRaycastLocationValid(screen, cam)) return false;
    }
    if (stopAfter) break;
  }
  return true;
}

// Walks the tree depth first and adds a result for each object hit. The counter is shared by the
// whole raycast: a parent gets 1, its first child 2, that child's child 3 and the second child 4,
// so a higher number is drawn later.
void Visit(SceneObject& o, CanvasContext ctx, Vector2 screen, int& order, std::vector<RaycastResult>& out) {
  if (!o.activeInHierarchy() || o.IsDestroyPending()) return;
  int depth = ++order;
  if (Canvas* c = o.GetComponent<Canvas>()) {
    // Returning before the children are visited takes the whole subtree out of the raycast.
    if (!c->enabled()) return;
    if (!ctx.root) {
      ctx.root = c;
      ctx.sorting = c;
      ctx.camera = c->eventCamera();
      if (!ScreenToCanvas(*c, screen, ctx.point)) return;
    } else if (c->overrideSorting) {
      ctx.sorting = c;
    }
  }
  // Objects outside a canvas give no hit, but their children are still visited because a canvas
  // may lie below.
  if (ctx.root) {
    for (const auto& comp : o.components()) {
      auto* g = dynamic_cast<Graphic*>(comp.get());
      if (!g || !g->enabled() || !g->raycastTarget() || !g->IsAlive()) continue;
      Vector2 local = CanvasToLocal(*o.transform(), ctx.point);
      if (!g->ContainsLocalPoint(local)) continue;
      if (!FiltersAccept(o, screen, ctx.camera)) continue;
      RaycastResult r;
      r.gameObject = Ref<SceneObject>(&o);
      r.graphic = Ref<Graphic>(g);
      r.canvas = Ref<Canvas>(ctx.root);
      r.eventCamera = Ref<render::Camera>(ctx.camera);
      r.screenPosition = screen;
      r.sortingOrder = ctx.sorting->sortingOrder;
      r.depth = depth;
      out.push_back(std::move(r));
      // One result per object is enough, even when it has several graphics.
      break;
    }
  }
  for (int i = 0; i < o.childCount(); ++i) Visit(*o.GetChild(i), ctx, screen, order, out);
}

// Orders results from top to bottom. Camera depth is compared only between different cameras of
// canvases that are not overlays, with a missing camera counting as depth 0; equal depths fall
// through to the sorting order and then the hierarchy.
bool OnTop(const RaycastResult& a, const RaycastResult& b) {
  Canvas* ca = a.canvas.get();
  Canvas* cb = b.canvas.get();
  bool oa = ca && ca->renderMode == RenderMode::ScreenSpaceOverlay;
  bool ob = cb && cb->renderMode == RenderMode::ScreenSpaceOverlay;
  if (oa != ob) return oa;
  render::Camera* ka = a.eventCamera.get();
  render::Camera* kb = b.eventCamera.get();
  if (!oa && ka != kb) {
    float da = ka ? ka->depth : 0.0f, db = kb ? kb->depth : 0.0f;
    if (da != db) return da > db;
  }
  if (a.sortingOrder != b.sortingOrder) return a.sortingOrder > b.sortingOrder;
  return a.depth > b.depth;
}

// Finds the nearest ancestor of a that also holds b; null when either is null or they share no
// tree.
SceneObject* CommonRoot(SceneObject* a, SceneObject* b) {
  if (!a || !b) return nullptr;
  for (SceneObject* t = a; t; t = t->parent()) {
    if (b->IsChildOf(t)) return t;
  }
  return nullptr;
}

}  // namespace

EventSystem::EventSystem(Engine& engine) {
  // Requested up front because ProcessInput requires the input system to exist.
  engine.System<input::InputSystem>();
  engine.AddHook(Phase::Network, [this] { ProcessInput(); }, kDispatchOrder);
}

EventSystem& EventSystem::Current() { return Engine::Require().System<EventSystem>(); }

// Unlike Current, this answers null when there is no engine, so it suits callers that can do
// without one.
EventSystem* EventSystem::Find() {
  Engine* e = Engine::Current();
  return e ? e->FindSystem<EventSystem>() : nullptr;
}

void EventSystem::RaycastAll(Vector2 screen, std::vector<RaycastResult>& out) const {
  out.clear();
  int order = 0;
  const auto& roots = Engine::Require().roots();
  // Each root starts with an empty context, but the order counter runs on, so a later root wins
  // when all else is equal.
  for (size_t i = 0; i < roots.size(); ++i) Visit(*roots[i], CanvasContext{}, screen, order, out);
  std::stable_sort(out.begin(), out.end(), OnTop);
}

RaycastResult EventSystem::Raycast(Vector2 screen) const {
  std::vector<RaycastResult> all;
  RaycastAll(screen, all);
  return all.empty() ? RaycastResult{} : all.front();
}

void EventSystem::ProcessInput() {
  if (!enabled || !processInput) return;
  const auto& touches = input::InputSystem::Require().touches();
  for (size_t i = 0; i < touches.size(); ++i) {
    // A copy taken by index, so that a handler which changes the touch list can't leave a dangling
    // reference here.
    input::Touch t = touches[i];
    switch (t.phase) {
      case input::TouchPhase::Began:
        PointerDown(t.fingerId, t.position);
        break;
      case input::TouchPhase::Moved:
        PointerMove(t.fingerId, t.position);
        break;
      case input::TouchPhase::Ended:
      case input::TouchPhase::Canceled:
        PointerUp(t.fingerId, t.position);
        break;
      case input::TouchPhase::Stationary:
        break;
    }
  }
}

// Moves the hover from the old element to the new one. Only the parts of the two parent chains
// below their common ancestor get events: going from Panel/A to Panel/B exits A and enters B, and
// Panel hears nothing. A null new element exits everything hovered.
void EventSystem::HandleExitAndEnter(PointerEventData& p, SceneObject* newEnter) {
  Ref<SceneObject> target(newEnter);  // handlers below may destroy it
  if (!newEnter || !p.pointerEnter) {
    std::vector<Ref<SceneObject>> leaving;
    // Emptied before the handlers run, so the loop works on a list they can't change.
    leaving.swap(p.hovered);
    for (auto& h : leaving) Execute<IPointerExitHandler>(h.get(), [&](IPointerExitHandler& x) { x.OnPointerExit(p); });
    if (!newEnter) {
      p.pointerEnter = nullptr;
      return;
    }
  }
  SceneObject* old = p.pointerEnter.get();
  // The exit handlers above may have destroyed the target, hence the second look through the Ref.
  if (!target || old == target.get()) return;
  Ref<SceneObject> commonRef(CommonRoot(old, target.get()));
  for (SceneObject* t = old; t && t != commonRef.get(); t = t->parent()) {
    Ref<SceneObject> tr(t);
    // Removes the element before calling its handler, and clears out references whose objects have
    // died.
    std::erase_if(p.hovered, [t](const Ref<SceneObject>& h) { return h.get() == t || !h; });
    Execute<IPointerExitHandler>(t, [&](IPointerExitHandler& x) { x.OnPointerExit(p); });
    if (!tr) break;  // destroyed by its own handler
  }
  p.pointerEnter = target;
  for (SceneObject* t = target.get(); t && t != commonRef.get(); t = t->parent()) {
    Ref<SceneObject> tr(t);
    p.hovered.emplace_back(t);
    Execute<IPointerEnterHandler>(t, [&](IPointerEnterHandler& x) { x.OnPointerEnter(p); });
    if (!tr) break;
  }
}

void EventSystem::PointerDown(int pointerId, Vector2 screen) {
  if (!enabled) return;
  PointerEventData& p = pointers_[pointerId];
  // A second press without a release first ends the old one at its last position, so that press
  // and drag handlers get their closing events.
  if (p.pressed) PointerUp(pointerId, p.position);
  // Asked again because handlers of that release may have disabled the system.
  if (!enabled) return;
  p.pointerId = pointerId;
  p.used = false;
  p.position = screen;
  p.delta = Vector2::zero();
  p.pressPosition = screen;
  p.eligibleForClick = true;
  p.dragging = false;
  p.useDragThreshold = true;
  p.pressed = true;
  p.pointerCurrentRaycast = Raycast(screen);
  p.pointerPressRaycast = p.pointerCurrentRaycast;
  Ref<SceneObject> cur = p.pointerCurrentRaycast.gameObject;

  HandleExitAndEnter(p, cur.get());
  // Clears the selection unless the press lands on the selected object or inside it. This comes
  // before the press handlers, so one that selects its own object isn't undone.
  if (GetEventHandler<ISelectHandler>(cur.get()) != selected_.get()) SetSelectedGameObject(nullptr);

  Ref<SceneObject> pressRef =
      ExecuteHierarchy<IPointerDownHandler>(cur.get(), [&](IPointerDownHandler& h) { h.OnPointerDown(p); });
  // When nobody takes the press itself, the click handler stands in, so an element that handles
  // only clicks still works.
  SceneObject* press = pressRef ? pressRef.get() : GetEventHandler<IPointerClickHandler>(cur.get());
  double now = Time::unscaledTime();
  static constexpr double kMultiClickSeconds = 0.3;
  // The gap is measured from the previous press: presses on one object at 0, 0.2 and 0.6 s count
  // 1, 2 and 1, since the last gap of 0.4 is too long. Unscaled time keeps this independent of the
  // time scale.
  bool again = press && press == p.lastPress.get() && now - p.clickTime < kMultiClickSeconds;
  p.clickCount = again ? p.clickCount + 1 : 1;
  p.clickTime = now;
  p.lastPress = Ref<SceneObject>(press);
  p.pointerPress = Ref<SceneObject>(press);
  p.rawPointerPress = cur;
  // Looked up separately from the press, so the drag may belong to a different ancestor than the
  // click.
  p.pointerDrag = Ref<SceneObject>(GetEventHandler<IDragHandler>(cur.get()));
  if (SceneObject* drag = p.pointerDrag.get()) {
    Execute<IInitializePotentialDragHandler>(
        drag, [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(p); });
  }
}

void EventSystem::PointerMove(int pointerId, Vector2 screen) {
  if (!enabled) return;
  auto it = pointers_.find(pointerId);
  // Movement counts only between a press and its release; there is no hovering without a press.
  if (it == pointers_.end() || !it->second.pressed) return;
  PointerEventData& p = it->second;
  p.delta = screen - p.position;
  p.position = screen;
  p.pointerCurrentRaycast = Raycast(screen);
  HandleExitAndEnter(p, p.pointerCurrentRaycast.gameObject.get());

  SceneObject* drag = p.pointerDrag.get();
  if (!drag || !p.IsPointerMoving()) return;
  if (!p.dragging) {
    float t = dragThreshold;
    // Compares squares to avoid a root: with a threshold of 10, a move of (6, 8) gives 36 + 64 =
    // 100 and starts the drag.
    if (!p.useDragThreshold || (screen - p.pressPosition).sqrMagnitude() >= t * t) {
      Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(p); });
      p.dragging = true;
    }
  }
  if (!p.dragging) return;
  SceneObject* press = p.pointerPress.get();
  // When another object takes the drag, the pressed one gets its release early and loses the
  // click. An object that takes both keeps its click.
  if (press != p.pointerDrag.get()) {
    Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(p); });
    p.eligibleForClick = false;
    p.pointerPress = nullptr;
    p.rawPointerPress = nullptr;
  }
  Execute<IDragHandler>(p.pointerDrag.get(), [&](IDragHandler& h) { h.OnDrag(p); });
}

void EventSystem::PointerUp(int pointerId, Vector2 screen) {
  if (!enabled) return;
  auto it = pointers_.find(pointerId);
  if (it == pointers_.end() || !it->second.pressed) return;
  PointerEventData& p = it->second;
  p.delta = screen - p.position;
  p.position = screen;
  // Cleared before any handler runs, so a nested release of the same pointer returns at once.
  p.pressed = false;
  p.pointerCurrentRaycast = Raycast(screen);
  Ref<SceneObject> cur = p.pointerCurrentRaycast.gameObject;

  Ref<SceneObject> press = p.pointerPress;
  Execute<IPointerUpHandler>(press.get(), [&](IPointerUpHandler& h) { h.OnPointerUp(p); });
  SceneObject* clickHandler = GetEventHandler<IPointerClickHandler>(cur.get());
  // A click needs the release to land on the same handler that took the press. Otherwise a running
  // drag becomes a drop on whatever lies under the pointer; one release never gives both.
  if (press && press.get() == clickHandler && p.eligibleForClick) {
    Execute<IPointerClickHandler>(press.get(), [&](IPointerClickHandler& h) { h.OnPointerClick(p); });
  } else if (p.pointerDrag && p.dragging) {
    ExecuteHierarchy<IDropHandler>(cur.get(), [&](IDropHandler& h) { h.OnDrop(p); });
  }
  p.eligibleForClick = false;
  p.pointerPress = nullptr;
  p.rawPointerPress = nullptr;
  // The end of the drag follows the drop, so a drop handler can still read pointerDrag.
  if (p.pointerDrag && p.dragging) {
    Execute<IEndDragHandler>(p.pointerDrag.get(), [&](IEndDragHandler& h) { h.OnEndDrag(p); });
  }
  p.dragging = false;
  p.pointerDrag = nullptr;
  // A lifted finger is over nothing, so every element still hovered gets its exit.
  HandleExitAndEnter(p, nullptr);
}

void EventSystem::Scroll(Vector2 screen, Vector2 delta) {
  if (!enabled) return;
  // A temporary record with id -1, which leaves the state of real pointers untouched.
  PointerEventData p;
  p.pointerId = -1;
  p.position = screen;
  p.scrollDelta = delta;
  p.pointerCurrentRaycast = Raycast(screen);
  ExecuteHierarchy<IScrollHandler>(p.pointerCurrentRaycast.gameObject.get(), [&](IScrollHandler& h) { h.OnScroll(p); });
}

const PointerEventData* EventSystem::pointer(int pointerId) const {
  auto it = pointers_.find(pointerId);
  return it == pointers_.end() ? nullptr : &it->second;
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
  for (const auto& [id, p] : pointers_) {
    // An id of -1 asks about all pointers at once.
    if ((pointerId == -1 || id == pointerId) && p.pointerEnter) return true;
  }
  return false;
}

void EventSystem::SetSelectedGameObject(SceneObject* obj) {
  // Refuses a change made from inside a select or deselect handler, which would otherwise nest one
  // selection within another.
  if (selecting_) {
    Debug::LogError("EventSystem: selection changed while selecting; ignored");
    return;
  }
  if (obj == selected_.get()) return;
  selecting_ = true;
  BaseEventData e;
  // Runs while selected_ still holds the old object; the new one is stored only afterwards.
  Execute<IDeselectHandler>(selected_.get(), [&](IDeselectHandler& h) { h.OnDeselect(e); });
  selected_ = Ref<SceneObject>(obj);
  Execute<ISelectHandler>(obj, [&](ISelectHandler& h) { h.OnSelect(e); });
  selecting_ = false;
}

void EventSystem::Move(MoveDirection dir) {
  if (!enabled) return;
  AxisEventData e;
  e.moveDir = dir;
  // Indexed by the enum's value, so the entries must keep the order of MoveDirection: Left, Up,
  // Right, Down, None.
  const Vector2 byDirection[] = {Vector2::left(), Vector2::up(), Vector2::right(), Vector2::down(), Vector2::zero()};
  e.moveVector = byDirection[static_cast<int>(dir)];
  Execute<IMoveHandler>(selected_.get(), [&](IMoveHandler& h) { h.OnMove(e); });
}

void EventSystem::Submit() {
  if (!enabled) return;
  BaseEventData e;
  Execute<ISubmitHandler>(selected_.get(), [&](ISubmitHandler& h) { h.OnSubmit(e); });
}

void EventSystem::Cancel() {
  if (!enabled) return;
  BaseEventData e;
  Execute<ICancelHandler>(selected_.get(), [&](ICancelHandler& h) { h.OnCancel(e); });
}

}  // namespace engine::ui
