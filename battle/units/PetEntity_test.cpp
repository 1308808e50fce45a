// Companions: binding a pet, following, the cool-down counters and gauges, the buff marker, the fades and
// the proc effect.
#include "battle/units/PetEntity.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/units/HeroEntity.h"
#include "data/spec/SpecPetMetaData.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/SkeletonData.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "flow/MNGame.h"
#include "framework/LocalPrefsEx.h"
#include "framework/MNRes.h"
#include "testing/BattleScene.h"

namespace {

using kelvaris::testing::BattleScene;

// A step that adds up to whole seconds exactly, for the one-second counters.
constexpr float kTick = 0.25f;

// The clip names must equal the enum names of eState::Idle and eState::Move, because SetAnimation
// looks clips up by them.
std::shared_ptr<const engine::SkeletonData> PetClip(std::vector<std::string> skins) {
  return std::make_shared<engine::SkeletonData>(
      "TestPet", std::move(skins),
      std::vector<engine::AnimationData>{{"Idle", 1.0f, true, {}}, {"Move", 0.5f, true, {}}});
}

// The two scales differ from each other and from 1, so a swapped or forgotten scale fails the
// binding test.
std::shared_ptr<const SpecPetMetaData> Row(int32_t id, int32_t grade = 1) {
  auto row = std::make_shared<SpecPetMetaData>();
  row->id = id;
  row->grade = grade;
  row->scaleIngame = 0.8f;
  row->scaleFx = 1.5f;
  return row;
}

// The scene member is constructed before the constructor body runs, so the objects made there
// already have a scene to live in.
class PetEntityTest : public ::testing::Test {
 protected:
  PetEntityTest() {
    res = engine::SceneObject::Create("MNRes")->AddComponent<MNRes>();
    // The list is read at id minus 1 (pet 5 uses entry 4 in the skin test), so ids 1 to 23 all
    // find a skeleton.
    res->_petSkeletonList.assign(23, PetClip({"01"}));
    hero = BattleScene::AddUnit<HeroEntity>(eTeamType::My, eUnitType::Hero, {}, {.skeleton = "", .atkRadius = -1.0f, .hitRadius = 0.5f, .hpBar = true});
    target = engine::SceneObject::Create("Target")->transform();
  }

  // A companion as the hero's template has it: Root/Skeleton, CenterPos, the effects with two grade
  // backgrounds, the gauge with its bar and the buff marker.
  PetEntity* MakePet(engine::Vector3 at = {}, float range = 2.6f) {
    engine::SceneObject* root = engine::SceneObject::Create("Pet");
    root->transform()->SetPosition(at);
    engine::SceneObject* tsRoot = engine::SceneObject::Create("Root", root);
    auto* sk = engine::SceneObject::Create("Skeleton", tsRoot)->AddComponent<engine::SkeletonAnimation>();
    // Root and CenterPos need exactly these names and must exist before the component is added,
    // since Awake finds them by name. The other parts are assigned by hand below.
    engine::SceneObject::Create("CenterPos", root);
    engine::SceneObject* fx = engine::SceneObject::Create("Fx", root);
    engine::SceneObject* cool = engine::SceneObject::Create("Cool", root);
    engine::SceneObject* bar = engine::SceneObject::Create("Bar", cool);
    engine::SceneObject* buff = engine::SceneObject::Create("Buff", root);
    auto* pet = root->AddComponent<PetEntity>();
    pet->skeleton = sk;
    pet->_fxRoot = fx;
    pet->_goSkillCoolRoot = cool;
    pet->_tsSkillCool = bar->transform();
    pet->_goAtkBuffRoot = buff;
    // Both objects share a name; only their place in the vector ties them to grade 1 or 2.
    for (int g = 1; g <= 2; ++g) pet->_fxGradeBg.emplace_back(engine::SceneObject::Create("Grade", fx));
    pet->SetTarget(target);
    pet->SetDistanceRange(range);
    return pet;
  }

  static float Fill(const PetEntity& pet) { return pet._tsSkillCool->localScale().x; }

  BattleScene scene;
  MNRes* res = nullptr;
  HeroEntity* hero = nullptr;
  engine::Transform* target = nullptr;
};

TEST_F(PetEntityTest, RefreshShowsThePetOrHidesTheCompanion) {
  PetEntity* pet = MakePet();
  // Grade 2 must light entry 1 and leave entry 0 dark.
  pet->RefreshPet(Row(3, 2), hero);
  EXPECT_TRUE(pet->gameObject()->activeSelf());
  EXPECT_EQ(pet->_hero.get(), hero);
  EXPECT_FLOAT_EQ(pet->_moveSpd, hero->GetMoveSpeed() - 0.5f);
  EXPECT_EQ(pet->skeleton->transform()->localScale(), engine::Vector3(0.8f, 0.8f, 0.8f));
  EXPECT_EQ(pet->_fxRoot->transform()->localScale(), engine::Vector3(1.5f, 1.5f, 1.5f));
  EXPECT_FALSE(pet->_fxGradeBg[0]->activeSelf());
  EXPECT_TRUE(pet->_fxGradeBg[1]->activeSelf());
  EXPECT_FALSE(pet->_goSkillCoolRoot->activeSelf());
  EXPECT_FALSE(pet->_goAtkBuffRoot->activeSelf());
  ASSERT_TRUE(pet->skeleton->valid());
  // The rebuilt skeleton starts its animation in the next step.
  scene.Step();
  EXPECT_EQ(pet->skeleton->CurrentAnimationName(), "Idle");

  pet->RefreshPet(nullptr, hero);
  EXPECT_FALSE(pet->gameObject()->activeSelf());
  // Hiding leaves the earlier row bound, so the old id is still readable.
  ASSERT_TRUE(pet->_specPet);
  EXPECT_EQ(pet->_specPet->id, 3);
}

TEST_F(PetEntityTest, SkinPrefersThreeThenTwoThenOne) {
  struct Case {
    std::vector<std::string> skins;
    std::string shown;
  };
  // The last case has none of the numbered skins and must keep the skeleton's own.
  const Case cases[] = {{{"01"}, "01"}, {{"01", "02"}, "02"}, {{"02", "03"}, "03"}, {{"01", "02", "03"}, "03"},
                        {{"default"}, "default"}};
  for (const Case& c : cases) {
    res->_petSkeletonList[4] = PetClip(c.skins);
    // A fresh companion for each case keeps the skin name chosen in one from reaching the next.
    PetEntity* pet = MakePet();
    pet->RefreshPet(Row(5), hero);
    EXPECT_EQ(pet->skeleton->skin(), c.shown) << c.shown;
  }
}

TEST_F(PetEntityTest, WalksWhenFartherThanItsRangeAndFacesItsWay) {
  // The target is at the origin, so 3 units is beyond the 2.6 range and the way to it leads left.
  PetEntity* pet = MakePet({3, 0, 0});
  pet->RefreshPet(Row(1), hero);
  const float speed = hero->GetMoveSpeed() - 0.5f;
  // The steps below need a companion that really moves forward.
  ASSERT_GT(speed, 0.0f);
  scene.Step();
  EXPECT_EQ(pet->_myState, eState::Move);
  EXPECT_NEAR(pet->transform()->position().x, 3.0f - speed * BattleScene::kFrame, 1e-4f);
  EXPECT_EQ(pet->_tsRoot->localScale(), engine::Vector3(-1, 1, 1));

  // At the range it stands; on the other side it faces right.
  pet->transform()->SetPosition({-2.6f, 0, 5});
  scene.Step();
  EXPECT_EQ(pet->_myState, eState::Idle);
  EXPECT_EQ(pet->transform()->position(), engine::Vector3(-2.6f, 0, 5));
  EXPECT_EQ(pet->_tsRoot->localScale(), engine::Vector3(1, 1, 1));

  // The walk stops on the target and never overshoots it.
  pet->SetDistanceRange(0.0f);
  scene.RunFor(10.0f);
  EXPECT_EQ(pet->transform()->position(), target->position());
}

TEST_F(PetEntityTest, AFrozenOrMissingHeroStandsAndPausesTheCount) {
  scene.withPet(15, 30.0f, 50.0f);
  // Written explicitly, because a missing key would read as a full counter.
  LocalPrefsEx::setInt(PetEntity::kCoolKey15, 0);
  PetEntity* pet = MakePet({5, 0, 0});
  pet->RefreshPet(Row(15), hero);
  hero->_curState = eState::Freeze;
  // These 12 steps would count three seconds if the freeze did not stop the timer.
  scene.RunFor(3.0f, kTick);
  EXPECT_EQ(pet->_myState, eState::Idle);
  EXPECT_EQ(pet->transform()->position(), engine::Vector3(5, 0, 0));
  // The default of -1 tells a missing key from a stored 0.
  EXPECT_EQ(LocalPrefsEx::getInt(PetEntity::kCoolKey15, -1), 0);

  hero->_curState = eState::Idle;
  // From 0, thirty counted seconds reach the maximum exactly; the five after them must not pass
  // it.
  scene.RunFor(30.0f, kTick);
  EXPECT_EQ(LocalPrefsEx::getInt(PetEntity::kCoolKey15, -1), 30);
  EXPECT_TRUE(pet->_goSkillCoolRoot->activeSelf());
  EXPECT_FLOAT_EQ(Fill(*pet), 1.0f);
  scene.RunFor(5.0f, kTick);
  EXPECT_EQ(LocalPrefsEx::getInt(PetEntity::kCoolKey15, -1), 30);
}

TEST_F(PetEntityTest, Pet15GaugeReadsFullWithoutAKeyAndShowsTheCounter) {
  scene.withPet(15, 30.0f, 50.0f);
  PetEntity* pet = MakePet();
  pet->RefreshPet(Row(15), hero);
  // Four steps of 0.25 s make the first count: the missing key reads 30, and the capped 30 is
  // written back.
  scene.RunFor(1.0f, kTick);
  EXPECT_EQ(LocalPrefsEx::getInt(PetEntity::kCoolKey15, -1), 30);
  EXPECT_FLOAT_EQ(Fill(*pet), 1.0f);
  // The hero's reset shows in the next frame.
  LocalPrefsEx::setInt(PetEntity::kCoolKey15, 0);
  // A quarter second is too short to count, so the bar shows the reset value itself, 0 of 30.
  scene.Step(kTick);
  EXPECT_FLOAT_EQ(Fill(*pet), 0.0f);
  // Together with the step before, this is 3.25 s: three counts, and a quarter second left in the
  // timer.
  scene.RunFor(3.0f, kTick);
  EXPECT_FLOAT_EQ(Fill(*pet), 3.0f / 30.0f);
}

TEST_F(PetEntityTest, Pet18CountsUpToItsValue) {
  // The pet's value, 5, is the counter's limit here, where pet 15 has a fixed 30.
  scene.withPet(18, 5.0f, 0.0f);
  LocalPrefsEx::setInt(PetEntity::kCoolKey18, 3);
  PetEntity* pet = MakePet();
  pet->RefreshPet(Row(18), hero);
  // One second takes the stored 3 to 4, which fills 0.8 of the bar.
  scene.RunFor(1.0f, kTick);
  EXPECT_EQ(LocalPrefsEx::getInt(PetEntity::kCoolKey18, -1), 4);
  EXPECT_FLOAT_EQ(Fill(*pet), 4.0f / 5.0f);
  // The first of these seconds reaches 5; the other four leave it there.
  scene.RunFor(5.0f, kTick);
  EXPECT_EQ(LocalPrefsEx::getInt(PetEntity::kCoolKey18, -1), 5);
  EXPECT_FLOAT_EQ(Fill(*pet), 1.0f);
}

TEST_F(PetEntityTest, CountersBelongToThePlayersEquippedPets) {
  // Shown but not equipped by the player (an opponent's pet): no count, no gauge.
  LocalPrefsEx::setInt(PetEntity::kCoolKey15, 0);
  PetEntity* pet = MakePet();
  // The row and hero are the same as in the other tests; only the player's equipped pet is
  // missing.
  pet->RefreshPet(Row(15), hero);
  scene.RunFor(2.0f, kTick);
  EXPECT_EQ(LocalPrefsEx::getInt(PetEntity::kCoolKey15, -1), 0);
  EXPECT_FALSE(pet->_goSkillCoolRoot->activeSelf());

  // Two companions of pet 15 (the player's and the opponent's) count twice a second.
  scene.withPet(15, 30.0f, 50.0f);
  PetEntity* other = MakePet();
  other->RefreshPet(Row(15), hero);
  scene.RunFor(3.0f, kTick);
  EXPECT_EQ(LocalPrefsEx::getInt(PetEntity::kCoolKey15, -1), 6);
}

TEST_F(PetEntityTest, BuffMarkersFollowTheHerosLowHpBuffs) {
  // The hero's buffs: pet 13 at or below 50 % HP, pet 14 at or below 30 %.
  scene.withPet(13, 20.0f, 50.0f).withPet(14, 10.0f, 30.0f);
  PetEntity* damage = MakePet();
  damage->RefreshPet(Row(13), hero);
  PetEntity* speed = MakePet();
  speed->RefreshPet(Row(14), hero);
  // 40 % HP lies under pet 13's limit and over pet 14's, so only the damage marker may show.
  hero->_stats._hp = hero->GetMaxHp() * 2 / 5;
  // Two steps let the companions see the hero's new amounts whichever of them updates first.
  scene.Step();
  scene.Step();
  EXPECT_TRUE(damage->_goAtkBuffRoot->activeSelf());
  EXPECT_FALSE(speed->_goAtkBuffRoot->activeSelf());
  // 20 % HP is under both limits.
  hero->_stats._hp = hero->GetMaxHp() / 5;
  scene.Step();
  scene.Step();
  EXPECT_TRUE(damage->_goAtkBuffRoot->activeSelf());
  EXPECT_TRUE(speed->_goAtkBuffRoot->activeSelf());
  // Full HP ends both buffs, and the markers must go out without a new binding.
  hero->_stats._hp = hero->GetMaxHp();
  scene.Step();
  scene.Step();
  EXPECT_FALSE(damage->_goAtkBuffRoot->activeSelf());
  EXPECT_FALSE(speed->_goAtkBuffRoot->activeSelf());
}

TEST_F(PetEntityTest, FadesAndTheEffectsRoot) {
  PetEntity* pet = MakePet();
  pet->RefreshPet(Row(1), hero);
  pet->OnHide();
  EXPECT_FALSE(pet->_fxRoot->activeSelf());
  // 0.6 s is a little more than the 0.5 s fade, so the fade has ended.
  scene.RunFor(0.6f);
  EXPECT_FLOAT_EQ(pet->skeleton->color().a, 0.0f);

  pet->OnIntro();
  // The fade-in is still running at 0.3 s, so its completion has not yet shown the effects.
  scene.RunFor(0.3f);
  EXPECT_FALSE(pet->_fxRoot->activeSelf());
  // A fade-out in the middle of the fade-in wins: the effects stay hidden.
  pet->OnHide();
  // By now 0.9 s have passed since the fade-in began; had it survived, it would have ended and
  // shown the effects.
  scene.RunFor(0.6f);
  EXPECT_FALSE(pet->_fxRoot->activeSelf());
  EXPECT_FLOAT_EQ(pet->skeleton->color().a, 0.0f);

  pet->OnIntro();
  scene.RunFor(0.6f);
  EXPECT_TRUE(pet->_fxRoot->activeSelf());
  EXPECT_FLOAT_EQ(pet->skeleton->color().a, 1.0f);

  // A companion destroyed during its fade-in is left alone.
  pet->OnHide();
  pet->OnIntro();
  // Nothing is expected afterwards: the test passes if the remaining time runs without touching
  // the destroyed companion.
  pet->RemovePet();
  scene.RunFor(0.6f);
}

TEST_F(PetEntityTest, SkillFxOnlyOnTheCompanionOfThatPet) {
  PetEntity* pet = MakePet();
  pet->RefreshPet(Row(7), hero);
  engine::SceneObject* center = pet->_tsCenter->gameObject();
  // The companion shows pet 7, so a proc of pet 9 must leave the centre point without a child.
  pet->OnSkillFx(9);
  EXPECT_EQ(center->childCount(), 0);
  pet->OnSkillFx(7);
  ASSERT_EQ(center->childCount(), 1);
  engine::SceneObject* fx = center->GetChild(0);
  EXPECT_EQ(fx->name(), "FX_Skill_Start");
  EXPECT_TRUE(fx->activeSelf());
  EXPECT_EQ(fx->transform()->localPosition(), engine::Vector3::zero());

  // Nothing without a pet or a centre point.
  PetEntity* bare = MakePet();
  // Before any binding there is no row to compare the id with, so the call returns at once.
  bare->OnSkillFx(7);
  bare->RefreshPet(Row(7), hero);
  // Destroying the object at once empties the companion's reference, so the next call passes the
  // id check and stops at the missing centre.
  engine::Object::DestroyImmediate(bare->_tsCenter->gameObject());
  bare->OnSkillFx(7);
}

}  // namespace
