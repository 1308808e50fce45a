// Attack circles and bodies on the battle layers: who lists whom.
#include "battle/units/AtkColl.h"

#include <gtest/gtest.h>

#include <vector>

#include "battle/effects/ColliderAttack.h"
#include "battle/units/BattleLayers.h"
#include "battle/units/Entity.h"
#include "battle/units/HitColl.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/CircleCollider2D.h"
#include "framework/MNObjectPool.h"
#include "testing/BattleScene.h"

namespace {

using kelvaris::testing::BattleScene;

// Keeps the order of the list, so the comparisons below check who is listed and also in which
// order.
std::vector<Entity*> Listed(const Entity* unit) {
  std::vector<Entity*> out;
  for (const auto& e : unit->_atkColl->GetEntityList()) out.push_back(e.get());
  return out;
}

TEST(AtkCollTest, EachSideListsOnlyItsOpponents) {
  BattleScene scene;
  Entity* hero = BattleScene::AddUnit<Entity>(eTeamType::My, eUnitType::Hero);
  Entity* friendly = BattleScene::AddUnit<Entity>(eTeamType::My, eUnitType::Unit, {0.5f, 0, 0});
  Entity* monster = BattleScene::AddUnit<Entity>(eTeamType::Enemy, eUnitType::Unit, {1, 0, 0});
  // The marker is on the Enemy team, so its body layer is one the hero's attack layer does meet.
  // Its absence from the hero's list therefore has to come from its unit type, not from the
  // matrix.
  Entity* marker = BattleScene::AddUnit<Entity>(eTeamType::Enemy, eUnitType::EndPos, {0.2f, 0, 0});
  Entity* rival = BattleScene::AddUnit<Entity>(eTeamType::AI, eUnitType::Hero, {-1, 0, 0});
  Entity* rival2 = BattleScene::AddUnit<Entity>(eTeamType::AI, eUnitType::Hero, {-2, 0, 0});
  EXPECT_EQ(hero->_hitColl->_coll->layer(), BattleLayers::kMyBody);
  EXPECT_EQ(rival->_hitColl->_coll->layer(), BattleLayers::kAIBody);
  EXPECT_EQ(rival->_atkColl->_coll->layer(), BattleLayers::kAIAttack);
  // Contacts are found by the physics step, so the lists are read only after one.
  scene.Step();

  EXPECT_EQ(Listed(hero), (std::vector<Entity*>{monster, rival})) << "no own side, no marker";
  EXPECT_EQ(Listed(monster), (std::vector<Entity*>{hero, friendly}));
  // The marker's own circle has the Enemy attack layer and so meets the two player-side bodies,
  // hero and friendly.
  EXPECT_EQ(Listed(marker).size(), 2u);
  // The monster is missing here because the kAIAttack mask holds kMyBody and kAIBody but not
  // kEnemyBody.
  EXPECT_EQ(Listed(rival), (std::vector<Entity*>{hero, friendly, rival2})) << "never its owner";
  // The layers would also let this circle meet the hero, but at a distance of 2 it is out of
  // reach, while the friendly 1.5 away from the other rival is listed.
  EXPECT_EQ(Listed(rival2), (std::vector<Entity*>{rival})) << "opponents hit each other";

  // A body switched off leaves every list at once; a dead body entering is not listed, one leaving is
  // unlisted.
  rival2->gameObject()->SetActive(false);
  // Read without a step in between: switching the body off has to unlist it by itself.
  EXPECT_EQ(Listed(rival), (std::vector<Entity*>{hero, friendly}));
  int entered = 0;
  // Counts the enter events apart from the list, so an enter that adds nothing still shows.
  rival->_atkColl->OnRangeEnter.Add([&](Entity*) { ++entered; });
  rival2->gameObject()->SetActive(true);
  // The health goes to 0 before the step, so the body is already dead when the contact is found.
  rival2->_stats._hp = 0;
  scene.Step();
  EXPECT_EQ(entered, 1) << "the enter is raised";
  EXPECT_EQ(Listed(rival), (std::vector<Entity*>{hero, friendly})) << "but a dead body is not listed";
  monster->_stats._hp = 0;
  scene.Step();
  EXPECT_EQ(Listed(hero), (std::vector<Entity*>{monster, rival})) << "dying inside keeps it listed";
  // Only leaving the circle removes the dead monster, so it is moved well out of reach.
  monster->transform()->SetPosition({10, 0, 0});
  scene.Step();
  EXPECT_EQ(Listed(hero), (std::vector<Entity*>{rival}));
}

TEST(AtkCollTest, APooledAttackTakesItsCurrentUsersSide) {
  BattleScene scene;
  Entity* hero = BattleScene::AddUnit<Entity>(eTeamType::My, eUnitType::Hero);
  Entity* rival = BattleScene::AddUnit<Entity>(eTeamType::AI, eUnitType::Hero, {5, 0, 0});
  Entity* monster = BattleScene::AddUnit<Entity>(eTeamType::Enemy, eUnitType::Unit, {5, 0.5f, 0});
  Entity* nobody = BattleScene::AddUnit<Entity>(eTeamType::None, eUnitType::Unit, {50, 0, 0});
  engine::SceneObject* obj = scene.objectPool->PopFromPool(ColliderAttack::kPoolName);
  ASSERT_NE(obj, nullptr);
  auto* attack = obj->GetComponent<ColliderAttack>();
  AtkColl* circle = attack->_atkColl.get();
  ASSERT_NE(circle, nullptr);
  // Read before the first Attack, which replaces the layer with that of the user's team.
  const int templateLayer = circle->_coll->layer();

  obj->transform()->SetPosition({5, 0, 0});
  attack->Attack(rival, 2.0f, HitInfo{}, true, nullptr, -1.0f, "", 1.0f);
  EXPECT_EQ(circle->_coll->layer(), BattleLayers::kAIAttack);
  scene.Step();
  // The rival stands at the centre and its own layer is in the mask, so only the owner rule keeps
  // it out. The monster 0.5 away is on kEnemyBody, which kAIAttack never meets.
  EXPECT_EQ(circle->GetEntityList().size(), 0u) << "the opponent alone: nothing to meet but itself";

  // The attack and circle pointers stay in use after this, so the pop has to hand back the copy
  // just pushed.
  scene.objectPool->PushToPool(ColliderAttack::kPoolName, obj);
  obj = scene.objectPool->PopFromPool(ColliderAttack::kPoolName);
  obj->transform()->SetPosition({5, 0, 0});
  attack->Attack(hero, 2.0f, HitInfo{}, true, nullptr, -1.0f, "", 1.0f);
  EXPECT_EQ(circle->_coll->layer(), BattleLayers::kMyAttack);
  scene.Step();
  // For the hero the mask holds enemy and AI bodies, so the same spot now yields both units.
  ASSERT_EQ(circle->GetEntityList().size(), 2u);
  EXPECT_EQ(circle->GetEntityList()[0].get(), rival);
  EXPECT_EQ(circle->GetEntityList()[1].get(), monster);

  // The circle last carried kMyAttack. AttackLayer gives -1 for None, and the layer expected then
  // is the one read before the first attack, not the last user's.
  circle->Init(nobody);
  EXPECT_EQ(circle->_coll->layer(), templateLayer) << "team None: the template's layer";
}

}  // namespace
