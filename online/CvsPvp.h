#pragma once
// The arena HUD: the one-on-one or battle-royale layout with a status bar per fighter.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

// pending: the layouts, the fighters' status bars, the match timer and the count-in
class CvsPvp : public engine::Component {
 public:
  // The lobby scene's arena HUD; null before it is created.
  static inline engine::Ref<CvsPvp> ins;

  // Activates the arena HUD and answers it; null without one.
  static CvsPvp* Show() {
    CvsPvp* hud = ins.get();
    if (!hud) return nullptr;
    hud->gameObject()->SetActive(true);
    ++hud->showCount;
    return hud;
  }
  // Shows the layout of the running match and binds a status bar to every fighter.
  void Sync() {
    // pending: the layout and the status bars
    ++syncCount;
  }

  // ---- Pending: the calls so far, recorded until the HUD is built
  int32_t showCount = 0;
  int32_t syncCount = 0;

 protected:
  void Awake() override { ins = this; }
};
