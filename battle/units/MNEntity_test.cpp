// The unit registry: lists by side, target queries, the next group and the wave gauge, clearing the field.
#include "battle/units/MNEntity.h"

#include <gtest/gtest.h>

#include "battle/units/Entity.h"
#include "battle/units/HeroEntity.h"
#include "engine/core/SceneObject.h"
#include "flow/MNGame.h"
#include "framework/MNMonsterPool.h"
#include "testing/BattleScene.h"

namespace {

using kelvaris::testing::BattleScene;

class MNEntityTest : public ::testing::Test {
 protected:
  Entity* Unit(eTeamType team, eUnitType type, engine::Vector3 at = {}) {
    return BattleScene::AddUnit<Entity>(team, type, at);
  }
  int Summons() const { return scene.summonRequests; }
  int Kills() const { return scene.game->waveGaugeCount; }

  BattleScene scene;
  // Declared after scene because members are initialized in declaration order and this one reads
  // the scene.
  MNEntity& registry = *scene.entities;
};

TEST_F(MNEntityTest, NearestTiesGoToTheFirstRegistered) {
  Entity* hero = Unit(eTeamType::My, eUnitType::Hero);
  Entity* right = Unit(eTeamType::Enemy, eUnitType::Unit, {2, 0, 0});
  // Also 2 away but registered later, so it loses the tie.
  Unit(eTeamType::Enemy, eUnitType::Unit, {-2, 0, 0});
  EXPECT_EQ(registry.IGetNearTarget(hero), right);
  Entity* nearer = Unit(eTeamType::Enemy, eUnitType::Unit, {0, 1.5f, 0});
  EXPECT_EQ(registry.IGetNearTarget(hero), nearer);
  EXPECT_EQ(registry.IGetNearTarget(nearer), hero) << "a monster searches the player's side";
  // The team argument names the searcher's side, so My searches the monsters.
  EXPECT_EQ(registry.IGetNearTarget(hero, eTeamType::My), nearer);

  // Beyond the 9999 limit of the nearest search and far outside the radius used next.
  Unit(eTeamType::Enemy, eUnitType::Unit, {20000, 0, 0});
  // The two at exactly 2 and the one at 1.5 count, which shows that the radius is inclusive.
  EXPECT_EQ(registry.IGetDistanceTargetList(hero, eTeamType::My, 2.0f).size(), 3u);
}

TEST_F(MNEntityTest, TheEndMarkerIsTheLastResortOfThePlayersSideAndTheOpponent) {
  Entity* hero = Unit(eTeamType::My, eUnitType::Hero);
  Entity* opponent = Unit(eTeamType::AI, eUnitType::Hero, {50, 0, 0});
  Entity* marker = Unit(eTeamType::Enemy, eUnitType::EndPos, {1, 0, 0});
  EXPECT_EQ(registry.IGetNearTarget(hero), opponent) << "any opponent beats the marker";
  // The marker is in the opponent's candidates too, 49 away against 50 for the hero, and is still
  // passed over.
  EXPECT_EQ(registry.IGetNearTarget(opponent), hero);
  opponent->RemoveEntity(true);
  EXPECT_EQ(registry.IGetNearTarget(hero), marker);

  Entity* monster = Unit(eTeamType::Enemy, eUnitType::Unit, {3, 0, 0});
  EXPECT_EQ(registry.IGetNearTarget(monster), hero);
  hero->RemoveEntity(true);
  // With the hero gone the player's side is empty, and the marker stands among the monsters, which
  // a monster does not search.
  EXPECT_EQ(registry.IGetNearTarget(monster), nullptr) << "a monster's query never answers the marker";

  // Neither a monster, a hero nor of team My, so it is in no list, yet it can still search. The
  // monster 2 away beats the marker, and once it is removed the marker is all that is left.
  Entity* ai = Unit(eTeamType::AI, eUnitType::Unit, {5, 0, 0});
  EXPECT_EQ(registry.IGetNearTarget(ai), monster);
  monster->RemoveEntity(true);
  EXPECT_EQ(registry.IGetNearTarget(ai), marker);
}

TEST_F(MNEntityTest, EnemyListSkipsTheSearcherDeadHeroesAndTheOrigin) {
  Entity* hero = Unit(eTeamType::My, eUnitType::Hero);
  Entity* m1 = Unit(eTeamType::Enemy, eUnitType::Unit);
  Entity* m2 = Unit(eTeamType::Enemy, eUnitType::Unit);
  Entity* rival = Unit(eTeamType::AI, eUnitType::Hero);
  Entity* fallen = Unit(eTeamType::AI, eUnitType::Hero);
  // Zero HP makes the hero dead without removing it, so it stays listed and GetEnemyList has to
  // filter it out.
  fallen->_stats._hp = 0;
  MNEntity::EntityList list = registry.GetEnemyList(hero, m1);
  // Of two monsters and three heroes, the origin m1, the searcher and the fallen hero drop out,
  // leaving m2 and then rival.
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0].get(), m2);
  EXPECT_EQ(list[1].get(), rival);
  // The reused buffer gives the same.
  MNEntity::EntityList buffer;
  // Without an origin both monsters stay, followed by the hero as the one living hero besides the
  // searcher.
  registry.GetEnemyList(rival, nullptr, buffer);
  ASSERT_EQ(buffer.size(), 3u);
  EXPECT_EQ(buffer[2].get(), hero);
  // With hero as the origin only the two monsters can be drawn.
  for (int i = 0; i < 20; ++i) EXPECT_NE(registry.GetRandomEnemy(rival, hero), hero);
}

TEST_F(MNEntityTest, MonstersLeavingCountAndTheLastSummonsOnce) {
  // The same steps run outside and inside the training room, where neither the gauge nor the
  // summons may change.
  for (eStageType stage : {eStageType::None, eStageType::Training}) {
    SCOPED_TRACE(static_cast<int>(stage));
    scene.withStage(stage);
    const int summons = Summons();
    const int kills = Kills();
    Entity* a = Unit(eTeamType::Enemy, eUnitType::Unit);
    Entity* b = Unit(eTeamType::Enemy, eUnitType::Unit);
    Entity* stray = engine::SceneObject::Create("Stray")->AddComponent<Entity>();
    // The team is set only after the component was added, so IRemove meets a monster without a
    // mark.
    stray->_teamType = eTeamType::Enemy;
    registry.IRemove(stray);  // never registered: nothing
    registry.IRemove(a);
    // The second monster is still listed, so no group is requested yet.
    EXPECT_EQ(Summons(), summons);
    registry.IRemove(a);  // twice: nothing more
    registry.IRemove(b);
    const bool counts = stage != eStageType::Training;
    EXPECT_EQ(Summons(), summons + (counts ? 1 : 0));
    // Only the first removal of a and that of b count, which makes two.
    EXPECT_EQ(Kills(), kills + (counts ? 2 : 0));
    EXPECT_TRUE(registry._enemyEntityList.empty());
  }
}

TEST_F(MNEntityTest, AHeroShownAgainIsListedOnce) {
  Entity* hero = Unit(eTeamType::My, eUnitType::Hero);
  // Disabling does not unregister, so each new enable meets the mark left by the first one.
  for (int i = 0; i < 3; ++i) {
    hero->gameObject()->SetActive(false);
    hero->gameObject()->SetActive(true);
  }
  EXPECT_EQ(registry._heroEntityList.size(), 1u);
  EXPECT_EQ(registry._myEntityList.size(), 1u);
  EXPECT_TRUE(registry.IsListed(hero, registry._heroEntityList));
}

TEST_F(MNEntityTest, ClearingTheField) {
  scene.AddTemplate(*scene.monsterPool, "Orc", [](engine::SceneObject& root) {
    BattleScene::BuildUnitParts(root, {});
    root.AddComponent<Entity>()->_teamType = eTeamType::Enemy;
  });
  std::vector<Entity*> monsters;
  for (int i = 0; i < 3; ++i) {
    engine::SceneObject* orc = scene.monsterPool->PopFromPool("Orc");
    orc->SetActive(true);
    monsters.push_back(orc->GetComponent<Entity>());
    // Switched on so that the check below proves the clearing switched it off.
    monsters.back()->_isDropGold = true;
  }
  registry.RemoveAllEnemy();
  EXPECT_TRUE(registry._enemyEntityList.empty());
  EXPECT_EQ(Kills(), 3);
  EXPECT_EQ(Summons(), 1) << "the list ran empty once";
  for (Entity* m : monsters) {
    EXPECT_FALSE(m->_isDropGold);
    EXPECT_FALSE(m->gameObject()->activeSelf()) << "back in the pool";
  }

  auto* stageHero = BattleScene::AddUnit<HeroEntity>(eTeamType::My, eUnitType::Hero);
  // Makes this the stage's own hero, the one RemoveAllAI spares.
  scene.game->_heroEntity = stageHero;
  // Held as a Ref rather than a raw pointer, so it reads null once the unit has been destroyed.
  engine::Ref<Entity> rival = Unit(eTeamType::AI, eUnitType::Hero);
  registry.RemoveAllAI();
  EXPECT_TRUE(registry._heroEntityList.empty());
  scene.Step();
  EXPECT_EQ(rival.get(), nullptr) << "destroyed";
  EXPECT_TRUE(stageHero->gameObject()->activeSelf());
  // Switching off and on gives the hero a new enable step, and it can register because RemoveAllAI
  // cleared its mark.
  stageHero->gameObject()->SetActive(false);
  stageHero->gameObject()->SetActive(true);
  EXPECT_EQ(registry._heroEntityList.size(), 1u) << "listed again at its next enable";
}

}  // namespace
