/*
 * Combines the canvas groups on an object and its ancestors through one upward walk that hands
 * each group to a callback.
 */
#include "engine/ui/CanvasGroup.h"

#include <vector>

#include "engine/math/Mathf.h"

namespace engine::ui {

namespace {

// fn(group) for the enabled groups that count, nearest first; fn answers false to stop.
template <class Fn>
void ForGroups(const SceneObject& obj, Fn fn) {
  for (const SceneObject* o = &obj; o; o = o->parent()) {
    bool stop = false;
    for (const auto& c : o->components()) {
      auto* g = dynamic_cast<const CanvasGroup*>(c.get());
      if (!g || !g->enabled() || !g->IsAlive()) continue;
      if (!fn(*g)) return;
      // Noted rather than acted on at once, so that other groups on this same object still count;
      // only the parents are left out.
      if (g->ignoreParentGroups()) stop = true;
    }
    if (stop) return;
  }
}

}  // namespace

float CanvasGroup::CombinedAlpha(const SceneObject& obj) {
  float a = 1.0f;
  ForGroups(obj, [&](const CanvasGroup& g) {
    a *= Mathf::Clamp01(g.alpha());
    return true;
  });
  return a;
}

bool CanvasGroup::AllowsInteraction(const SceneObject& obj) {
  bool ok = true;
  // The assigned value is also the walk's answer, so the first false ends it and stays in ok.
  ForGroups(obj, [&](const CanvasGroup& g) { return ok = g.interactable(); });
  return ok;
}

bool CanvasGroup::BlocksRaycasts(const SceneObject& obj) {
  bool ok = true;
  ForGroups(obj, [&](const CanvasGroup& g) { return ok = g.blocksRaycasts(); });
  return ok;
}

}  // namespace engine::ui
