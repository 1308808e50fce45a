#pragma once
// The arena room's set-up as the stage controller runs it, shared by the arena's golden battles and the
// battle-royale soak: tier-6 player levels, the fire kit, opponents built as AI, the player as Hero.
#include <string>

#include "battle/effects/DamageText.h"
#include "battle/skills/SkillEntity.h"
#include "battle/units/PetEntity.h"
#include "engine/core/SceneObject.h"
#include "flow/MNGame.h"
#include "framework/MNHeroPool.h"
#include "framework/MNObjectPool.h"
#include "online/PvpController.h"
#include "testing/BattleScene.h"
#include "testing/BattleSceneSoak.h"
#include "testing/FireEffects.h"
#include "testing/ThunderEffects.h"

namespace kelvaris::testing {

// Leaves the room checked in (`CheckPVPState`) with the player's hero on auto skill; dt is the first step.
template <class Hero, class AI>
Hero* BuildArenaRoom(BattleScene& scene, eStageType type, float dt) {
  // Tier 6: opponents of tiers 3 to 8, which the player's stat levels about match.
  scene.data->userData.pvpPoint = 2200;
  scene.data->userData.atkLevel = 300;
  scene.data->userData.hpLevel = 300;
  scene.data->userData.hpSpdLevel = 300;
  scene.withSlots(eSkillType::FireBall, eSkillType::FireMeteor, eSkillType::FireOrb, eSkillType::FireBoom);
  scene.withStage(type);
  UseFireEffects(scene);
  UseThunderEffects(scene);
  scene.AddTemplate(*scene.objectPool, "DamageText", DamageText::Build, 4);
  scene.AddTemplate(*scene.heroPool, std::string(MNHeroPool::kAIHero), [](engine::SceneObject& root) {
    BattleScene::BuildUnitParts(root, {.skeleton = "hero_0"});
    root.AddComponent<SkillEntity>()->_skillStats = FighterSkillStats();
    SetFighterStats(*MNHeroPool::BuildAIHero<AI>(root));
  });
  scene.AddTemplate(*scene.heroPool, std::string(MNHeroPool::kAIPet),
                    [](engine::SceneObject& root) { root.AddComponent<PetEntity>(); });
  scene.BuildMap(20, 0, 1);

  Hero* hero = BattleScene::AddUnit<Hero>(eTeamType::My, eUnitType::Hero, {0, 0, 0}, {.skeleton = "hero_0"});
  SetFighterStats(*hero);
  hero->GetSkillEntity()->_skillStats = FighterSkillStats();
  scene.game->_heroEntity = hero;
  scene.game->_stageType = type;
  scene.game->pvpController = std::make_shared<PvpController>(type);
  scene.game->pvpController->PositionIndex = 0;
  hero->ResetHero();
  scene.Step(dt);
  hero->_autoSkill = true;
  hero->_autoSkillCoolMax = 0.5f;
  scene.game->CheckPVPState();
  return hero;
}

}  // namespace kelvaris::testing
