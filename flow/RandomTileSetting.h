#pragma once
// A stage map: its tiles, spawn points and monster groups; it summons the next group when the registry
// reports the last monster of one gone.
#include <cstdint>
#include <functional>

#include "engine/core/Component.h"

// pending: the map's tiles, spawn points and group summons
class RandomTileSetting : public engine::Component {
 public:
  // Summons the next monster group of the map.
  void NextEnemyGroupSummon() {
    // pending: the next group's spawn
    ++summonCount;
    if (summonScript) summonScript();
  }

  // ---- Pending: what the calls above were asked, recorded until the map is built
  int32_t summonCount = 0;
  // Stands in for the map's own groups: run at each summon when set (tests script the groups).
  std::function<void()> summonScript;
};
