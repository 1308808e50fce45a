#pragma once
// A stage map: its tiles, spawn points and monster groups; it summons the next group when the registry
// reports the last monster of one gone.
#include <cstdint>

#include "engine/core/Component.h"

// pending: the map's tiles, spawn points and group summons
class RandomTileSetting : public engine::Component {
 public:
  // Summons the next monster group of the map.
  void NextEnemyGroupSummon() {
    // pending: the next group's spawn
    ++summonCount;
  }

  // ---- Pending: what the calls above were asked, recorded until the map is built
  int32_t summonCount = 0;
};
