/*
 * Runs a timed area attack: a charge, a row of strikes and the return to the pool, all laid out at
 * once by Init on one timeline. The steps share one tween id, so a new Init or RemoveObject can
 * drop whatever is still pending. Each strike reads the caster and factor that Init stored.
 */
#include "battle/effects/FX_BlossomSlash.h"

#include "battle/effects/FxCommon.h"
#include "battle/effects/FxTimeline.h"
#include "battle/units/Entity.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"
#include "framework/MNSound.h"
#include "framework/Util.h"

namespace {

constexpr std::string_view kChargeSound = "kv_sfx_ingame_skill_sakura_strike_1";
constexpr std::string_view kStrikeSound = "kv_sfx_ingame_skill_sakura_strike_2";
constexpr float kShakeTime = 0.5f;
constexpr float kShakeStrength = 0.3f;

void Play(std::string_view clip) {
  if (MNSound* sound = MNSound::ins.get()) sound->PlaySound(clip, 1.0f);
}

}  // namespace

// Built on first use and then kept, so Init and RemoveObject kill by the same id the steps were
// scheduled under.
const std::string& FX_BlossomSlash::TweenId() {
  if (tweenId_.empty()) tweenId_ = FxCommon::TweenId(FxCommon::kTagBlossomSlash, *this);
  return tweenId_;
}

void FX_BlossomSlash::Init(Entity* caster, float damagePer) {
  _myEntity = caster;
  _damagePer = damagePer;
  charged_ = false;
  // Steps left from an earlier start on this use would cut the new one short.
  engine::tween::Kill(TweenId());
  Play(kChargeSound);

  // One timeline from now, so the strikes keep their exact times; the strikes only once the charge ended.
  FxTimeline timeline(*this, TweenId());
  timeline.At(kChargeTime, [this] {
    // Leaves the parent but keeps the world place, so the effect no longer moves with it.
    transform()->SetParent(nullptr, true);
    charged_ = true;
  });
  for (int i = 0; i < kStrikeCount; ++i) {
    // Strike 0 falls on the same moment as the charge's end, hence the check of charged_.
    timeline.At(kChargeTime + static_cast<float>(i) * kStrikeInterval, [this] {
      if (charged_) Attack();
    });
  }
  timeline.At(kChargeTime + static_cast<float>(kStrikeCount - 1) * kStrikeInterval + kRemoveDelay,
              [this] { RemoveObject(); });
}

void FX_BlossomSlash::Attack() {
  Play(kStrikeSound);
  kelvaris::Util::StartNewEarthQuake(kShakeTime, 0.0f, kShakeStrength);
  // Sound and shake come before this check, so a strike whose caster is gone is still heard and
  // felt but hits nothing.
  Entity* caster = _myEntity.get();
  if (!caster) return;
  const HitInfo hit = FxCommon::MakeHit(*caster, FxHitStyles::BlossomSlash, _damagePer);
  kelvaris::Util::OnColliderAttack(caster, kRadius, engine::Vector3::zero(), hit, false, nullptr);
}

void FX_BlossomSlash::RemoveObject() {
  engine::tween::Kill(TweenId());
  FxCommon::ReturnToPool(kPoolName, gameObject());
}

void FX_BlossomSlash::Build(engine::SceneObject& root) { root.AddComponent<FX_BlossomSlash>(); }
