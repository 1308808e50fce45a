// The dash strikes of the skill caster: back stab, fire dash and thunder back attack share one form and
// differ in sounds, effects, colour and what a kill brings.
#include <memory>
#include <string>
#include <string_view>

#include "battle/effects/FX_ChainLight.h"
#include "battle/effects/FxCommon.h"
#include "battle/effects/FxHitList.h"
#include "battle/skills/SkillEntity.h"
#include "battle/units/Entity.h"
#include "data/player/MNData.h"
#include "data/spec/SpecSkillMetaData.h"
#include "engine/core/Debug.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"
#include "framework/MNPoolHandle.h"
#include "framework/MNSound.h"
#include "framework/Util.h"

namespace {

// The unit stays hidden for this long between DashStrike and DashLanding.
constexpr float kLandingDelay = 0.25f;
constexpr float kShake = 0.2f;
constexpr float kStrikeScale = 1.5f;

// Which sign an effect is given: Plus is a fixed 1, Unit takes the unit's direction, Opposite
// negates it. With a direction of -1, the fire dash starts its first effect with -1 and its slash
// and end effect with 1.
enum class Facing { Plus, Unit, Opposite };
enum class Place { Position, Centre };
// When the landing shakes the screen: before the unit reappears, after it has turned, or after the
// turn only if it still has a target. The first two shake even when there is nobody left to
// strike.
enum class Shake { BeforeShow, AfterTurn, AfterTurnWithTarget };

struct Spawn {
  std::string_view name;  // "" : none
  Place place = Place::Position;
  float scale = 1.0f;
  Facing facing = Facing::Plus;
};

int FacingOf(Facing facing, const Entity& unit) {
  switch (facing) {
    case Facing::Unit: return unit.GetDirection();
    case Facing::Opposite: return -unit.GetDirection();
    case Facing::Plus: break;
  }
  return 1;
}

engine::Vector3 PlaceOf(Place place, const Entity& unit) {
  return place == Place::Centre ? unit.GetCenterPosition() : unit.GetPosition();
}

// An empty name means the dash has no sound at that point, and without a sound player the cast
// goes on silently.
void PlaySound(std::string_view name) {
  if (name.empty()) return;
  if (MNSound* sound = MNSound::ins.get()) sound->PlaySound(name, 1.0f);
}

// The effect at the given unit; a name the pool cannot give is logged and the cast goes on without it.
engine::SceneObject* SpawnAt(const Spawn& fx, const Entity& at, const Entity& facingOf) {
  // An empty name is a deliberate "no effect", so it returns before the warning; the thunder
  // dash's strike relies on this.
  if (fx.name.empty()) return nullptr;
  engine::SceneObject* obj =
      kelvaris::Util::StartFX(PlaceOf(fx.place, at), fx.name, fx.scale, FacingOf(fx.facing, facingOf), nullptr);
  if (!obj) Debug::LogWarning(std::string(fx.name) + ": the object pool gives no such effect; the skill goes on");
  return obj;
}

}  // namespace

// One row per dash. The rows below fill it by position, so a new or moved field must be matched in
// all three.
struct SkillEntity::DashMember {
  eSkillType type;
  const char* routine;
  // Adds a target check with a warning at the cast, which even a forced cast must pass. The unit
  // itself is required for every dash, whatever this says.
  bool needsUnitAndTarget;
  std::string_view startSound;
  Spawn startFx;
  std::string_view landingSound;
  Shake shake;
  Spawn strikeFx;
  FxHitStyle style;
  int32_t followUpRelic;
  // Cast after a kill if followUpRelic is equipped. DashLanding's switch must have a case for the
  // skill, otherwise nothing is cast.
  eSkillType followUp;
  bool chainLight;
  Spawn endFx;
};

// The rows need static storage: the delayed callback in DashStrike keeps a reference to its row,
// not a copy.
static const SkillEntity::DashMember kAssassinDash{
    eSkillType::AssassinBackStun,
    "OnAssassinBackStun",
    false,
    "kv_sfx_ingame_skill_melee_0",
    {"FX_BlackHide", Place::Position, 1.0f, Facing::Plus},
    "kv_sfx_ingame_skill_melee_1",
    Shake::BeforeShow,
    {"FX_BlackSlash", Place::Centre, kStrikeScale, Facing::Plus},
    FxHitStyles::AssassinDash,
    1,
    eSkillType::AssassinKnifeBlades,
    false,
    {"FX_BlackHide", Place::Position, 1.0f, Facing::Plus},
};

static const SkillEntity::DashMember kFireDash{
    eSkillType::FireDash,
    "OnFireDash",
    false,
    "kv_sfx_ingame_skill_avoid",
    {"FX_FireDash", Place::Centre, 2.0f, Facing::Unit},
    "",
    Shake::AfterTurnWithTarget,
    {"FX_FireDashSlash", Place::Centre, kStrikeScale, Facing::Opposite},
    FxHitStyles::FireDash,
    10,
    eSkillType::FireMeteor,
    false,
    {"FX_FireDash", Place::Centre, 2.0f, Facing::Opposite},
};

static const SkillEntity::DashMember kThunderDash{
    eSkillType::ThunderBackAttack,
    "OnThunderBackAttack",
    true,
    "kv_sfx_ingame_skill_lightning_1",
    {"FX_ThunderDash", Place::Position, 1.0f, Facing::Unit},
    "kv_sfx_ingame_skill_lightning_4_2",
    Shake::AfterTurn,
    {"", Place::Position, 1.0f, Facing::Plus},
    FxHitStyles::ThunderDash,
    30,
    eSkillType::ThunderChainBall,
    true,
    {"FX_ThunderDash", Place::Position, 1.0f, Facing::Unit},
};

void SkillEntity::OnAssassinBackStun(const SkillRow& row, bool force) { DashStrike(kAssassinDash, row, force); }

void SkillEntity::OnFireDash(const SkillRow& row, bool force) { DashStrike(kFireDash, row, force); }

void SkillEntity::OnThunderBackAttack(const SkillRow& row, bool force) { DashStrike(kThunderDash, row, force); }

// First half of a dash: checks, payment, start effect and hiding the unit, then a timer that hands
// over to DashLanding. A forced cast skips both CheckSkill and the payment.
void SkillEntity::DashStrike(const DashMember& member, const SkillRow& row, bool force) {
  Entity* unit = UnitOrLog(member.routine);
  if (!unit || !row) return;
  if (member.needsUnitAndTarget && !unit->_target) {
    Debug::LogWarning(std::string(member.routine) + ": the unit has no target; nothing is cast");
    return;
  }
  if (!force && !CheckSkill(member.type, row.get())) return;
  PlaySound(member.startSound);
  // Stays set while the unit is hidden; DashLanding clears it as its last step.
  _isSkillPlaying = true;
  if (!force) Pay(*row);

  SpawnAt(member.startFx, *unit, *unit);
  unit->SetHide(true);

  // The landing belongs to this caster and to this use of its object (a pooled unit handed out again
  // must not land an earlier cast).
  engine::tween::NewSequence()
      .InsertCallback(kLandingDelay,
                      [self = engine::Ref<SkillEntity>(this), use = MNPoolHandle(gameObject()), &member, row] {
                        SkillEntity* caster = self.get();
                        if (!caster || !use) return;
                        caster->DashLanding(member, row);
                      })
      .SetTarget(gameObject());
}

// Second half of a dash. Shows the unit again, moves it behind its target and strikes; a kill
// returns the mana and may start a follow-up skill. With no target, the unit reappears where it
// stands, and the end effect and flag reset still follow.
void SkillEntity::DashLanding(const DashMember& member, const SkillRow& row) {
  Entity* unit = _entity.get();
  if (!unit) return;
  PlaySound(member.landingSound);
  if (member.shake == Shake::BeforeShow) kelvaris::Util::StartNewEarthQuake(kShake, 0.0f, kShake);
  unit->SetHide(false);
  unit->UpdateDirection();
  // The target is read now, not at the cast, so the strike goes to whoever the unit is aiming at
  // after the delay.
  engine::Ref<Entity> target = unit->_target;
  if (member.shake == Shake::AfterTurn || (member.shake == Shake::AfterTurnWithTarget && target)) {
    kelvaris::Util::StartNewEarthQuake(kShake, 0.0f, kShake);
  }

  if (Entity* struck = target.get()) {
    // The jump comes after UpdateDirection, so the unit turns from its old place, and before the
    // end effect, which therefore appears behind the target.
    unit->transform()->SetPosition(GetTargetBackPos(*struck));
    SpawnAt(member.strikeFx, *struck, *unit);
    // Taken before the hit, because the chain lightning must start where the target stood even if
    // the kill removes it.
    const engine::Vector3 struckAt = struck->GetPosition();
    HitInfo hit = FxCommon::MakeHit(*unit, member.style, row->GetDamagePercent(GetData()));
    // A true result is treated as a kill; a target that survives brings no chain, mana or
    // follow-up.
    if (struck->BeHit(hit)) {
      if (member.chainLight) {
        engine::SceneObject* chain =
            kelvaris::Util::StartFX(struckAt, engine::Vector3::one(), "FX_ChainLight", 1, nullptr);
        FX_ChainLight* link = chain ? chain->GetComponent<FX_ChainLight>() : nullptr;
        if (link) {
          // The target is fetched again through its reference, since the hit may have ended it.
          // Each chain gets a new hit list of its own.
          link->Init(unit, target.get(), std::make_shared<FxHitList>(), row);
        } else {
          Debug::LogWarning("FX_ChainLight: the object pool gives no chain lightning; the skill goes on");
        }
      }
      // Gives back the row's cost, so a paid dash that kills is free: with a cost of 30, mana goes
      // down by 30 at the cast and up by 30 here.
      unit->AddMana(CostOf(*row), false);
      const MNData* data = GetData();
      if (data && data->GetEqRelicsData(member.followUpRelic)) {
        if (SkillRow next = FollowUpRow(member.followUp)) {
          switch (member.followUp) {
            // Follow-ups are forced, so they skip the cast check and cost nothing.
            case eSkillType::AssassinKnifeBlades: OnAssassinKnifeBlades(next, true, false); break;
            case eSkillType::FireMeteor: OnFireMeteor(next, true); break;
            case eSkillType::ThunderChainBall: OnThunderChainBall(next, true); break;
            default: break;
          }
        }
      }
    }
  }

  SpawnAt(member.endFx, *unit, *unit);
  _isSkillPlaying = false;
}
