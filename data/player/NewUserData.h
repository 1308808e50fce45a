/*
 * Holds one player's record as plain public members and lists them for the serializer. The struct
 * checks nothing itself, so ranges and sums are up to the code that sets the fields. The
 * initialisers are the values of a fresh record, and also what a member keeps when its key is
 * missing from the JSON being read. A member has to stand both in the declarations and in the list
 * at the end: the serializer knows only the list, and the written JSON follows its order.
 */
#pragma once
// The user record's saved form: the player's balances, levels, heroes and lifetime totals. Its
// field names are the keys of the server's JSON and the members of the device's stored form.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/serial/Fields.h"

struct NewUserData {
  int32_t uid = 0;
  int32_t legacyUid = 0;  // saved form only: set by the legacy conversion
  int32_t version = 0;
  // An unset text is written as null, which keeps it distinct from an empty one. The other
  // optional texts work the same way.
  std::optional<std::string> nickName;
  bool isMigrated = false;
  std::optional<std::string> createdTime;
  std::optional<std::string> migratedTime;
  std::optional<std::string> lan;
  int32_t level = 0;
  int32_t rebirthLv = 0;
  int32_t rebirthCnt = 0;
  int64_t exp = 0;
  int64_t gold = 0;
  int64_t jewel = 0;
  int64_t rebirthStone = 0;
  int64_t petStone = 0;
  int64_t enhanceScroll = 0;
  int64_t pvpTicket = 0;
  int64_t eventToken = 0;
  // These three levels start at 1, unlike level and rebirthLv, so JSON without their keys still
  // reads as 1.
  int64_t atkLevel = 1;
  int64_t hpLevel = 1;
  int64_t hpSpdLevel = 1;
  float playTime = 0;
  int32_t payCnt = 0;
  int32_t dayCnt = 0;
  int32_t wingEqIdx = 0;
  bool thunderSkillBought = false;
  int64_t pvpPoint = 0;
  int64_t pvpTotalPoint = 0;
  // Unsigned, unlike the balances: the sum can reach 2^64 - 1 before it wraps to 0.
  uint64_t totalDamage = 0;
  std::vector<int32_t> eqHeroList;
  std::vector<int32_t> heroes;
  std::vector<int32_t> wings;
  int32_t eventType = 0;
  int32_t questStep = 0;
  int32_t questVal = 0;
  // Gains and uses are summed apart from the balances. Nothing here ties them together, so
  // changing gold leaves accGetGold and accUseGold as they are.
  int64_t accGetJewel = 0;
  int64_t accUseJewel = 0;
  int64_t accGetGold = 0;
  int64_t accUseGold = 0;
  int64_t accGetRebirthStone = 0;
  int64_t accUseRebirthStone = 0;
  int64_t accGetPetStone = 0;
  int64_t accUsePetStone = 0;
  int64_t accGetEventToken = 0;
  int64_t accUseEventToken = 0;
  int64_t accGetExp = 0;
  int64_t accGetEnhanceScroll = 0;
  int64_t accUseEnhanceScroll = 0;
  int64_t accGetPvpTicket = 0;
  int64_t accUsePvpTicket = 0;
  int64_t accGetPvpPoint = 0;
  int64_t accUsePvpPoint = 0;
  double lastSaveTime = 0;
  bool forceChanged = false;  // saved form only: set by the server
  int32_t reqJoinOrderId = 0;
  int32_t reqJoinClanId = 0;
  std::optional<std::string> reqClanName;
  bool adFree = false;
  // The saved form starts at 4, while the working copy starts at 0 and takes its value on Import.
  int32_t relicsSlotCount = 4;
  bool reStoneErrRw = false;

  // A copy with its own lists; legacyUid and forceChanged keep their defaults.
  NewUserData GetDuplicated() const;

  // Each name becomes a key exactly as spelled, so renaming a member changes the saved form.
  // Reading JSON ignores case, so two names must not differ by case alone.
  KELVARIS_SERIAL(NewUserData, KELVARIS_FIELD(uid), KELVARIS_FIELD(legacyUid), KELVARIS_FIELD(version),
                  KELVARIS_FIELD(nickName), KELVARIS_FIELD(isMigrated), KELVARIS_FIELD(createdTime),
                  KELVARIS_FIELD(migratedTime), KELVARIS_FIELD(lan), KELVARIS_FIELD(level), KELVARIS_FIELD(rebirthLv),
                  KELVARIS_FIELD(rebirthCnt), KELVARIS_FIELD(exp), KELVARIS_FIELD(gold), KELVARIS_FIELD(jewel),
                  KELVARIS_FIELD(rebirthStone), KELVARIS_FIELD(petStone), KELVARIS_FIELD(enhanceScroll),
                  KELVARIS_FIELD(pvpTicket), KELVARIS_FIELD(eventToken), KELVARIS_FIELD(atkLevel),
                  KELVARIS_FIELD(hpLevel), KELVARIS_FIELD(hpSpdLevel), KELVARIS_FIELD(playTime), KELVARIS_FIELD(payCnt),
                  KELVARIS_FIELD(dayCnt), KELVARIS_FIELD(wingEqIdx), KELVARIS_FIELD(thunderSkillBought),
                  KELVARIS_FIELD(pvpPoint), KELVARIS_FIELD(pvpTotalPoint), KELVARIS_FIELD(totalDamage),
                  KELVARIS_FIELD(eqHeroList), KELVARIS_FIELD(heroes), KELVARIS_FIELD(wings), KELVARIS_FIELD(eventType),
                  KELVARIS_FIELD(questStep), KELVARIS_FIELD(questVal), KELVARIS_FIELD(accGetJewel),
                  KELVARIS_FIELD(accUseJewel), KELVARIS_FIELD(accGetGold), KELVARIS_FIELD(accUseGold),
                  KELVARIS_FIELD(accGetRebirthStone), KELVARIS_FIELD(accUseRebirthStone),
                  KELVARIS_FIELD(accGetPetStone), KELVARIS_FIELD(accUsePetStone), KELVARIS_FIELD(accGetEventToken),
                  KELVARIS_FIELD(accUseEventToken), KELVARIS_FIELD(accGetExp), KELVARIS_FIELD(accGetEnhanceScroll),
                  KELVARIS_FIELD(accUseEnhanceScroll), KELVARIS_FIELD(accGetPvpTicket), KELVARIS_FIELD(accUsePvpTicket),
                  KELVARIS_FIELD(accGetPvpPoint), KELVARIS_FIELD(accUsePvpPoint), KELVARIS_FIELD(lastSaveTime),
                  KELVARIS_FIELD(forceChanged), KELVARIS_FIELD(reqJoinOrderId), KELVARIS_FIELD(reqJoinClanId),
                  KELVARIS_FIELD(reqClanName), KELVARIS_FIELD(adFree), KELVARIS_FIELD(relicsSlotCount),
                  KELVARIS_FIELD(reStoneErrRw))
};
