#pragma once
// The player-data store: one live component for the whole run, on the persistent root object, reached by
// every subsystem through MNData::ins. It holds the working copy and the saved form of every save record
// and offers every operation that reads or changes player state.
//
// Index: each topic and the source that holds its bodies. Its banner opens it in every access block it has.
//   Fields, properties .................................. this header
//   Construction, creation step, item init .............. MNData.cpp
//   Login merge ......................................... MNData_Merge.cpp
//   New player .......................................... MNData_NewPlayer.cpp
//   Item collection ..................................... MNData_Items.cpp
//   Skill collection .................................... MNData_Skills.cpp
//   Relics, pets, heroes, wings; opponent support ....... MNData_Collection.cpp
//   Experience and quests ............................... MNData_Exp.cpp
//   Stat upgrades, strength, yields ..................... MNData_Stats.cpp
//   Waves, rebirth, PvP points, days, events ............ MNData_Progress.cpp
//   Currencies .......................................... MNData_Currency.cpp
//   Settings, clocks, nickname, ranking; lookups ........ MNData_Config.cpp
//   Store catalogue and purchases ....................... MNData_Store.cpp
//   Saves, pause, auto-skill countdown, prefs mirror .... MNData_Save.cpp
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/player/BattleData.h"
#include "data/player/CompensationEnhanceData.h"
#include "data/player/ConfigType.h"
#include "data/player/DataType.h"
#include "data/player/NewUserData.h"
#include "data/player/SSBattleData.h"
#include "data/player/SSTimeData.h"
#include "data/player/SSUserData.h"
#include "data/player/SSUserItemData.h"
#include "data/player/SSUserPetData.h"
#include "data/player/SSUserRelicsData.h"
#include "data/player/SSUserSkillData.h"
#include "data/player/TimeData.h"
#include "data/player/UserEtcData.h"
#include "data/player/UserItemData.h"
#include "data/player/UserPetData.h"
#include "data/player/UserRelicsData.h"
#include "data/player/UserSkillData.h"
#include "data/player/eGemConsumWhere.h"
#include "data/player/eHero.h"
#include "data/spec/EqSlotType.h"
#include "data/spec/eEquipmentType.h"
#include "data/spec/eSkillType.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/num/Num.h"
#include "engine/routine/Routine.h"
#include "online/ConfigRecords.h"
#include "online/InfoBase.h"
#include "online/NetworkState.h"
#include "online/PurchaseData.h"

struct SSRelicsData;
struct SSItemData;
struct ItemData;
class LobbyInfo;
class RankInfo;

class MNData : public engine::Component {
 public:
  // ==== Fields
  // The live store: set by its creation step; reads as null once that store is destroyed.
  static inline engine::Ref<MNData> ins;
  // The device and server copies of the records are merged (set at the end of the login merge, cleared
  // when a store is created); LanguageManager applies the user record's language once this is set, and
  // the full save uploads nothing before.
  static inline bool IsDataLoaded = false;

  // In-memory mirror of the integer preferences written while this store lives; never saved or uploaded.
  UserEtcData _userEtcData;

  // The post box holds mail (set by the intro from the lobby answer).
  bool ExistMail = false;
  // The compensation record: the lobby answer's or the legacy conversion's; null when there is none.
  std::shared_ptr<CompensationEnhanceData> CompensatioEnhanceData;
  // Working copies.
  SSUserData userData;
  SSUserItemData itemData;
  SSUserPetData petData;
  SSTimeData usertimeData;
  SSBattleData battleData;
  SSUserSkillData skillData;
  SSUserRelicsData relicsData;
  // Saved forms: null until the login merge, the new-player path or the legacy conversion fills them.
  std::shared_ptr<NewUserData> oriUserData;
  std::shared_ptr<BattleData> oriBattleData;
  std::shared_ptr<::UserSkillData> oriUserSkillData;
  std::shared_ptr<::UserItemData> oriUserItemData;
  std::shared_ptr<::UserRelicsData> oriUserRelicsData;
  std::shared_ptr<::UserPetData> oriUserPetData;
  std::shared_ptr<TimeData> oriUserTimeData;
  // Store purchases of this account; null until the merge.
  std::shared_ptr<std::vector<PurchaseData>> purchases;
  // Failed uploads in a row.
  int32_t saveRetryCount = 0;
  // Skill slot 1..4 -> equipped skill type, -1 for an empty slot.
  std::map<int32_t, int32_t> _skillSlotDic;
  // Summed stats of the equipped items of the current preset.
  std::shared_ptr<SSItemData> _eqItemData;
  // Scene settings, not set by code.
  bool _isNewUser = false;
  int32_t _dropRate = -1;  // not -1: replaces every summoned monster's item-drop chance per 1000
  // Ad-granted auto-skill time: seconds toward the next tick, and the remaining seconds last read.
  float _autoTime = 0;
  int32_t _autiTick = 0;
  // Equipped set items of the current preset per set skill; a set with no equipped piece has no entry.
  std::map<eSkillType, int32_t> _setItemCntDic;

  // ==== Construction, creation step, item init (MNData.cpp)
  MNData();
  ~MNData() override;

  // A copy of the saved user record (seeds an opponent); defaults when there is none yet.
  NewUserData GetDuplicatedUserData() const;

  // Rebuilds the stats of every owned item once the tables are there; an opponent's items keep their new
  // flags and those preferences untouched.
  virtual engine::Routine MyItemDataInit();

  // ==== Properties
  SSUserData& UserData() { return userData; }
  SSBattleData& UserBattleData() { return battleData; }
  SSUserItemData& UserItemData() { return itemData; }
  SSUserSkillData& UserSkillData() { return skillData; }
  SSUserRelicsData& UserRelicsData() { return relicsData; }
  SSUserPetData& UserPetData() { return petData; }
  SSTimeData& UserTimeData() { return usertimeData; }
  std::shared_ptr<NewUserData>& OriginalUserData() { return oriUserData; }
  std::shared_ptr<BattleData>& OriginalUserBattleData() { return oriBattleData; }
  std::shared_ptr<::UserItemData>& OriginalUserItemData() { return oriUserItemData; }
  std::shared_ptr<::UserSkillData>& OriginalUserSkillData() { return oriUserSkillData; }
  std::shared_ptr<::UserRelicsData>& OriginalUserRelicsData() { return oriUserRelicsData; }
  std::shared_ptr<::UserPetData>& OriginalUserPetData() { return oriUserPetData; }
  std::shared_ptr<TimeData>& OriginalUserTimeData() { return oriUserTimeData; }

  // ==== Login merge (MNData_Merge.cpp)
  // Merges the lobby answer's server copy of every record with the device copies, then runs the full
  // save of the records to upload. Answers that mask (ESSENTIAL when nothing is uploaded).
  DataType SetServerData(const LobbyInfo& data);
  // Per-record merges against the server copy (null when the server has none); true when the record
  // must be uploaded.
  bool SetUserData(std::shared_ptr<NewUserData> data);
  bool SetBattleData(std::shared_ptr<BattleData> data);
  bool SetUserSkillData(std::shared_ptr<::UserSkillData> data);
  // Adds an entry for every skill type of the tables the record lacks, drops the end marker and rebuilds
  // the record's lookups; true when an entry was added. The legacy conversion repairs its record with it.
  static bool FixSkillData(::UserSkillData& data);
  bool SetUserItemData(std::shared_ptr<::UserItemData> data);
  bool SetUserRelicsData(std::shared_ptr<::UserRelicsData> data);
  bool SetUserPetData(std::shared_ptr<::UserPetData> data);
  bool SetTimeData(std::shared_ptr<TimeData> data);
  bool SetPurchaseData(std::optional<std::vector<PurchaseData>> data);
  bool SetCompensationEnhanceData(std::shared_ptr<CompensationEnhanceData> data);

  // ==== New player (MNData_NewPlayer.cpp)
  void CreateAllData(const LobbyInfo& data);
  std::shared_ptr<NewUserData> CreateUserData();
  std::shared_ptr<::UserItemData> CreateUserItemData();
  std::shared_ptr<BattleData> CreateBattleData();
  std::shared_ptr<TimeData> CreateUserTimeData();
  std::shared_ptr<::UserSkillData> CreateUserSkillData();
  std::shared_ptr<::UserRelicsData> CreateUserRelicsData();
  std::shared_ptr<::UserPetData> CreateUserPetData();

  // ==== Item collection (MNData_Items.cpp)
  // The collection itself (not copies) answers these; changes go to the working record only, and the
  // callers save the item record, which rebuilds the summed stats.
  // The owned items of list 0..4, with 5 (the second accessory slot) answering the accessories; an
  // empty list for any other number.
  std::vector<std::shared_ptr<SSItemData>>& GetItemTypeList(int32_t equipmentSlotIndex);
  std::vector<std::shared_ptr<SSItemData>>& GetItemTypeList(eEquipmentType equipmentType);
  std::vector<std::shared_ptr<SSItemData>>& GetItemTypeList(EqSlotType slotType);
  // The other owned items with the same id and grade, in list order, equipped ones included; empty
  // (logged) when the id has no item row.
  std::vector<std::shared_ptr<SSItemData>> GetSameItemList(const std::shared_ptr<SSItemData>& itemData);
  // Owned items of that id and grade, counted in the list the item row's type names.
  int32_t GetHaveItemCnt(int32_t itemIdx, int32_t grade);
  bool IsHaveItem(int32_t itemIdx, int32_t grade) { return GetHaveItemCnt(itemIdx, grade) > 0; }
  // Equipped pieces of the set of that skill in the current preset, as of the last rebuild.
  int32_t GetSetItemCnt(eSkillType idx) const;

  // Owned items, equipped ones included.
  int32_t GetStorageCnt() const { return itemData.GetStorageCnt(); }
  // The larger of the saved limit and the setting storage_max; when neither is set, the default
  // limit (logged once) rather than a storage that counts as full.
  int32_t GetStorageMax() const;
  bool IsMaxStorage() const { return GetStorageCnt() >= GetStorageMax(); }

  // Appends to the list of the item's type (0..4; another type is not added, logged); no limit check.
  void PushItemData(std::shared_ptr<SSItemData> itemData);
  // Removes this very object from the list of its type; nothing when it is not there.
  void RemoveItem(const std::shared_ptr<SSItemData>& itemData);
  // A random set item (of the cow room's set for a skillIdx other than -1) or a normal item at the
  // player level. A sell item is answered bare; any other is completed as new and added.
  std::shared_ptr<SSItemData> CreateRandomItem(bool sell, bool setItem, int32_t skillIdx);
  // Switches the current preset and refreshes the hero, the skill slots, the pet and relic lookups;
  // the summed stats follow at the item record's save. A preset outside 0..2 is refused (false, logged).
  bool SetEqSlot(int32_t idx);
  // Rebuilds the summed stats and the set counts of the current preset: 2000 attack for each set of
  // which two or more pieces are equipped.
  void RefreshEqItemData();

  // ==== Skill collection (MNData_Skills.cpp)
  // Lookups answer the collection's entries; null, 0 or false when no entry matches.
  std::shared_ptr<SSSkillData> GetSkillData(eSkillType skillType);
  // By the skill row id.
  std::shared_ptr<SSSkillData> GetSkillData(int32_t skillId);
  int32_t GetSkillLevel(eSkillType skillType);
  float GetSkillExpPer(eSkillType skillType);
  // The id of the first skill row of that type; 0 (logged) when none has it.
  int32_t GetSkillId(eSkillType skillType) const;
  // The skill type of the first skill row with that id; None (logged) when none has it.
  eSkillType GetSkillType(int32_t skillId) const;
  // Adds cards (levels rise as far as they reach) and refreshes the menu's skill screen; no save.
  void AddSkillCnt(eSkillType skillType, int32_t addCnt);

  // Slots 1..4 of the current preset.
  bool IsEqSkill(int32_t eqIdx);
  std::shared_ptr<SSSkillData> GetEqData(int32_t eqIdx);
  bool IsEqSkill(eSkillType skillType);
  bool IsSkillEquipped(int32_t skillType) const;
  bool IsSkillEquipped(const SSSkillData& skillData) const;
  // Puts the skill into the slot, emptying the slot first; no ownership check. A slot outside 1..4
  // or a type without an entry is refused and logged.
  void EqSkill(eSkillType skillType, int32_t eqIdx);
  void UnEqSkill(eSkillType skillType);
  void UnEqSkill(int32_t eqIdx);
  // Puts the skill into the first free slot, when the preset has one.
  void LevelSkillEq(const SSSkillData& skillData);
  // Rebuilds _skillSlotDic from the current preset and refreshes the HUD's slot icons.
  void RefreshSkillSlotDic();
  // Level lv for every active skill, 1 for types 100 and above; cards and slots stay.
  void SetAllSkillLevel(int32_t lv);
  // Skill damage multiplier of a colour (1..3) and row id, from the equipped relics and pet and the
  // owned heroes; computed afresh, in float.
  float GetSkillTypeDamagePer(int32_t skillType, int32_t skillIdx) const;

  // ==== Relics, pets, heroes, wings (MNData_Collection.cpp)
  // Equipping works on the current preset's lists and never checks the limits (the screens do). The
  // equipped lookups and the relic bonuses follow at the relic or pet record's local save or a preset
  // switch. Nothing here saves.
  using RelicsPtr = std::shared_ptr<SSRelicsData>;
  using PetPtr = std::shared_ptr<SSPetData>;

  // Relic id 1..N; null (logged) outside.
  RelicsPtr GetRelicsData(int32_t idx) const { return relicsData.GetRelicsData(idx); }
  // Adds copies (levels rise as far as they reach), sets "RELICS_NOTI" and refreshes the menu's relic
  // screen and dots. Null (logged, nothing changed) for an id outside the list.
  RelicsPtr AddRelicsCnt(int32_t idx, int32_t cnt);
  // Any relic entry, owned or not, each with the same chance; null (logged) for an empty list.
  RelicsPtr GetRandomRelicsData() const;
  // One copy of a random relic; the menu flies a relic cell to its relic tab. Null for an empty list.
  RelicsPtr CreateRandomRelics();
  // The equipped-relic list of preset 0..2 (the list itself); null for another index.
  SSUserRelicsData::List* GetUserRelicsDataList(int32_t eqIdx);
  // Appends the entry unless the current preset already lists its relic id.
  void EqRelics(const RelicsPtr& relics);
  // Removes the first entry of the current preset with the relic id.
  void UnEqRelics(const RelicsPtr& relics);
  bool IsRelicsEq(int32_t index) const;
  bool IsRelicsEq(const RelicsPtr& relics) const;
  // The owned relics (level above 0), in relic order.
  std::vector<RelicsPtr> GetEquipableRelics() const;
  // An owned relic of the highest level; null when none is owned.
  RelicsPtr GetHighestValueRelics() const { return relicsData.GetHighestValue(); }
  // The entry of relic `idx` when it is equipped in the current preset (as of the lookup's last
  // rebuild); null otherwise.
  RelicsPtr GetEqRelicsData(int32_t idx) const { return relicsData.GetEqRelicsData(idx); }
  int32_t GetRelicsAtkValue() const { return relicsData.atkValue; }
  int32_t GetRelicsHpValue() const { return relicsData.hpValue; }
  int32_t GetRelicsSlotCount() const { return userData.relicsSlotCount; }
  void AddRelicsSlotCount() { userData.relicsSlotCount += 1; }

  // The first entry with that pet id; null when none has it.
  PetPtr GetPetData(int32_t idx) const;
  // levelUpCnt 0 raises the level by one; another value becomes the level. Nothing for an unknown id.
  void LevelUpPet(int32_t petIdx, int32_t levelUpCnt);
  // No pet entry is at level 0.
  bool IsAllHavePet() const;
  // A pet entry drawn by the rarity of the visible pet rows (owned or not). With a grade, only that
  // grade's rows, pets 21 and 22 left out. Null (logged) without tickets or without an entry for the
  // drawn row.
  PetPtr GetRandomPetData() const;
  PetPtr GetRandomPetData(int32_t grade) const;
  // False when the current preset already lists the pet; else appends it and answers true.
  bool EqPet(int32_t petIdx);
  // Removes the pet's first occurrence from the current preset's list.
  void UnEqPet(int32_t petIdx);
  // The current preset's pet ids (the list itself).
  std::vector<int32_t>& GetPetEqList();
  bool IsPetEq(int32_t petIdx) const { return petData.IsEqPet(petIdx); }
  PetPtr GetEqPetData(int32_t idx) const { return petData.GetEqPetData(idx); }
  // The owned pets (level above 0), in pet order.
  std::vector<PetPtr> GetEquipablePetList() const;
  void PetStorageLvUp() { petData.storageLv += 1; }
  int32_t GetPetStorageLv() const { return petData.storageLv; }

  // Adds the hero unless it is owned.
  virtual void HireHero(int32_t heroIdx) { userData.AddHero(heroIdx); }
  bool IsHaveHero(eHero heroType) const { return HasHero(static_cast<int32_t>(heroType)); }
  // The current preset's hero, when the hero is owned and the stage hero is not dead (the floating
  // notice "local_251" then). A hero not owned changes nothing.
  virtual void SetHeroIdx(int32_t heroIdx);
  // The skill colour the current preset's hero favours: 1, 2 or 3; -1 for none.
  int32_t GetHeroColor();

  // Adds the wing unless it is owned.
  virtual void AddWing(int32_t idx);
  bool HasWing(int32_t idx) const;
  // Equips an owned wing for all presets and shows it on the stage hero; a wing not owned changes nothing.
  virtual void SetEqWing(int32_t idx);
  bool IsEqWing(int32_t idx) const { return userData.wingEqIdx == idx; }
  // 2000 while the live store owns wing 8, equipped or not.
  virtual int64_t GetWingAtkValue() const;

  // ==== Experience and quests (MNData_Exp.cpp)
  // Nothing here saves: callers save the user record. The level cap is the setting user_level_max
  // (0 when missing, so no experience is gained then).
  // Experience needed to leave the current level: 0 at the cap, 2147483647 for a level without a row.
  int32_t GetNeedExp() const;
  // Adds experience and levels up as far as the carry-over reaches, each level with its reward; the
  // HUD's bar is refreshed once per level pass. Nothing at the cap.
  void AddExp(int32_t exp);
  // The reward of the level just reached: sound, 50 jewels flown in by the HUD, banners and the skill
  // unlocked at this level (10 cards; equipped into a free slot up to level 4).
  void LevelUpRewardCheck();
  // Guide quest: step 0 before the first start, 1..11 the goals, above 11 done, -1 no quest.
  int32_t GetQuestStep() const { return userData.questStep; }
  int32_t GetQuestValue() const { return userData.questVal; }
  // Target of the current step; 999 for a step outside 1..11.
  int32_t GetMaxQuestValue() const;
  // Counts one toward the current step, never above its target; nothing at step -1.
  void AddQuestValue();
  // Jumps to a step with a zero counter.
  void SetQuestStep(int32_t step);
  // Moves to the next step; a wave goal already met is counted at once.
  void NextQuestStep();

  // ==== Stat upgrades, strength, yields (MNData_Stats.cpp)
  // Single-precision formulas truncate toward zero; the main-stage monster values stop at the largest
  // 64-bit value when they wrap. Nothing here spends gold or saves: the HUD checks the price, spends,
  // levels up and saves the user record.
  int64_t GetAtkLevel() const { return userData.atkLevel; }
  int64_t GetHpLevel() const { return userData.hpLevel; }
  int64_t GetHpSpdLevel() const { return userData.hpSpdLevel; }
  // Bonus of the level: attack 2, HP 50 and regeneration 5 per level.
  int64_t GetAtkValue() const;
  int64_t GetHpValue() const;
  int64_t GetHpSpdValue() const;
  // Gold for the next level (100 per level), or for upgradeCnt levels at once (the levels summed);
  // the largest 64-bit value when that sum leaves the 64-bit range.
  int64_t GetAtkUpPrice() const;
  int64_t GetHpUpPrice() const;
  int64_t GetHpSpdUpPrice() const;
  int64_t GetAtkUpPrice(int32_t upgradeCnt) const;
  int64_t GetHpUpPrice(int32_t upgradeCnt) const;
  int64_t GetHpSpdUpPrice(int32_t upgradeCnt) const;
  // Raise the level; the HP one keeps the stage hero's HP fraction.
  void AtkLevelUp(int32_t upgradeCnt);
  void HpLevelUp(int32_t upgradeCnt);
  void HpSpdLevelUp(int32_t upgradeCnt);
  // Main-stage monsters at the current wave.
  int64_t GetEnemyHp() const;
  int64_t GetEnemyDamage() const;
  int64_t GetBossEnemyHp() const;
  int64_t GetBossEnemyDamage() const;
  // Special-stage monsters: difficulties 0..3 have their own values, any other the fifth.
  // The relic (and pet-stone) bosses take the boss number within the stage instead.
  int64_t GetRelicsBossHp(int32_t wave) const;
  int64_t GetRelicsBossDamage(int32_t wave) const;
  int64_t GetThunderSkillStageHp(int32_t diff) const;
  int64_t GetThunderSKillStageDamage(int32_t diff) const;
  int64_t GetHalloweenStageHp(int32_t diff) const;
  int64_t GetHalloweenStageDamage(int32_t diff) const;
  int64_t GetCowStageHp(int32_t diff) const;
  int64_t GetCowStageDamage(int32_t diff) const;
  int64_t GetBossStageHp(int32_t diff) const;
  int64_t GetBossStageDamage(int32_t diff) const;
  // Gold per kill: from the best wave (at most 4000), 70 % while replaying below this cycle's best on
  // a main stage, and a hundredth of the live store's gold unit on the gold stage.
  int64_t GetEnemyDropCoinCnt() const;
  // The gold unit of ads, offline time and shop packs; 2100000000 at most.
  int64_t GetAdsCoinCnt() const;
  // Shop gold pack 0..2: 10, 25 or 60 gold units; 0 for another pack.
  int64_t GetShopCoinCnt(int32_t idx) const;
  // The best-wave term of the gold unit: 40 up to wave 30, best + 10 above, 1000 from wave 990.
  int64_t GetShopCoint() const;
  // Sell price in gold: level x (250 x grade + 250).
  int32_t GetItemPrice(const SSItemData& item) const;
  int32_t GetItemPrice(const ItemData& item) const;

  // ==== Waves, rebirth, PvP points, days, events (MNData_Progress.cpp)
  // Only AddWave saves (the battle record); the callers save whatever else they change.
  // Moves the wave (a setback is negative), raises the best marks and runs what a new best unlocks.
  void AddWave(int32_t addWave);
  // The best wave since the last rebirth.
  int32_t GetSceondBestWave() const { return battleData.sceondBestWave; }
  void SetSceondBestWave(int32_t wave) { battleData.sceondBestWave = wave; }
  // Rebirth stones earned for a cycle best of that wave.
  int64_t GetRebirthCnt(int32_t wave) const;
  // Stones for the next rebirth level: 51 per level + 50.
  int64_t GetRebirthNeedCnt() const;
  // A stone gain; with reset, the rebirth reset of the upgrade levels, the wave and the cycle best.
  // isLvUp is not used.
  void AddRebirthStone(int64_t addCnt, bool reset, bool isLvUp);
  // Spends the stones on one rebirth level.
  void UseRebrithStone(int64_t useCnt);
  int64_t GetRebirthStone() const { return userData.rebirthStone; }
  // Counts a rebirth and schedules the offers it opens (the wing-8 offer after the first, timed packs
  // after every second and third).
  void AddRebirthCnt();
  // An arena result: points never stay below 0, and wins also count into the arena shop currency.
  void AddPvpPoint(int32_t point);
  // The arena shop currency; a negative point spends it, unchecked.
  void AddTotalPvpPoint(int32_t point);
  int32_t GetTotalPvpPoint() const { return engine::num::SaturateToInt32(userData.pvpTotalPoint); }
  void ResetPvpPpoint() { userData.pvpPoint = 0; }
  // Keeps the larger training total.
  void SetTotalDamage(uint64_t total);
  uint64_t GetTotalDamage() const { return userData.totalDamage; }
  int32_t GetDayCnt() const { return userData.dayCnt; }
  void AddDayCnt();
  // Days left of the daily gold and jewel passes.
  int32_t GetAdsDay() const { return usertimeData.adsDay; }
  void SetAdsDay(int32_t day) { usertimeData.adsDay = day; }
  int32_t GetJewelDay() const { return usertimeData.jewelDay; }
  void SetJewelDay(int32_t day) { usertimeData.jewelDay = day; }
  int32_t GetPayCnt() const { return userData.payCnt; }
  // Stores the play time; under the alternative intro also sends the retention events.
  void SetPlayTime(float time);
  // Retention attribution events: one per user and day mark the play time has not passed yet, each
  // sent once per device.
  void EventTest(int32_t uid, float time);
  // The stage-clear attribution event of that number, once per user and device.
  void StageClearAppevent(int32_t uid, int32_t clear);

  // ==== Currencies (MNData_Currency.cpp)
  // Each gain or spend changes the balance and adds the amount, as passed, to the currency's lifetime
  // counter of gains or spends. Nothing is refused and nothing is saved: callers check the balance
  // first and save the user record after. Sums that would leave the 64-bit range stop at its ends,
  // and the 32-bit reads stop at the 32-bit ends.
  // A gain of 1 or more is raised by 30 % (single precision, truncated) while hero 7 is owned.
  void AddGold(int64_t addGold, bool refreshUI);
  void UseGold(int64_t useGold, bool refreshUI);
  int64_t GetGold() const;
  // Both report the amount as passed, with its place, to analytics.
  void AddJewel(int32_t addJewel, bool refreshUI, eGemConsumWhere eWhere);
  void UseJewel(int32_t useJewel, bool refreshUI, eGemConsumWhere eWhere);
  int32_t GetJewel() const;
  // Both refresh the pet screen when it is open.
  void AddPetStone(int32_t addPetStone);
  void UsePetStone(int32_t usePetStone);
  int32_t GetPetStone() const;
  void AddEnhanceScroll(int32_t addCnt);
  void UseEnhanceScroll(int32_t useCnt);
  int32_t GetEnhanceScroll() const;
  void AddTicket(int32_t addCnt);
  void UseTicket(int32_t useCnt);
  int32_t GetTicketCount() const;
  // The callback, when given, runs once after the change.
  void AddEventCurrency(int32_t amount, const std::function<void()>& onCurrencyChangedCallback = {});
  void UseEventCurrency(int32_t amount, const std::function<void()>& onCurrencyChangedCallback = {});
  int32_t GetEventCurrency() const;

  // ==== Settings, clocks, nickname, ranking (MNData_Config.cpp)
  // Keeps the settings rows, replacing any earlier list.
  void SetConfig(std::vector<ConfigData> configList);
  // The value of the first row whose key is the member name of type (exact, with case); null when
  // there is no such row.
  std::optional<std::string> GetConfig(ConfigType type) const;
  // That value as a decimal integer / a number in the invariant culture; 0 when there is no row or
  // the value is not a number. A missing user_level_max (no experience is gained) is logged once.
  int32_t GetIntConfig(ConfigType type) const;
  float GetFloatConfig(ConfigType type) const;

  // The time keeper's texts, stored as it formats them; null while never set.
  const std::optional<std::string>& GetOfflineTime() const { return usertimeData.saveOfflineTime; }
  void SetOfflineTime(std::optional<std::string> str) { usertimeData.saveOfflineTime = std::move(str); }
  const std::optional<std::string>& GetInitTime() const { return usertimeData.initTime; }
  void SetInitTime(std::optional<std::string> str) { usertimeData.initTime = std::move(str); }
  const std::optional<std::string>& GetPvpEndTime() const { return usertimeData.pvpEndTime; }
  void SetPvpEndTime(std::optional<std::string> str) { usertimeData.pvpEndTime = std::move(str); }
  const std::optional<std::string>& GetEventEndTime() const { return usertimeData.eventEndTime; }
  // A new dated event: kinds 0 and 2 become 1, kind 1 becomes 2, others stay; then stores the end.
  void SetEventEndTime(std::optional<std::string> str);
  int32_t GetEventType() const { return userData.eventType; }
  void SetEventType(int32_t type) { userData.eventType = type; }
  double GetLastSaveTime() const { return usertimeData.lastSaveTime; }
  void SetLastSaveTime(double saveTime) { usertimeData.lastSaveTime = saveTime; }

  // The working user record's nickname; an empty one first becomes "guest_" + the user id.
  std::string GetNickName();
  void SetNickName(std::string nickName) { userData.nickname = std::move(nickName); }

  // The weekly ranking entry: user id, server, level and the public build as JSON text.
  RankInfo CreateRankingInfo();

  int32_t GetUid() const;
  std::string GetToken() const;
  int32_t GetBestWave() const { return battleData.bestWave; }
  float GetPlayTime() const { return userData.playTime; }

  // ==== Lookups (MNData_Config.cpp; inline ones here)
  virtual bool HasHero(int32_t heroIdx) const { return userData.HasHero(heroIdx); }
  // The hero of the current preset (0 when the preset has no entry).
  int32_t GetHeroIdx();
  int32_t GetEqWing() const { return userData.wingEqIdx; }
  int32_t GetRebirthLv() const { return userData.rebirthLv; }
  // The first item of the slot's list marked for the slot in the current preset; null when none is.
  std::shared_ptr<SSItemData> GetEqItem(EqSlotType slotType);
  // The current preset's list of equipped skills (the collection's own list).
  SSUserSkillData::List& GetUserEqSkillList();

  // The battle record's current wave, widened to 64 bits.
  int64_t GetWave() const { return battleData.wave; }
  // The user record's arena points, held to the 32-bit range.
  int32_t GetPvpPoint() const { return engine::num::SaturateToInt32(userData.pvpPoint); }

  int32_t GetUserLevel() const { return userData.level; }
  // The current equipment preset, 0..2.
  int32_t GetUserEqSlotIdx() const { return itemData.eqSlotIdx; }

  // ==== Store catalogue and purchases (MNData_Store.cpp)
  // Hands the product catalogue to the purchase service (on every entry into the game).
  void InitIap();
  // Every store result, before the purchasing screen's own callback: a success counts, grants the
  // product and saves the records it changed locally; success or not, the blocker hides, the hero
  // screen and the shop refresh and the full save runs. Packs that their screens grant get only the
  // count, the reports and the save here.
  void OnCompletePurchase(bool rst, const std::string& pid, const std::string& receipt, bool restore);
  // Appends a purchase record stamped with the server-corrected time (the list is made when missing).
  void AddPurchaseRecord(const std::string& productID, const std::string& receipt);
  void SetAdFree(bool adFree) { userData.adFree = adFree; }
  // Permanently ad-free (the grow and start packs, the post box's reward).
  bool IsAdFree() const { return userData.adFree; }
  bool IsThunderSkillPackBuy() const { return userData.thunderSkillBought; }
  // The attribution event "IAP_Firsttime".
  void FirstIapAppEvent();

  // Purchase records the server has not acknowledged yet stay in the secure store under this key and
  // the user id, and go with every upload until one is answered with code 200. Records and successful
  // completions that arrive before the records are loaded are held under the two device-wide keys and
  // taken over by the next merge.
  static constexpr std::string_view kUnsentPurchasesKey = "SS_UNSENT_PURCHASES";
  static constexpr std::string_view kHeldPurchasesKey = "SS_HELD_PURCHASES";
  static constexpr std::string_view kHeldGrantsKey = "SS_HELD_GRANTS";
  const std::vector<PurchaseData>& UnsentPurchases() const { return unsentPurchases_; }

  // ==== Opponent support (MNData_Collection.cpp)
  // False for a store that only feeds a battle unit (the arena opponent's). Rules that would refresh
  // the HUD or the stage hero, or would take a purchase, ask this first.
  virtual bool IsPlayerStore() const { return true; }

  // ==== Saves (MNData_Save.cpp)
  // Device keys of the saved forms; each is followed by the decimal user id.
  static constexpr std::string_view kUserDataKey = "SS_USER_DATA";
  static constexpr std::string_view kSkillDataKey = "SS_USER_SKILL_DATA";
  static constexpr std::string_view kItemDataKey = "SS_USER_ITEM_DATA";
  static constexpr std::string_view kBattleDataKey = "SS_BATTLE_DATA";
  static constexpr std::string_view kRelicsDataKey = "SS_USER_RELICS_DATA";
  static constexpr std::string_view kPetDataKey = "SS_USER_PET_DATA";
  static constexpr std::string_view kTimeDataKey = "SS_TIME_DATA";
  // A record's device key: its prefix and the signed-in user id.
  static std::string DeviceKey(std::string_view prefix);
  // Upload retries of one full save after its first try; the n-th waits n × kSaveRetryStep real seconds.
  static constexpr int32_t kSaveRetries = 10;
  static constexpr float kSaveRetryStep = 0.5f;
  static constexpr int32_t kAnotherDeviceCode = 70000;

  // Local saves: stamp the working copy with the server-corrected clock, export it into its saved form
  // (made when missing) and store that on the device under its key and the user id. Items, pets and
  // relics then rebuild their derived tables (relics also the hero's relic effect). `log` does nothing.
  virtual void SaveUserDataLocal(bool log = false);
  virtual void SaveUserItemDataLocal(bool log = false);
  virtual void SaveUserPetDataLocal(bool log = false);
  virtual void SaveUserSkillDataLocal(bool log = false);
  virtual void SaveBattleDataLocal(bool log = false);
  virtual void SaveUserRelicsDataLocal(bool log = false);
  virtual void SaveUserTimeDataLocal(bool log = false);

  // Local saves coalesced to the end of the frame, for records asked to save many times in one frame (a
  // field of kills). Each record in the mask runs its follow-ups at once (the item, pet and relic tables,
  // the hero's relic effect), so later code in the frame sees them, and is marked; the frame-end step then
  // stores each marked record once, before the stores commit. A crash before that loses the frame, which
  // the commit at frame end would lose anyway. A store that is not the player's saves at once.
  void SaveLocalAtFrameEnd(DataType records);
  // The frame-end step (the engine runs it just before the stores commit): stores each marked record once,
  // in the order relics, skill, user, item, pet, battle, time, and clears the marks. Any store of a record
  // (a direct local save, the full save) clears its mark too. Nothing marked: nothing stored.
  void SaveMarkedRecords();
  // The records marked and not yet stored.
  DataType MarkedRecords() const { return static_cast<DataType>(markedRecords_); }

  // The full save. Every record the mask selects is stamped, stored on the device and uploaded in one
  // request: a mask of 0 or All selects the seven records and the purchases, any other the records
  // whose bits it holds; the compensation record only a mask of exactly Compensation; the purchases
  // also whenever some of them are unacknowledged. onComplete runs at most once: true once the server
  // has accepted this text (code 200, or an identical text before); false when the records are not
  // loaded yet (then nothing is stored or sent), when the server refused it (any code but 200, 70000
  // and a server error; logged), or when the retries of passing faults (no answer, a 5xx) are used up.
  // No network, no server client, or the account taken over by another device: the player is told
  // and onComplete never runs.
  virtual void SaveData(DataType dataType, std::function<void(bool)> onComplete = {});
  // The full save that ends a legacy conversion: imports the seven saved forms, stamps the saved forms
  // themselves, stores and uploads them with the compensation record; the same outcomes.
  virtual void CompleteConvertData(std::function<void(bool)> onComplete = {});
  // Imports every saved form the store holds into its working copy (user, battle, skill, item, relic,
  // pet, time): a save that follows then exports those records, not what the working copies held.
  void ImportSavedForms();

  // Mirrors an integer preference into the key-value list (LocalPrefsEx::setInt calls it).
  void SetInt(std::string_view key, int32_t valueData);
  void TestSave();
  int32_t GetSaveDuration() const { return 300; }

 protected:
  // ==== Engine hooks (Awake in MNData.cpp, the others in MNData_Save.cpp)
  void Awake() override;
  // Paused: the full save of everything.
  void OnApplicationPause(bool paused) override;
  // Counts the ad-granted auto-skill time down once per real second.
  void Update() override;
  // Ends the frame-end step of the coalesced saves.
  void OnDestroy() override;

 private:
  // ==== Item collection
  mutable bool storageDefaultLogged_ = false;

  // ==== Login merge
  // Device copy vs server copy of one record; the taken copy lands in `taken`.
  template <class T>
  bool MergeRecord(std::string_view key, std::shared_ptr<T> server, std::shared_ptr<T>& taken);
  bool FixUserData(NewUserData& data) const;
  bool FixRelicsData(::UserRelicsData& data) const;
  bool FixPetData(::UserPetData& data) const;

  // ==== Opponent support
  void RefreshOpponentRelics();

  // ==== Settings, clocks, nickname, ranking
  std::vector<ConfigData> configList_;
  mutable bool levelCapMissingLogged_ = false;

  // ==== Store catalogue and purchases
  // The grant of one successful purchase: count, notices, reports, the product's contents.
  void GrantPurchase(const std::string& pid, bool restore);
  // Merge step: the unsent and held records join the purchase list (true when any is to be sent),
  // then the held completions are granted (true when any was).
  bool AdoptUnsentPurchases();
  bool GrantHeldPurchases();
  void StoreUnsentPurchases();
  void AcknowledgePurchases(const std::vector<PurchaseData>& sent);
  std::vector<PurchaseData> unsentPurchases_;

  // ==== Saves
  void SaveDataTry(DataType dataType, std::function<void(bool)> onComplete, int32_t failures);
  void CompleteConvertTry(std::function<void(bool)> onComplete, int32_t failures);
  // `unsent`: the unacknowledged purchase records this upload carries.
  void UploadSave(std::vector<std::shared_ptr<InfoBase>> parts, std::vector<PurchaseData> unsent, bool convert,
                  DataType dataType, std::function<void(bool)> onComplete, int32_t failures);
  void OnSaveAnswer(NetworkState state, int32_t code, const std::vector<PurchaseData>& unsent, bool convert,
                    DataType dataType, std::function<void(bool)> onComplete, int32_t failures);
  void OnAnotherDevice();
  // One record (a single flag): stamped, exported and stored on the device, its mark cleared; and the
  // follow-ups its change needs (tables, the hero's relic effect).
  void StoreRecordLocal(DataType record);
  void AfterRecordChange(DataType record);
  int32_t markedRecords_ = 0;
  int frameEndHook_ = 0;

  // Another device took the account over: nothing may stamp or store a record until the restart.
  bool takenOver_ = false;
};
