#pragma once
// The relic collection's working copy. The preset lists hold entries of relics itself (or empty
// references). The lookup and the bonuses follow the current preset as of the last RefreshData.
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "data/player/SSRelicsData.h"

struct UserRelicsData;

struct SSUserRelicsData {
  using List = std::vector<std::shared_ptr<SSRelicsData>>;

  List relics;  // relic n is entry n - 1
  List slot1;   // preset 0
  List slot2;   // preset 1
  List slot3;   // preset 2
  // Relic id -> equipped entry of the current preset.
  std::map<int32_t, std::shared_ptr<SSRelicsData>> tempDic;

  // Attack and hit-point bonus of the current preset's relics.
  int32_t atkValue = 0;
  int32_t hpValue = 0;
  double lastSaveTime = 0;

  // Relic id 1..N; null (logged) outside.
  std::shared_ptr<SSRelicsData> GetRelicsData(int32_t idx) const;
  // The entry of relic id idx when it is equipped in the current preset, else null.
  std::shared_ptr<SSRelicsData> GetEqRelicsData(int32_t idx) const;
  // The list of preset 0..2; null (logged) for another index.
  List* GetEqRelicsDataList(int32_t eqIdx);
  const List* GetEqRelicsDataList(int32_t eqIdx) const;
  // Rebuilds the lookup, the HUD's no-skill marker (relic 17; only for the live store's own collection)
  // and the bonuses for the live store's current preset (preset 0 without a store), or for the given one.
  void RefreshData();
  void RefreshData(int32_t eqSlotIdx);
  // lv × 50 attack and lv × 1000 hit points per listed entry (an entry listed twice counts twice).
  void RefreshStatsValue();
  void RefreshStatsValue(int32_t eqSlotIdx);
  // An entry of the highest level above 0 (the first of equals); null when none is owned.
  std::shared_ptr<SSRelicsData> GetHighestValue() const;

  // Fresh entries; an entry joins each preset list whose saved list holds its relic id. Ends with
  // RefreshData, for the live store's preset or for the given one (a store that is not the live one).
  void Import(const UserRelicsData& data);
  void Import(const UserRelicsData& data, int32_t eqSlotIdx);
  // Reuses the saved entries where it can; the saved preset lists come out in relic order. The
  // saved bonuses and forceChanged are left alone.
  void Export(UserRelicsData& data) const;
};
