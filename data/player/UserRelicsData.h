#pragma once
// The relic collection's saved form. The preset lists hold entries of _myRelics itself (or empty
// references), so the device form writes each entry once and refers to it from the preset lists.
#include <cstdint>
#include <memory>
#include <vector>

#include "data/player/EntryLists.h"
#include "data/player/RelicsData.h"
#include "engine/serial/Fields.h"

struct UserRelicsData {
  std::vector<std::shared_ptr<RelicsData>> _myRelics;  // relic n is entry n - 1
  std::vector<std::shared_ptr<RelicsData>> _slot1;     // preset 0
  std::vector<std::shared_ptr<RelicsData>> _slot2;     // preset 1
  std::vector<std::shared_ptr<RelicsData>> _slot3;     // preset 2

  // Attack and hit-point bonus of the current preset's relics; derived from the lists, so not stored.
  int32_t _atkValue = 0;
  int32_t _hpValue = 0;
  double lastSaveTime = 0;
  bool forceChanged = false;

  // Re-binds the preset lists, by relic id, to the entries of _myRelics (after a read or a build).
  void InitDataSetting() {
    for (auto* preset : {&_slot1, &_slot2, &_slot3}) {
      kelvaris::records::Rebind(_myRelics, *preset, [](const RelicsData& e) { return e._idx; });
    }
  }

  KELVARIS_SERIAL(UserRelicsData, KELVARIS_FIELD(_myRelics), KELVARIS_FIELD(_slot1), KELVARIS_FIELD(_slot2),
                  KELVARIS_FIELD(_slot3), KELVARIS_FIELD(lastSaveTime), KELVARIS_FIELD(forceChanged))
};
