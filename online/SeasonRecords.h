/*
 * Defines plain rows that are read and written through their field lists, and progress records
 * that each point at one such row. A progress record is built from a shared row, copies its id and
 * keeps the pointer; its getters then combine the record's own progress with values looked up in
 * the row. The id and the progress are what gets serialised, so a default-built record filled from
 * saved data has a null row, and the getters that look up a row value answer 0 for it.
 */
#pragma once
// Table rows of leagues, seasons, season quests and the clan shop, and the progress records kept
// over the season rows. The progress records keep their row beside them, never in the saved form.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "data/player/RewardType.h"
#include "data/spec/LocalizedMetaData.h"
#include "online/ClanPassiveType.h"
#include "online/PriceType.h"
#include "online/QuestTerm.h"
#include "online/eSeasonQuestID.h"

struct LeagueMetaData : LocalizedMetaData {
  int32_t tier = 0;
  int32_t rank = 0;
  int32_t trophy_last = 0;
  int32_t trophy = 0;

  // A member is serialised only if it is listed here, so a new one needs its own entry. The base
  // entry brings in the inherited fields.
  KELVARIS_SERIAL(LeagueMetaData, KELVARIS_BASE(LocalizedMetaData), KELVARIS_FIELD(tier), KELVARIS_FIELD(rank),
                  KELVARIS_FIELD(trophy_last), KELVARIS_FIELD(trophy))
};

struct RankingGroupMetaData : GameMetaData {
  int32_t type_id = 0;
  int32_t ranking_min = 0;
  int32_t ranking_max = 0;
  int32_t ranking_group = 0;

  KELVARIS_SERIAL(RankingGroupMetaData, KELVARIS_BASE(GameMetaData), KELVARIS_FIELD(type_id),
                  KELVARIS_FIELD(ranking_min), KELVARIS_FIELD(ranking_max), KELVARIS_FIELD(ranking_group))
};

struct SeasonMetaData : LocalizedMetaData {
  // The spec document's date-time texts, as written there.
  std::string start;
  std::string end;
  int32_t set_id = 0;
  std::string pass_product_id;
  std::string premium_pass_product_id;
  int32_t premium_pass_get_point = 0;
  int32_t pid = 0;
  int32_t premium_pid = 0;

  KELVARIS_SERIAL(SeasonMetaData, KELVARIS_BASE(LocalizedMetaData), KELVARIS_FIELD(start), KELVARIS_FIELD(end),
                  KELVARIS_FIELD(set_id), KELVARIS_FIELD(pass_product_id), KELVARIS_FIELD(premium_pass_product_id),
                  KELVARIS_FIELD(premium_pass_get_point), KELVARIS_FIELD(pid), KELVARIS_FIELD(premium_pid))
};

struct SeasonRewardMetaData : GameMetaData {
  int32_t set_id = 0;
  int32_t step = 0;
  int32_t trophy = 0;
  int32_t trophy_last = 0;
  int32_t point = 0;
  int32_t point_last = 0;
  // Three reward tracks of the same shape start here, nor, vip and premium, each with a type, a
  // key and a count. SeasonRewardData keeps one claimed flag per track. A track left at its
  // defaults reads as NONE with key and count 0.
  RewardType nor_reward_type = RewardType::NONE;
  int32_t nor_reward_key = 0;
  int32_t nor_reward_count = 0;
  RewardType vip_reward_type = RewardType::NONE;
  int32_t vip_reward_key = 0;
  int32_t vip_reward_count = 0;
  RewardType premium_reward_type = RewardType::NONE;
  int32_t premium_reward_key = 0;
  int32_t premium_reward_count = 0;

  // The reward types are written by enumerator name, so renaming an enumerator changes the stored
  // form, while reordering them does not.
  KELVARIS_SERIAL(SeasonRewardMetaData, KELVARIS_BASE(GameMetaData), KELVARIS_FIELD(set_id), KELVARIS_FIELD(step),
                  KELVARIS_FIELD(trophy), KELVARIS_FIELD(trophy_last), KELVARIS_FIELD(point),
                  KELVARIS_FIELD(point_last), KELVARIS_FIELD(nor_reward_type, ByName), KELVARIS_FIELD(nor_reward_key),
                  KELVARIS_FIELD(nor_reward_count), KELVARIS_FIELD(vip_reward_type, ByName),
                  KELVARIS_FIELD(vip_reward_key), KELVARIS_FIELD(vip_reward_count),
                  KELVARIS_FIELD(premium_reward_type, ByName), KELVARIS_FIELD(premium_reward_key),
                  KELVARIS_FIELD(premium_reward_count))
};

struct SeasonQuestMetaData : LocalizedMetaData {
  int32_t set_id = 0;
  QuestTerm term = QuestTerm::DAILY;
  int32_t day = 0;
  int32_t next_day = 0;
  eSeasonQuestID qid = eSeasonQuestID::BATTLE_PLAY;
  // The target of the quest: SeasonQuestData returns it from Max() and measures cur against it.
  int32_t value = 0;
  int32_t reward_count = 0;

  KELVARIS_SERIAL(SeasonQuestMetaData, KELVARIS_BASE(LocalizedMetaData), KELVARIS_FIELD(set_id),
                  KELVARIS_FIELD(term, ByName), KELVARIS_FIELD(day), KELVARIS_FIELD(next_day),
                  KELVARIS_FIELD(qid, ByName), KELVARIS_FIELD(value), KELVARIS_FIELD(reward_count))
};

struct ClanExpMetaData {
  // Declared here because this row has no base; the rows built on GameMetaData or
  // LocalizedMetaData inherit theirs.
  int32_t id = 0;
  int32_t lv = 0;
  int32_t exp = 0;
  int32_t exp_last = 0;

  KELVARIS_SERIAL(ClanExpMetaData, KELVARIS_FIELD(id), KELVARIS_FIELD(lv), KELVARIS_FIELD(exp),
                  KELVARIS_FIELD(exp_last))
};

struct ClanPassiveMetaData {
  int32_t id = 0;
  int32_t lv = 0;
  ClanPassiveType passive_type = ClanPassiveType::None;
  // A float, unlike the whole-number value of a season quest, so a fraction is kept.
  float value = 0;

  KELVARIS_SERIAL(ClanPassiveMetaData, KELVARIS_FIELD(id), KELVARIS_FIELD(lv), KELVARIS_FIELD(passive_type, ByName),
                  KELVARIS_FIELD(value))
};

struct ClanChestMetaData : LocalizedMetaData {
  int32_t card_count = 0;
  int32_t card_2 = 0;
  int32_t card_3 = 0;
  int32_t card_4 = 0;
  int32_t min_c = 0;
  int32_t max_c = 0;
  int32_t min_j = 0;
  int32_t max_j = 0;

  KELVARIS_SERIAL(ClanChestMetaData, KELVARIS_BASE(LocalizedMetaData), KELVARIS_FIELD(card_count),
                  KELVARIS_FIELD(card_2), KELVARIS_FIELD(card_3), KELVARIS_FIELD(card_4), KELVARIS_FIELD(min_c),
                  KELVARIS_FIELD(max_c), KELVARIS_FIELD(min_j), KELVARIS_FIELD(max_j))
};

struct ClanShopMetaData : LocalizedMetaData {
  PriceType price_type = PriceType::TIME;
  int32_t price = 0;
  RewardType reward_type = RewardType::NONE;
  int32_t reward_key = 0;
  int32_t reward_amount = 0;
  float discount = 0;
  bool show = false;
  int32_t clan_exp = 0;
  int32_t clanExp = 0;  // copy of clan_exp made by EncryptData; not serialised

  // Has to run after clan_exp is filled, and again after it changes. With a clan_exp of 50,
  // clanExp reads 0 before the call and 50 after it.
  void EncryptData() { clanExp = clan_exp; }

  KELVARIS_SERIAL(ClanShopMetaData, KELVARIS_BASE(LocalizedMetaData), KELVARIS_FIELD(price_type, ByName),
                  KELVARIS_FIELD(price), KELVARIS_FIELD(reward_type, ByName), KELVARIS_FIELD(reward_key),
                  KELVARIS_FIELD(reward_amount), KELVARIS_FIELD(discount), KELVARIS_FIELD(show),
                  KELVARIS_FIELD(clan_exp))
};

struct IAPClanBonusMetaData {
  int32_t id = 0;
  int32_t pid = 0;
  int32_t clan_chest_id = 0;
  int32_t chest_count = 0;

  KELVARIS_SERIAL(IAPClanBonusMetaData, KELVARIS_FIELD(id), KELVARIS_FIELD(pid), KELVARIS_FIELD(clan_chest_id),
                  KELVARIS_FIELD(chest_count))
};

// ---- Progress records

class SeasonRewardData {
 public:
  // Must stay declared above metaData_. Members are initialised in declaration order, so the
  // constructor reads the row's id before the pointer is moved away; the other way round it would
  // test an emptied pointer and end up with 0.
  int32_t id = 0;
  bool norRewarded = false;
  bool vipRewarded = false;
  bool premiumRewarded = false;

  SeasonRewardData() = default;
  // A null row is accepted and gives id 0. The three flags start as false in either case.
  explicit SeasonRewardData(std::shared_ptr<const SeasonRewardMetaData> metaData)
      : id(metaData ? metaData->id : 0), metaData_(std::move(metaData)) {}

  // May be null. The reference points into this record, so copy the pointer if the row has to
  // outlive it.
  const std::shared_ptr<const SeasonRewardMetaData>& MetaData() const { return metaData_; }
  int32_t Step() const { return metaData_ ? metaData_->step : 0; }
  void UpdateSpecData() {}

  KELVARIS_SERIAL(SeasonRewardData, KELVARIS_FIELD(id), KELVARIS_FIELD(norRewarded), KELVARIS_FIELD(vipRewarded),
                  KELVARIS_FIELD(premiumRewarded))

 private:
  // Shared and const: copies of the record point at the same row, and none of them can alter it
  // through this pointer.
  std::shared_ptr<const SeasonRewardMetaData> metaData_;
};

// Progress within one season, as the season's id and a list of reward records. Copying it copies
// the claimed flags, while the rows behind them stay shared.
class SeasonData {
 public:
  int32_t id = 0;
  // The constructor leaves this empty even when it is given a row; whoever builds the record adds
  // the entries.
  std::vector<SeasonRewardData> rewards;

  SeasonData() = default;
  // Relies on id being declared before metaData_, as in SeasonRewardData.
  explicit SeasonData(std::shared_ptr<const SeasonMetaData> metaData)
      : id(metaData ? metaData->id : 0), metaData_(std::move(metaData)) {}

  const std::shared_ptr<const SeasonMetaData>& MetaData() const { return metaData_; }
  void UpdateSpecData() {}

  KELVARIS_SERIAL(SeasonData, KELVARIS_FIELD(id), KELVARIS_FIELD(rewards))

 private:
  std::shared_ptr<const SeasonMetaData> metaData_;
};

// Progress on one season quest, a counter set against the target in its row. With a target of 5, a
// cur of 3 gives a Rate of 0.6 and is not done; at 5 the Rate is 1 and it is done.
class SeasonQuestData {
 public:
  int32_t id = 0;
  // Nothing here caps the counter at the target: 7 of 5 stays 7, and Rate then gives 1.4.
  int32_t cur = 0;
  bool rewarded = false;

  SeasonQuestData() = default;
  // Takes the id from the row, or 0 without one, and starts with a cur of 0 and no reward claimed.
  explicit SeasonQuestData(std::shared_ptr<const SeasonQuestMetaData> metaData)
      : id(metaData ? metaData->id : 0), metaData_(std::move(metaData)) {}

  const std::shared_ptr<const SeasonQuestMetaData>& MetaData() const { return metaData_; }
  int32_t Cur() const { return cur; }
  // 0 stands both for a missing row and for a row whose value is 0; MetaData() tells the two
  // apart.
  int32_t Max() const { return metaData_ ? metaData_->value : 0; }
  int32_t Day() const { return metaData_ ? metaData_->day : 0; }
  int32_t NextDay() const { return metaData_ ? metaData_->next_day : 0; }
  // A row of 0 gives the float division's infinity or NaN, as the game's arithmetic does.
  float Rate() const { return static_cast<float>(cur) / static_cast<float>(Max()); }
  // Reaching the target is enough and going past it still counts. When Max() is 0, a fresh record
  // with a cur of 0 already counts as done.
  bool IsDone() const { return cur >= Max(); }
  // Independent of IsDone: the flag is stored as it was set and is not checked against the
  // counter, so a caller deciding whether a reward is due has to ask both.
  bool IsRewarded() const { return rewarded; }
  void UpdateSpecData() {}

  KELVARIS_SERIAL(SeasonQuestData, KELVARIS_FIELD(id), KELVARIS_FIELD(cur), KELVARIS_FIELD(rewarded))

 private:
  std::shared_ptr<const SeasonQuestMetaData> metaData_;
};
