// Monsters: the hit intake, the kill rewards by stage and flag, waking up.
#include "battle/units/EnemyEntity.h"

#include <gtest/gtest.h>

#include <cmath>
#include <tuple>
#include <vector>

#include "battle/BattleLog.h"
#include "battle/units/HeroEntity.h"
#include "battle/units/HitInfo.h"
#include "battle/units/HpBar.h"
#include "battle/units/MNEntity.h"
#include "data/player/DataType.h"
#include "data/player/MNData.h"
#include "engine/core/SceneObject.h"
#include "engine/random/Random.h"
#include "flow/CvsInGame.h"
#include "flow/MNGame.h"
#include "flow/StageBtnRoot.h"
#include "framework/LocalPrefsEx.h"
#include "online/ConfigRecords.h"
#include "testing/BattleScene.h"

namespace {

using kelvaris::testing::BattleScene;

// Each test gets a fresh scene with its own player data and HUD. The helpers add the units and
// deliver hits, and the tests then read what the kill left in the data, the game and the HUD's
// drop lists.
class EnemyEntityTest : public ::testing::Test {
 protected:
  EnemyEntityTest() {
    ConfigData cap;  // experience counts below the level cap
    cap.key = "user_level_max";
    cap.value = "100";
    data.SetConfig({cap});
  }
  EnemyEntity* Monster(eUnitType type = eUnitType::Unit, engine::Vector3 at = {3, 0, 0}) {
    return BattleScene::AddUnit<EnemyEntity>(eTeamType::Enemy, type, at);
  }
  // The hero is stored in the game because BeHit asks the game whether the hero is dead.
  HeroEntity* Hero() {
    auto* hero = BattleScene::AddUnit<HeroEntity>(eTeamType::My, eUnitType::Hero);
    scene.game->_heroEntity = hero;
    return hero;
  }
  // Builds a new record for each hit, since BeHit writes the scaled damage back into it. The
  // answer is that of the base intake, true in these tests when the hit kills.
  static bool Hit(Entity* unit, int64_t damage) {
    HitInfo hit;
    hit.Damage(damage);
    return unit->BeHit(hit);
  }

  // The scene comes first because the two references below are bound through it.
  BattleScene scene;
  MNData& data = *scene.data;
  CvsInGame& hud = *scene.hud;
};

TEST_F(EnemyEntityTest, Intake) {
  HeroEntity* hero = Hero();
  EnemyEntity* monster = Monster();
  BattleLog::SetMode(BattleLog::Mode::Counting);

  // Health is set directly, so the hero counts as dead without a hit of its own in the log.
  hero->_stats._hp = 0;
  EXPECT_FALSE(Hit(monster, 5000)) << "the hero is dead";
  EXPECT_EQ(monster->GetHp(), 1000);
  EXPECT_EQ(BattleLog::Count(BattleLog::Kind::Hit), 0) << "nothing shown";
  hero->_stats._hp = 1000;

  scene.withStage(eStageType::BossEq);
  // Set after the enable, which would otherwise put the fraction back to 0 in this stage.
  monster->SetDefensePer(0.2f);
  EXPECT_FALSE(Hit(monster, 1000));
  // 1000 becomes 100 by the stage and 80 by the defence, which leaves 920 of 1000.
  EXPECT_EQ(monster->GetHp(), 920) << "0.1 x 0.8";
  // 1 << 20 is 1048576; even cut to 0.08 of that it is far above the health left, so it serves as
  // the killing hit throughout.
  EXPECT_TRUE(Hit(monster, 1 << 20)) << "the answer of the base intake";

  // The map's defence reaches monsters of the main line only, at their enable.
  scene.game->_monsterDefensePer = 0.25f;
  for (eStageType stage : {eStageType::None, eStageType::Gold, eStageType::Item, eStageType::BossEq}) {
    scene.withStage(stage);
    // The enable reads the stage, so the stage has to be set before the monster is added.
    EnemyEntity* m = Monster();
    EXPECT_FLOAT_EQ(m->_monsterDefensePer, stage == eStageType::None ? 0.25f : 0.0f);
    // Leaving BossEq before the hit removes that stage's own scaling, so only the defence taken at
    // the enable shows: 100 becomes 75 with 0.25 and stays 100 with 0.
    scene.withStage(eStageType::Gold);
    Hit(m, 100);
    EXPECT_EQ(m->GetHp(), stage == eStageType::None ? 925 : 900);
  }
  BattleLog::SetMode(BattleLog::Mode::Off);
}

TEST_F(EnemyEntityTest, RewardsByStageAndFlag) {
  // The defaults describe the kill of a plain unit, one point of experience and no drops, so each
  // row names only what differs.
  const struct Row {
    const char* name;
    eStageType stage;
    eUnitType type = eUnitType::Unit;
    int32_t petStone = 0;
    bool item = false;
    bool gold = false;
    int32_t autoSell = 0;
    int64_t exp = 1;
    int32_t stones = 0;
    std::vector<int32_t> pieces = {};
    int drops = 0;
    bool sold = false;
    bool scattered = false;
  } rows[] = {
      {.name = "SkillBook boss", .stage = eStageType::SkillBook, .type = eUnitType::Boss, .exp = 0},
      {.name = "main-line boss", .stage = eStageType::None, .type = eUnitType::Boss, .exp = 40},
      {.name = "main-line unit", .stage = eStageType::None},
      {.name = "three stones", .stage = eStageType::Gold, .petStone = 3, .stones = 300, .pieces = {15}},
      {.name = "six stones", .stage = eStageType::Gold, .petStone = 6, .stones = 0, .pieces = {30}},
      {.name = "main, sold", .stage = eStageType::None, .item = true, .autoSell = 1, .drops = 1, .sold = true},
      {.name = "main line, kept", .stage = eStageType::None, .item = true, .drops = 1},
      {.name = "Gold, auto-sell", .stage = eStageType::Gold, .item = true, .autoSell = 1, .drops = 1, .sold = true},
      {.name = "Item stage", .stage = eStageType::Item, .item = true, .autoSell = 1, .drops = 4, .scattered = true},
      {.name = "BossEq", .stage = eStageType::BossEq, .item = true, .autoSell = 1, .drops = 2, .scattered = true},
      {.name = "gold, boss", .stage = eStageType::None, .type = eUnitType::Boss, .gold = true, .exp = 40},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    scene.withStage(row.stage);
    LocalPrefsEx::setInt("EQ_AUTO_SELL", row.autoSell);
    // The HUD's lists grow over the rows and are emptied for each, while the player's totals run
    // on and are compared as differences.
    hud.petStoneDrops.clear();
    hud.itemDrops.clear();
    hud.coinDrops.clear();
    EnemyEntity* m = Monster(row.type, {3, 1, 0});
    m->_isDropPetStone = row.petStone;
    m->_isDropItem = row.item;
    m->_isDropGold = row.gold;
    // Taken before the kill, as the single item and the coins must lie exactly here.
    const engine::Vector3 centre = m->GetCenterPosition();
    const int64_t exp = data.userData.accGetExp;
    const int32_t stones = data.GetPetStone();
    // The rewards are granted inside the hit, so no step is needed before they are checked.
    ASSERT_TRUE(Hit(m, 1 << 20));

    EXPECT_EQ(data.userData.accGetExp - exp, row.exp);
    EXPECT_EQ(data.GetPetStone() - stones, row.stones);
    std::vector<int32_t> pieces;
    for (const auto& drop : hud.petStoneDrops) pieces.push_back(drop.cnt);
    // One entry per kill holding the piece count: 3 stones make a single drop of 15.
    EXPECT_EQ(pieces, row.pieces);
    ASSERT_EQ(hud.itemDrops.size(), static_cast<size_t>(row.drops));
    for (const auto& drop : hud.itemDrops) {
      // Auto-sell is on in both scattered rows, yet their items must come unsold; only the single
      // drop follows the preference.
      EXPECT_EQ(drop.sell, row.sold);
      EXPECT_FALSE(drop.setItem);
      if (row.scattered) {
        EXPECT_LE(std::fabs(drop.pos.x - centre.x), 1.5f);
        EXPECT_LE(std::fabs(drop.pos.y - centre.y), 1.5f);
        EXPECT_EQ(drop.pos.z, 0.0f);
      } else {
        EXPECT_EQ(drop.pos, centre);
      }
    }
    ASSERT_EQ(hud.coinDrops.size(), row.gold ? 1u : 0u);
    if (row.gold) {
      EXPECT_EQ(hud.coinDrops[0].pos, centre);
      // The only row with gold is a boss, so the flag is expected to be true.
      EXPECT_TRUE(hud.coinDrops[0].isBoss);
      EXPECT_EQ(hud.coinDrops[0].aniCnt, 0);
    }
  }
}

TEST_F(EnemyEntityTest, BossEquipmentClearOnlyRises) {
  auto* panel = engine::SceneObject::Create("StageBtnRoot")->AddComponent<StageBtnRoot>();
  scene.withStage(eStageType::BossEq);
  LocalPrefsEx::setInt("BOSS_EQ_STAGE_CLEAR", 1);
  const int32_t start = panel->bossRefreshCount;  // the panel's own start-up drew once
  // Difficulty 2 is stored as 3 and redraws the panel once. Difficulty 0 would be stored as 1,
  // below 3, so the value and the redraw count, taken from the start of the test, both stay.
  for (const auto& [chosen, stored, refreshes] : {std::tuple{2, 3, 1}, std::tuple{0, 3, 1}}) {
    SCOPED_TRACE(chosen);
    LocalPrefsEx::setInt("BOSS_EQ_STAGE", chosen);
    EnemyEntity* m = Monster();
    m->_isDropItem = true;
    ASSERT_TRUE(Hit(m, 1 << 20));
    EXPECT_EQ(LocalPrefsEx::getInt("BOSS_EQ_STAGE_CLEAR", 0), stored);
    EXPECT_EQ(panel->bossRefreshCount - start, refreshes);
  }
}

TEST_F(EnemyEntityTest, CowRoomSetItemOnAScriptedZero) {
  scene.withStage(eStageType::CowStage);
  // The difficulty picks the entry of the odds table and has to lie inside it, or no draw would be
  // made.
  scene.game->_cowRoomDiff = 3;
  for (int draw : {1, 0}) {
    SCOPED_TRACE(draw);
    hud.itemDrops.clear();
    const int32_t found = scene.game->_setItemCnt;
    // Scripts the single draw that decides the set item: 1 misses and 0 wins.
    scene.random().ScriptInts({draw});
    ASSERT_TRUE(Hit(Monster(), 1 << 20));
    // Shows that the kill really used the scripted draw, without which the row with 1 would pass
    // even if nothing were drawn.
    EXPECT_EQ(scene.random().ScriptedLeft(), 0u);
    EXPECT_EQ(scene.game->_setItemCnt - found, draw == 0 ? 1 : 0);
    ASSERT_EQ(hud.itemDrops.size(), draw == 0 ? 1u : 0u);
    if (draw == 0) {
      EXPECT_FALSE(hud.itemDrops[0].sell);
      EXPECT_TRUE(hud.itemDrops[0].setItem);
    }
  }
}

TEST_F(EnemyEntityTest, TrainingKillRewardsAndSummonsNothing) {
  scene.withStage(eStageType::Training);
  EnemyEntity* m = Monster();
  m->_isDropGold = true;
  // One stone step is worth 100 stones.
  m->_isDropPetStone = 1;
  const int32_t stones = data.GetPetStone();
  ASSERT_TRUE(Hit(m, 1 << 20));
  EXPECT_EQ(data.GetPetStone() - stones, 100);
  EXPECT_EQ(hud.coinDrops.size(), 1u);
  EXPECT_EQ(scene.summonRequests, 0);
  // A kill in the training stage leaves the game's kill count alone.
  EXPECT_EQ(scene.game->_killMonster, 0);
}

TEST_F(EnemyEntityTest, KillMarksTheRecordsForTheFrameEnd) {
  BattleLog::SetMode(BattleLog::Mode::Counting);
  EnemyEntity* plain = Monster();
  ASSERT_TRUE(Hit(plain, 1 << 20));
  // A kill marks Skill and User in any case; Relics joins only for a monster with the relic flag.
  EXPECT_EQ(data.MarkedRecords(), DataType::Skill | DataType::User) << "no relic flagged";
  EnemyEntity* relic = Monster();
  relic->_isDropRelics = true;
  ASSERT_TRUE(Hit(relic, 1 << 20));
  // A third kill in the same frame, without the flag, must not take the Relics mark away.
  ASSERT_TRUE(Hit(Monster(), 1 << 20));
  EXPECT_EQ(data.MarkedRecords(), DataType::Relics | DataType::Skill | DataType::User);
  EXPECT_EQ(BattleLog::Count(BattleLog::Kind::RecordSave), 0) << "nothing stored yet";
  // The marks are turned into saves at the end of this frame.
  scene.Step();
  // The three kills set 2, 3 and 2 marks, seven in all, but these fall on three different records.
  EXPECT_EQ(BattleLog::Count(BattleLog::Kind::RecordSave), 3) << "each record once";
  EXPECT_EQ(static_cast<int32_t>(data.MarkedRecords()), 0);
  BattleLog::SetMode(BattleLog::Mode::Off);
}

TEST_F(EnemyEntityTest, RewardsWithoutTheHudAreSkippedAndLogged) {
  hud.gameObject()->SetActive(false);
  // GrantDrops finds the HUD through this pointer, so clearing it is what makes the HUD missing.
  CvsInGame::ins = nullptr;
  EnemyEntity* m = Monster();
  m->_isDropGold = true;
  m->_isDropItem = true;
  m->_isDropPetStone = 2;
  const int32_t stones = data.GetPetStone();
  ASSERT_TRUE(Hit(m, 1 << 20));
  // Two stone steps add 200 to the data although their pieces cannot be shown.
  EXPECT_EQ(data.GetPetStone() - stones, 200) << "the data rewards still land";
  EXPECT_EQ(scene.log().Count("kill reward skipped (gold): no HUD"), 1);
  EXPECT_EQ(scene.log().Count("kill reward skipped (item): no HUD"), 1);
  EXPECT_TRUE(m->IsDeath());
  EXPECT_FALSE(m->_hpBar->gameObject()->activeSelf()) << "the base death ran";
}

TEST_F(EnemyEntityTest, Waking) {
  // No target at its enable: asleep for good, still killable.
  EnemyEntity* lonely = Monster(eUnitType::Unit, {1, 0, 0});
  // The hero is added only after this monster's enable, so even a range of 100 cannot wake it:
  // without a target the distance is never measured.
  lonely->_awakeRange = 100;
  // A hero that moved would change the distance that is measured further down.
  Hero()->_curState = eState::Freeze;  // stands still
  scene.RunFor(1.0f);
  EXPECT_FALSE(lonely->_awake);
  EXPECT_EQ(lonely->GetPosition().x, 1.0f);
  EXPECT_TRUE(Hit(lonely, 1 << 20));

  // Added with the hero present, so it has a target from its enable on.
  EnemyEntity* m = Monster(eUnitType::Unit, {3, 4, 0});
  m->_stats._moveSpeed = 2.0f;
  ASSERT_NE(m->GetTargetEntity(), nullptr);
  const engine::Vector3 a = m->GetCenterPosition();
  const engine::Vector3 b = m->GetTargetEntity()->GetCenterPosition();
  // Measured on x and y between the centres, as the wake check does, so the range can be set to
  // just below the gap and then to the gap itself.
  const float gap = std::hypot(a.x - b.x, a.y - b.y);
  m->_awakeRange = gap - 0.01f;
  scene.RunFor(1.0f);
  EXPECT_FALSE(m->_awake);
  EXPECT_EQ(m->GetPosition(), engine::Vector3(3, 4, 0)) << "asleep it does not walk";
  m->_awakeRange = gap;
  // One step is enough, because the check runs every frame while the monster sleeps.
  scene.Step();
  EXPECT_TRUE(m->_awake) << "at exactly the range, centre to centre";
  scene.RunFor(0.5f);
  EXPECT_NE(m->GetPosition(), engine::Vector3(3, 4, 0)) << "awake it walks";

  // The target is still as near as before, so the flag can only be false because the enable
  // cleared it.
  m->gameObject()->SetActive(false);
  m->gameObject()->SetActive(true);
  EXPECT_FALSE(m->_awake) << "asleep again at every enable";
}

TEST_F(EnemyEntityTest, AuraFollowsTheFlagAndDeathSwitchesItOff) {
  EnemyEntity* m = Monster();
  m->SetActiveAura(true);  // no aura object: nothing
  engine::SceneObject* aura = engine::SceneObject::Create("Aura");
  engine::SceneObject* eye = engine::SceneObject::Create("Eye");
  m->_goAura = aura;
  // The aura is switched while no eye effect is set, which must work as well.
  m->SetActiveAura(true);
  EXPECT_TRUE(aura->activeSelf());
  m->_goEyeFx = eye;
  m->SetActiveAura(false);
  EXPECT_FALSE(aura->activeSelf());
  EXPECT_FALSE(eye->activeSelf());
  m->SetActiveAura(true);
  EXPECT_TRUE(eye->activeSelf());
  // The monster dies with both effects showing, so the hit has to hide them through Death.
  ASSERT_TRUE(Hit(m, 1 << 20));
  EXPECT_FALSE(aura->activeSelf());
  EXPECT_FALSE(eye->activeSelf());
}

}  // namespace
