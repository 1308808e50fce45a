#pragma once
// One effect channel of MGSound: its source, the name of the last clip put on it, and whether anything
// was played on it.
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Ref.h"

struct EffectSource {
  engine::Ref<engine::audio::AudioSource> mySource;
  std::string myName;
  bool bPlayed = false;
};
