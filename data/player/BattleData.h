#pragma once
// The battle record's saved form: stage progress.
#include <cstdint>

#include "engine/serial/Fields.h"

struct BattleData {
  int32_t _wave = 1;
  int32_t _bestWave = 0;
  int32_t _sceondBestWave = 0;  // best wave since the last rebirth; the stored name is spelled so
  double lastSaveTime = 0;
  bool forceChanged = false;

  KELVARIS_SERIAL(BattleData, KELVARIS_FIELD(_wave), KELVARIS_FIELD(_bestWave), KELVARIS_FIELD(_sceondBestWave),
                  KELVARIS_FIELD(lastSaveTime), KELVARIS_FIELD(forceChanged))
};
