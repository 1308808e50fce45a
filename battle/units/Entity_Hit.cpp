// Hits, damage numbers, crowd-control hand-off and healing of a battle unit.
#include <limits>
#include <memory>
#include <string_view>

#include "battle/BattleLog.h"
#include "battle/effects/DamageText.h"
#include "battle/units/CCData.h"
#include "battle/units/CCEntity.h"
#include "battle/units/Entity.h"
#include "battle/units/HitInfo.h"
#include "battle/units/HpBar.h"
#include "data/player/MNData.h"
#include "data/player/SSSkillData.h"
#include "data/spec/eSkillType.h"
#include "engine/core/Debug.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/num/Num.h"
#include "engine/random/Random.h"
#include "flow/MNGame.h"
#include "framework/MNObjectPool.h"
#include "framework/Util.h"

using engine::num::ScaleToInt64;
using engine::num::WrapAdd;
using engine::num::WrapSub;
using kelvaris::Util;

namespace {

// The same key takes a number out of the pool and puts it back, so both calls must use it.
constexpr std::string_view kDamageText = "DamageText";
constexpr std::string_view kTrainingDummyTag = "ScareCrow";
constexpr int32_t kBossDamageSkill = static_cast<int32_t>(eSkillType::PassiveAdditionalDamageToBoss);
// A training dummy loses this share of each hit.
constexpr float kDummyLoss = 0.00001f;
constexpr int32_t kFontSize = 40;
constexpr int32_t kBossFontSize = 60;
constexpr int32_t kCriticalFontSize = 45;

// Once per pool that cannot give a number, so a long fight does not fill the log.
void LogNoDamageText(MNObjectPool* pool, std::string_view why) {
  // Only the latest pool is remembered, so a different pool that gives no number logs again.
  static engine::Ref<MNObjectPool> warned;
  if (pool && warned == pool) return;
  warned = pool;
  Debug::LogError("no damage number: " + std::string(why));
}

}  // namespace

// Builds the attacker's half of a hit. The target is not known yet, so the boss bonus travels only
// as a flag and BeHit works out the factor.
HitInfo Entity::GetHitInfo() {
  HitInfo hit;
  hit._entity = this;
  hit.Damage(GetDamage());
  hit._fontSize = _unitType == eUnitType::Boss ? kBossFontSize : kFontSize;
  // Leaving here keeps other teams from drawing a roll, so they use up no random number and carry
  // neither a critical nor the boss flag.
  if (_teamType != eTeamType::My) {
    hit._fontColor = engine::Color::red();
    return hit;
  }
  hit._fontColor = _isCopy ? engine::Color::gray() : engine::Color::white();
  // A chance of v percent succeeds when v >= the roll, so 0 never does and 100 always does.
  const int32_t roll = engine::Random::Default().Range(1, 101);
  // With a chance of 50, a roll of 50 is critical and 51 is not. A chance of 0.5 fails even on the
  // lowest roll, 1.
  if (GetCriticalPer() >= static_cast<float>(roll)) {
    hit._isCritical = true;
    hit.Damage(ScaleToInt64(hit.Damage(), GetCriticalDamage()));
  }
  const MNData* data = GetData();
  hit._isBossHardDamage = data && data->IsSkillEquipped(kBossDamageSkill);
  return hit;
}

// Returns true only for the hit that kills; an ignored hit and a survived one both give false. The
// boss factor is written into hitInfo, so the caller sees the raised damage afterwards, and the
// same object sent to a boss again would be raised again.
bool Entity::BeHit(HitInfo& hitInfo) {
  if (_isCopy || IsHide() || IsDeath()) return false;

  Entity* attacker = hitInfo._entity.get();
  if (_unitType == eUnitType::Boss && hitInfo._isBossHardDamage) {
    // An attacker gone before its hit landed adds nothing.
    if (!attacker) {
      static bool logged = false;
      if (!logged) Debug::LogWarning("a boss hit from a destroyed attacker lands without its boss factor");
      logged = true;
    }
    // The factor is read when the hit lands, not when it was made. A passive of 50 gives 1.5, so
    // 1000 becomes 1500.
    const float factor = attacker ? attacker->GetBossAdditionalDamage() : 1.0f;
    hitInfo.Damage(ScaleToInt64(hitInfo.Damage(), factor));
  }

  int64_t& hp = _stats._hp;
  if (gameObject()->tag == kTrainingDummyTag) {
    // Listeners get the full damage, boss factor included, not the sliver taken below.
    OnHit.Invoke(hitInfo.Damage());
    // A dummy takes a sliver of each hit and is filled up before a hit it could not survive.
    const int64_t loss = ScaleToInt64(hitInfo.Damage(), kDummyLoss);
    if (hp < loss) hp = std::numeric_limits<int64_t>::max();
    hp = WrapSub(hp, loss);
  } else {
    hp = WrapSub(hp, hitInfo.Damage());
  }
  // Overkill ends at exactly 0, before the bar, the log and Death read the HP.
  if (hp < 0) hp = 0;

  RefreshHpBar();
  BeHitDamageText(hitInfo);
  BeHitEffect();

  const bool killed = hp <= 0;
  BattleLog::Hit(attacker, this, hitInfo.Damage(), hitInfo._isCritical, killed);
  // Crowd control goes to survivors only; a killing hit hands over no records.
  if (!killed) {
    BeHitCC(hitInfo);
    return false;
  }
  BattleLog::Kill(this, attacker);
  Death();
  return true;
}

void Entity::BeHitCC(HitInfo& hitInfo) {
  CCEntity* cc = _ccEntity.get();
  if (!cc) return;
  for (const CCData& record : hitInfo._ccData) cc->InputCC(record);
}

void Entity::InPutCC(CCData& data) {
  // Bosses are turned away before the record reaches the crowd-control component. BeHitCC has no
  // such check of its own.
  if (_unitType == eUnitType::Boss) return;
  if (CCEntity* cc = _ccEntity.get()) cc->InputCC(data);
}

void Entity::BeHitDamageText(const HitInfo& hitInfo) {
  // The test is strictly greater, so a number still starts when the count equals the maximum. Past
  // that only the number is dropped; BeHit has already taken the HP.
  if (const MNGame* game = MNGame::ins.get(); game && game->_damageTextCnt > Util::DAMAGE_TEXT_CNT_MAX) return;
  MNObjectPool* pool = MNObjectPool::instance.get();
  if (!pool) return;
  engine::SceneObject* obj = pool->PopFromPool(kDamageText, nullptr);
  if (!obj) {
    LogNoDamageText(pool, "the object pool holds no \"DamageText\"");
    return;
  }
  DamageText* text = obj->GetComponent<DamageText>();
  if (!text) {
    // The object was already popped, so it has to go back or the pool would lose it.
    pool->PushToPool(kDamageText, obj, nullptr);
    LogNoDamageText(pool, "the pooled \"DamageText\" has no number component");
    return;
  }
  const HpBar* bar = _hpBar.get();
  obj->transform()->SetPosition(bar ? bar->transform()->position() : GetPosition());

  engine::Color color = hitInfo._fontColor;
  int32_t size = hitInfo._fontSize;
  std::string_view kind;
  // A critical replaces the colour and size from GetHitInfo, so a boss's critical shows at 45 and
  // not at 60.
  if (hitInfo._isCritical) {
    color = engine::Color::red();
    size = kCriticalFontSize;
    kind = "CRIT";
  }
  BattleLog::DamageNumber(this, hitInfo.Damage(), hitInfo._isCritical);
  text->ActDamage(hitInfo.Damage(), color, kind, size, {}, 0);
}

// Called on the attacker. It asks only for the skill's data; whether the passive is equipped was
// settled in GetHitInfo. Without data or skill the factor is 1.
float Entity::GetBossAdditionalDamage() {
  MNData* data = GetData();
  std::shared_ptr<SSSkillData> skill = data ? data->GetSkillData(eSkillType::PassiveAdditionalDamageToBoss) : nullptr;
  return 1.0f + (skill ? skill->Damage() : 0.0f) / 100.0f;
}

void Entity::Heal(int64_t amount, bool fx, bool reborn) {
  // A unit counts as dead by its HP or by its state, and only a rebirth may heal past either.
  if (!reborn && (IsDeath() || _curState == eState::Death)) return;
  int64_t& hp = _stats._hp;
  // A sum past the 64-bit range wraps to a negative number, which is how the next check recognises
  // it.
  hp = WrapAdd(hp, amount);
  // An overflowed sum fills the unit up. (HP above the 32-bit gold cap is left alone: HP is 64-bit.)
  if (hp < 0) hp = GetMaxHp();
  const int64_t max = GetMaxHp();
  if (hp > max) hp = max;
  RefreshHpBar();
  if (fx) Util::StartFX(GetPosition(), engine::Vector3::one(), "FX_Heal", 1, nullptr);
}
