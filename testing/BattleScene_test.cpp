// The battle test scene: what it stands up, its player builders, the effect stand-ins, its clock, and
// that a scripted battle logs the same way twice.
#include "testing/BattleScene.h"

#include <gtest/gtest.h>

#include "battle/BattleLog.h"
#include "data/player/MNData.h"
#include "data/player/SSPetData.h"
#include "data/spec/SpecDataManager.h"
#include "engine/anim/SkeletonLibrary.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "flow/CvsInGame.h"
#include "flow/MNGame.h"
#include "flow/MNTimer.h"
#include "framework/MNHeroPool.h"
#include "framework/MNMonsterPool.h"
#include "framework/MNObjectPool.h"
#include "framework/MNPoolHandle.h"
#include "framework/Util.h"
#include "screens/CvsInven.h"

namespace {

using kelvaris::testing::BattleScene;

// Battle code reaches its managers through these global instances, so each has to be the scene's
// own object and not one left over from an earlier test.
TEST(BattleSceneTest, StandsUpTheLobbyBattleWithANewPlayer) {
  BattleScene scene;
  EXPECT_EQ(MNGame::ins.get(), scene.game);
  EXPECT_EQ(CvsInGame::ins.get(), scene.hud);
  EXPECT_EQ(CvsInven::ins.get(), scene.inven);
  EXPECT_EQ(MNTimer::ins.get(), scene.timer);
  EXPECT_EQ(MNTimer::ins->_camInGame.get(), scene.camera);
  EXPECT_EQ(MNObjectPool::instance.get(), scene.objectPool);
  EXPECT_EQ(MNMonsterPool::instance.get(), scene.monsterPool);
  EXPECT_EQ(MNData::ins.get(), scene.data);
  EXPECT_TRUE(scene.spec->IsDataLoaded());
  EXPECT_FALSE(scene.spec->Pet().empty());
  EXPECT_EQ(scene.data->GetUserEqSlotIdx(), 0);
  EXPECT_EQ(BattleLog::mode(), BattleLog::Mode::Recording);
  EXPECT_NE(scene.engine().System<engine::SkeletonLibrary>().Get("Orc"), nullptr) << "clips from content/";
  // Each listed effect must have a pool item, or an effect started by name in a battle would find
  // nothing.
  for (std::string_view name : BattleScene::EffectNames()) EXPECT_NE(scene.objectPool->GetPoolItem(name), nullptr);
  EXPECT_EQ(scene.log().CountLevel(engine::LogLevel::Error), 0);

  // Compared as a difference, because setting up the player may already have logged saves.
  const int64_t saves = BattleLog::Count(BattleLog::Kind::RecordSave);
  scene.data->SaveBattleDataLocal();
  EXPECT_EQ(BattleLog::Count(BattleLog::Kind::RecordSave), saves + 1) << "a local save shows in the log";
}

// The builders chain on one scene, and each result is read back through the player data or the
// game rather than from the builder itself.
TEST(BattleSceneTest, BuildersEquipWhatTheyName) {
  BattleScene scene;
  scene.withPet(15, 30.0f, 50.0f)
      .withRelic(17)
      .withSlots(eSkillType::FireBall, eSkillType::None, eSkillType::ThunderRun, eSkillType::AssassinSpear)
      .withSetItems(eSkillType::FireOrb, 3)
      .withStage(eStageType::Gold);
  MNData& d = *scene.data;
  auto pet = d.GetEqPetData(15);
  ASSERT_NE(pet, nullptr);
  EXPECT_FLOAT_EQ(pet->GetPetValue(), 30.0f);
  EXPECT_FLOAT_EQ(pet->GetOhterValue(), 50.0f);
  EXPECT_NE(d.GetEqRelicsData(17), nullptr);
  EXPECT_TRUE(scene.hud->_goNoSkill->activeSelf()) << "relic 17 shows the no-skill mark";
  EXPECT_TRUE(d.IsEqSkill(eSkillType::FireBall));
  EXPECT_FALSE(d.IsEqSkill(2));
  EXPECT_TRUE(d.IsEqSkill(eSkillType::ThunderRun));
  EXPECT_TRUE(d.IsEqSkill(eSkillType::AssassinSpear));
  EXPECT_EQ(d.GetSetItemCnt(eSkillType::FireOrb), 3);
  EXPECT_EQ(scene.game->_stageType, eStageType::Gold);
  EXPECT_EQ(scene.log().CountLevel(engine::LogLevel::Error), 0);

  // A request that no set can meet leaves a message in the log. It comes after the error count
  // above, so its level cannot upset that check.
  scene.withSetItems(eSkillType::AssassinBackStun, 2);  // no set has that skill
  EXPECT_TRUE(scene.log().Contains("BattleScene: no set of 0 with 2 pieces"));
}

// Follows one pooled effect from start through return to reuse, then checks that waiting ends at
// its time limit.
TEST(BattleSceneTest, EffectsReturnThemselvesAndTheClockNeverHangs) {
  BattleScene scene;
  engine::SceneObject* fx = kelvaris::Util::StartFX({1, 1, 0}, "FX_Heal", 1.0f, 1, nullptr);
  ASSERT_NE(fx, nullptr);
  // Taken during the effect's first use, to compare with the second one below.
  MNPoolHandle held(fx);
  EXPECT_TRUE(fx->activeSelf());
  EXPECT_TRUE(scene.RunUntil([&] { return !fx->activeSelf(); }, 2.0f));
  // The effect started on a fresh clock, so the time now is its whole life; two frames of slack
  // cover the steps in which it starts and is noticed.
  EXPECT_NEAR(engine::Time::time(), BattleScene::kEffectLife, 2 * BattleScene::kFrame);
  // Getting the same object back shows that it really returned to the pool. The handle's pointer
  // is therefore still right, and only the change of use can make it stale.
  EXPECT_EQ(scene.objectPool->PopFromPool("FX_Heal"), fx);
  EXPECT_FALSE(held.IsMine()) << "popped again: a new use";

  const double before = engine::Time::time();
  // A condition that never holds must give false after half a second instead of looping for ever.
  // The next check counts from the same start, so 0.5 and 1.0 make 1.5.
  EXPECT_FALSE(scene.RunUntil([] { return false; }, 0.5f));
  EXPECT_NEAR(engine::Time::time() - before, 0.5, 1e-4);
  scene.RunFor(1.0f);
  EXPECT_NEAR(engine::Time::time() - before, 1.5, 1e-4);

  // A test's own template replaces the stand-in.
  int built = 0;
  auto counted = [&](engine::SceneObject&) { ++built; };
  scene.AddTemplate(*scene.objectPool, "FX_StunStar", counted);
  scene.AddTemplate(*scene.monsterPool, "Orc", counted, 2);
  EXPECT_EQ(built, 2);
  EXPECT_NE(scene.objectPool->PopFromPool("FX_StunStar"), nullptr);
  EXPECT_EQ(built, 3);
}

// Random effects and hits for a second of battle; the log's hash.
uint64_t ScriptedBattle(uint64_t seed) {
  BattleScene scene(BattleScene::Options{.seed = seed});
  engine::SceneObject* hero = engine::SceneObject::Create("Hero");
  engine::SceneObject* orc = engine::SceneObject::Create("Orc");
  const auto& names = BattleScene::EffectNames();
  for (int frame = 0; frame < 100; ++frame) {
    // The pick is used directly as an index, so the range has to exclude its upper end. It and the
    // damage come from the scene's one generator, so changing the order or number of draws changes
    // the hash.
    const int pick = scene.random().Range(0, static_cast<int>(names.size()));
    kelvaris::Util::StartFX({0, 0, 0}, names[static_cast<size_t>(pick)], 1.0f, 1, nullptr);
    const int damage = scene.random().Range(1, 1000);
    BattleLog::Hit(hero, orc, damage, damage > 900, false);
    scene.Step();
  }
  // Checks that the run lasted long enough for effects to finish and go back, not just to start.
  EXPECT_GT(BattleLog::Count(BattleLog::Kind::PoolReturn), 0);
  return BattleLog::Hash();
}

// Repeating seed 7 in one process also catches state leaking from one scene into the next. Seed 8
// guards against a hash that ignores what happened and would pass the first check anyway.
TEST(BattleSceneTest, AScriptedBattleLogsTheSameTwiceAndAnotherSeedDiffers) {
  const uint64_t first = ScriptedBattle(7);
  EXPECT_EQ(ScriptedBattle(7), first);
  EXPECT_NE(ScriptedBattle(8), first);
}

}  // namespace
