#pragma once
// The user record's working copy: what the player-data store holds and every rule changes.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct NewUserData;

struct SSUserData {
  int32_t uid = 0;
  int32_t version = 0;
  std::optional<std::string> nickname;  // nickName in the saved form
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
  uint64_t totalDamage = 0;
  std::vector<int32_t> eqHeroList;  // hero of each equipment preset 0..2
  std::vector<int32_t> heroes;
  std::vector<int32_t> wings;
  int32_t eventType = 0;
  int32_t questStep = 0;
  int32_t questVal = 0;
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
  bool adFree = false;
  int32_t relicsSlotCount = 0;
  bool reStoneErrRw = false;
  double lastSaveTime = 0;
  int32_t reqJoinOrderId = 0;
  int32_t reqJoinClanId = 0;
  std::optional<std::string> reqClanName;
  // A player the intro must stop with the suspension notice. No saved record carries the mark, so it
  // stays false until one does.
  bool isCheater = false;

  void Import(const NewUserData& data);
  // legacyUid and forceChanged of the saved form are left as they are.
  void Export(NewUserData& data) const;

  // The list itself; an empty list first gets hero 0 for each of the three presets.
  std::vector<int32_t>& GetEqHeroList();
  bool HasHero(int32_t heroIdx) const;
  void AddHero(int32_t heroIdx);
};
