#pragma once
// The arena opponent's player-data store: a second MNData on the opponent unit's object, seeded from the
// player's saved user record and the tables, then shaped by the unit. The unit and its skills, pets and
// items run the player's rules on it.
//
// It stays out of the player's way: it never becomes MNData::ins or touches MNData::IsDataLoaded, runs
// no per-second countdown, saves nothing (no device write, no upload, not even on pause), reads no
// preset of the player's store and changes no HUD, stage hero or preference.
#include <cstdint>
#include <functional>
#include <span>

#include "data/player/MNData.h"

class MNDummyData : public MNData {
 public:
  // Kept with the record; nothing reads them.
  int32_t hpLevelDiff = 0;
  int32_t atkLevelDiff = 0;
  int32_t _hpSpdLevelDiff = 0;

  void SetPvpPoint(int64_t pvpPoint) { userData.pvpPoint = pvpPoint; }
  // The attack, HP and HP-speed levels all become statsAvg truncated toward zero.
  void CorrectStats(float statsAvg);
  void SetRebirthLevel(int32_t value) { userData.rebirthLv = value; }
  // An index drawn by the weights: a draw r in [0, sum) picks the first i with s < r <= s + weight i,
  // else 0. Negative weights count as 0.
  int32_t GetRandomSkinIndex(std::span<const int32_t> probSkin) const;

  void SaveUserDataLocal(bool /*log*/ = false) override {}
  void SaveUserItemDataLocal(bool /*log*/ = false) override {}
  void SaveUserSkillDataLocal(bool /*log*/ = false) override {}
  void SaveBattleDataLocal(bool /*log*/ = false) override {}
  // Only rebuilds the equipped-relic lookup of this store's own preset.
  void SaveUserRelicsDataLocal(bool /*log*/ = false) override { relicsData.RefreshData(GetUserEqSlotIdx()); }
  void SaveUserTimeDataLocal(bool /*log*/ = false) override {}
  // Only rebuilds the equipped-pet lookup of this store's own preset.
  void SaveUserPetDataLocal(bool log = false) override;
  // Nothing is stored or sent; onComplete hears false.
  void SaveData(DataType dataType, std::function<void(bool)> onComplete = {}) override;
  void CompleteConvertData(std::function<void(bool)> onComplete = {}) override;

  // Any wing, owned or not; no hero refresh.
  void SetEqWing(int32_t idx) override { userData.wingEqIdx = idx; }
  // The current preset's hero, owned or not; no checks, no hero refresh.
  void SetHeroIdx(int32_t heroIdx) override;
  // 100 above 5000 arena points, else 0.
  int64_t GetWingAtkValue() const override { return userData.pvpPoint > 5000 ? 100 : 0; }

  bool IsPlayerStore() const override { return false; }

 protected:
  // Builds the opponent's records; does not publish the store.
  void Awake() override;
  void Update() override {}
  void OnApplicationPause(bool /*paused*/) override {}
};
