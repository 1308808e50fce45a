/*
 * Carries one reward as four plain fields that start as no reward and are listed for
 * serialization.
 */
#pragma once
// One reward line: a reward kind, its key and a count.
#include <cstdint>

#include "data/player/RewardType.h"
#include "engine/serial/Fields.h"

struct RewardData {
  RewardType reward_type = RewardType::NONE;
  int32_t reward_key = 0;
  int64_t count = 0;
  bool isNew = false;

  // Declared explicitly because the four-argument constructor below would otherwise suppress the
  // implicit default one.
  RewardData() = default;
  RewardData(RewardType rewardType, int32_t rewardKey, int64_t rewardCount, bool fresh)
      : reward_type(rewardType), reward_key(rewardKey), count(rewardCount), isNew(fresh) {}

  KELVARIS_SERIAL(RewardData, KELVARIS_FIELD(reward_type), KELVARIS_FIELD(reward_key), KELVARIS_FIELD(count),
                  KELVARIS_FIELD(isNew))
};
