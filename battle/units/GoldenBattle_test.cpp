// Golden battle 1: a player's-side unit on the hero_0 clips clears three main-line groups of eight
// monsters with drop flags. The hit log, the kills, the rewards, the live damage numbers and the record
// saves per frame are pinned; a change to any battle rule shows here first.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <vector>

#include "battle/BattleLog.h"
#include "battle/effects/DamageText.h"
#include "battle/units/EnemyEntity.h"
#include "battle/units/HitInfo.h"
#include "data/player/MNData.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "flow/CvsInGame.h"
#include "flow/MNGame.h"
#include "flow/RandomTileSetting.h"
#include "framework/MNMonsterPool.h"
#include "framework/MNObjectPool.h"
#include "online/ConfigRecords.h"
#include "testing/BattleScene.h"

namespace {

using kelvaris::testing::BattleScene;

constexpr int kGroups = 3;
constexpr int kGroupSize = 8;
constexpr uint64_t kGoldenHash = 6627846823260459593ull;

class GoldenBattleTest : public ::testing::Test {
 protected:
  GoldenBattleTest() {
    ConfigData cap;
    cap.key = "user_level_max";
    cap.value = "100";
    scene.data->SetConfig({cap});
    scene.data->userData.questStep = 1;
    scene.AddTemplate(*scene.objectPool, "DamageText", DamageText::Build, 4);
    scene.AddTemplate(*scene.monsterPool, "Orc", [](engine::SceneObject& root) {
      BattleScene::BuildUnitParts(root, {.skeleton = "Orc"});
      auto* orc = root.AddComponent<EnemyEntity>();
      orc->_teamType = eTeamType::Enemy;
      orc->_unitType = eUnitType::Unit;
      orc->_awakeRange = 100;
      orc->_stats._hpMax = 60;
      orc->_stats._damage = 1;
      orc->_stats._moveSpeed = 1.5f;
      orc->_stats._atkSpeed = 1.0f;
      orc->_stats._idleAniSpeed = 1.0f;
    });
    // The map's summons, scripted: the next group comes one frame after the last monster of one left.
    scene.tileSetting->summonScript = [this] { summonAsked_ = true; };
  }

  void SummonGroup() {
    for (int i = 0; i < kGroupSize; ++i) {
      engine::SceneObject* obj = scene.monsterPool->PopFromPool("Orc");
      ASSERT_NE(obj, nullptr);
      obj->transform()->SetPosition({4.0f + 0.5f * static_cast<float>(i), (i % 2 == 0 ? 0.5f : -0.5f), 0});
      auto* orc = obj->GetComponent<EnemyEntity>();
      orc->_isDropGold = true;
      orc->_isDropItem = true;
      orc->_isDropRelics = true;
      orc->_isDropPetStone = 1;
      obj->SetActive(true);
    }
    ++groups_;
  }

  BattleScene scene;
  bool summonAsked_ = false;
  int groups_ = 0;
};

TEST_F(GoldenBattleTest, ThreeGroupsOfEight) {
  BattleLog::SetMode(BattleLog::Mode::Recording);
  Entity* fighter = BattleScene::AddUnit<Entity>(eTeamType::My, eUnitType::Unit, {0, 0, 0}, {.skeleton = "hero_0"});
  fighter->_stats._hpMax = 100000;
  fighter->_stats._hp = 100000;
  fighter->_stats._damage = 25;
  fighter->_stats._moveSpeed = 2.0f;
  fighter->_stats._atkSpeed = 1.5f;
  fighter->_stats._idleAniSpeed = 1.0f;
  fighter->_stats._criticalPer = 20.0f;
  SummonGroup();

  const int64_t exp = scene.data->userData.accGetExp;
  const int32_t stones = scene.data->GetPetStone();
  int32_t mostNumbers = 0;
  const bool done = scene.RunUntil(
      [&] {
        mostNumbers = std::max(mostNumbers, scene.game->_damageTextCnt);
        if (summonAsked_ && groups_ < kGroups) SummonGroup();
        summonAsked_ = false;
        return BattleLog::Count(BattleLog::Kind::Kill) >= kGroups * kGroupSize;
      },
      180.0f);
  ASSERT_TRUE(done) << "kills: " << BattleLog::Count(BattleLog::Kind::Kill);
  scene.Step();  // the last kill's frame end

  EXPECT_EQ(BattleLog::Count(BattleLog::Kind::Kill), 24);
  EXPECT_LE(mostNumbers, 31);
  EXPECT_GT(mostNumbers, 0);

  // Rewards, kill by kill: quest, exp and stones from the data model, then pieces, item and coins from the HUD.
  const CvsInGame& hud = *scene.hud;
  EXPECT_EQ(scene.data->GetQuestValue(), std::min(24, scene.data->GetMaxQuestValue()));
  EXPECT_EQ(scene.data->userData.accGetExp - exp, 24);
  EXPECT_EQ(scene.data->GetPetStone() - stones, 2400);
  ASSERT_EQ(hud.petStoneDrops.size(), 24u);
  ASSERT_EQ(hud.itemDrops.size(), 24u);
  ASSERT_EQ(hud.coinDrops.size(), 24u);
  for (size_t i = 0; i < 24; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(hud.petStoneDrops[i].cnt, 5);
    EXPECT_EQ(hud.itemDrops[i].pos, hud.petStoneDrops[i].pos) << "one kill's centre";
    EXPECT_EQ(hud.coinDrops[i].pos, hud.petStoneDrops[i].pos);
    EXPECT_FALSE(hud.itemDrops[i].sell);
    EXPECT_FALSE(hud.coinDrops[i].isBoss);
  }

  // Each frame with kills stores relics, skill, user and item (the kept drops) once.
  std::map<int32_t, int> killsAt;
  std::map<int32_t, int> savesAt;
  for (const BattleLog::Record& r : BattleLog::Records()) {
    if (r.kind == BattleLog::Kind::Kill) ++killsAt[r.frame];
    if (r.kind == BattleLog::Kind::RecordSave) ++savesAt[r.frame];
  }
  for (const auto& [frame, kills] : killsAt) {
    EXPECT_EQ(savesAt[frame], 4) << "frame " << frame << " with " << kills << " kills";
  }
  EXPECT_EQ(savesAt.size(), killsAt.size()) << "no save without a kill";

  EXPECT_EQ(BattleLog::Hash(), kGoldenHash) << BattleLog::Dump();
  BattleLog::SetMode(BattleLog::Mode::Off);
}

}  // namespace
