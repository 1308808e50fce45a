// Stat upgrades and their prices, monster strength and gold yields.
#include "data/player/MNData.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "battle/units/HeroEntity.h"
#include "data/player/ItemData.h"
#include "data/player/SSItemData.h"
#include "engine/num/Num.h"
#include "flow/MNGame.h"
#include "framework/Util.h"

// The formulas run in single precision one operation at a time (float variables, no contraction) and
// truncate toward zero with the game's conversions, so large values keep the float's rounding.

namespace {

using engine::num::WrapAdd;
using engine::num::WrapMul;
using kelvaris::Util;

// Gold per stat level, used by the single price and by the sum price, so the two forms agree for a
// count of 1.
constexpr int64_t kLevelPrice = 100;
// Limits the wave-based coin count before the replay factor is applied; the Gold stage branch does
// not use it.
constexpr int32_t kMaxDropCoin = 4000;
constexpr int32_t kGoldUnitWaveCap = 1000;

float ToFloat(int64_t v) { return static_cast<float>(v); }
int64_t Trunc64(float v) { return engine::num::ToInt64(v); }
int32_t Trunc32(float v) { return engine::num::ToInt32(v); }

// The current level sets the price of the next one: going from level 50 to 51 costs 5000.
int64_t PriceOfOne(int64_t level) { return WrapMul(kLevelPrice, level); }

int64_t PriceOfMany(int64_t level, int32_t upgradeCnt) {
  // The range is inclusive, hence the -1: level 50 with count 3 sums 50 + 51 + 52 = 153, a price
  // of 15300. Count 0 leaves an empty range and a price of 0.
  const int64_t last = WrapAdd(level, WrapAdd(static_cast<int64_t>(upgradeCnt), int64_t{-1}));
  const auto sum = Util::GetSumNfromM(level, last);
  // A sum beyond 64 bits is a price no balance reaches.
  if (!sum) return std::numeric_limits<int64_t>::max();
  return WrapMul(kLevelPrice, *sum);
}

// Difficulties 0..3 pick their own value, any other (negative ones too) the fifth.
int32_t ByDifficulty(const int32_t (&row)[5], int32_t d) { return d >= 0 && d <= 3 ? row[d] : row[4]; }

// (1 + ⌊x / 20⌋ × 0.4) × (1000x + 2500), the linear term in 32 bits, no overflow guard.
int64_t SpecialStageHp(int32_t x) {
  // The integer division comes before the conversion, so the factor moves in steps. For x = 50 it
  // is 1 + 2 × 0.4 = 1.8, and 1.8 × 52500 gives 94500.
  const float steps = ToFloat(x / 20) * 0.4f;
  const float factor = 1.0f + steps;
  const int32_t linear = WrapAdd(WrapMul(1000, x), 2500);
  const float hp = factor * ToFloat(linear);
  return Trunc64(hp);
}

// Main-stage factors at wave w: the damage factor grows every 100 waves, HP also every 20.
float DamageFactor(int64_t w) {
  // Waves 0 to 99 give 0 here, so the factor stays at 1; wave 100 raises it to 1.75.
  const float hundreds = ToFloat(w / 100) * 0.75f;
  return hundreds + 1.0f;
}

float HpFactor(int64_t w) {
  // The two steps add up rather than multiply: at wave 100 the result is 1.75 + 5 × 0.4 = 3.75, so
  // a normal monster has 3.75 × 5100 = 19125 HP.
  const float twenties = ToFloat(w / 20) * 0.4f;
  return DamageFactor(w) + twenties;
}

// The linear part is exact integer arithmetic; rounding starts at its conversion to float. LongFix
// comes last, and the tests expect a boss HP past 64 bits to leave it as the 64-bit maximum.
int64_t MainStageValue(float factor, int64_t w, int64_t perWave, int64_t offset) {
  const int64_t linear = WrapAdd(WrapMul(perWave, w), offset);
  const float value = factor * ToFloat(linear);
  return Util::LongFix(Trunc64(value));
}

// The best-wave term of the gold unit.
int32_t GoldUnitWaveTerm(int32_t bestWave) {
  const int32_t c = WrapAdd(bestWave <= 30 ? 30 : bestWave, 10);
  // The unsigned comparison also catches a best wave so high that adding 10 wrapped to a negative
  // number: it counts as huge and yields 1000. The result therefore stays within 40 to 1000.
  return static_cast<uint32_t>(c) >= static_cast<uint32_t>(kGoldUnitWaveCap) ? kGoldUnitWaveCap : c;
}

// Level 3 at grade 2 gives 3 × (500 + 250) = 2250. Grade 0 still has a price, level 0 has none.
int32_t ItemPrice(int32_t level, int32_t grade) { return WrapMul(level, WrapAdd(WrapMul(250, grade), 250)); }

}  // namespace

// ---- Stat upgrades

int64_t MNData::GetAtkValue() const { return WrapMul(userData.atkLevel, int64_t{2}); }
int64_t MNData::GetHpValue() const { return WrapMul(userData.hpLevel, int64_t{50}); }
int64_t MNData::GetHpSpdValue() const { return WrapMul(userData.hpSpdLevel, int64_t{5}); }

int64_t MNData::GetAtkUpPrice() const { return PriceOfOne(userData.atkLevel); }
int64_t MNData::GetHpUpPrice() const { return PriceOfOne(userData.hpLevel); }
int64_t MNData::GetHpSpdUpPrice() const { return PriceOfOne(userData.hpSpdLevel); }
int64_t MNData::GetAtkUpPrice(int32_t upgradeCnt) const { return PriceOfMany(userData.atkLevel, upgradeCnt); }
int64_t MNData::GetHpUpPrice(int32_t upgradeCnt) const { return PriceOfMany(userData.hpLevel, upgradeCnt); }
int64_t MNData::GetHpSpdUpPrice(int32_t upgradeCnt) const { return PriceOfMany(userData.hpSpdLevel, upgradeCnt); }

// Takes no gold. The prices read the current level, so ask for the price before this call;
// afterwards it is that of the raised level.
void MNData::AtkLevelUp(int32_t upgradeCnt) { userData.atkLevel = WrapAdd(userData.atkLevel, int64_t{upgradeCnt}); }

void MNData::HpLevelUp(int32_t upgradeCnt) {
  // Null while no stage hero exists; the level still rises then, and there is no HP to rescale.
  HeroEntity* hero = MNGame::StageHero();
  // The fraction before the new maximum, so the hero keeps it.
  const float per = hero ? hero->GetHpPer() : 0.0f;
  userData.hpLevel = WrapAdd(userData.hpLevel, int64_t{upgradeCnt});
  if (hero) hero->UpgradedRefreshHp(per);
}

void MNData::HpSpdLevelUp(int32_t upgradeCnt) {
  userData.hpSpdLevel = WrapAdd(userData.hpSpdLevel, int64_t{upgradeCnt});
}

// ---- Monster strength

int64_t MNData::GetEnemyHp() const { return MainStageValue(HpFactor(GetWave()), GetWave(), 50, 100); }
int64_t MNData::GetBossEnemyHp() const { return MainStageValue(HpFactor(GetWave()), GetWave(), 1000, 2500); }
// Uses the factor without the 20-wave step, so damage jumps at the hundreds: 604 at wave 99, 1067
// at wave 100.
int64_t MNData::GetEnemyDamage() const { return MainStageValue(DamageFactor(GetWave()), GetWave(), 6, 10); }
int64_t MNData::GetBossEnemyDamage() const { return MainStageValue(DamageFactor(GetWave()), GetWave(), 20, 40); }

// The argument picks a table row just as a difficulty does, whatever its name says; the main-stage
// wave plays no part. Row 0 is level 7, which gives 9500 HP.
int64_t MNData::GetRelicsBossHp(int32_t wave) const {
  static constexpr int32_t kLevels[5] = {7, 50, 200, 450, 1000};
  return SpecialStageHp(ByDifficulty(kLevels, wave));
}
int64_t MNData::GetThunderSkillStageHp(int32_t diff) const {
  static constexpr int32_t kLevels[5] = {100, 300, 500, 1000, 2500};
  return SpecialStageHp(ByDifficulty(kLevels, diff));
}
int64_t MNData::GetHalloweenStageHp(int32_t diff) const {
  static constexpr int32_t kLevels[5] = {10, 30, 200, 400, 500};
  return SpecialStageHp(ByDifficulty(kLevels, diff));
}
int64_t MNData::GetCowStageHp(int32_t diff) const {
  static constexpr int32_t kLevels[5] = {100, 1000, 10000, 100000, 10000};
  return SpecialStageHp(ByDifficulty(kLevels, diff));
}
int64_t MNData::GetBossStageHp(int32_t diff) const {
  static constexpr int32_t kLevels[5] = {600, 1200, 2400, 4800, 10000};
  return SpecialStageHp(ByDifficulty(kLevels, diff));
}

int64_t MNData::GetRelicsBossDamage(int32_t wave) const {
  // Each entry equals 20 × the matching level in GetRelicsBossHp + 40, for example 20 × 7 + 40 =
  // 180, with no step factor on top.
  static constexpr int32_t kDamage[5] = {180, 1040, 4040, 9040, 20040};
  return ByDifficulty(kDamage, wave);
}
int64_t MNData::GetThunderSKillStageDamage(int32_t diff) const {
  static constexpr int32_t kDamage[5] = {540, 1040, 1540, 2040, 5040};
  return ByDifficulty(kDamage, diff);
}
int64_t MNData::GetHalloweenStageDamage(int32_t diff) const {
  static constexpr int32_t kDamage[5] = {100, 240, 640, 1240, 2040};
  return ByDifficulty(kDamage, diff);
}
int64_t MNData::GetCowStageDamage(int32_t diff) const {
  static constexpr int32_t kDamage[5] = {640, 2040, 6040, 12040, 2040};
  return ByDifficulty(kDamage, diff);
}
int64_t MNData::GetBossStageDamage(int32_t diff) const {
  static constexpr int32_t kDamage[5] = {1040, 2040, 3040, 4040, 5040};
  return ByDifficulty(kDamage, diff);
}

// ---- Yields

int64_t MNData::GetEnemyDropCoinCnt() const {
  const int32_t base = std::min(WrapAdd(battleData.bestWave, 10), kMaxDropCoin);
  const MNGame* game = MNGame::ins.get();
  // Without a game there is no stage type to test, so the plain count is returned even for a wave
  // below the cycle best.
  if (!game) return base;
  if (game->_stageType == eStageType::Gold) {
    // The live store's unit even for another store (an opponent's); this one while there is none.
    const MNData* live = ins ? ins.get() : this;
    // One hundredth of the unit per kill: a best wave of 50 has a unit of 27000 and drops 270.
    const float coin = ToFloat(live->GetAdsCoinCnt()) * 0.01f;
    return Trunc64(coin);
  }
  // Strictly below: at sceondBestWave itself the full count is paid. Other stage types skip this
  // cut, so a relics stage pays the full count too.
  if (game->_stageType == eStageType::None && battleData.wave < battleData.sceondBestWave) {
    const float coin = ToFloat(base) * 0.7f;
    return Trunc32(coin);
  }
  return base;
}

int64_t MNData::GetAdsCoinCnt() const {
  const int32_t best = battleData.bestWave;
  const float fifties = ToFloat(best / 50) * 0.5f;
  const float factor = 1.0f + fifties;
  const float perWave = factor * 300.0f;
  // At a best wave of 50 this is 1.5 × 300 × 60 = 27000; at 49 the factor is still 1 and the unit
  // is 17700.
  const float unit = perWave * ToFloat(GoldUnitWaveTerm(best));
  // Values from 2^31 up do not fit the 32-bit conversion and are pinned to its maximum first.
  // IntFix then brings them, and negative units, to the 2100000000 the tests expect.
  const int32_t truncated = unit >= 2147483648.0f ? std::numeric_limits<int32_t>::max() : Trunc32(unit);
  return Util::IntFix(truncated);
}

int64_t MNData::GetShopCoinCnt(int32_t idx) const {
  static constexpr int64_t kUnits[3] = {10, 25, 60};
  // An unknown pack yields 0 instead of reading past the table.
  if (idx < 0 || idx > 2) return 0;
  return WrapMul(GetAdsCoinCnt(), kUnits[idx]);
}

// Returns the bare wave term, 40 to 1000, without the 300 or the 50-wave factor of GetAdsCoinCnt.
int64_t MNData::GetShopCoint() const { return GoldUnitWaveTerm(battleData.bestWave); }

int32_t MNData::GetItemPrice(const SSItemData& item) const { return ItemPrice(item.lv, item.grade); }
int32_t MNData::GetItemPrice(const ItemData& item) const { return ItemPrice(item._itemLevel, item._itemGrade); }
