// The target marker follows the watched unit's target onto its HP bar and hides within one refresh.
#include "battle/feedback/SpriteTarget.h"

#include <gtest/gtest.h>

#include "battle/units/Entity.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "testing/BattleScene.h"

namespace {

using kelvaris::testing::BattleScene;

// Places a unit with 100 maximum HP at a given point; its type decides whether it may act by
// itself during the test.
Entity* MakeUnit(engine::Vector3 at, eUnitType type = eUnitType::Unit) {
  engine::SceneObject* root = engine::SceneObject::Create("Unit");
  root->transform()->SetPosition(at);
  BattleScene::BuildUnitParts(*root, {});
  // Inactive while the component is added, so type and maximum HP are in place before the unit
  // starts up.
  root->SetActive(false);
  auto* unit = root->AddComponent<Entity>();
  unit->_unitType = type;
  unit->_stats._hpMax = 100;
  root->SetActive(true);
  return unit;
}

TEST(SpriteTargetTest, FollowsTheTargetAndHidesWithinOneRefresh) {
  BattleScene scene;
  // A Skill unit never acts by itself, so its target stays what the test sets.
  Entity* watched = MakeUnit({0, 0, 0}, eUnitType::Skill);
  Entity* first = MakeUnit({3, 0, 0});
  Entity* second = MakeUnit({-2, 1, 0});
  watched->_target = first;

  engine::SceneObject* obj = engine::SceneObject::Create("SpriteTarget");
  // Awake starts the refresh routine, so the marker is switched on only after _goRoot and _entity
  // are set.
  obj->SetActive(false);
  auto* marker = obj->AddComponent<SpriteTarget>();
  marker->_goRoot = engine::SceneObject::Create("Root", obj);
  marker->_entity = watched;
  obj->SetActive(true);
  EXPECT_EQ(SpriteTarget::ins.get(), marker);
  EXPECT_TRUE(marker->_goRoot->activeSelf()) << "the first refresh runs at creation";
  // The HP bar sits 1.5 above the unit, so a target at (3, 0) puts the marker at (3, 1.5).
  EXPECT_EQ(obj->transform()->position(), engine::Vector3(3, 1.5f, 0)) << "on the target's HP bar";

  watched->_target = nullptr;
  // One step as long as the refresh interval is enough for the routine to run again and see the
  // change.
  scene.Step(SpriteTarget::kRefreshInterval);
  EXPECT_FALSE(marker->_goRoot->activeSelf());

  watched->_target = second;
  scene.Step(SpriteTarget::kRefreshInterval);
  EXPECT_TRUE(marker->_goRoot->activeSelf());
  // The second unit stands at y 1, which gives 1 + 1.5 = 2.5.
  EXPECT_EQ(obj->transform()->position(), engine::Vector3(-2, 2.5f, 0));

  // The target is still set and alive, so the hiding comes from the watched unit's own death.
  watched->_stats._hp = 0;
  scene.Step(SpriteTarget::kRefreshInterval);
  EXPECT_FALSE(marker->_goRoot->activeSelf()) << "the watched unit is dead";

  watched->_stats._hp = 100;
  scene.Step(SpriteTarget::kRefreshInterval);
  // The marker must be visible again first, or the last check would pass without testing the
  // switch-off.
  ASSERT_TRUE(marker->_goRoot->activeSelf());
  watched->gameObject()->SetActive(false);
  scene.Step(SpriteTarget::kRefreshInterval);
  EXPECT_FALSE(marker->_goRoot->activeSelf()) << "the watched unit is switched off";
}

}  // namespace
