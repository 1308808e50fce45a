// The skill caster: the fire family's cast routines (balls, meteor, orbs, tornados, boom). The fire dash
// is a dash strike (SkillEntity_Dash.cpp); its relic-10 follow-up is the forced meteor below.
#include <string>
#include <string_view>

#include "battle/effects/FX_FireBall.h"
#include "battle/effects/FX_FireBoom.h"
#include "battle/effects/FX_FireMeteor.h"
#include "battle/effects/FX_FireOrb.h"
#include "battle/effects/FX_FireTornado.h"
#include "battle/effects/FxCommon.h"
#include "battle/skills/SkillEntity.h"
#include "battle/units/Entity.h"
#include "battle/units/MNEntity.h"
#include "data/player/MNData.h"
#include "data/spec/SpecSkillMetaData.h"
#include "engine/core/Debug.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/Tween.h"
#include "framework/MNPoolHandle.h"
#include "framework/MNSound.h"
#include "framework/Util.h"

namespace {

constexpr std::string_view kBallSound = "kv_sfx_ingame_skill_bomb_arrow";
constexpr std::string_view kMeteorSound = "kv_sfx_ingame_skill_meteor";
constexpr std::string_view kEnhancedOrbSound = "kv_sfx_ingame_ultraskill_fireball_0";
constexpr std::string_view kTornadoSound = "kv_sfx_ingame_skill_tornado";

constexpr int32_t kRelicNineBalls = 7;
constexpr int32_t kRelicTwoTornados = 11;
constexpr int32_t kBalls = 5;
constexpr int32_t kBallsWithRelic = 9;
constexpr float kBallInterval = 0.08f;
constexpr int32_t kEnhancedOrbs = 4;
constexpr float kTornadoDuration = 2.5f;

void Play(std::string_view name) {
  if (MNSound* sound = MNSound::ins.get()) sound->PlaySound(name, 1.0f);
}

bool HasRelic(const MNData* data, int32_t id) { return data && data->GetEqRelicsData(id); }

// The effect T of a pooled object taken at pos (scale 1, facing +1); null when the pool gives none (logged),
// or when the object lacks the effect (logged, and the object goes straight back).
template <class T>
T* Spawn(std::string_view name, engine::Vector3 pos) {
  engine::SceneObject* obj = kelvaris::Util::StartFX(pos, name, 1.0f, 1, nullptr);
  if (!obj) {
    Debug::LogWarning(std::string(name) + ": the object pool gives no such effect; it is skipped");
    return nullptr;
  }
  if (T* fx = obj->GetComponent<T>()) return fx;
  Debug::LogWarning(std::string(name) + ": the pooled object has no effect of its kind; it is skipped");
  FxCommon::ReturnToPool(name, obj);
  return nullptr;
}

// One ball of a FireBall cast, at its moment: toward the unit's nearest target, skipped without one.
void FireBallAt(SkillEntity& caster, const SkillEntity::SkillRow& row, int32_t index) {
  Entity* unit = caster._entity.get();
  if (!unit) return;
  IEntityManagement* registry = unit->_entityManager.get();
  if (!registry) registry = MNEntity::ins.get();
  Entity* target = registry ? registry->IGetNearTarget(unit) : nullptr;
  if (!target) return;
  auto* ball = Spawn<FX_FireBall>(FX_FireBall::kPoolName, unit->GetPosition());
  if (!ball) return;
  // Sides alternate from +1 (the ball does not read them).
  ball->Init(unit, target, index % 2 == 1 ? -1 : 1, row->GetDamagePercent(caster.GetData()), false);
  caster.AddSpawnedSkill(ball->gameObject());
}

}  // namespace

void SkillEntity::OnFireBall(const SkillRow& row, bool force) {
  Entity* unit = UnitOrLog("OnFireBall");
  if (!unit || !row) return;
  if (!force && !CheckSkill(eSkillType::FireBall, row.get())) return;
  Play(kBallSound);
  if (!force) Pay(*row);
  const int32_t count = HasRelic(GetData(), kRelicNineBalls) ? kBallsWithRelic : kBalls;
  for (int32_t i = 0; i < count; ++i) {
    engine::tween::NewSequence()
        .InsertCallback(static_cast<float>(i) * kBallInterval,
                        [self = engine::Ref<SkillEntity>(this), use = MNPoolHandle(gameObject()), row, i] {
                          SkillEntity* caster = self.get();
                          if (caster && use) FireBallAt(*caster, row, i);
                        })
        .SetTarget(gameObject());
  }
}

void SkillEntity::OnFireMeteor(const SkillRow& row, bool force) {
  Entity* unit = UnitOrLog("OnFireMeteor");
  if (!unit || !row) return;
  if (!force && !CheckSkill(eSkillType::FireMeteor, row.get())) return;
  Play(kMeteorSound);
  if (!force) Pay(*row);
  // Without a target (only a forced cast gets here) it falls on the unit itself.
  Entity* target = unit->_target ? unit->_target.get() : unit;
  auto* meteor = Spawn<FX_FireMeteor>(FX_FireMeteor::kPoolName, target->GetPosition());
  if (!meteor) return;
  meteor->Init(unit, target, row->GetDamagePercent(GetData()));
  AddSpawnedSkill(meteor->gameObject());
}

void SkillEntity::OnFireOrb(const SkillRow& row, bool force) {
  Entity* unit = UnitOrLog("OnFireOrb");
  if (!unit || !row) return;
  if (!unit->_target) {
    Debug::LogWarning("OnFireOrb: the unit has no target; nothing is cast");
    return;
  }
  if (!force) {
    if (!CheckSkill(eSkillType::FireOrb, row.get())) return;
    Pay(*row);
  }
  const bool enhanced = IsEnhancedCast(*row, force);
  if (enhanced) Play(kEnhancedOrbSound);
  const std::string_view name = enhanced ? FX_FireOrb::kEnhancedPoolName : FX_FireOrb::kPoolName;
  const float ratio = row->GetDamagePercent(GetData());
  for (int32_t i = 0; i < (enhanced ? kEnhancedOrbs : 1); ++i) {
    auto* orb = Spawn<FX_FireOrb>(name, unit->GetPosition());
    if (!orb) continue;
    orb->Init(unit, unit->_target.get(), ratio, enhanced);
    AddSpawnedSkill(orb->gameObject());
  }
}

void SkillEntity::OnFireTornadoe(const SkillRow& row, bool force) {
  Entity* unit = UnitOrLog("OnFireTornadoe");
  if (!unit || !row) return;
  if (!force && !CheckSkill(eSkillType::FireTornado, row.get())) return;
  Play(kTornadoSound);
  if (!force) Pay(*row);
  const int32_t count = HasRelic(GetData(), kRelicTwoTornados) ? 2 : 1;
  const float ratio = row->GetDamagePercent(GetData());
  for (int32_t i = 0; i < count; ++i) {
    auto* tornado = Spawn<FX_FireTornado>(FX_FireTornado::kPoolName, unit->GetCenterPosition());
    if (!tornado) continue;
    tornado->Init(unit, ratio, kTornadoDuration);
    AddSpawnedSkill(tornado->gameObject());
  }
}

void SkillEntity::OnFireBoom(const SkillRow& row, bool force) {
  Entity* unit = UnitOrLog("OnFireBoom");
  if (!unit || !row) return;
  if (!force && !CheckSkill(eSkillType::FireBoom, row.get())) return;
  const bool enhanced = IsEnhancedCast(*row, force);
  auto* boom =
      Spawn<FX_FireBoom>(enhanced ? FX_FireBoom::kEnhancedPoolName : FX_FireBoom::kPoolName, unit->GetPosition());
  // Paid only once its effect exists: a boom the pool cannot give costs nothing.
  if (!boom) return;
  boom->Init(unit, row->GetDamagePercent(GetData()), enhanced);
  AddSpawnedSkill(boom->gameObject());
  if (!force) Pay(*row);
}
