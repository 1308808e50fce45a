#pragma once
// The player's hero unit on the stage (and, as a copy unit, the arena opponent's).
#include <cstdint>

#include "battle/units/Entity.h"

// pending: trails, skeleton, wings, pets and relic effect of the hero unit
class HeroEntity : public Entity {
 public:
  // Shows the trail of the hero and loads its skeleton and appearance.
  void SetHeroSkeleton(int32_t idx) override {
    // pending: the trails and the skeleton load
    (void)idx;
  }
  // Refreshes the pet units beside the hero from the equipped pets of its store.
  void RefreshPetSetting() {
    // pending: the pet units
  }
  // Shows the relic-17 effect while that relic is equipped in the current preset.
  void RefreshReleics() {
    // pending: the relic effect object
    ++relicRefreshCount;
  }
  // Shows the wing picture of the store's equipped wing (none for wing 0).
  void RefreshWing() {
    // pending: the wing pictures
    ++wingRefreshCount;
  }
  // The HUD's skill button of slot 1..4.
  void OnClickSKill(int32_t slot) {
    // pending: the skill use
    (void)slot;
  }
  // Toggles the automatic skill use.
  void OnClickAutoSkill() {
    // pending: the automatic skill use
  }
  // Restarts the automatic skill loop.
  void RefreshAutoSkill() {
    // pending: the automatic skill use
  }
  // The skills changed: the reserved next skill starts over.
  void SkillEquipped() { _nextSkillIdx = 0; }
  // Enhanced thunder-run mode on or off; the caster's gate refuses every cast while it is on.
  void SetThunderRunEnhance(bool active) {
    // pending: the run's extra move speed, the run flag and the thunder trail
    _isEnhanceSkillPlaying = active;
  }

  // Index of the next skill the automatic skill use casts.
  int32_t _nextSkillIdx = 0;

  // ---- Pending: what the calls above were asked, recorded until the hero unit is built
  int32_t wingRefreshCount = 0;
  int32_t relicRefreshCount = 0;
};
