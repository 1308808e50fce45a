/*
 * Groups two url strings and a type with a reward made of type, key and count; the KELVARIS_SERIAL
 * list names each field and marks both enums ByName, so a new member needs an entry there too.
 */
#pragma once
// A video link with a reward. Carried; nothing reads these rows.
#include <cstdint>
#include <string>

#include "data/player/RewardType.h"
#include "data/spec/VideoUrlType.h"
#include "engine/serial/Fields.h"

struct VideoUrlMetaData {
  int32_t id = 0;
  std::string url;
  std::string url_eng;
  VideoUrlType type = VideoUrlType::OFFICIAL;
  RewardType reward_type = RewardType::NONE;
  int32_t reward_key = 0;
  int32_t reward_count = 0;

  KELVARIS_SERIAL(VideoUrlMetaData, KELVARIS_FIELD(id), KELVARIS_FIELD(url), KELVARIS_FIELD(url_eng),
                  KELVARIS_FIELD(type, ByName), KELVARIS_FIELD(reward_type, ByName), KELVARIS_FIELD(reward_key),
                  KELVARIS_FIELD(reward_count))
};
