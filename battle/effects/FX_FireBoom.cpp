/*
 * Plays one boom as a chain of two delayed calls. Init starts the sound and the blast timer; Blast
 * builds one hit and spends it either on a single circle attack or on a lasting area attack, whose
 * end timer calls RemoveObject. The two tween ids let RemoveObject cancel either step, and the
 * pool handle lets it take the area attack back along with the boom.
 */
#include "battle/effects/FX_FireBoom.h"

#include "battle/effects/FxCommon.h"
#include "battle/effects/FxTemplate.h"
#include "battle/units/Entity.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/Tween.h"
#include "framework/MNSound.h"
#include "framework/Util.h"

namespace {

constexpr float kShakeTime = 0.5f;
constexpr float kShakeStrength = 0.3f;

}  // namespace

void FX_FireBoom::Build(engine::SceneObject& root, std::string_view poolName) {
  root.AddComponent<FX_FireBoom>();
  FxTemplate::AddPushObject(root, poolName, poolName == kEnhancedPoolName ? kEnhancedLife : kLife);
}

void FX_FireBoom::BindIds() {
  // Built on first use and then kept, so a pooled copy starts and kills its timers under the same
  // two ids in each use.
  if (!blastId_.empty()) return;
  blastId_ = FxCommon::TweenId(FxCommon::kTagFireBoom, *this);
  collId_ = FxCommon::TweenId(FxCommon::kTagFireBoomColl, *this);
}

void FX_FireBoom::Init(Entity* entity, float damagePer, bool isEnhanceSkill) {
  BindIds();
  // A burning field still held from an earlier use would never end otherwise.
  FxCommon::ReturnAreaAttack(_goColl);
  _entity = entity;
  if (MNSound* sound = MNSound::ins.get()) sound->PlaySound(isEnhanceSkill ? kEnhancedSound : kSound, 1.0f);
  if (isEnhanceSkill) FxCommon::SetEnhanceSkillPlaying(entity, true);
  FxCommon::After(*this, kBlastDelay, blastId_,
                  [this, damagePer, isEnhanceSkill] { Blast(damagePer, isEnhanceSkill); });
}

void FX_FireBoom::Blast(float damagePer, bool isEnhanceSkill) {
  kelvaris::Util::StartNewEarthQuake(kShakeTime, 0.0f, kShakeStrength);
  Entity* caster = _entity.get();
  // With the caster gone the screen still shakes, but there is nobody to build a hit from.
  if (!caster) return;
  HitInfo hit = FxCommon::MakeHit(*caster, FxHitStyles::FireBoom, damagePer);
  FxCommon::ApplySetBonus(hit, *caster, eSkillType::FireBoom);
  const engine::Vector3 origin = engine::Vector3::zero();
  if (!isEnhanceSkill) {
    kelvaris::Util::OnColliderAttack(caster, kRadius, origin, hit, false, nullptr);
    return;
  }
  _goColl = MNPoolHandle(
      kelvaris::Util::OnColliderAttackDuration(caster, kRadius, origin, hit, true, nullptr, kReHitInterval, "", 1.0f));
  // Runs even if the boom's object went back early, so the field never outlives its 7.2 s.
  FxCommon::After(
      *this, kBurnTime, collId_, [this] { RemoveObject(); }, false);
}

void FX_FireBoom::RemoveObject() {
  FxCommon::SetEnhanceSkillPlaying(_entity.get(), false);
  FxCommon::ReturnByPushObject(gameObject());
  // Keeps the kills below on real ids even if Init has never run on this copy.
  BindIds();
  engine::tween::Kill(collId_);
  engine::tween::Kill(blastId_);
  FxCommon::ReturnAreaAttack(_goColl);
}
