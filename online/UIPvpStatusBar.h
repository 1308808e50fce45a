#pragma once
// One fighter's bar on the arena HUD: portrait, tier badge and an eased HP bar. CvsPvp binds one bar
// per fighter at every match.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class Entity;

// pending: the status bar (portrait, tier badge, opening animation, the eased HP bar and its routine)
class UIPvpStatusBar : public engine::Component {
 public:
  // Binds the bar to its fighter for this match.
  void Bind(Entity* entity) {
    // pending: the status bar
    _entity = entity;
    ++bindCount;
  }

  // The bound fighter.
  engine::Ref<Entity> _entity;

  // ---- Pending: the bindings so far, recorded until the bar is built
  int32_t bindCount = 0;

 protected:
  bool WantsFrameCalls() const override { return false; }
};
