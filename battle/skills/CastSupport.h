#pragma once
// Small steps the skill families' cast routines share: a sound at volume scale 1 and the relic test on
// the caster's data model.
#include <cstdint>
#include <string_view>

#include "data/player/MNData.h"
#include "framework/MNSound.h"

class CastSupport {
 public:
  // Nothing without the sound manager.
  static void PlaySound(std::string_view name) {
    if (MNSound* sound = MNSound::ins.get()) sound->PlaySound(name, 1.0f);
  }
  // Relic id equipped in the data model's current preset; false without a data model.
  static bool HasRelic(const MNData* data, int32_t id) { return data && data->GetEqRelicsData(id); }
};
