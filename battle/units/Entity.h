#pragma once
// A battle unit: the player's hero, a monster, a pet, the arena opponent.
#include <vector>

#include "engine/core/Component.h"

class MNData;

// pending: the battle unit base (stats, hits, animation, death)
class Entity : public engine::Component {
 public:
  // The player data the unit fights with: the live store for the player's hero, the generated
  // opponent's store for the arena opponent.
  // pending: the hero and opponent units answer their stores
  virtual MNData* GetData() const { return nullptr; }
  // The unit's per-frame step; the unit driver (MNUpdate) calls it once a frame while the unit is listed.
  // pending: the unit's per-frame step
  virtual void UpdateEntity() {}
  // Current hit points at 0 or below.
  // pending: hit points; until they exist no unit is dead
  virtual bool IsDeath() const { return false; }
  // Current HP over maximum HP, 0 when dead.
  // pending: hit points; until they exist a unit reads as unhurt
  float GetHpPer() const { return 1.0f; }
  // A living unit takes per of its new maximum HP (per 0 changes nothing) and redraws its HP bar.
  void UpgradedRefreshHp(float per) {
    // pending: the rescale and the HP bar
    hpRescales.push_back(per);
  }

  // ---- Pending: what the calls above were asked, recorded until the unit base is built
  std::vector<float> hpRescales;
};
