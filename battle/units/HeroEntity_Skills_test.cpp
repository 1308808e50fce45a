// The hero's skill use: refusals, the pets' strikes and procs, the enhanced thunder run and the readiness
// report.
#include <gtest/gtest.h>

#include <vector>

#include "battle/effects/ColliderAttack.h"
#include "battle/units/AtkColl.h"
#include "battle/units/HeroEntity.h"
#include "battle/units/HeroSkillRules.h"
#include "battle/units/PetEntity.h"
#include "data/player/MNData.h"
#include "data/spec/SpecPetMetaData.h"
#include "engine/core/SceneObject.h"
#include "engine/num/Num.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/render/TrailRenderer.h"
#include "flow/CvsInGame.h"
#include "framework/LocalPrefsEx.h"
#include "framework/MNObjectPool.h"
#include "testing/BattleScene.h"

namespace {

using kelvaris::testing::BattleScene;

class HeroSkillsTest : public ::testing::Test {
 protected:
  HeroSkillsTest() {
    // Every area attack the pool hands out, to read the hit it was armed with.
    scene.AddTemplate(*scene.objectPool, "ColliderAttack", [this](engine::SceneObject& root) {
      root.AddComponent<engine::CircleCollider2D>();
      auto* circle = root.AddComponent<AtkColl>();
      auto* attack = root.AddComponent<ColliderAttack>();
      attack->_atkColl = circle;
      attacks.push_back(attack);
    });
    hero = BattleScene::AddUnit<HeroEntity>(eTeamType::My, eUnitType::Hero, {2, 1, 0},
                                            {.skeleton = "", .atkRadius = -1.0f, .hitRadius = 0.5f, .hpBar = true});
    for (auto& fx : hero->_goPetAttakFx) fx = engine::SceneObject::Create("PetAtkFx");
  }

  // The attacks armed by the hero that are still out.
  std::vector<ColliderAttack*> Armed() const {
    std::vector<ColliderAttack*> out;
    for (ColliderAttack* a : attacks) {
      if (a->gameObject()->activeSelf() && a->_entity.get() == hero) out.push_back(a);
    }
    return out;
  }

  PetEntity* Companion(int32_t petId) {
    engine::SceneObject* root = engine::SceneObject::Create("Pet");
    engine::SceneObject::Create("CenterPos", root);
    auto* pet = root->AddComponent<PetEntity>();
    auto row = std::make_shared<SpecPetMetaData>();
    row->id = petId;
    pet->RefreshPet(row, hero);
    hero->AddPetEntity(pet);
    return pet;
  }

  BattleScene scene;
  std::vector<ColliderAttack*> attacks;
  HeroEntity* hero = nullptr;
};

TEST_F(HeroSkillsTest, CanUseSkillRefusals) {
  EXPECT_TRUE(hero->CanUseSkill(eSkillType::FireBall));
  EXPECT_FALSE(hero->CanUseSkill(eSkillType::None));
  hero->_curState = eState::Stun;
  EXPECT_FALSE(hero->CanUseSkill(eSkillType::FireBall));
  hero->_curState = eState::Idle;
  hero->_isCopy = true;
  EXPECT_FALSE(hero->CanUseSkill(eSkillType::FireBall));
  hero->_isCopy = false;
  hero->_stats._hp = 0;
  EXPECT_FALSE(hero->CanUseSkill(eSkillType::FireBall));
}

TEST_F(HeroSkillsTest, PetStrikesEverySecondWithTheirColoursSizesAndDamage) {
  scene.withPet(11, 50.0f, 0.0f).withPet(17, 20.0f, 0.0f);
  ASSERT_EQ(hero->GetCriticalPer(), 0.0f) << "a new player never crits, so the damage is the hero's own";
  const int64_t base = hero->GetDamage();
  const float fire = scene.data->GetSkillTypeDamagePer(2, -1);
  hero->PetAttack();
  std::vector<ColliderAttack*> armed = Armed();
  ASSERT_EQ(armed.size(), 2u);
  EXPECT_TRUE(hero->_goPetAttakFx[0]->activeSelf());
  EXPECT_FALSE(hero->_goPetAttakFx[1]->activeSelf());
  const HitInfo& h11 = armed[0]->_attackHitInfo;
  const HitInfo& h17 = armed[1]->_attackHitInfo;
  EXPECT_EQ(h11.Damage(), HeroSkillRules::PetStrikeDamage(base, 50.0f, fire));
  EXPECT_EQ(h17.Damage(), HeroSkillRules::PetStrikeDamage(base, 20.0f, fire));
  EXPECT_EQ(h11._fontSize, 55);
  EXPECT_EQ(h17._fontSize, 70);
  EXPECT_EQ(h11._fontColor.g, 0.6f);
  EXPECT_FALSE(h11._isCritical);
  EXPECT_EQ(armed[0]->transform()->position(), hero->GetPosition());
  EXPECT_EQ(armed[0]->_atkColl->GetCollSize(), HeroSkillRules::kPetAttackSize);

  // The next strike hides the effects first: without pets none stays lit.
  scene.data->UnEqPet(11);
  scene.data->UnEqPet(17);
  scene.data->petData.RefreshData();
  hero->PetAttack();
  EXPECT_FALSE(hero->_goPetAttakFx[0]->activeSelf());
}

TEST_F(HeroSkillsTest, PetsTwelveAndSixteenLightTheGreyEffect) {
  scene.withPet(12, 0.0f, 0.0f).withPet(16, 0.0f, 0.0f);
  hero->PetAttack();
  std::vector<ColliderAttack*> armed = Armed();
  ASSERT_EQ(armed.size(), 2u);
  EXPECT_FALSE(hero->_goPetAttakFx[0]->activeSelf());
  EXPECT_TRUE(hero->_goPetAttakFx[1]->activeSelf());
  EXPECT_EQ(armed[0]->_attackHitInfo._fontColor.r, 0.5f);
  EXPECT_EQ(armed[1]->_attackHitInfo._fontSize, 70);
}

TEST_F(HeroSkillsTest, ACloneNeitherStrikesNorProcs) {
  scene.withPet(11, 50.0f, 0.0f).withPet(6, 50.0f, 100.0f);
  hero->_isCopy = true;
  hero->_stats._hp = 1;
  hero->PetAttack();
  hero->AttackPetProcs();
  EXPECT_TRUE(Armed().empty());
  EXPECT_EQ(hero->GetHp(), 1);
  EXPECT_FALSE(hero->CanUseSkill(eSkillType::FireBall));
}

TEST_F(HeroSkillsTest, AttackProcsHealAndShowTheirPet) {
  scene.withPet(6, 50.0f, 100.0f);
  PetEntity* six = Companion(6);
  PetEntity* other = Companion(8);
  hero->_stats._hp = 100;
  hero->AttackPetProcs();
  EXPECT_EQ(hero->GetHp(), 100 + engine::num::ScaleToInt64(hero->GetMaxHp(), 50.0f, 0.01f));
  EXPECT_EQ(six->_tsCenter->gameObject()->childCount(), 1);
  EXPECT_EQ(other->_tsCenter->gameObject()->childCount(), 0);
}

TEST_F(HeroSkillsTest, ThunderRunSpeedsUpAndSwapsTheTrails) {
  hero->_goTrailRoot = engine::SceneObject::Create("TrailRoot");
  hero->_goTrail[0] = engine::SceneObject::Create("Trail", hero->_goTrailRoot.get());
  auto* normal = hero->_goTrail[0]->AddComponent<engine::render::TrailRenderer>();
  auto* thunder = engine::SceneObject::Create("TrailThunder")->AddComponent<engine::render::TrailRenderer>();
  thunder->gameObject()->SetActive(false);
  hero->_trailThunderSpeed = thunder;
  (void)normal;

  hero->SetThunderRunEnhance(true);
  EXPECT_TRUE(hero->_isEnhanceSkillPlaying);
  EXPECT_TRUE(hero->_isThunderRunEnhance);
  EXPECT_EQ(hero->_stats._addMoveSpeed, 999.0f);
  EXPECT_TRUE(thunder->gameObject()->activeSelf());
  EXPECT_FALSE(hero->_goTrailRoot->activeSelf());

  hero->SetThunderRunEnhance(false);
  EXPECT_FALSE(hero->_isEnhanceSkillPlaying);
  EXPECT_FALSE(hero->_isThunderRunEnhance);
  EXPECT_EQ(hero->_stats._addMoveSpeed, 0.0f);
  EXPECT_TRUE(hero->_goTrailRoot->activeSelf());
  scene.RunFor(0.4f);
  EXPECT_TRUE(thunder->gameObject()->activeSelf()) << "the thunder trail lingers";
  scene.RunFor(0.2f);
  EXPECT_FALSE(thunder->gameObject()->activeSelf());

  // Switched on again within the linger: the pending hide is dropped.
  hero->SetActiveTrailThunder(false);
  scene.RunFor(0.3f);
  hero->SetActiveTrailThunder(true);
  scene.RunFor(0.5f);
  EXPECT_TRUE(thunder->gameObject()->activeSelf());

  // Without a thunder trail only the normal trails switch.
  hero->_trailThunderSpeed = nullptr;
  hero->SetActiveTrailThunder(true);
  EXPECT_FALSE(hero->_goTrailRoot->activeSelf());
  hero->SetActiveTrailThunder(false);
  scene.RunFor(0.6f);
  EXPECT_TRUE(hero->_goTrailRoot->activeSelf());
}

TEST_F(HeroSkillsTest, AutoSkillSwitchIsStored) {
  hero->_autoSkill = false;
  hero->OnClickAutoSkill();
  EXPECT_TRUE(hero->_autoSkill);
  EXPECT_EQ(LocalPrefsEx::getInt("AUTO_SKILL", -1), 1);
  hero->OnClickAutoSkill();
  EXPECT_FALSE(hero->_autoSkill);
  EXPECT_EQ(LocalPrefsEx::getInt("AUTO_SKILL", -1), 0);
}

TEST_F(HeroSkillsTest, ReadinessReportGoesToTheHudUnlessAClone) {
  const int32_t before = scene.hud->skillUpdateCount;
  hero->UpdateSkillStateUI();
  EXPECT_EQ(scene.hud->skillUpdateCount, before + 1);
  EXPECT_EQ(scene.hud->skillChecks.size(), 4u);
  hero->_isCopy = true;
  hero->UpdateSkillStateUI();
  EXPECT_EQ(scene.hud->skillUpdateCount, before + 1);
}

}  // namespace
