#pragma once
// The relic collection's working copy. The preset lists hold entries of relics itself (or empty
// references).
#include <cstdint>
#include <memory>
#include <vector>

#include "data/player/SSRelicsData.h"

struct UserRelicsData;

struct SSUserRelicsData {
  std::vector<std::shared_ptr<SSRelicsData>> relics;  // relic n is entry n - 1
  std::vector<std::shared_ptr<SSRelicsData>> slot1;   // preset 0
  std::vector<std::shared_ptr<SSRelicsData>> slot2;   // preset 1
  std::vector<std::shared_ptr<SSRelicsData>> slot3;   // preset 2

  // Attack and hit-point bonus of the current preset's relics.
  int32_t atkValue = 0;
  int32_t hpValue = 0;
  double lastSaveTime = 0;

  // Fresh entries; an entry joins each preset list whose saved list holds its relic id.
  void Import(const UserRelicsData& data);
  // Reuses the saved entries where it can; the saved preset lists come out in relic order. The
  // saved bonuses and forceChanged are left alone.
  void Export(UserRelicsData& data) const;
};
