// The hero's skill use: refusals, the pets' strikes and procs, the enhanced thunder run and the readiness
// report.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "battle/effects/ColliderAttack.h"
#include "battle/skills/SkillEntity.h"
#include "battle/units/AtkColl.h"
#include "battle/units/HeroEntity.h"
#include "battle/units/HeroSkillRules.h"
#include "battle/units/PetEntity.h"
#include "data/player/MNData.h"
#include "data/player/SSSkillData.h"
#include "data/spec/SpecDataManager.h"
#include "data/spec/SpecPetMetaData.h"
#include "data/spec/SpecSkillMetaData.h"
#include "engine/audio/AudioClips.h"
#include "engine/audio/AudioSink.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/SceneObject.h"
#include "engine/num/Num.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/render/TrailRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "flow/CvsInGame.h"
#include "flow/MNGame.h"
#include "framework/LocalPrefsEx.h"
#include "framework/MNObjectPool.h"
#include "framework/MNSound.h"
#include "online/PvpController.h"
#include "testing/BattleScene.h"

namespace {

using engine::audio::AudioEvent;
using kelvaris::testing::BattleScene;

// Counted through Sounds(), this clip separates a tap the hero let through from one merely handed
// on: a tap short of mana still raises Handed() but plays nothing.
constexpr std::string_view kUseSound = "kv_sfx_ingame_skill_use";

// Records the free casts (double cast repeats, pets 19 and 20).
class CastingHero : public HeroEntity {
 public:
  // Kept in call order. The tests read its size as the number of free casts and its entries as the
  // skills chosen.
  std::vector<eSkillType> forced;

 protected:
  // The base version is not called, so a free cast ends here as a list entry and cannot disturb
  // the mana, sounds or attacks that the tests count.
  void CastForced(eSkillType type) override { forced.push_back(type); }
};

// GoogleTest builds a new fixture for each test, so mana, sound and cast counts start over, and
// within one test the expected numbers are running totals.
class HeroSkillsTest : public ::testing::Test {
 protected:
  // The order matters: the pool template and the sound object must exist before a hero can strike
  // or play a sound, and the target comes last because it is assigned to the finished hero.
  HeroSkillsTest() {
    // Every area attack the pool hands out, to read the hit it was armed with.
    scene.AddTemplate(*scene.objectPool, "ColliderAttack", [this](engine::SceneObject& root) {
      root.AddComponent<engine::CircleCollider2D>();
      auto* circle = root.AddComponent<AtkColl>();
      auto* attack = root.AddComponent<ColliderAttack>();
      attack->_atkColl = circle;
      // Only a plain pointer is kept, in the order the objects are built. Armed() returns them in
      // that order, which is why tests can tell pets apart by index.
      attacks.push_back(attack);
    });
    engine::audio::AudioClips::LoadListFile(std::string(KELVARIS_SOURCE_DIR) + "/content/sounds.list");
    engine::SceneObject* sounds = engine::SceneObject::Create("MNSound");
    // MNSound is added while its object is inactive and receives its source to clone before the
    // object is switched on, so the component is fully wired when it first becomes active.
    sounds->SetActive(false);
    auto* sound = sounds->AddComponent<MNSound>();
    sound->_cloneAudio = engine::SceneObject::Create("Eff", sounds)->AddComponent<engine::audio::AudioSource>();
    sounds->SetActive(true);

    hero = BattleScene::AddUnit<CastingHero>(eTeamType::My, eUnitType::Hero, {2, 1, 0},
                                             {.skeleton = "", .atkRadius = -1.0f, .hitRadius = 0.5f, .hpBar = true});
    scene.game->_heroEntity = hero;
    // Two effect objects are shared by the four striking pets: index 0 lights for pets 11 and 17,
    // index 1 for pets 12 and 16.
    for (auto& fx : hero->_goPetAttakFx) fx = engine::SceneObject::Create("PetAtkFx");
    caster = hero->GetSkillEntity();
    caster->_skillStats._maxMana = 1000;
    // With no regeneration, mana changes only when a test sets it, a cast pays or a pet adds some.
    // That lets the tests compare mana exactly even after frames have run.
    caster->_skillStats._manaSpeed = 0;
    caster->_skillStats._mana = 0;
    // A target that stays: alive, active, out of the registry.
    enemy = BattleScene::AddUnit<Entity>(eTeamType::Enemy, eUnitType::Unit, {4, 1, 0});
    enemy->RemoveEntityManager();
    // A cast needs a target. The auto-skill tests take this one away when they want a refusal that
    // has nothing to do with mana.
    hero->_target = enemy;
  }

  int32_t Cost(eSkillType type) const {
    // The price is read from the spec for the current player data, so tests can set mana to
    // exactly the cost, or one below it, without fixing a number from the table.
    return scene.spec->GetSpecSkillData(type)->GetNeedManaa(scene.data);
  }
  // Casts handed to the caster without a force flag, refused ones included (the caster re-checks).
  size_t Handed() const { return static_cast<size_t>(caster->unforcedRequests); }
  static int Sounds() { return engine::audio::AudioSink::Current().Count(kUseSound, AudioEvent::Kind::OneShot); }
  // The double-cast passive equipped in slot 2 with a chance of `chance` percent.
  void DoubleCast(float chance) {
    // The passive must sit in a slot to work, so this call also replaces whatever slots the test
    // had set before. Only slot 1 is left with a skill to cast.
    scene.withSlots(eSkillType::AssassinSpear, eSkillType::PassiveDoubleCasting, eSkillType::None, eSkillType::None);
    auto passive = scene.data->GetSkillData(eSkillType::PassiveDoubleCasting);
    // The row is copied and the copy put in its place, because the row that the passive points to
    // may be shared; writing to it directly could change it for other holders.
    auto row = std::make_shared<SpecSkillMetaData>(*passive->specSkill);
    row->damage = chance;
    // Without growth per level, the chance stays at the number passed in, so 100 means a sure
    // repeat and 0 means none.
    row->upValue = 0;
    passive->specSkill = row;
  }

  // The attacks armed by the hero that are still out.
  std::vector<ColliderAttack*> Armed() const {
    std::vector<ColliderAttack*> out;
    for (ColliderAttack* a : attacks) {
      // Both tests are needed: an inactive attack is not out, and an active one may have been
      // armed by some other unit.
      if (a->gameObject()->activeSelf() && a->_entity.get() == hero) out.push_back(a);
    }
    return out;
  }

  PetEntity* Companion(int32_t petId) {
    engine::SceneObject* root = engine::SceneObject::Create("Pet");
    // The centre child is made before the component is added, so it is already in place when the
    // pet looks for it. Proc effects are later counted as children of the pet's centre.
    engine::SceneObject::Create("CenterPos", root);
    auto* pet = root->AddComponent<PetEntity>();
    auto row = std::make_shared<SpecPetMetaData>();
    row->id = petId;
    pet->RefreshPet(row, hero);
    // The pet joins the hero's list only after RefreshPet has given it its row, since the hero
    // picks the companion for an effect by pet id.
    hero->AddPetEntity(pet);
    return pet;
  }

  // Declared first, so it is constructed before the other members and destroyed after them. The
  // pointers below refer to objects living in this scene and own nothing.
  BattleScene scene;
  std::vector<ColliderAttack*> attacks;
  CastingHero* hero = nullptr;
  SkillEntity* caster = nullptr;
  Entity* enemy = nullptr;
};

// One condition is spoiled at a time and put back before the next, so each refusal has a single
// cause. Mana is 0 throughout, and the first check still passes: the price is not part of this
// gate.
TEST_F(HeroSkillsTest, CanUseSkillRefusals) {
  EXPECT_TRUE(hero->CanUseSkill(eSkillType::AssassinSpear));
  EXPECT_FALSE(hero->CanUseSkill(eSkillType::None));
  hero->_curState = eState::Stun;
  EXPECT_FALSE(hero->CanUseSkill(eSkillType::AssassinSpear));
  hero->_curState = eState::Idle;
  hero->_isCopy = true;
  EXPECT_FALSE(hero->CanUseSkill(eSkillType::AssassinSpear));
  hero->_isCopy = false;
  hero->_stats._hp = 0;
  EXPECT_FALSE(hero->CanUseSkill(eSkillType::AssassinSpear));
}

TEST_F(HeroSkillsTest, PetStrikesEverySecondWithTheirColoursSizesAndDamage) {
  scene.withPet(11, 50.0f, 0.0f).withPet(17, 20.0f, 0.0f);
  ASSERT_EQ(hero->GetCriticalPer(), 0.0f) << "a new player never crits, so the damage is the hero's own";
  const int64_t base = hero->GetDamage();
  // The fire bonus is taken from the player data and passed to the damage rule as its third
  // factor, next to the hero's damage and the pet's own value.
  const float fire = scene.data->GetSkillTypeDamagePer(2, -1);
  hero->PetAttack();
  std::vector<ColliderAttack*> armed = Armed();
  // One attack per equipped pet, in the order 11, 17. The indexes used below depend on that.
  ASSERT_EQ(armed.size(), 2u);
  EXPECT_TRUE(hero->_goPetAttakFx[0]->activeSelf());
  EXPECT_FALSE(hero->_goPetAttakFx[1]->activeSelf());
  const HitInfo& h11 = armed[0]->_attackHitInfo;
  const HitInfo& h17 = armed[1]->_attackHitInfo;
  // The expected damage comes from the same rule function the hero uses. This checks that the
  // right base, pet value and fire bonus go in, not the formula itself.
  EXPECT_EQ(h11.Damage(), HeroSkillRules::PetStrikeDamage(base, 50.0f, fire));
  EXPECT_EQ(h17.Damage(), HeroSkillRules::PetStrikeDamage(base, 20.0f, fire));
  EXPECT_EQ(h11._fontSize, 55);
  EXPECT_EQ(h17._fontSize, 70);
  EXPECT_EQ(h11._fontColor.g, 0.6f);
  EXPECT_FALSE(h11._isCritical);
  // The strike is centred on the hero, not on the target, although a target is set.
  EXPECT_EQ(armed[0]->transform()->position(), hero->GetPosition());
  EXPECT_EQ(armed[0]->_atkColl->GetCollSize(), HeroSkillRules::kPetAttackSize);

  // The next strike hides the effects first: without pets none stays lit.
  scene.data->UnEqPet(11);
  scene.data->UnEqPet(17);
  // Refreshed once after both removals and before the strike, so that the strike works from pet
  // data in which neither is left.
  scene.data->petData.RefreshData();
  hero->PetAttack();
  EXPECT_FALSE(hero->_goPetAttakFx[0]->activeSelf());
}

TEST_F(HeroSkillsTest, PetsTwelveAndSixteenLightTheGreyEffect) {
  // Both values are 0, yet two attacks are expected: a value of 0 lowers the damage but does not
  // stop the strike from going out.
  scene.withPet(12, 0.0f, 0.0f).withPet(16, 0.0f, 0.0f);
  hero->PetAttack();
  std::vector<ColliderAttack*> armed = Armed();
  ASSERT_EQ(armed.size(), 2u);
  EXPECT_FALSE(hero->_goPetAttakFx[0]->activeSelf());
  EXPECT_TRUE(hero->_goPetAttakFx[1]->activeSelf());
  EXPECT_EQ(armed[0]->_attackHitInfo._fontColor.r, 0.5f);
  EXPECT_EQ(armed[1]->_attackHitInfo._fontSize, 70);
}

TEST_F(HeroSkillsTest, ACloneNeitherStrikesNorCasts) {
  scene.withPet(11, 50.0f, 0.0f);
  // The pet is equipped and the hero is otherwise able to act, so being a copy is the only thing
  // that can stop the strike.
  hero->_isCopy = true;
  hero->PetAttack();
  EXPECT_TRUE(Armed().empty());
  EXPECT_FALSE(hero->CanUseSkill(eSkillType::AssassinSpear));
}

TEST_F(HeroSkillsTest, ProcEffectOnTheCompanionOfThatPet) {
  PetEntity* six = Companion(6);
  PetEntity* eight = Companion(8);
  hero->ShowPetSkillFx(6);
  // The effect becomes a child of the companion's centre, so the child count shows which companion
  // received it and how many times.
  EXPECT_EQ(six->_tsCenter->gameObject()->childCount(), 1);
  EXPECT_EQ(eight->_tsCenter->gameObject()->childCount(), 0);
  // A destroyed companion is passed over.
  engine::Object::DestroyImmediate(six->gameObject());
  hero->ShowPetSkillFx(8);
  EXPECT_EQ(eight->_tsCenter->gameObject()->childCount(), 1);
}

TEST_F(HeroSkillsTest, ThunderRunSpeedsUpAndSwapsTheTrails) {
  hero->_goTrailRoot = engine::SceneObject::Create("TrailRoot");
  hero->_goTrail[0] = engine::SceneObject::Create("Trail", hero->_goTrailRoot.get());
  auto* normal = hero->_goTrail[0]->AddComponent<engine::render::TrailRenderer>();
  auto* thunder = engine::SceneObject::Create("TrailThunder")->AddComponent<engine::render::TrailRenderer>();
  // Hidden beforehand, so that finding it active later proves that the hero switched it on.
  thunder->gameObject()->SetActive(false);
  hero->_trailThunderSpeed = thunder;
  (void)normal;

  hero->SetThunderRunEnhance(true);
  EXPECT_TRUE(hero->_isEnhanceSkillPlaying);
  EXPECT_TRUE(hero->_isThunderRunEnhance);
  // The bonus is a fixed 999 while the run lasts. Switching the run off must bring it back to 0,
  // or the hero would keep the speed.
  EXPECT_EQ(hero->_stats._addMoveSpeed, 999.0f);
  EXPECT_TRUE(thunder->gameObject()->activeSelf());
  EXPECT_FALSE(hero->_goTrailRoot->activeSelf());

  hero->SetThunderRunEnhance(false);
  EXPECT_FALSE(hero->_isEnhanceSkillPlaying);
  EXPECT_FALSE(hero->_isThunderRunEnhance);
  EXPECT_EQ(hero->_stats._addMoveSpeed, 0.0f);
  // The normal trails return at once while the thunder trail is still fading out, so for a moment
  // both are visible.
  EXPECT_TRUE(hero->_goTrailRoot->activeSelf());
  // The two waits bracket the linger: the trail is still on after 0.4 s and is gone after 0.6 s in
  // all.
  scene.RunFor(0.4f);
  EXPECT_TRUE(thunder->gameObject()->activeSelf()) << "the thunder trail lingers";
  scene.RunFor(0.2f);
  EXPECT_FALSE(thunder->gameObject()->activeSelf());

  // Switched on again within the linger: the pending hide is dropped.
  hero->SetActiveTrailThunder(false);
  scene.RunFor(0.3f);
  hero->SetActiveTrailThunder(true);
  // By now 0.8 s have passed since the switch-off, well beyond the linger. A hide left pending
  // from that call would already have turned the trail off.
  scene.RunFor(0.5f);
  EXPECT_TRUE(thunder->gameObject()->activeSelf());

  // Without a thunder trail only the normal trails switch.
  hero->_trailThunderSpeed = nullptr;
  hero->SetActiveTrailThunder(true);
  EXPECT_FALSE(hero->_goTrailRoot->activeSelf());
  hero->SetActiveTrailThunder(false);
  // The wait outlasts the linger, so anything delayed by the switch-off has had time to run with
  // no thunder trail to act on.
  scene.RunFor(0.6f);
  EXPECT_TRUE(hero->_goTrailRoot->activeSelf());
}

TEST_F(HeroSkillsTest, AutoSkillSwitchIsStored) {
  hero->_autoSkill = false;
  hero->OnClickAutoSkill();
  EXPECT_TRUE(hero->_autoSkill);
  // The default of -1 tells a stored 0 from a value that was not written, so both directions of
  // the switch are shown to reach the preferences.
  EXPECT_EQ(LocalPrefsEx::getInt("AUTO_SKILL", -1), 1);
  hero->OnClickAutoSkill();
  EXPECT_FALSE(hero->_autoSkill);
  EXPECT_EQ(LocalPrefsEx::getInt("AUTO_SKILL", -1), 0);
}

TEST_F(HeroSkillsTest, ReadinessReportGoesToTheHudUnlessAClone) {
  scene.withSlots(eSkillType::AssassinSpear, eSkillType::None, eSkillType::AssassinBlow, eSkillType::None);
  // The dearer of the two prices is enough, because each slot is judged against the whole mana and
  // not against what the others would leave. With prices 30 and 50, for example, 50 opens both.
  caster->_skillStats._mana = static_cast<float>(std::max(Cost(eSkillType::AssassinSpear), Cost(eSkillType::AssassinBlow)));
  CvsInGame& hud = *scene.hud;
  // The lists are emptied and refilled with four entries so that index 0 to 3 matches slot 1 to 4,
  // whatever the HUD held before.
  hud._imgSkill.clear();
  hud._imgSkillLock.clear();
  for (int i = 0; i < 4; ++i) {
    hud._imgSkill.emplace_back(engine::SceneObject::CreateUI("Skill")->AddComponent<engine::ui::Image>());
    hud._imgSkillLock.emplace_back(engine::SceneObject::CreateUI("Lock"));
  }
  if (!hud._sldMana) hud._sldMana = engine::SceneObject::CreateUI("Mana")->AddComponent<engine::ui::Slider>();
  hero->UpdateSkillStateUI();
  // An active lock means the slot is not ready. Slots 1 and 3 hold affordable skills, so only
  // those two are unlocked.
  EXPECT_FALSE(hud._imgSkillLock[0]->activeSelf());
  EXPECT_TRUE(hud._imgSkillLock[1]->activeSelf()) << "an empty slot is never ready";
  EXPECT_FALSE(hud._imgSkillLock[2]->activeSelf());
  EXPECT_TRUE(hud._imgSkillLock[3]->activeSelf());
  EXPECT_FLOAT_EQ(hud._sldMana->value(), hero->GetManaPercent());

  // Frozen: the caster's gate is not even asked.
  hero->_curState = eState::Freeze;
  hero->UpdateSkillStateUI();
  EXPECT_TRUE(hud._imgSkillLock[0]->activeSelf());

  // Back to Idle first: a normal hero would now unlock slot 1. The lock left over from the frozen
  // report stays, which shows that the clone wrote nothing.
  hero->_curState = eState::Idle;
  hero->_isCopy = true;
  hero->UpdateSkillStateUI();
  EXPECT_TRUE(hud._imgSkillLock[0]->activeSelf()) << "a clone reports nothing";
}

TEST_F(HeroSkillsTest, ATapShortOfManaLeavesNoTraceButTheCastersOwnCheck) {
  scene.withSlots(eSkillType::AssassinSpear, eSkillType::None, eSkillType::None, eSkillType::None);
  // The second number is the pet's amount and the third its chance, 100 here, so both pets act on
  // every cast that goes through: half the maximum HP, and 5 mana.
  scene.withPet(7, 50.0f, 100.0f).withPet(9, 5.0f, 100.0f);
  hero->_stats._hp = 100;
  // A reservation for a slot other than the tapped one shows whether a tap clears it: it must
  // survive a refusal and go with a cast.
  hero->reservedSkillIndex = 3;
  const float cost = static_cast<float>(Cost(eSkillType::AssassinSpear));
  caster->_skillStats._mana = cost - 1;
  hero->OnClickSKill(1);
  EXPECT_EQ(Sounds(), 0);
  EXPECT_EQ(hero->GetHp(), 100) << "no pet 7";
  EXPECT_EQ(hero->GetMana(), cost - 1) << "no pet 9";
  EXPECT_EQ(hero->reservedSkillIndex, 3);
  EXPECT_EQ(Handed(), 1u) << "the caster is still asked";

  // With the mana: the sound, both pets, the reservation cleared, the cast.
  caster->_skillStats._mana = cost;
  hero->OnClickSKill(1);
  EXPECT_EQ(Sounds(), 1);
  // Half the maximum HP is added to the 100 in hand, rounded as the game rounds it. A maximum of
  // 1000 would give 600.
  EXPECT_EQ(hero->GetHp(), 100 + engine::num::ScaleToInt64(hero->GetMaxHp(), 50.0f, 0.01f));
  // The mana was exactly the price, so paying leaves 0 and the pet's 5 is all that remains.
  EXPECT_EQ(hero->GetMana(), 5.0f) << "the cast is paid, pet 9 adds 5";
  EXPECT_EQ(hero->reservedSkillIndex, 0);
  EXPECT_EQ(Handed(), 2u);

  // An empty slot, a stunned or dead hero: nothing reaches the caster.
  hero->OnClickSKill(2);
  hero->_curState = eState::Stun;
  hero->OnClickSKill(1);
  // Idle again before the HP drops to 0, so that the last tap is refused for death alone.
  hero->_curState = eState::Idle;
  hero->_stats._hp = 0;
  hero->OnClickSKill(1);
  EXPECT_EQ(Handed(), 2u);
  EXPECT_EQ(Sounds(), 1);
}

TEST_F(HeroSkillsTest, DoubleCastRepeatsOnceForFreeAfterTheTypesDelay) {
  DoubleCast(100.0f);
  // Mana for exactly one cast: the repeat could not be paid for, so its arrival shows that it is
  // free.
  caster->_skillStats._mana = static_cast<float>(Cost(eSkillType::AssassinSpear));
  hero->OnClickSKill(1);
  EXPECT_EQ(Handed(), 1u);
  // One frame, then 0.5 s.
  scene.RunFor(0.5f - BattleScene::kFrame / 2);
  EXPECT_TRUE(hero->forced.empty());
  scene.RunFor(2 * BattleScene::kFrame);
  ASSERT_EQ(hero->forced.size(), 1u);
  EXPECT_EQ(hero->forced[0], eSkillType::AssassinSpear);
  // Two seconds are enough for several more delays. At a chance of 100 %, a repeat that rolled
  // again would have added further entries.
  scene.RunFor(2.0f);
  EXPECT_EQ(hero->forced.size(), 1u) << "the repeat never rolls again";
  EXPECT_EQ(Handed(), 1u);
}

TEST_F(HeroSkillsTest, DoubleCastRepeatIsDroppedAfterDeathOrTheStagesEnd) {
  // The action in "between" runs after the cast and before the repeat is due, so it decides what
  // the waiting repeat finds when its delay ends.
  struct Case {
    const char* name;
    float chance;
    std::function<void(CastingHero&, MNGame&)> between;
  };
  const Case cases[] = {
      {"no hit at 0 %", 0.0f, [](CastingHero&, MNGame&) {}},
      {"the hero died", 100.0f, [](CastingHero& h, MNGame&) { h._stats._hp = 0; }},
      {"the hero left", 100.0f, [](CastingHero& h, MNGame&) { h.gameObject()->SetActive(false); }},
      {"the stage ended", 100.0f, [](CastingHero&, MNGame& g) { g.EndStage(false); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    hero->forced.clear();
    // Each round undoes what an earlier one did to the hero. Ending the stage is not undone here,
    // which is why that case stands last in the table.
    hero->gameObject()->SetActive(true);
    hero->_target = enemy;
    hero->_stats._hp = hero->GetMaxHp();
    DoubleCast(c.chance);
    caster->_skillStats._mana = static_cast<float>(Cost(eSkillType::AssassinSpear));
    hero->TryUseSkill(eSkillType::AssassinSpear, true, true);
    // One frame lets the cast go through and the repeat start waiting; only then is the condition
    // changed.
    scene.Step();
    c.between(*hero, *scene.game);
    // Twice the 0.5 s delay, so a repeat that had survived would have been recorded by now.
    scene.RunFor(1.0f);
    EXPECT_TRUE(hero->forced.empty());
  }
}

TEST_F(HeroSkillsTest, PetsNineteenAndTwentyCastARandomSkillOfTheirFamily) {
  scene.withPet(19, 100.0f, 0.0f);
  // At 100 every call must cast, so 20 calls give 20 entries, enough draws to make a pick outside
  // the family likely to show.
  for (int i = 0; i < 20; ++i) hero->AttackPetRandomSkill();
  ASSERT_EQ(hero->forced.size(), 20u);
  // The check relies on a family being one unbroken range of the enum. A skill of another family
  // inserted between these two values would pass unnoticed.
  for (eSkillType t : hero->forced) EXPECT_TRUE(t >= eSkillType::AssassinBackStun && t <= eSkillType::AssassinBlow);
  hero->forced.clear();
  // Pet 19 must go before pet 20 comes, or both would cast and the list would mix the two
  // families.
  scene.data->UnEqPet(19);
  scene.withPet(20, 100.0f, 0.0f);
  for (int i = 0; i < 20; ++i) hero->AttackPetRandomSkill();
  ASSERT_EQ(hero->forced.size(), 20u);
  for (eSkillType t : hero->forced) EXPECT_TRUE(t >= eSkillType::FireBall && t <= eSkillType::FireBoom);
  hero->forced.clear();
  scene.data->UnEqPet(20);
  scene.withPet(20, 0.0f, 0.0f);
  hero->AttackPetRandomSkill();
  EXPECT_TRUE(hero->forced.empty()) << "a value of 0 never casts";
}

// ---- The auto-skill loop: each start runs its first pass at once.

class AutoSkillTest : public HeroSkillsTest {
 protected:
  AutoSkillTest() {
    // All four slots are filled, so a move to another slot has three to choose from and any index
    // from 1 to 4 is valid.
    scene.withSlots(eSkillType::AssassinSpear, eSkillType::AssassinBlow, eSkillType::AssassinProjectile, eSkillType::AssassinCopy);
    // The HUD switches auto skill off in its first frame (no ad time left), and the enable step's loop
    // has ended: each case starts its own.
    scene.Step();
    hero->_autoSkill = true;
    // One second between passes; the later tests count passes by elapsed time on this basis.
    hero->_autoSkillCoolMax = 1.0f;
  }
};

// Mana is still 0 from the fixture, so every attempt here fails for its price. That is the one
// refusal in which waiting pays, so the reservation is kept while HP is high enough.
TEST_F(AutoSkillTest, ShortOfManaTheReservationStaysAtLowHpItMoves) {
  hero->reservedSkillIndex = 2;
  hero->RefreshAutoSkill();
  EXPECT_EQ(hero->reservedSkillIndex, 2);
  EXPECT_EQ(Handed(), 1u) << "the reserved skill was tried";

  // Exactly 40 %: no reason to move.
  hero->_stats._hp = hero->GetMaxHp() * 2 / 5;
  ASSERT_FLOAT_EQ(hero->GetHpPer(), 0.4f);
  hero->RefreshAutoSkill();
  EXPECT_EQ(hero->reservedSkillIndex, 2);

  // Below: another slot every pass.
  hero->_stats._hp = hero->GetMaxHp() * 2 / 5 - 1;
  // The new slot is drawn at random, so one pass proves little. Six in a row must differ from the
  // slot before and stay within 1 to 4.
  for (int pass = 0; pass < 6; ++pass) {
    const int32_t before = hero->reservedSkillIndex;
    hero->RefreshAutoSkill();
    EXPECT_NE(hero->reservedSkillIndex, before);
    EXPECT_GE(hero->reservedSkillIndex, 1);
    EXPECT_LE(hero->reservedSkillIndex, 4);
  }
}

TEST_F(AutoSkillTest, RefusedWithTheManaInHandAnotherSlotUnlessThereIsNone) {
  hero->reservedSkillIndex = 3;
  // More than enough mana, so the missing target is what refuses the cast. Waiting would not help,
  // and the loop must turn to another slot.
  caster->_skillStats._mana = 999;
  hero->_target = nullptr;  // refused for another reason than mana
  hero->RefreshAutoSkill();
  EXPECT_NE(hero->reservedSkillIndex, 3);
  EXPECT_NE(hero->reservedSkillIndex, 0);

  // Only slot 2 holds a skill now. Starting from no reservation, the draw can give nothing but 2,
  // and the refusal that follows has no other slot to move to.
  scene.withSlots(eSkillType::None, eSkillType::AssassinBlow, eSkillType::None, eSkillType::None);
  hero->reservedSkillIndex = 0;
  hero->RefreshAutoSkill();
  EXPECT_EQ(hero->reservedSkillIndex, 2) << "the one skill is drawn and stays";

  // A cast that passes clears the reservation; at full HP it stays clear until the next pass.
  hero->_target = enemy;
  hero->RefreshAutoSkill();
  EXPECT_EQ(hero->reservedSkillIndex, 0);
  // This is a total for the whole test, so it also shows that the refused passes before were
  // silent.
  EXPECT_EQ(Sounds(), 1);
}

TEST_F(AutoSkillTest, OneLoopHowEverFastItIsToggled) {
  // The switch is on but no loop is running, so the first click turns it off. Counting from here
  // leaves out anything handed over earlier.
  const size_t before = Handed();
  hero->OnClickAutoSkill();  // off: the loop ends at its first check
  hero->OnClickAutoSkill();  // on: a pass
  hero->OnClickAutoSkill();  // off
  hero->OnClickAutoSkill();  // on: a pass
  EXPECT_EQ(Handed() - before, 2u);
  // In 3.5 s one loop makes three more passes, 2 + 3 = 5. If the loop from the first switch-on had
  // survived, there would be two of them and the count would reach 8.
  scene.RunFor(3.5f);
  EXPECT_EQ(Handed() - before, 5u) << "one pass a second";
  EXPECT_EQ(LocalPrefsEx::getInt("AUTO_SKILL", -1), 1);
}

TEST_F(AutoSkillTest, AnArenaMatchCastsWhateverTheSwitchSays) {
  hero->_autoSkill = false;
  hero->RefreshAutoSkill();
  EXPECT_EQ(Handed(), 0u);
  // The controller alone turns the match on for the loop; the switch stays off to the end of the
  // test.
  scene.game->pvpController = std::make_shared<PvpController>(eStageType::PVPRoom);
  hero->RefreshAutoSkill();
  EXPECT_EQ(Handed(), 1u);
  // Just over one interval, so a second pass shows that the loop itself keeps running and not only
  // its first pass.
  scene.RunFor(1.1f);
  EXPECT_EQ(Handed(), 2u);
}

TEST_F(AutoSkillTest, AFrozenStartWaitsForAPhysicsStep) {
  hero->_curState = eState::Freeze;
  hero->RefreshAutoSkill();
  scene.RunFor(0.5f);
  EXPECT_EQ(Handed(), 0u);
  hero->_curState = eState::Idle;  // no skeleton to play the unfreeze on
  // Changing the state does not cast by itself. The waiting start notices it only at the step that
  // follows.
  EXPECT_EQ(Handed(), 0u);
  scene.Step(0.02f);
  EXPECT_EQ(Handed(), 1u);

  // Frozen at a later pass: the pass is skipped, the loop goes on.
  hero->_curState = eState::Freeze;
  // The second that passes here contains one due pass, which is lost: after the next second the
  // total is 2, not 3, so nothing is caught up.
  scene.RunFor(1.0f);
  EXPECT_EQ(Handed(), 1u);
  hero->_curState = eState::Idle;  // no skeleton to play the unfreeze on
  scene.RunFor(1.0f);
  EXPECT_EQ(Handed(), 2u);
}

}  // namespace
