// The assassin skills of the skill caster: knife blades, spear, daggers, clones and the blow. The back
// stab is a dash strike (SkillEntity_Dash.cpp).
#include <algorithm>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "battle/effects/FX_AssassinProjectile.h"
#include "battle/effects/FX_RollSlash.h"
#include "battle/effects/FxCommon.h"
#include "battle/skills/CastSupport.h"
#include "battle/skills/SkillEntity.h"
#include "battle/units/CCData.h"
#include "battle/units/Entity.h"
#include "battle/units/HeroEntity.h"
#include "battle/units/HitInfo.h"
#include "battle/units/IEntityManagement.h"
#include "data/player/MNData.h"
#include "data/spec/SpecDataManager.h"
#include "data/spec/SpecSkillMetaData.h"
#include "engine/core/Debug.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/tween/Tween.h"
#include "framework/MNObjectPool.h"
#include "framework/MNPoolHandle.h"
#include "framework/MNRes.h"
#include "framework/Util.h"

namespace {

// Carries out the assassin casts: an area around the unit, a travelling spear, a volley of
// daggers, short-lived clones and a direct blow. Each routine looks for its unit, runs the gate
// and pays unless forced, and takes its damage from the row's percentage. Later and Step carry the
// work that happens after the cast, so a delayed step runs only while the caster is still in the
// same use. Payment comes at different points: the spear pays once its effect object exists, the
// blow after its strike, the others straight after the gate. Longer-lived objects are recorded
// through AddSpawnedSkill, so that the caster's clean-up can end them early.
constexpr FxHitStyle kKnifeBladesHit{FxHitStyles::kGrey, 70};
constexpr FxHitStyle kSpearHit{FxHitStyles::kGrey, 70};
constexpr FxHitStyle kBlowHit{FxHitStyles::kGrey, 90};

// Knife blades
constexpr float kKnifeBladesDelay = 0.15f;  // from the cast to the area's arming
constexpr float kKnifeBladesRadius = 4.0f;
constexpr float kKnifeBladesShake = 0.2f;
constexpr float kKnifeBladesRepeatDelay = 0.15f;
constexpr int32_t kRelicKnifeBladesRepeat = 2;

// Spear
constexpr float kSpearStun = 3.0f;
constexpr float kSpearRadius = 4.0f;
constexpr float kSpearReach = 9.0f;
constexpr float kSpearTime = 1.1f;
// The enhanced spear covers its ground by size instead of travel: its area of radius 30 drifts 1
// unit in 4.1 s, while the normal one of radius 4 flies 9 units in 1.1 s.
constexpr float kSpearEnhancedRadius = 30.0f;
constexpr float kSpearEnhancedReHit = 0.5f;
constexpr float kSpearEnhancedReach = 1.0f;
constexpr float kSpearEnhancedTime = 4.1f;
constexpr float kSpearShake = 0.35f;

// Daggers
constexpr int32_t kRelicMoreDaggers = 4;
constexpr int kDaggers = 5;
constexpr int kDaggersWithRelic = 9;
constexpr float kDaggerInterval = 0.12f;

// Clones
constexpr int32_t kRelicTwoClones = 5;
constexpr float kCloneLife = 5.0f;
constexpr float kCloneShake = 0.1f;
constexpr std::string_view kCloneFx = "FX_BlackHide";

// Blow
constexpr float kBlowScale = 1.2f;
constexpr float kBlowEnhancedScale = 1.8f;
constexpr float kRollSlashTime = 5.0f;
constexpr float kBlowHitDelay = 0.23f;
constexpr float kBlowHitScale = 1.3f;

// A delayed step of a cast: dropped once the caster is destroyed or its object was handed to another use.
engine::tween::Sequence Later(SkillEntity& caster) {
  auto sequence = engine::tween::NewSequence();
  sequence.SetTarget(caster.gameObject());
  return sequence;
}
std::function<void()> Step(SkillEntity& caster, std::function<void(SkillEntity&)> step) {
  // Both tests run when the step fires, not when it is scheduled. A caster whose object was reused
  // meanwhile still resolves through the reference but fails the pool-use test. The live caster is
  // passed in as an argument so that steps need not capture this or a raw unit pointer.
  return [self = engine::Ref<SkillEntity>(&caster), use = MNPoolHandle(caster.gameObject()), step = std::move(step)] {
    SkillEntity* c = self.get();
    if (c && use) step(*c);
  };
}

// The null is passed on after logging, and the caller decides what it means: the knife blades
// strike without their effect, the spear gives up the cast.
engine::SceneObject* SpawnFx(engine::Vector3 at, std::string_view name, const char* routine) {
  engine::SceneObject* obj = kelvaris::Util::StartFX(at, name, 1.0f, 1, nullptr);
  if (!obj) Debug::LogWarning(std::string(routine) + ": the object pool gives no " + std::string(name));
  return obj;
}

// The repeat of a first knife-blades use that left someone standing (relic 2).
void KnifeBladesKillCount(SkillEntity& caster, int kills, int survivors) {
  (void)kills;
  // Needs at least one survivor, so a first use that killed everyone it reached is not repeated.
  // The relic is looked up when the report arrives, not at the cast.
  if (survivors < 1 || !CastSupport::HasRelic(caster.GetData(), kRelicKnifeBladesRepeat)) return;
  Later(caster).InsertCallback(kKnifeBladesRepeatDelay, Step(caster, [](SkillEntity& c) {
    const Entity* unit = c._entity.get();
    // The unit may have died or been unbound during the wait, so both are tested again.
    if (!unit || unit->IsDeath()) return;
    SpecDataManager* spec = SpecDataManager::Instance().get();
    SkillEntity::SkillRow row = spec ? spec->GetSpecSkillData(eSkillType::AssassinKnifeBlades) : nullptr;
    if (!row) {
      Debug::LogWarning("OnAssassinKnifeBlades: the skill table has no row for its repeat; it is not cast");
      return;
    }
    // The first true skips the gate and the cost. The second leaves out the kill report, which is
    // what stops the repeat from setting off another one.
    c.OnAssassinKnifeBlades(row, true, true);
  }));
}

// Dagger i of a volley, at the caster's nearest opponent of this moment; skipped without one.
void LaunchDagger(SkillEntity& caster, const SpecSkillMetaData& row, int i) {
  Entity* owner = caster._entity.get();
  IEntityManagement* registry = owner ? owner->_entityManager.get() : nullptr;
  // Searched again for each dagger, so the daggers of one volley can go for different opponents.
  // The unit's own _target matters to the gate, not to the aim.
  Entity* target = registry ? registry->IGetNearTarget(owner) : nullptr;
  if (!target) return;
  engine::SceneObject* obj = kelvaris::Util::StartFX(owner->GetPosition(), engine::Vector3::one(),
                                                     FX_AssassinProjectile::kPoolName, 1, nullptr);
  // A missing object and an object without the component are handled alike.
  auto* dagger = obj ? obj->GetComponent<FX_AssassinProjectile>() : nullptr;
  if (!dagger) {
    Debug::LogWarning("OnAssassinProjectile: the object pool gives no dagger; this one is skipped");
    return;
  }
  // Even daggers leave to one side, odd ones to the other.
  dagger->Init(owner, target, i % 2 == 1 ? -1 : 1, row.GetDamagePercent(caster.GetData()));
}

// A clone of the hero from its template: marked a clone before its creation and enable steps (so it
// never registers nor gets companions), with the hero's index and skin, enabled at `at`. Null (logged)
// without a template or when the template makes no hero.
HeroEntity* MakeClone(const HeroEntity& hero, engine::Vector3 at) {
  const engine::Prefab* prefab = hero._templatePath.empty() ? nullptr : engine::Resources::Load(hero._templatePath);
  if (!prefab) {
    Debug::LogWarning("OnAssassinCopy: the hero has no template to build a clone from; none is made");
    return nullptr;
  }
  // Built asleep under a hidden holder, so the marks are in place before it wakes.
  engine::SceneObject* holder = engine::SceneObject::Create("CloneHolder");
  // Must happen before Instantiate: under an active holder the copy would run its creation and
  // enable steps before _isCopy is set.
  holder->SetActive(false);
  engine::SceneObject* copy = engine::Instantiate(prefab, holder);
  HeroEntity* clone = copy ? copy->GetComponent<HeroEntity>() : nullptr;
  if (!clone) {
    Debug::LogWarning("OnAssassinCopy: the hero's template makes no hero; no clone is made");
    // The copy was built as the holder's child, so destroying the holder removes a useless copy
    // along with it.
    engine::Object::Destroy(holder);
    return nullptr;
  }
  // CheckSkill refuses a unit with this mark, which keeps a clone from casting skills of its own.
  clone->_isCopy = true;
  clone->_teamType = hero._teamType;
  clone->_unitType = hero._unitType;
  clone->_heroIdx = hero._heroIdx;
  clone->_skinName = hero._skinName;
  // Set while the clone still sleeps, so that it wakes at its place in the next step.
  copy->transform()->SetPosition(at);
  // Leaving the inactive holder is what wakes the clone. It must come before the holder is
  // destroyed, or the clone would go with it.
  copy->transform()->SetParent(nullptr, true);
  engine::Object::Destroy(holder);
  return clone;
}

// The spear's area attack moved to `to` over `seconds` (default ease), written only while it is still
// this spear's; then `done` with the attack when nobody has reclaimed it meanwhile (the clean-up
// deactivates and returns it).
void MoveArea(engine::SceneObject* area, engine::Vector3 to, float seconds, std::function<void()> done) {
  // Fixes the pool use at the start of the move; the callbacks below reach the area through this
  // handle, so a later user of the same object is not moved.
  const MNPoolHandle use(area);
  // The getter falls back to a zero vector when the area is gone, which has no effect because the
  // setter then writes nothing.
  engine::tween::To<engine::Vector3>(
      area, [use] { return use.get() ? use.get()->transform()->position() : engine::Vector3{}; },
      [use](engine::Vector3 p) {
        if (engine::SceneObject* obj = use.get()) obj->transform()->SetPosition(p);
      },
      to, seconds)
      .OnComplete([use, done = std::move(done)]() mutable {
        engine::SceneObject* obj = use.get();
        // An area switched off early has been dealt with by whoever did it, so it must not go back
        // to the pool a second time. The done callback is skipped too, and so
        // RemoveAllSpawnedSkill clears the enhanced flag itself.
        if (!obj || !obj->activeSelf()) return;
        if (done) done();
        // The capture was made from a const variable and stays const even in a mutable lambda, so
        // ReturnAreaAttack is given a copy that is not.
        MNPoolHandle held = use;
        FxCommon::ReturnAreaAttack(held);
      });
}

}  // namespace

// The effect shows at once, while the damage follows 0.15 s later around the place where the unit
// then stands. With relic 2, a first use that leaves survivors leads to one forced repeat, which
// has the same 0.15 s delay of its own.
void SkillEntity::OnAssassinKnifeBlades(const SkillRow& row, bool force, bool secondUse) {
  Entity* unit = UnitOrLog("OnAssassinKnifeBlades");
  if (!unit || !row) return;
  if (!force && !CheckSkill(eSkillType::AssassinKnifeBlades, row.get())) return;
  CastSupport::PlaySound("kv_sfx_ingame_skill_swish");
  // Paid before the effect is requested, so the cost is spent even when the pool has no effect to
  // give; the strike still follows.
  if (!force) Pay(*row);
  SpawnFx(unit->GetCenterPosition(), "FX_AssassinKnifeBlades", "OnAssassinKnifeBlades");

  // The row is a shared pointer captured by value, which keeps it alive until the step has run.
  Later(*this).InsertCallback(kKnifeBladesDelay, Step(*this, [row, secondUse](SkillEntity& caster) {
    Entity* owner = caster._entity.get();
    if (!owner) return;
    // Built when the area arms, so the hit is made from the unit and model as they are after the
    // delay.
    const HitInfo hit = FxCommon::MakeHit(*owner, kKnifeBladesHit, row->GetDamagePercent(caster.GetData()));
    kelvaris::Util::KillCountCallback report;
    // On the repeat the callback stays empty, so nobody counts its survivors.
    if (!secondUse) {
      // Holds a reference because the report may arrive when the caster no longer exists.
      report = [self = engine::Ref<SkillEntity>(&caster)](int kills, int survivors) {
        if (SkillEntity* c = self.get()) KnifeBladesKillCount(*c, kills, survivors);
      };
    }
    kelvaris::Util::OnColliderAttack(owner, kKnifeBladesRadius, owner->GetCenterPosition(), hit, false,
                                     std::move(report));
    kelvaris::Util::StartNewEarthQuake(kKnifeBladesShake, 0.0f, kKnifeBladesShake);
  }));
}

void SkillEntity::OnAssassinSpear(const SkillRow& row, bool force) {
  Entity* unit = UnitOrLog("OnAssassinSpear");
  if (!unit || !row) return;
  Entity* target = unit->_target.get();
  // Tested here as well as in the gate, because a forced cast skips the gate and the spear still
  // needs something to aim at.
  if (!target) {
    Debug::LogWarning("OnAssassinSpear: the unit has no target; nothing is cast");
    return;
  }
  if (!force && !CheckSkill(eSkillType::AssassinSpear, row.get())) return;
  const bool enhanced = IsEnhancedCast(*row, force);
  const engine::Vector3 centre = unit->GetCenterPosition();
  engine::SceneObject* spear =
      SpawnFx(centre, enhanced ? "FX_AssassinSpear2" : "FX_AssassinSpear", "OnAssassinSpear");
  // Leaving before Pay means a cast without its effect object costs nothing and makes no sound.
  if (!spear) return;
  CastSupport::PlaySound(enhanced ? "kv_sfx_ingame_ultraskill_phoenix" : "kv_sfx_ingame_skill_phoenix");
  if (!force) Pay(*row);
  kelvaris::Util::StartNewEarthQuake(kSpearShake, 0.0f, kSpearShake);

  // Aimed: the spear's up direction points at the target.
  engine::Transform* aim = spear->transform();
  aim->SetRotation(engine::Quaternion::Euler(
      0.0f, 0.0f, kelvaris::Util::GetZangleFromTwoPosition(centre, target->GetCenterPosition())));
  // Read after the rotation, so it is the flight direction. From (0, 0) with the target at (5, 0)
  // it is (1, 0), and the normal area ends at (9, 0), beyond the target.
  const engine::Vector3 up = aim->up();

  HitInfo hit = FxCommon::MakeHit(*unit, kSpearHit, row->GetDamagePercent(GetData()));
  FxCommon::ApplySetBonus(hit, *unit, eSkillType::AssassinSpear);
  CCData stun;
  stun._time = kSpearStun;
  stun._ccType = eCCType::Stun;
  // The stun has to be in the hit before an area is created below, since both kinds of area are
  // handed this hit.
  hit._ccData.Add(stun);
  AddSpawnedSkill(spear);

  if (!enhanced) {
    engine::SceneObject* area = kelvaris::Util::OnColliderAttack(unit, kSpearRadius, centre, hit, true, nullptr);
    if (!area) return;
    MoveArea(area, centre + up * kSpearReach, kSpearTime, nullptr);
    AddSpawnedSkill(area);
    return;
  }
  // From here CheckSkill refuses the unit's casts until the area's 4.1 s move completes and the
  // callback below clears the flag.
  unit->_isEnhanceSkillPlaying = true;
  engine::SceneObject* area = kelvaris::Util::OnColliderAttackDuration(
      unit, kSpearEnhancedRadius, centre, hit, true, nullptr, kSpearEnhancedReHit, "", 1.0f);
  if (!area) {
    // Without an area there is no move whose completion could clear the flag, so it is taken back
    // here.
    unit->_isEnhanceSkillPlaying = false;
    return;
  }
  // The callback holds a reference to the unit, which may be gone by the time the move ends.
  MoveArea(area, centre + up * kSpearEnhancedReach, kSpearEnhancedTime,
           [owner = engine::Ref<Entity>(unit)] { FxCommon::SetEnhanceSkillPlaying(owner.get(), false); });
  AddSpawnedSkill(area);
}

void SkillEntity::OnAssassinProjectile(const SkillRow& row, bool force) {
  Entity* unit = UnitOrLog("OnAssassinProjectile");
  if (!unit || !row) return;
  if (!force) {
    if (!CheckSkill(eSkillType::AssassinProjectile, row.get())) return;
    Pay(*row);
  }
  // Decided once at the cast; equipping or removing the relic during the volley does not change
  // its length.
  const int count = CastSupport::HasRelic(GetData(), kRelicMoreDaggers) ? kDaggersWithRelic : kDaggers;
  // The first leaves with the cast, the others on one timeline from it.
  LaunchDagger(*this, *row, 0);
  auto launches = Later(*this);
  // Times count from the cast: daggers 1 to 4 leave at 0.12, 0.24, 0.36 and 0.48 s, and with the
  // relic the ninth leaves at 0.96 s.
  for (int i = 1; i < count; ++i) {
    launches.InsertCallback(static_cast<float>(i) * kDaggerInterval,
                            Step(*this, [row, i](SkillEntity& caster) { LaunchDagger(caster, *row, i); }));
  }
}

void SkillEntity::OnAssassinCopy(const SkillRow& row, bool force) {
  Entity* unit = UnitOrLog("OnAssassinCopy");
  if (!unit || !row) return;
  // The arena opponent never makes clones, forced or not.
  if (unit->_teamType == eTeamType::AI) return;
  if (!force && !CheckSkill(eSkillType::AssassinCopy, row.get())) return;
  CastSupport::PlaySound("kv_sfx_ingame_skill_clone");
  if (!force) Pay(*row);

  auto* hero = dynamic_cast<HeroEntity*>(unit);
  if (!hero) Debug::LogWarning("OnAssassinCopy: the unit is no hero; no clone is made");
  const int count = CastSupport::HasRelic(GetData(), kRelicTwoClones) ? 2 : 1;
  const float ratio = row->GetDamagePercent(GetData());
  // The hero test sits in the loop condition, so a unit that is no hero skips the loop and goes on
  // to the shake.
  for (int i = 0; hero && i < count; ++i) {
    const Entity* target = unit->_target.get();
    const engine::Vector3 own = unit->GetPosition();
    // With a target the clone appears at the same kind of landing point a dash uses; without one,
    // which a forced cast allows, it appears on the hero's own spot at z 0.
    const engine::Vector3 at = target ? GetTargetBackPos(*target) : engine::Vector3(own.x, own.y, 0.0f);
    HeroEntity* clone = MakeClone(*hero, at);
    // One failed clone does not stop the next from being tried.
    if (!clone) continue;
    if (MNRes::ins) clone->SetHeroSkeleton(hero->_heroIdx);
    clone->SetCopy(true, ratio, unit);
    // Its enable steps again, as a clone, where it stands.
    clone->gameObject()->SetActive(false);
    clone->gameObject()->SetActive(true);
    kelvaris::Util::StartFX(clone->GetPosition(), kCloneFx, 1.0f, 1, nullptr);

    Later(*this).InsertCallback(kCloneLife, Step(*this, [copy = engine::Ref<Entity>(clone)](SkillEntity& caster) {
      // The clone may have been removed before its 5 s are up, for example by ClearCopyList, and
      // then nothing is left to do.
      Entity* gone = copy.get();
      if (!gone) return;
      kelvaris::Util::StartFX(gone->GetPosition(), kCloneFx, 1.0f, 1, nullptr);
      // Taken off the list before the removal, while its reference still resolves to the pointer
      // being compared.
      std::erase_if(caster._copyList, [gone](const engine::Ref<Entity>& e) { return e.get() == gone; });
      gone->RemoveEntity(true);
    }));

    _copyList.emplace_back(clone);
    clone->RefreshWing();
    MNData* data = GetData();
    // The trail follows the hero index in the model when there is one, not the index copied from
    // the template's hero.
    clone->RefreshTrail(data ? data->GetHeroIdx() : hero->_heroIdx);
    // The clone is now in both lists: RemoveAllSpawnedSkill switches it off through this one,
    // ClearCopyList removes it through _copyList.
    AddSpawnedSkill(clone->gameObject());
  }
  kelvaris::Util::StartNewEarthQuake(kCloneShake, 0.0f, kCloneShake);
}

void SkillEntity::OnAssassinBlow(const SkillRow& row, bool force) {
  Entity* unit = UnitOrLog("OnAssassinBlow");
  if (!unit || !row) return;
  if (!force && !CheckSkill(eSkillType::AssassinBlow, row.get())) return;
  HitInfo hit = FxCommon::MakeHit(*unit, kBlowHit, row->GetDamagePercent(GetData()));
  FxCommon::ApplySetBonus(hit, *unit, eSkillType::AssassinBlow);
  const bool enhanced = IsEnhancedCast(*row, force);

  // The banner first: without it the blow does not happen at all, rolling slash included.
  const float scale = enhanced ? kBlowEnhancedScale : kBlowScale;
  if (!kelvaris::Util::StartFX(unit->GetHpBarPosition(), engine::Vector3(scale, scale, scale), "FX_AssassinBlow", 1,
                               nullptr)) {
    Debug::LogWarning("OnAssassinBlow: the object pool gives no banner; nothing is cast");
    return;
  }
  if (enhanced) {
    MNObjectPool* pool = MNObjectPool::instance.get();
    engine::SceneObject* obj = pool ? pool->PopFromPool(FX_RollSlash::kPoolName, nullptr) : nullptr;
    if (auto* roll = obj ? obj->GetComponent<FX_RollSlash>() : nullptr) {
      // The slash goes on for 5 s with a HitInfo of its own, apart from the one passed to BeHit
      // below.
      HitInfo copy;
      copy.CopyData(hit);
      roll->Init(unit, copy, kRollSlashTime);
      AddSpawnedSkill(obj);
    } else {
      Debug::LogWarning("OnAssassinBlow: the object pool gives no rolling slash; the blow goes on without it");
    }
  }
  CastSupport::PlaySound(enhanced ? "kv_sfx_ingame_ultraskill_slash_0" : "kv_sfx_ingame_skill_slash");

  Entity* target = unit->_target.get();
  // Position and facing are stored before BeHit because the strike may kill the target, and the
  // hit effect shown 0.23 s later still needs the place.
  const engine::Vector3 struckAt = target ? target->GetCenterPosition() : engine::Vector3{};
  const int facing = unit->GetDirection();
  if (target) target->BeHit(hit);
  if (!force) Pay(*row);
  // A forced blow can get here without a target: the banner has been shown, but nobody was struck
  // and no hit effect follows.
  if (!target) return;
  Later(*this).InsertCallback(kBlowHitDelay, Step(*this, [struckAt, facing](SkillEntity&) {
    kelvaris::Util::StartFX(struckAt, "FX_AssassinBlowHit", kBlowHitScale, facing, nullptr);
  }));
}
