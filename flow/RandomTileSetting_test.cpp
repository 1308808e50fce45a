// The stage map: per-stage set-up, groups and their spacing, monster and boss strength and drops, the
// finish with its rewards, the arena spawns and the tiles. On the battle scene with seeded random.
#include "flow/RandomTileSetting.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/units/AIEntity.h"
#include "battle/units/EnemyEntity.h"
#include "battle/units/MNEntity.h"
#include "battle/units/PetEntity.h"
#include "data/player/MNData.h"
#include "engine/audio/AudioClips.h"
#include "engine/audio/AudioSink.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/num/Num.h"
#include "engine/random/Random.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tween.h"
#include "flow/CvsInGame.h"
#include "flow/MNGame.h"
#include "flow/StageBtnRoot.h"
#include "flow/eMonster.h"
#include "framework/LocalPrefsEx.h"
#include "framework/MNHeroPool.h"
#include "framework/MNMonsterPool.h"
#include "framework/MNSound.h"
#include "online/PvpController.h"
#include "screens/CvsInven.h"
#include "testing/BattleScene.h"

namespace {

using engine::SceneObject;
using engine::audio::AudioEvent;
using kelvaris::testing::BattleScene;

constexpr float kFrame = BattleScene::kFrame;

engine::audio::AudioSource* Source(SceneObject* parent, const char* name, const char* clip) {
  auto* source = SceneObject::Create(name, parent)->AddComponent<engine::audio::AudioSource>();
  if (clip) source->SetClip(engine::audio::AudioClips::Load(std::string(MNSound::kClipFolder) + clip));
  source->loop = clip != nullptr;
  return source;
}

class RandomTileSettingTest : public ::testing::Test {
 protected:
  RandomTileSettingTest() {
    engine::audio::AudioClips::LoadListFile(std::string(KELVARIS_SOURCE_DIR) + "/content/sounds.list");
    SceneObject* obj = SceneObject::Create("MNSound");
    obj->SetActive(false);
    sound = obj->AddComponent<MNSound>();
    sound->_cloneAudio = Source(obj, "Eff", nullptr);
    sound->_cloneBGM = Source(obj, "Bgm", "bgm_ingame");
    sound->_cloneBossBGM = Source(obj, "BossBgm", "bgm_boss");
    sound->_cloneCowBGM = Source(obj, "CowBgm", "bgm_cow");
    obj->SetActive(true);

    for (int k = static_cast<int>(eMonster::Reaper); k <= static_cast<int>(eMonster::Cow); ++k) {
      const auto kind = static_cast<eMonster>(k);
      if (kind == eMonster::MonsterEnd || kind == eMonster::BossStart || kind == eMonster::BossEnd) continue;
      AddMonster(std::string(engine::text::EnumNames<eMonster>().NameOf(kind)));
    }
    AddMonster("ScareCrow");
    scene.AddTemplate(*scene.heroPool, "AIHero", [](SceneObject& root) { MNHeroPool::BuildAIHero(root); });
    scene.AddTemplate(*scene.heroPool, "Pet_20", [](SceneObject& root) { root.AddComponent<PetEntity>(); });
    SceneObject::Create("StageBtnRoot")->AddComponent<StageBtnRoot>();
    scene.BuildMap(20, 3, 3);
    scene.UseMapSummons();
    SetStage(1, 400, 0);
  }

  void AddMonster(std::string name) {
    scene.AddTemplate(*scene.monsterPool, name, [](SceneObject& root) {
      BattleScene::BuildUnitParts(root, {.skeleton = "", .atkRadius = -1, .hitRadius = 0.5f, .hpBar = false});
      auto* unit = root.AddComponent<EnemyEntity>();
      unit->_teamType = eTeamType::Enemy;
      unit->_goAura = SceneObject::Create("Aura", &root);
    });
  }

  void SetStage(int32_t wave, int32_t best, int32_t runBest) {
    scene.data->battleData.wave = wave;
    scene.data->battleData.bestWave = best;
    scene.data->battleData.sceondBestWave = runBest;
  }

  std::vector<EnemyEntity*> Monsters() const {
    std::vector<EnemyEntity*> out;
    for (const auto& ref : scene.entities->_enemyEntityList) {
      if (auto* e = dynamic_cast<EnemyEntity*>(ref.get())) out.push_back(e);
    }
    return out;
  }
  // Removes every monster as a kill would, so the registry asks for the next group.
  void ClearField() {
    for (EnemyEntity* e : Monsters()) e->RemoveEntity(true);
  }
  // Lets the group asked for appear in full.
  std::vector<EnemyEntity*> Await() {
    scene.RunUntil([&] { return !engine::tween::IsTweening(map.SummonId()) && !Monsters().empty(); }, 5.0f);
    scene.Step();
    return Monsters();
  }
  std::vector<EnemyEntity*> Summon() {
    map.NextEnemyGroupSummon();
    return Await();
  }
  // A stage switch: the controller stops the map and clears the field, then the map starts again.
  void Restart(eStageType type) {
    map._groupIdx = -2;
    ClearField();
    scene.RunFor(0.3f);
    Begin(type);
  }
  // The map enabled for the stage type, and its first frame run (it reveals tiles, which draws).
  void Begin(eStageType type) {
    scene.StartMap(type);
    scene.Step();
  }

  BattleScene scene;
  RandomTileSetting& map = *scene.tileSetting;
  MNGame& game = *scene.game;
  MNData& data = *scene.data;
  MNSound* sound = nullptr;
};

TEST_F(RandomTileSettingTest, SetUpByMainStage) {
  struct Case {
    int32_t stage;
    int32_t groups;
    int32_t total;
    float defence;
    bool boss;
  };
  const Case cases[] = {{5, 1, 4, 0.0f, true},          {9, 3, 18, 0.0f, false},
                        {11, 5, 40, 0.0f, false},       {1000000, 1, 4, 0.0f, true},
                        {1000001, 5, 40, 0.2f, false},  {2500001, 5, 40, 0.4f, false},
                        {2000001, 5, 40, 0.35f, false}, {1500001, 5, 40, 0.3f, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stage);
    SetStage(c.stage, 400, 0);
    engine::audio::AudioSink::Current().Clear();
    const int32_t prices = scene.hud->priceRefreshCount;
    scene.StartMap(eStageType::None);
    EXPECT_EQ(map._waveCnt, c.groups);
    EXPECT_EQ(map._totalMonCnt, c.total);
    EXPECT_EQ(map._isBoos, c.boss);
    EXPECT_EQ(map._groupIdx, 0);
    EXPECT_FLOAT_EQ(game._monsterDefensePer, c.defence);
    const auto& sink = engine::audio::AudioSink::Current();
    EXPECT_EQ(sink.Count("kv_sfx_ingame_start", AudioEvent::Kind::OneShot), 1);
    EXPECT_EQ(sink.Count("kv_sfx_ingame_boss_appear", AudioEvent::Kind::OneShot), c.boss ? 1 : 0);
    EXPECT_EQ(sound->_cloneBossBGM->volume() > 0.0f, c.boss);
    EXPECT_EQ(sound->_cloneBGM->volume() > 0.0f, !c.boss);
    EXPECT_EQ(scene.hud->priceRefreshCount, prices + 1);
  }
  // Special stages: the spawn points count the groups; the endless cow room; the arena keeps the scene's
  // count and plays the boss music of a main boss stage.
  map._waveCnt = 7;
  SetStage(15, 400, 0);
  scene.StartMap(eStageType::PVPRoom);
  EXPECT_EQ(map._waveCnt, 7);
  EXPECT_TRUE(map._isBoos);
  EXPECT_GT(sound->_cloneBossBGM->volume(), 0.0f);
  scene.StartMap(eStageType::Relics);
  EXPECT_EQ(map._waveCnt, 3);
  EXPECT_TRUE(map._isBoos);
  EXPECT_EQ(map._totalMonCnt, 18);
  scene.StartMap(eStageType::CowStage);
  EXPECT_EQ(map._waveCnt, -1);
  EXPECT_EQ(map._totalMonCnt, 10);
  EXPECT_GT(sound->_cloneCowBGM->volume(), 0.0f);
  EXPECT_FLOAT_EQ(game._monsterDefensePer, 0.0f) << "defence only on the main line";
}

TEST_F(RandomTileSettingTest, MainStageGroupsFollowEachOtherAndEndTheStage) {
  SetStage(9, 400, 0);
  scene.StartMap(eStageType::None);
  std::vector<size_t> sizes;
  map.NextEnemyGroupSummon();
  EXPECT_EQ(map._groupIdx, 1);
  scene.RunFor(0.1f + kFrame);
  ASSERT_TRUE(engine::tween::IsTweening(map.SummonId())) << "group 0 is appearing";
  const size_t early = Monsters().size();
  EXPECT_LT(early, 4u) << "0.05 s apart";
  map.NextEnemyGroupSummon();
  EXPECT_EQ(map._groupIdx, 1) << "a request while a group appears is ignored";
  scene.RunFor(0.2f);
  sizes.push_back(Monsters().size());
  for (int g = 1; g < 3; ++g) {
    ClearField();  // the registry asks for the next group
    sizes.push_back(Await().size());
  }
  EXPECT_EQ(sizes, (std::vector<size_t>{4, 6, 8}));
  EXPECT_EQ(map._enemyCnt, 18);
  ClearField();
  EXPECT_EQ(map._groupIdx, -1);
  scene.RunFor(0.4f);
  EXPECT_EQ(game._stageSerial, 0) << "0.5 s pause";
  scene.RunFor(0.2f);
  EXPECT_EQ(game._stageSerial, 1);
  EXPECT_EQ(data.GetWave(), 10) << "a clear";
  scene.RunFor(1.0f);
  EXPECT_EQ(game._stageSerial, 1) << "the finish ends the stage once";
}

TEST_F(RandomTileSettingTest, MonsterStrengthAndDropChance) {
  // A Tauren (kind 7) of a player whose best is 400; on the main line the draws are kind, tile, skin and
  // drop roll. Stage 300 ends in 0 (one boss), so the main-line case plays 301.
  SetStage(301, 400, 0);
  int64_t hp = data.GetEnemyHp();
  int64_t damage = data.GetEnemyDamage();

  // Main line: 12 per thousand, 2.5 x HP, 0.4 x damage, a skin.
  Begin(eStageType::None);
  scene.random().ScriptInts({7, 0, 2, 12});
  std::vector<EnemyEntity*> m = Summon();
  ASSERT_EQ(m.size(), 4u);
  EXPECT_EQ(m[0]->_stats._hp, engine::num::ScaleToInt64(hp, 2.5f));
  EXPECT_EQ(m[0]->_stats._hpMax, m[0]->_stats._hp);
  EXPECT_EQ(m[0]->_stats._damage, engine::num::ScaleToInt64(damage, 0.4f));
  EXPECT_TRUE(m[0]->_isDropItem) << "12 of 1000";
  EXPECT_TRUE(m[0]->_isDropGold);
  EXPECT_EQ(m[0]->_skinName, "02");
  EXPECT_FLOAT_EQ(m[0]->transform()->position().x, 0.0f) << "tile 0";

  // Gold on stage 300: 2.5 x 0.65 x HP, 0.85 x damage, at the spawn point plus the offset, no item.
  SetStage(300, 400, 0);
  hp = data.GetEnemyHp();
  damage = data.GetEnemyDamage();
  Restart(eStageType::Gold);
  scene.random().ScriptInts({7});
  scene.random().ScriptFloats({-6.0f, 6.0f});
  m = Summon();
  ASSERT_EQ(m.size(), 4u);
  EXPECT_EQ(m[0]->_stats._hp, engine::num::ScaleToInt64(engine::num::ScaleToInt64(hp, 2.5f), 0.65f));
  EXPECT_EQ(m[0]->_stats._damage, engine::num::ScaleToInt64(damage, 0.85f));
  EXPECT_EQ(m[0]->transform()->position(), engine::Vector3(-6, 6, 0));
  for (EnemyEntity* e : m) EXPECT_FALSE(e->_isDropItem);

  // Below this cycle's best: 8 per thousand; a Reaper keeps 1 x HP.
  SetStage(301, 400, 350);
  hp = data.GetEnemyHp();
  Restart(eStageType::None);
  scene.random().ScriptInts({0, 0, 1, 9, 0, 0, 1, 8});
  m = Summon();
  ASSERT_EQ(m.size(), 4u);
  EXPECT_EQ(m[0]->_stats._hp, hp);
  EXPECT_FALSE(m[0]->_isDropItem) << "9 > 8";
  EXPECT_TRUE(m[1]->_isDropItem) << "8 <= 8";

  // Best stage 10 or less: 0.8 x HP and the second draw decides (below 51).
  SetStage(3, 10, 0);
  const int64_t noviceHp = data.GetEnemyHp();
  Restart(eStageType::None);
  scene.random().ScriptInts({0, 0, 1, 1, 51, 0, 0, 1, 1000, 50});
  m = Summon();
  ASSERT_EQ(m.size(), 4u);
  EXPECT_EQ(m[0]->_stats._hp, engine::num::ScaleToInt64(noviceHp, 0.8f));
  EXPECT_FALSE(m[0]->_isDropItem);
  EXPECT_TRUE(m[1]->_isDropItem);
  EXPECT_EQ(scene.random().ScriptedLeft(), 0u);

  // The scene's override replaces every chance.
  data._dropRate = 1000;
  SetStage(300, 400, 0);
  Restart(eStageType::Gold);
  for (EnemyEntity* e : Summon()) EXPECT_TRUE(e->_isDropItem);
}

TEST_F(RandomTileSettingTest, BossesByStageType) {
  // Main line, boss stage 300 with best 400: 500 per thousand, 350 below this cycle's best.
  SetStage(300, 400, 0);
  Begin(eStageType::None);
  scene.random().ScriptInts({10, 0, 500});
  std::vector<EnemyEntity*> b = Summon();
  ASSERT_EQ(b.size(), 1u);
  EXPECT_EQ(b[0]->_stats._hp, data.GetBossEnemyHp());
  EXPECT_TRUE(b[0]->_isDropItem);
  SetStage(300, 400, 350);
  Restart(eStageType::None);
  scene.random().ScriptInts({10, 0, 351});
  b = Summon();
  ASSERT_EQ(b.size(), 1u);
  EXPECT_FALSE(b[0]->_isDropItem) << "351 > 350";

  // Best 10 or less: weaker, always an item, also in the skill-book and relic stages.
  SetStage(5, 10, 0);
  Restart(eStageType::None);
  b = Summon();
  ASSERT_EQ(b.size(), 1u);
  EXPECT_EQ(b[0]->_stats._hp, engine::num::ScaleToInt64(data.GetBossEnemyHp(), 0.7f));
  EXPECT_EQ(b[0]->_stats._damage, engine::num::ScaleToInt64(data.GetBossEnemyDamage(), 0.3f));
  EXPECT_TRUE(b[0]->_isDropItem);

  // Relics with the guide quest at 7: the first boss is 500 / 20 and drops a relic.
  data.userData.questStep = 7;
  Restart(eStageType::Relics);
  b = Summon();
  ASSERT_EQ(b.size(), 1u);
  EXPECT_EQ(b[0]->_stats._hpMax, 500);
  EXPECT_EQ(b[0]->_stats._damage, 20);
  EXPECT_TRUE(b[0]->_isDropRelics);
  EXPECT_FALSE(b[0]->_isDropGold);
  EXPECT_TRUE(b[0]->_isDropItem) << "best 10";
  ClearField();
  b = Await();
  ASSERT_EQ(b.size(), 1u);
  EXPECT_EQ(b[0]->_stats._hpMax, data.GetRelicsBossHp(1)) << "only the first";
  EXPECT_EQ(b[0]->transform()->position(), engine::Vector3(10, 0, 0)) << "spawn point 1";

  // Pet stones: group g drops g + 1 and stands 1 + 0.2 g tall.
  SetStage(300, 400, 0);
  Restart(eStageType::PetStone);
  for (int g = 0; g < 3; ++g) {
    b = g == 0 ? Summon() : Await();
    ASSERT_EQ(b.size(), 1u);
    if (g < 2) ClearField();
  }
  EXPECT_EQ(b[0]->_isDropPetStone, 3);
  EXPECT_FLOAT_EQ(b[0]->transform()->localScale().x, 1.4f);
  EXPECT_FALSE(b[0]->_isDropRelics);
}

TEST_F(RandomTileSettingTest, SpecialStageRewardsThenTheEnd) {
  struct Case {
    int32_t diff;
    int32_t clearBefore;
    int32_t clearAfter;
    int32_t cards;
    int32_t refreshes;
  };
  for (const Case c : {Case{2, 1, 3, 40, 1}, Case{0, 4, 4, 20, 0}}) {
    SCOPED_TRACE(c.diff);
    LocalPrefsEx::setInt("THUNDER_SKILL_DIFF", c.diff);
    LocalPrefsEx::setInt("THUNDER_SKILL_STAGE_CLEAR", c.clearBefore);
    const int32_t refreshes = StageBtnRoot::ins->thunderSkillRefreshCount;
    const int32_t serial = game._stageSerial;
    scene.inven->randomSkillDraws.clear();
    scene.StartMap(eStageType::ThunderSkill);
    map._groupIdx = map._waveCnt;  // the last group cleared
    map.NextEnemyGroupSummon();
    EXPECT_EQ(LocalPrefsEx::getInt("THUNDER_SKILL_STAGE_CLEAR", 0), c.clearAfter);
    EXPECT_EQ(StageBtnRoot::ins->thunderSkillRefreshCount - refreshes, c.refreshes);
    ASSERT_EQ(scene.inven->randomSkillDraws.size(), 1u);
    EXPECT_EQ(scene.inven->randomSkillDraws[0].count, c.cards);
    EXPECT_TRUE(scene.inven->randomSkillDraws[0].thunderOnly);
    scene.RunFor(2.9f);
    EXPECT_EQ(game._stageSerial, serial) << "3 s pause";
    scene.RunFor(0.2f);
    EXPECT_EQ(game._stageSerial, serial + 1);
    EXPECT_EQ(game._stageType, eStageType::None) << "a clear leads back to the main line";
  }

  // A death in the pause: the reward stays, the clear does not come.
  const int32_t serial = game._stageSerial;
  LocalPrefsEx::setInt("Scroll_DIFF", 3);
  scene.StartMap(eStageType::ScrollStage);
  map._groupIdx = map._waveCnt;
  map.NextEnemyGroupSummon();
  EXPECT_EQ(scene.inven->scrollGrants, std::vector<int32_t>{40});
  EXPECT_EQ(LocalPrefsEx::getInt("Scroll_STAGE_CLEAR", 0), 4);
  map._groupIdx = -2;  // the stage controller stops the map
  scene.RunFor(3.0f);
  EXPECT_EQ(game._stageSerial, serial);

  // Skill book: level / 10 + 10 cards of any kind; the experience stage its row's clear reward.
  data.userData.level = 37;
  scene.StartMap(eStageType::SkillBook);
  scene.inven->randomSkillDraws.clear();
  map._groupIdx = map._waveCnt;
  map.NextEnemyGroupSummon();
  ASSERT_EQ(scene.inven->randomSkillDraws.size(), 1u);
  EXPECT_EQ(scene.inven->randomSkillDraws[0].count, 13);
  EXPECT_FALSE(scene.inven->randomSkillDraws[0].thunderOnly);
}

TEST_F(RandomTileSettingTest, CowRoomGroupsOfFortyWithoutEnd) {
  SetStage(300, 400, 0);
  game._cowRoomDiff = 1;
  scene.StartMap(eStageType::CowStage);
  int large = 0;
  int cows = 0;
  for (int g = 0; g < 3; ++g) {
    std::vector<EnemyEntity*> group = g == 0 ? Summon() : Await();
    ASSERT_EQ(group.size(), 40u);
    for (EnemyEntity* cow : group) {
      ++cows;
      const bool big = cow->transform()->localScale().x > 1.0f;
      large += big ? 1 : 0;
      EXPECT_EQ(cow->_stats._hpMax, big ? engine::num::ScaleToInt64(data.GetCowStageHp(1), 100.0f)
                                        : data.GetCowStageHp(1));
      EXPECT_EQ(cow->_goAura->activeSelf(), big);
      EXPECT_FALSE(cow->_isDropGold);
      EXPECT_TRUE(cow->_skinName.empty());
    }
    ClearField();
  }
  EXPECT_EQ(cows, 120);
  EXPECT_GE(large, 4);
  EXPECT_LE(large, 24);
  EXPECT_EQ(map._groupIdx, 4) << "the fourth group is on its way";
}

TEST_F(RandomTileSettingTest, ArenaSpawns) {
  SetStage(300, 400, 0);
  scene.StartMap(eStageType::Training);
  EnemyEntity* dummy = map.SpawnScarecrow();
  ASSERT_NE(dummy, nullptr);
  EXPECT_EQ(dummy->GetHp(), 2147483647);
  EXPECT_EQ(dummy->_stats._damage, data.GetEnemyDamage());
  EXPECT_EQ(dummy->transform()->position(), map._tsStartPos[1]->position());

  AIEntity* ai = map.SpawnAI(2, false);
  ASSERT_NE(ai, nullptr);
  EXPECT_TRUE(ai->gameObject()->activeSelf());
  EXPECT_EQ(ai->transform()->position(), map._tsStartPos[2]->position());
  for (int i = 0; i < 2; ++i) ai->AddPetEntity(map.SpawnAIPet(ai));
  PetEntity* pet = map.SpawnAIPet(ai);
  ASSERT_NE(pet, nullptr);
  EXPECT_EQ(pet->_target.get(), ai->transform());
  EXPECT_FLOAT_EQ(pet->_distanceRange, 3.9f);
  const engine::Vector3 d = pet->transform()->position() - ai->transform()->position();
  EXPECT_LE(d.x * d.x + d.y * d.y, 1.3f * 1.3f + 1e-4f);

  // Scene faults are skipped with one error each, never read out of range.
  EXPECT_EQ(map.SpawnAI(4, false), nullptr);
  map._tsStartPos.resize(1);
  EXPECT_EQ(map.SpawnScarecrow(), nullptr);
  EXPECT_EQ(scene.log().Count("no start point"), 2);
}

TEST_F(RandomTileSettingTest, SceneFaultsSkipTheSpawn) {
  // Gold with one spawn point fewer than groups: the missing point's monsters are skipped.
  map._tsPosList.resize(2);
  map._tsPosList.emplace_back(nullptr);
  SetStage(300, 400, 0);
  scene.StartMap(eStageType::Gold);
  map._groupIdx = 2;
  map.NextEnemyGroupSummon();
  scene.RunFor(1.0f);
  EXPECT_TRUE(Monsters().empty());
  EXPECT_EQ(scene.log().Count("no spawn point for group 2"), 8);
  // A kind the pool does not hold.
  SetStage(301, 400, 0);
  Restart(eStageType::None);
  scene.monsterPool->dicObjPool.erase("Reaper");
  scene.random().ScriptInts({0});
  map.NextEnemyGroupSummon();
  scene.RunFor(0.5f);
  EXPECT_EQ(Monsters().size(), 3u);
  EXPECT_EQ(scene.log().Count("the monster pool has no Reaper"), 1);
}

TEST_F(RandomTileSettingTest, TilesRevealAroundTheHeroAndComeBack) {
  SetStage(1, 400, 0);
  scene.StartMap(eStageType::None);
  ASSERT_EQ(map._tsTiles.size(), 23u);
  scene.Step();
  // Ground tiles at x 0..19 and decorations at (0..2, 2): the ground within 9 and every decoration.
  EXPECT_EQ(map._tsTempTiles.size(), 10u);
  for (const auto& tile : map._tsTempTiles) EXPECT_GT(tile->position().x, 9.0f);
  scene.RunFor(1.5f);
  EXPECT_EQ(map._spriteCenterTiles[0]->color(), engine::Color::white()) << "revealed";

  map.HideTiles();
  scene.RunFor(0.5f);
  EXPECT_FLOAT_EQ(map._spriteCenterTiles[0]->color().a, 0.0f);
  for (const auto& obj : map._sprObjList) EXPECT_FALSE(obj->gameObject()->activeSelf());

  // The next set-up: tiles back at their origin and unrevealed, decorations shown again.
  game.pvpController = std::make_shared<PvpController>(eStageType::PVPRoom);
  scene.StartMap(eStageType::PVPRoom);
  for (size_t i = 0; i < map._tsTiles.size(); ++i) EXPECT_EQ(map._tsTiles[i]->position(), map._orignPos[i]);
  for (const auto& obj : map._sprObjList) EXPECT_TRUE(obj->gameObject()->activeSelf());
  EXPECT_EQ(map._tsTempTiles.size(), 23u);
  scene.Step();
  EXPECT_TRUE(map._tsTempTiles.empty()) << "every tile at once in an arena room";
  game.pvpController.reset();
}

}  // namespace
