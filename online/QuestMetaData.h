#pragma once
// One quest row of the clan and season client: its set, term and kind, what it counts up to which
// value, and its reward.
#include <cstdint>

#include "data/player/RewardType.h"
#include "data/spec/LocalizedMetaData.h"
#include "online/QuestID.h"
#include "online/QuestTerm.h"
#include "online/QuestType.h"

struct QuestMetaData : LocalizedMetaData {
  int32_t set_id = 0;
  QuestTerm term = QuestTerm::DAILY;
  QuestType type = QuestType::QUEST;
  QuestID qid = QuestID::DAILY_LOGIN;
  int32_t value = 0;
  int32_t target_key = 0;
  RewardType reward_type = RewardType::NONE;
  int32_t reward_key = 0;
  int32_t reward_count = 0;

  KELVARIS_SERIAL(QuestMetaData, KELVARIS_BASE(LocalizedMetaData), KELVARIS_FIELD(set_id), KELVARIS_FIELD(term, ByName),
                  KELVARIS_FIELD(type, ByName), KELVARIS_FIELD(qid, ByName), KELVARIS_FIELD(value),
                  KELVARIS_FIELD(target_key), KELVARIS_FIELD(reward_type, ByName), KELVARIS_FIELD(reward_key),
                  KELVARIS_FIELD(reward_count))
};
