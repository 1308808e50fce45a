#pragma once
// The in-game HUD of the lobby scene.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

// pending: counters, skill slots, fly-ins and the rest of the HUD
class CvsInGame : public engine::Component {
 public:
  // The HUD; null before it is created.
  static inline engine::Ref<CvsInGame> ins;

  // Shown while relic 17 is equipped in the current preset.
  engine::Ref<engine::SceneObject> _goNoSkill;

  // Redraws the guide-quest bar, the level text, the gold and / or jewel counters and the three
  // stat-upgrade rows from the player-data store.
  void RefreshPrice(bool refreshGold, bool refreshJewel) {
    // pending: the redraw itself
    (void)refreshGold;
    (void)refreshJewel;
    ++priceRefreshCount;
  }
  int32_t priceRefreshCount = 0;

  // Sets the icon of each skill slot from the store's skill-slot table.
  void RefreshSkillIcon() {
    // pending: the slot icons (MNRes::GetSkillIcon of each slot's skill type)
    ++skillIconRefreshCount;
  }
  int32_t skillIconRefreshCount = 0;
  // Shows the remaining ad-granted auto-skill time (empty at 0 or less, or for an ad-free player).
  void UpdateAutoSkillTime(int32_t time) {
    // pending: the clock text
    autoSkillTimeShown = time;
  }
  int32_t autoSkillTimeShown = 0;
  // Switches automatic skill use off.
  void OffAutoSkill() {
    // pending: the hero's auto flag, "AUTO_SKILL" 0, the auto mark
    ++autoSkillOffCount;
  }
  int32_t autoSkillOffCount = 0;

 protected:
  void Awake() override { ins = this; }
};
