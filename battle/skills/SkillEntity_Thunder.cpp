// The cast routines of the thunder skills and of the blossom strike: back attack's follow-ups live with the
// dash strikes (SkillEntity_Dash.cpp); here the strokes, the thunder balls, the thunder run in its normal and
// enhanced forms, and the blossom strike.
#include <cmath>
#include <memory>
#include <string>
#include <string_view>

#include "battle/effects/FX_BlossomSlash.h"
#include "battle/effects/FX_ThunderStroke.h"
#include "battle/effects/FX_ThunderTrap.h"
#include "battle/effects/FxCommon.h"
#include "battle/feedback/Follower.h"
#include "battle/skills/SkillEntity.h"
#include "battle/units/CCData.h"
#include "battle/units/Entity.h"
#include "battle/units/HeroEntity.h"
#include "battle/units/MNEntity.h"
#include "data/player/MNData.h"
#include "data/spec/SpecSkillMetaData.h"
#include "engine/core/Debug.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/random/Random.h"
#include "engine/tween/Shortcuts.h"
#include "engine/tween/Tween.h"
#include "flow/MNGame.h"
#include "framework/MNPoolHandle.h"
#include "framework/MNSound.h"
#include "framework/Util.h"

namespace {

// Casts the strokes, the thunder balls, the thunder run and the blossom strike. An unforced cast
// has to pass the gate and gives up mana, while a forced one skips both. The normal run is a
// chain: a snapshot of enemies is taken, the unit is moved behind one of them, the strike lands
// when the move completes, and that strike starts the next move. The snapshot, its index and the
// playing flag live in the caster between these steps, so every way out of a started run must
// clear the flag.
constexpr int32_t kRelicFiveStrokes = 31;
constexpr int32_t kRelicTwoBalls = 32;
constexpr float kStrokeInterval = 0.3f;
// Applies to each axis separately, so a ball can appear up to about 2.83 units away, in a corner
// of the square.
constexpr float kBallOffset = 2.0f;
// Delay and move together take 0.07 s for each unit struck, so a run over ten units lasts about
// 0.7 s.
constexpr float kRunStepDelay = 0.02f;
constexpr float kRunStepMove = 0.05f;
constexpr float kRunStun = 1.0f;
constexpr float kRunShake = 0.2f;
constexpr float kRunEnhanceTime = 5.0f;
constexpr float kBlossomMinMana = 10.0f;
constexpr std::string_view kRunHitSound = "kv_sfx_ingame_skill_lightning_2";
constexpr std::string_view kRunHitFx = "FX_ThunderSpeedHit";

// Gives null for a missing unit, for a unit of another type and for one that is not a HeroEntity,
// so callers need one test.
HeroEntity* HeroOf(Entity* unit) {
  return unit && unit->GetUnitType() == eUnitType::Hero ? dynamic_cast<HeroEntity*>(unit) : nullptr;
}

// Does nothing for units that are not heroes, which lets the run call it for whatever unit it has.
void SetTrailThunder(Entity* unit, bool active) {
  if (HeroEntity* hero = HeroOf(unit)) hero->SetActiveTrailThunder(active);
}

// The effect from the object pool with its component; a name the pool cannot give is logged and the cast
// goes on without it.
template <class Fx>
Fx* Spawn(std::string_view name, engine::Vector3 at, engine::SceneObject* parent = nullptr) {
  engine::SceneObject* obj = kelvaris::Util::StartFX(at, engine::Vector3::one(), name, 1, parent);
  Fx* fx = obj ? obj->GetComponent<Fx>() : nullptr;
  if (!fx) Debug::LogWarning(std::string(name) + ": the object pool gives no such effect; the skill goes on");
  return fx;
}

// The thunder casts need the unit's target; without one nothing is cast (logged).
bool HasTarget(const Entity* unit, const char* routine) {
  // Reads the unit without testing it. Callers must rule out null first, as the order of their
  // conditions does.
  if (unit->_target) return true;
  Debug::LogWarning(std::string(routine) + ": the unit has no target; nothing is cast");
  return false;
}

}  // namespace

// The target is tested before the gate and the payment, so a cast without one costs nothing. The
// strokes themselves are left to a timed sequence and are not added to the caster's list.
void SkillEntity::OnThunderStroke(const SkillRow& row, bool force) {
  Entity* unit = UnitOrLog("OnThunderStroke");
  if (!unit || !row || !HasTarget(unit, "OnThunderStroke")) return;
  if (!force) {
    if (!CheckSkill(eSkillType::ThunderStroke, row.get())) return;
    Pay(*row);
  }
  const MNData* data = GetData();
  // Five strokes leave at 0, 0.3, 0.6, 0.9 and 1.2 s; three end at 0.6 s.
  const int32_t count = data && data->GetEqRelicsData(kRelicFiveStrokes) ? 5 : 3;
  // Each stroke falls on whatever the unit targets at its own moment; one that finds no target is dropped.
  auto strokes = engine::tween::NewSequence();
  for (int32_t i = 0; i < count; ++i) {
    strokes.InsertCallback(static_cast<float>(i) * kStrokeInterval,
                           [self = engine::Ref<SkillEntity>(this), use = MNPoolHandle(gameObject()), row] {
                             // Up to 1.2 s may have passed since the cast, so the caster, its unit
                             // and the target are all looked up again here.
                             SkillEntity* caster = self.get();
                             Entity* unit = caster && use ? caster->_entity.get() : nullptr;
                             Entity* target = unit ? unit->_target.get() : nullptr;
                             if (!target) return;
                             if (auto* stroke = Spawn<FX_ThunderStroke>(FX_ThunderStroke::kPoolName,
                                                                        target->GetPosition())) {
                               stroke->Init(unit, row.get(), false);
                             }
                           });
  }
  strokes.SetTarget(gameObject());
}

void SkillEntity::OnThunderChainBall(const SkillRow& row, bool force) {
  Entity* unit = UnitOrLog("OnThunderChainBall");
  if (!unit || !row || !HasTarget(unit, "OnThunderChainBall")) return;
  if (!force) {
    if (!CheckSkill(eSkillType::ThunderChainBall, row.get())) return;
    Pay(*row);
  }
  const MNData* data = GetData();
  const int32_t count = data && data->GetEqRelicsData(kRelicTwoBalls) ? 2 : 1;
  // Taken once, so that two balls scatter around the same point.
  const engine::Vector3 from = unit->GetPosition();
  for (int32_t i = 0; i < count; ++i) {
    // The x offset is drawn before the y offset. Swapping the draws would change the positions
    // that a fixed random sequence gives.
    const float dx = engine::Random::Default().Range(-kBallOffset, kBallOffset);
    const float dy = engine::Random::Default().Range(-kBallOffset, kBallOffset);
    auto* ball = Spawn<FX_ThunderTrap>(FX_ThunderTrap::kPoolName, {from.x + dx, from.y + dy, 0.0f});
    // A ball that cannot be had does not stop the next one.
    if (!ball) continue;
    ball->Init(unit, row);
    AddSpawnedSkill(ball->gameObject());
  }
}

// Has two forms. The enhanced one switches a mode on for a while and strikes nothing here, and the
// normal one starts the chain over the enemy list.
void SkillEntity::OnThunderRun(const SkillRow& row, bool force) {
  Entity* unit = UnitOrLog("OnThunderRun");
  if (!unit || !row || !HasTarget(unit, "OnThunderRun")) return;
  if (!force) {
    if (!CheckSkill(eSkillType::ThunderRun, row.get())) return;
    Pay(*row);
  }

  if (IsEnhancedCast(*row, force)) {
    // Every cast is refused for the 5 s; the clean-up ends the mode early by killing the end.
    unit->_isEnhanceSkillPlaying = true;
    if (HeroEntity* hero = HeroOf(unit)) hero->SetThunderRunEnhance(true);
    // An end still pending from an earlier cast would otherwise switch the new mode off before its
    // time.
    engine::tween::Kill(ThunderRunTweenId());
    engine::tween::NewSequence()
        .InsertCallback(kRunEnhanceTime,
                        [self = engine::Ref<SkillEntity>(this)] {
                          SkillEntity* caster = self.get();
                          Entity* owner = caster ? caster->_entity.get() : nullptr;
                          if (!owner) return;
                          owner->_isEnhanceSkillPlaying = false;
                          if (HeroEntity* hero = HeroOf(owner)) hero->SetThunderRunEnhance(false);
                        })
        .SetId(ThunderRunTweenId())
        .SetTarget(gameObject());
    // Leaves before the snapshot, so the playing flag stays as it was.
    return;
  }

  // The units of the run are those of this moment, each visited once in list order.
  _thunderAttackIdx = 0;
  // Stays set until ThunderRunFinish, or until the empty list just below clears it.
  _isSkillPlaying = true;
  if (MNEntity* registry = MNEntity::ins.get()) {
    registry->GetEnemyList(unit, nullptr, _thunderAttackEnemyList);
  } else {
    // Without a registry nothing refills the list, and the snapshot of the previous run would be
    // struck again.
    _thunderAttackEnemyList.clear();
  }
  // Has to come before front(), which needs an element. The trail is not on yet, so the flag is
  // all there is to undo.
  if (_thunderAttackEnemyList.empty()) {
    _isSkillPlaying = false;
    return;
  }
  SetTrailThunder(unit, true);
  ThunderSpeedAttack(_thunderAttackEnemyList.front().get(), row);
}

// Finds the next unit that can be struck and starts the move toward it. The unit passed in must be
// the one at the current index, because skipping goes on from there.
void SkillEntity::ThunderSpeedAttack(Entity* struck, const SkillRow& row) {
  Entity* unit = _entity.get();
  const auto size = static_cast<int32_t>(_thunderAttackEnemyList.size());
  // Missing, inactive and dead units of the snapshot are skipped.
  while (!struck || !struck->gameObject()->activeInHierarchy() || struck->IsDeath()) {
    // With three units, a dead one at index 1 moves the index to 2. If that one is dead too, the
    // index reaches 3 and the run ends.
    if (++_thunderAttackIdx >= size) {
      ThunderRunFinish();
      return;
    }
    struck = _thunderAttackEnemyList[static_cast<size_t>(_thunderAttackIdx)].get();
  }
  if (!unit) {
    ThunderRunFinish();
    return;
  }
  // Fixed before the move starts. The unit lands here even if its target moves during the 0.07 s.
  const engine::Vector3 landing = GetTargetBackPos(*struck);
  engine::tween::Move(unit->transform(), landing, kRunStepMove)
      .SetDelay(kRunStepDelay)
      .OnComplete([self = engine::Ref<SkillEntity>(this), use = MNPoolHandle(gameObject()),
                   target = engine::Ref<Entity>(struck), landing, row] {
        // The target is passed on even if it has gone by now, because the strike still has to
        // advance the run.
        SkillEntity* caster = self.get();
        if (caster && use) caster->ThunderSpeedStrike(target.get(), landing, row);
      });
}

// Runs when a move completes. If the struck unit has gone, the hit is left out, but the sound, the
// effect, the shake and the step to the next unit still happen.
void SkillEntity::ThunderSpeedStrike(Entity* struck, engine::Vector3 landing, const SkillRow& row) {
  Entity* unit = _entity.get();
  if (!unit) {
    ThunderRunFinish();
    return;
  }
  if (MNSound* sound = MNSound::ins.get()) sound->PlaySound(kRunHitSound, 1.0f);
  kelvaris::Util::StartFX(landing, engine::Vector3::one(), kRunHitFx, 1, nullptr);
  if (struck) {
    HitInfo hit = FxCommon::MakeHit(*unit, FxHitStyles::ThunderSpeed, row->GetDamagePercent(GetData()));
    // The set bonus changes the hit, so it has to be applied before BeHit takes it.
    FxCommon::ApplySetBonus(hit, *unit, eSkillType::ThunderRun);
    CCData stun;
    stun._time = kRunStun;
    stun._ccType = eCCType::Stun;
    hit._ccData.Add(stun);
    struck->BeHit(hit);
  }
  kelvaris::Util::StartNewEarthQuake(kRunShake, 0.0f, kRunShake);
  ++_thunderAttackIdx;
  if (_thunderAttackIdx < static_cast<int32_t>(_thunderAttackEnemyList.size())) {
    // This call only starts another move and returns. The following strike comes from that move's
    // completion, so a long list does not nest calls deeper and deeper.
    ThunderSpeedAttack(_thunderAttackEnemyList[static_cast<size_t>(_thunderAttackIdx)].get(), row);
  } else {
    ThunderRunFinish();
  }
}

// The common end of a run whose trail was switched on. The list and the index are left as they
// are, since the next run sets both anew.
void SkillEntity::ThunderRunFinish() {
  _isSkillPlaying = false;
  SetTrailThunder(_entity.get(), false);
}

// Needs no target of its own and spends all the mana instead of a fixed price.
void SkillEntity::OnCherryBlossomBlow(const SkillRow& row, bool force) {
  Entity* unit = UnitOrLog("OnCherryBlossomBlow");
  if (!unit || !row) return;
  if (!force && !CheckSkill(eSkillType::Cherryblossomblow, row.get())) return;

  // Under the camera follower the strike moves with the camera.
  MNGame* game = MNGame::ins.get();
  Follower* follower = game ? game->_camFollower.get() : nullptr;
  if (!follower) Debug::LogWarning("OnCherryBlossomBlow: no camera follower; the strike stands at the world origin");
  auto* slash = Spawn<FX_BlossomSlash>(FX_BlossomSlash::kPoolName, {0, 0, 0}, follower ? follower->gameObject() : nullptr);

  // A forced strike uses the ratio kept from the last unforced one.
  float damagePer = _cherryBlossomBlowDamagePerTemp;
  if (!force) {
    const float mana = _skillStats._mana;
    // Mana counts twice, once cut to a whole number and once divided by ten. With 25.5 mana the
    // row's percentage is multiplied by 25 × 2.55 = 63.75, with 10 mana by 10.
    damagePer = row->GetDamagePercent(GetData()) * std::trunc(mana) * (mana / 10.0f);
    // Below 10 mana the ratio kept from an earlier strike is left alone.
    if (mana >= kBlossomMinMana) _cherryBlossomBlowDamagePerTemp = damagePer;
  }
  if (slash) {
    slash->Init(unit, damagePer);
    AddSpawnedSkill(slash->gameObject());
  }
  // Emptied last, because the ratio above is worked out from the mana. It is emptied even when the
  // pool gave no effect.
  if (!force) _skillStats._mana = 0.0f;
}
