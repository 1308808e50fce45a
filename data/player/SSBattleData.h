/*
 * Holds wave progress and the save time between Import from BattleData and Export back.
 */
#pragma once
// The battle record's working copy.
#include <cstdint>

struct BattleData;

struct SSBattleData {
  int32_t wave = 1;
  int32_t bestWave = 0;
  int32_t sceondBestWave = 0;
  double lastSaveTime = 0;

  void Import(const BattleData& data);
  void Export(BattleData& data) const;
};
