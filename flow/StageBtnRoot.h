#pragma once
// The special-stage panel of the lobby scene: stage buttons, locks and cool-downs.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine::ui {
class ScrollRect;
}

// pending: the special-stage buttons, their locks and cool-downs
class StageBtnRoot : public engine::Component {
 public:
  // Set at creation; null outside the lobby scene.
  static inline engine::Ref<StageBtnRoot> ins;

  // The scroll list of the stage entries.
  engine::Ref<engine::ui::ScrollRect> _scrollRect;

  // Shows or hides the level locks of the cow room, the boss-equipment and the thunder-skill stages.
  void RefreshLevelUp() {
    // pending: the level locks
    ++levelUpRefreshCount;
  }
  // Locks the timed special stages below the dungeon stage; at exactly that stage lights the notice
  // dot when one of the first three has no cool-down running.
  void RefreshLockBtn() {
    // pending: the locks and the notice dot
    ++lockRefreshCount;
  }

  // Redraws the boss-equipment stage entry (keys, free entries, difficulty).
  void RefreshBoss() {
    // pending: the keyed stage redraw
    ++bossRefreshCount;
  }
  // Redraw the thunder-skill, event and scroll stage entries (difficulty and clear marks).
  void RefreshThunderSkill() {
    // pending: the thunder-skill stage redraw
    ++thunderSkillRefreshCount;
  }
  void RefreshHalloween() {
    // pending: the event stage redraw
    ++halloweenRefreshCount;
  }
  void RefreshScroll() {
    // pending: the scroll stage redraw
    ++scrollRefreshCount;
  }

  // ---- Pending: what the calls above were asked, recorded until the panel is built
  int32_t bossRefreshCount = 0;
  int32_t levelUpRefreshCount = 0;
  int32_t lockRefreshCount = 0;
  int32_t thunderSkillRefreshCount = 0;
  int32_t halloweenRefreshCount = 0;
  int32_t scrollRefreshCount = 0;

 protected:
  void Awake() override { ins = this; }
};
