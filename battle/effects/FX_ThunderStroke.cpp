/*
 * Delivers one delayed circle hit. Init stores the caster and a copy of the row, then arms a timer
 * whose callback shakes the view and calls Attack. Damage is worked out in Attack, so the caster's
 * stats at that moment count, not those at Init.
 */
#include "battle/effects/FX_ThunderStroke.h"

#include "battle/effects/FxCommon.h"
#include "battle/units/Entity.h"
#include "data/player/MNData.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "framework/MNSound.h"
#include "framework/PushObject.h"
#include "framework/Util.h"

namespace {

constexpr std::string_view kSound = "kv_sfx_ingame_skill_lightning_3";
constexpr float kShake = 0.1f;

}  // namespace

void FX_ThunderStroke::Build(engine::SceneObject& root) {
  auto* push = root.AddComponent<PushObject>();
  push->_name = std::string(kPoolName);
  push->_destroyDelay = kTemplateLife;
  root.AddComponent<FX_ThunderStroke>();
}

void FX_ThunderStroke::Init(Entity* caster, const SpecSkillMetaData* row, bool enhanced) {
  _entity = caster;
  if (row) {
    _specSkillData = *row;
  } else {
    _specSkillData.reset();
  }
  _isEnhance = enhanced;
  if (MNSound* sound = MNSound::ins.get()) sound->PlaySound(kSound, 1.0f);
  // The empty id means the timer cannot be killed by name; it is dropped if the copy is inactive
  // or reused after 0.2 s.
  FxCommon::After(*this, kAttackDelay, "", [this] {
    kelvaris::Util::StartNewEarthQuake(kShake, 0.0f, kShake);
    Attack();
  });
}

void FX_ThunderStroke::Attack() {
  Entity* caster = _entity.get();
  // A caster gone during the delay or a missing row ends here, after the shake.
  if (!caster || !_specSkillData) return;
  const float ratio = _specSkillData->GetDamagePercent(caster->GetData());
  HitInfo hit;
  if (_isEnhance) {
    hit = FxCommon::MakeHit(*caster, FxHitStyles::ThunderStroke, ratio, kEnhanceFactor);
    FxCommon::ApplySetBonus(hit, *caster, _specSkillData->skillType);
  } else {
    hit = FxCommon::MakeHit(*caster, FxHitStyles::ThunderStroke, ratio);
  }
  kelvaris::Util::OnColliderAttack(caster, kRadius, transform()->position(), hit, false, nullptr);
}
