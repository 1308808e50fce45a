// The meteor: a 0.45 s fall onto the point its target stood on at Init, a stunning hit of radius 3, and
// the mana its kills give a holder of relic 8.
#include "battle/effects/FX_FireMeteor.h"

#include <gtest/gtest.h>

#include "battle/BattleLog.h"
#include "battle/skills/SkillEntity.h"
#include "battle/units/CCEntity.h"
#include "battle/units/Entity.h"
#include "data/player/MNData.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "framework/Util.h"
#include "testing/BattleScene.h"
#include "testing/FireEffects.h"

namespace {

using engine::Vector3;
using kelvaris::testing::BattleScene;

Entity* Unit(eTeamType team, Vector3 at, int64_t hp = 1000000) {
  Entity* u = BattleScene::AddUnit<Entity>(team, eUnitType::Unit, at);
  u->_stats._hpMax = hp;
  u->_stats._hp = hp;
  u->_curState = eState::Freeze;
  return u;
}

// A caster with a data model of its own, as the arena opponent has.
class OwnDataUnit : public Entity {
 public:
  MNData* own = nullptr;
  MNData* GetData() const override { return own; }
};

// Its mana moves only where the meteor moves it.
void NoMana(Entity& unit) {
  SkillEntity* skills = unit.GetSkillEntity();
  skills->_skillStats._manaSpeed = 0.0f;
  skills->_skillStats._maxMana = 100.0f;
  skills->_skillStats._mana = 0.0f;
}

class FireMeteorTest : public ::testing::Test {
 protected:
  FireMeteorTest() {
    kelvaris::testing::UseFireEffects(scene);
    caster = Unit(eTeamType::My, {-20, 0, 0});
    caster->_stats._damage = 1000;
  }
  FX_FireMeteor* Meteor(Entity* target) { return Meteor(caster, target); }
  FX_FireMeteor* Meteor(Entity* by, Entity* target) {
    engine::SceneObject* obj =
        kelvaris::Util::StartFX(target->GetPosition(), FX_FireMeteor::kPoolName, 1.0f, 1, nullptr);
    auto* meteor = obj->GetComponent<FX_FireMeteor>();
    meteor->Init(by, target, 1.5f);
    BattleLog::Clear();
    return meteor;
  }

  BattleScene scene;
  Entity* caster = nullptr;
};

TEST_F(FireMeteorTest, LandsWhereItsTargetStoodEvenAfterACancel) {
  for (bool cancel : {false, true}) {
    Entity* target = Unit(eTeamType::Enemy, {5, 0, 0});
    Entity* near = Unit(eTeamType::Enemy, {7.5f, 0, 0});
    FX_FireMeteor* meteor = Meteor(target);
    target->transform()->SetPosition({20, 0, 0});
    scene.RunFor(0.2f);
    if (cancel) {
      meteor->gameObject()->SetActive(false);
      meteor->RemoveObject();
    }
    EXPECT_EQ(BattleLog::Count(BattleLog::Kind::Hit), 0);
    scene.RunFor(0.4f);
    EXPECT_EQ(BattleLog::Count(BattleLog::Kind::Hit), 1) << cancel;
    EXPECT_EQ(near->GetHp(), 1000000 - 1500) << cancel;
    EXPECT_EQ(target->GetHp(), 1000000) << "it moved away during the fall";
    EXPECT_EQ(near->_ccEntity->_stunData._ccType, eCCType::Stun);
    EXPECT_LE(near->_ccEntity->_stunData._time, FX_FireMeteor::kStunTime);
    // Back in its pool 1.5 s after the impact.
    if (!cancel) {
      scene.RunFor(1.3f);
      EXPECT_TRUE(meteor->gameObject()->activeSelf());
      scene.RunFor(0.1f);
      EXPECT_FALSE(meteor->gameObject()->activeSelf());
    }
    target->RemoveEntity(true);
    near->RemoveEntity(true);
  }
}

TEST_F(FireMeteorTest, KillsGiveManaToTheCasterWhoseDataHoldsRelic8) {
  scene.withRelic(8);
  NoMana(*caster);
  Entity* target = Unit(eTeamType::Enemy, {5, 0, 0}, 1);
  Unit(eTeamType::Enemy, {6, 0, 0}, 1);
  Unit(eTeamType::Enemy, {5, 1.5f, 0}, 1);
  Meteor(target);
  scene.RunFor(0.6f);
  EXPECT_EQ(BattleLog::Count(BattleLog::Kind::Kill), 3);
  EXPECT_EQ(caster->GetMana(), 3.0f);

  // An opponent with its own data model (no relic 8) kills three of the player's side: nobody gains,
  // although the player holds relic 8.
  engine::SceneObject* store = engine::SceneObject::Create("OpponentData");
  store->SetActive(false);
  auto* opponent = BattleScene::AddUnit<OwnDataUnit>(eTeamType::AI, eUnitType::Hero, {40, 0, 0});
  opponent->own = store->AddComponent<MNData>();
  opponent->_curState = eState::Freeze;
  NoMana(*opponent);
  Entity* hero = BattleScene::AddUnit<Entity>(eTeamType::My, eUnitType::Hero, {-40, 0, 0});
  hero->_curState = eState::Freeze;
  NoMana(*hero);
  Entity* victim = Unit(eTeamType::My, {20, 0, 0}, 1);
  Unit(eTeamType::My, {21, 0, 0}, 1);
  Unit(eTeamType::My, {20, 1.5f, 0}, 1);
  BattleLog::Clear();
  Meteor(opponent, victim);
  scene.RunFor(0.6f);
  EXPECT_EQ(BattleLog::Count(BattleLog::Kind::Kill), 3);
  EXPECT_EQ(opponent->GetMana(), 0.0f);
  EXPECT_EQ(hero->GetMana(), 0.0f);
}

}  // namespace
