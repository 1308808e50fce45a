// Stat upgrade prices, monster strength and gold yields. Check values come from a separate
// single-precision computation; rows marked "double" are ones where double precision would differ.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "battle/units/HeroEntity.h"
#include "data/player/ItemData.h"
#include "data/player/MNData.h"
#include "data/player/SSItemData.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "flow/MNGame.h"

namespace {

constexpr int64_t kMax64 = std::numeric_limits<int64_t>::max();

class MNDataStatsTest : public ::testing::Test {
 protected:
  // Members are constructed before this body runs, so the engine exists by the time the scene
  // object is created.
  MNDataStatsTest() { data = engine::SceneObject::Create("DontDestroyObject")->AddComponent<MNData>(); }

  // The game is created on first use and kept for the rest of the test; later calls change its
  // stage type. A case that needs no game has to run before the first call.
  MNGame* Stage(eStageType type) {
    if (!game) game = engine::SceneObject::Create("MNGame")->AddComponent<MNGame>();
    game->_stageType = type;
    return game;
  }

  engine::Engine eng;
  MNData* data = nullptr;
  MNGame* game = nullptr;
};

// The level is moved from stat to stat while the other two hold 3 and 4, so a getter reading the
// wrong field gives a wrong number in nearly every row.
TEST_F(MNDataStatsTest, UpgradeBonusesAndPricesFollowTheirOwnLevels) {
  struct Case {
    int64_t level;
    int32_t count;
    int64_t priceOfOne, priceOfCount, atk, hp, regen;
  };
  // The second row sums 1 to 100, which is 5050. Count 0 must cost nothing although a single level
  // costs 700. In the last row about 2^40 × 2000000000 exceeds 64 bits, so the price becomes the
  // maximum.
  const Case cases[] = {
      {1, 1, 100, 100, 2, 50, 5},
      {1, 100, 100, 100 * 5050, 2, 50, 5},
      {50, 3, 5000, 100 * (50 + 51 + 52), 100, 2500, 250},
      {7, 0, 700, 0, 14, 350, 35},
      // A sum beyond 64 bits: a price no balance reaches.
      {int64_t{1} << 40, 2000000000, int64_t{100} << 40, kMax64, int64_t{2} << 40, int64_t{50} << 40,
       int64_t{5} << 40},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    // Each stat reads its own level: the other two sit elsewhere.
    data->userData.atkLevel = c.level;
    data->userData.hpLevel = 3;
    data->userData.hpSpdLevel = 4;
    EXPECT_EQ(data->GetAtkUpPrice(), c.priceOfOne);
    EXPECT_EQ(data->GetAtkUpPrice(c.count), c.priceOfCount);
    EXPECT_EQ(data->GetAtkValue(), c.atk);
    data->userData.atkLevel = 3;
    data->userData.hpLevel = c.level;
    EXPECT_EQ(data->GetHpUpPrice(), c.priceOfOne);
    EXPECT_EQ(data->GetHpUpPrice(c.count), c.priceOfCount);
    EXPECT_EQ(data->GetHpValue(), c.hp);
    data->userData.hpLevel = 3;
    data->userData.hpSpdLevel = c.level;
    EXPECT_EQ(data->GetHpSpdUpPrice(), c.priceOfOne);
    EXPECT_EQ(data->GetHpSpdUpPrice(c.count), c.priceOfCount);
    EXPECT_EQ(data->GetHpSpdValue(), c.regen);
  }
}

TEST_F(MNDataStatsTest, LevelUpsRaiseOnlyTheirLevelAndTheHpOneKeepsTheHeroFraction) {
  data->AtkLevelUp(100);
  data->HpSpdLevelUp(2);
  data->HpLevelUp(1);  // no stage: nothing to rescale
  // A new store starts with every stat at level 1, so 100, 1 and 2 upgrades give 101, 2 and 3.
  EXPECT_EQ(data->GetAtkLevel(), 101);
  EXPECT_EQ(data->GetHpLevel(), 2);
  EXPECT_EQ(data->GetHpSpdLevel(), 3);

  Stage(eStageType::None);
  auto* hero = engine::SceneObject::Create("Hero")->AddComponent<HeroEntity>();
  hero->_unitType = eUnitType::Hero;
  // HpLevelUp reaches the hero through the game, so the hero has to be registered there before the
  // calls below.
  game->_heroEntity = hero;
  // Fills the hero's stats from the levels raised above; the full HP read next depends on it.
  hero->_stats.ResetData(*hero);
  const int64_t full = hero->GetMaxHp();
  data->AtkLevelUp(1);
  // An attack upgrade must leave the hero's HP alone.
  EXPECT_EQ(hero->GetHp(), full);
  // At half HP the hero keeps half of its new maximum.
  hero->_stats._hp = full / 2;
  data->HpLevelUp(5);
  EXPECT_EQ(data->GetHpLevel(), 7);
  // Proves that the maximum really grew; otherwise the half-HP check below would pass even if
  // nothing had been rescaled.
  EXPECT_GT(hero->GetMaxHp(), full);
  EXPECT_EQ(hero->GetHp(), hero->GetMaxHp() / 2);
}

TEST_F(MNDataStatsTest, MainStageMonstersAtTheCurrentWave) {
  struct Case {
    int32_t wave;
    int64_t hp, bossHp, damage, bossDamage;
  };
  // Waves 19 and 20 lie on either side of the first HP step: 1 × 1050 against 1.4 × 1100 = 1540.
  // Wave 100 adds the first damage step. The high waves pin the float rounding, which a switch to
  // double would change.
  const Case cases[] = {
      {0, 100, 2500, 10, 40},
      {1, 150, 3500, 16, 60},
      {19, 1050, 21500, 124, 420},
      {20, 1540, 31500, 130, 440},  // boss HP: double 31499
      {100, 19125, 384375, 1067, 3570},
      {1000, 1427850, 28571250, 51085, 170340},
      // double: 209929867, 4198767375, 23027155
      {12345, 209929856, 4198767104, 6907960, 23027156},
      // double: 13749387492, 274989124775, 450153001, 1500515005
      {99999, 13749388288, 274989154304, 450152992, 1500514944},
      // The boss HP leaves the 64-bit range and stops at its top.
      {2147483647, 6341068825093472256, kMax64, 207525879075569664, 691752930251898880},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.wave);
    data->battleData.wave = c.wave;
    EXPECT_EQ(data->GetEnemyHp(), c.hp);
    EXPECT_EQ(data->GetBossEnemyHp(), c.bossHp);
    EXPECT_EQ(data->GetEnemyDamage(), c.damage);
    EXPECT_EQ(data->GetBossEnemyDamage(), c.bossDamage);
  }
}

TEST_F(MNDataStatsTest, SpecialStageMonstersByDifficulty) {
  using Getter = int64_t (MNData::*)(int32_t) const;
  // Pointers to member functions let one loop run all ten getters, since they share a signature.
  struct Case {
    const char* name;
    Getter get;
    int64_t byDiff[5];  // d = 0..3, then the value of every other d
  };
  // Thunder at d = 4 uses level 2500: 51 × 2502500 = 127627500. Floats of that size are 8 apart,
  // so the expected value is 127627504.
  const Case cases[] = {
      {"relics hp", &MNData::GetRelicsBossHp, {9500, 94500, 1012500, 4434500, 21052500}},
      // d 4: double 127627500
      {"thunder hp", &MNData::GetThunderSkillStageHp, {307500, 2117500, 5527500, 21052500, 127627504}},
      {"halloween hp", &MNData::GetHalloweenStageHp, {12500, 45500, 1012500, 3622500, 5527500}},
      // double: 2010502500, 200105002500
      {"cow hp", &MNData::GetCowStageHp, {307500, 21052500, 2010502528, 200105000960, 2010502528}},
      // double: 117722500, 465842500, 2010502500
      {"boss hp", &MNData::GetBossStageHp, {7832500, 30062500, 117722496, 465842496, 2010502528}},
      {"relics damage", &MNData::GetRelicsBossDamage, {180, 1040, 4040, 9040, 20040}},
      {"thunder damage", &MNData::GetThunderSKillStageDamage, {540, 1040, 1540, 2040, 5040}},
      {"halloween damage", &MNData::GetHalloweenStageDamage, {100, 240, 640, 1240, 2040}},
      {"cow damage", &MNData::GetCowStageDamage, {640, 2040, 6040, 12040, 2040}},
      {"boss damage", &MNData::GetBossStageDamage, {1040, 2040, 3040, 4040, 5040}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (int32_t d = 0; d < 4; ++d) EXPECT_EQ((data->*c.get)(d), c.byDiff[d]) << "d " << d;
    // Covers the values just outside the range on both sides and the lowest int, all of which must
    // take the fifth entry rather than index the row.
    for (int32_t d : {4, 5, -1, std::numeric_limits<int32_t>::min()}) {
      EXPECT_EQ((data->*c.get)(d), c.byDiff[4]) << "d " << d;
    }
  }
  // Independent of the wave.
  data->battleData.wave = 5000;
  EXPECT_EQ(data->GetRelicsBossHp(0), 9500);
}

TEST_F(MNDataStatsTest, GoldUnitAndShopPacksFollowTheBestWave) {
  struct Case {
    int32_t best;
    int64_t unit, waveTerm;
  };
  // Pairs of rows straddle the limits: 30 and 31 the lower bound of the wave term, 49 and 50 the
  // first factor step, 989 and 990 the cap of 1000. For 989 the unit is 10.5 × 300 × 999 =
  // 3146850.
  const Case cases[] = {
      {0, 12000, 40},
      {30, 12000, 40},
      {31, 12300, 41},
      {49, 17700, 59},
      {50, 27000, 60},  // the first step of the wave factor
      {989, 3146850, 999},
      {990, 3150000, 1000},
      {12345, 37200000, 1000},
      {700000, 2100000000, 1000},   // 2100300032 passes the cap
      {1000000, 2100000000, 1000},  // beyond 32 bits
      {-1000, 2100000000, 40},      // a negative unit counts as wrapped
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.best);
    data->battleData.bestWave = c.best;
    EXPECT_EQ(data->GetAdsCoinCnt(), c.unit);
    EXPECT_EQ(data->GetShopCoint(), c.waveTerm);
    EXPECT_EQ(data->GetShopCoinCnt(0), c.unit * 10);
    EXPECT_EQ(data->GetShopCoinCnt(1), c.unit * 25);
    // The largest pack of a capped unit is 126000000000, so the product has to be made in 64 bits.
    EXPECT_EQ(data->GetShopCoinCnt(2), c.unit * 60);
    // The first index past the table; together with -1 below it pins both ends of the check.
    EXPECT_EQ(data->GetShopCoinCnt(3), 0);
    EXPECT_EQ(data->GetShopCoinCnt(-1), 0);
  }
}

TEST_F(MNDataStatsTest, GoldPerKillByStageAndWave) {
  struct Case {
    const char* name;
    bool stage;
    eStageType type;
    int32_t best, wave, cycleBest;
    int64_t coin;
  };
  // The row without a stage must stay first, because a game once created remains for later rows.
  // It also has a wave below the cycle best yet expects the full 10. Base 90 × 0.7 is 63 in single
  // precision, where double would truncate to 62.
  const Case cases[] = {
      {"no stage", false, eStageType::None, 0, 0, 50, 10},
      {"main", true, eStageType::None, 0, 0, 0, 10},
      {"main, capped", true, eStageType::None, 3990, 3990, 3990, 4000},
      {"main, far above the cap", true, eStageType::None, 50000, 50000, 50000, 4000},
      {"main replay", true, eStageType::None, 10, 5, 8, 14},
      {"main replay, base 90", true, eStageType::None, 80, 1, 50, 63},  // double 62
      {"main at the cycle best", true, eStageType::None, 80, 50, 50, 90},
      {"relics below the cycle best", true, eStageType::Relics, 10, 5, 8, 20},
      {"gold stage", true, eStageType::Gold, 0, 0, 0, 120},
      {"gold stage, best 12345", true, eStageType::Gold, 12345, 1, 12345, 372000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Skipped for the first row, so that GetEnemyDropCoinCnt finds no game there.
    if (c.stage) Stage(c.type);
    data->battleData.bestWave = c.best;
    data->battleData.wave = c.wave;
    data->battleData.sceondBestWave = c.cycleBest;
    EXPECT_EQ(data->GetEnemyDropCoinCnt(), c.coin);
  }
}

TEST_F(MNDataStatsTest, GoldStageCoinsUseTheLiveStoresUnit) {
  data->battleData.bestWave = 50;  // unit 27000
  auto* opponent = engine::SceneObject::Create("Opponent")->AddComponent<MNData>();
  // Set after both stores exist, so the result does not depend on what creating them leaves in
  // ins.
  MNData::ins = data;
  opponent->battleData.bestWave = 0;
  Stage(eStageType::Gold);
  // The opponent's own best wave of 0 would give a unit of 12000 and 120 coins; 270 shows that the
  // live store's 27000 was used.
  EXPECT_EQ(opponent->GetEnemyDropCoinCnt(), 270);
}

TEST_F(MNDataStatsTest, SellPriceOfBothItemForms) {
  struct Case {
    int32_t level, grade, price;
  };
  // Grade 0 still sells for 250 per level, while level 0 sells for nothing at any grade; 10 ×
  // (1250 + 250) gives the 15000.
  const Case cases[] = {{3, 2, 2250}, {1, 0, 250}, {10, 5, 15000}, {0, 4, 0}};
  for (const Case& c : cases) {
    // The same level and grade go into both item types, so a formula changed for one alone fails
    // here.
    SSItemData working;
    working.lv = c.level;
    working.grade = c.grade;
    ItemData saved;
    saved._itemLevel = c.level;
    saved._itemGrade = c.grade;
    EXPECT_EQ(data->GetItemPrice(working), c.price);
    EXPECT_EQ(data->GetItemPrice(saved), c.price);
  }
}

}  // namespace
