/*
 * Puts the steps of an effect on one tween sequence and checks, as each comes due, that the pool
 * use captured at construction still holds.
 */
#include "battle/effects/FxTimeline.h"

#include <utility>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"

FxTimeline::FxTimeline(engine::Component& fx, std::string id, bool whileActive)
    : sequence_(engine::tween::NewSequence()), use_(fx.gameObject()), whileActive_(whileActive) {
  sequence_.SetTarget(fx.gameObject());
  if (!id.empty()) sequence_.SetId(std::move(id));
}

FxTimeline& FxTimeline::At(float seconds, std::function<void()> action) {
  // Captures copies rather than this, so steps still work after a temporary FxTimeline is gone.
  sequence_.InsertCallback(seconds, [use = use_, whileActive = whileActive_, action = std::move(action)] {
    engine::SceneObject* mine = use.get();
    if (!mine || (whileActive && !mine->activeInHierarchy())) return;
    action();
  });
  return *this;
}
