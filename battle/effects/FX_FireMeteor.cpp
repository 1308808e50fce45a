/*
 * Drops a stone by tween and deals its hit when the fall completes. Init stores the caster, the
 * damage factor and the point to hit; FxStart copies them into a closure that runs at the landing.
 * The closure starts the boom effect, makes the stunning circle attack, shakes the screen and sets
 * the timer for the return. The kill count comes back through a callback that may give the caster
 * mana.
 */
#include "battle/effects/FX_FireMeteor.h"

#include "battle/effects/FxCommon.h"
#include "battle/units/CCData.h"
#include "battle/units/Entity.h"
#include "data/player/MNData.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Shortcuts.h"
#include "framework/MNPoolHandle.h"
#include "framework/Util.h"

namespace {

constexpr float kShakeTime = 0.2f;
constexpr float kShakeStrength = 0.3f;

engine::Transform* Child(engine::SceneObject& root, std::string_view name, engine::Vector3 at) {
  engine::SceneObject* child = engine::SceneObject::Create(std::string(name), &root);
  child->transform()->SetLocalPosition(at);
  return child->transform();
}

engine::Transform* Find(const engine::SceneObject& root, std::string_view name) {
  engine::SceneObject* child = root.FindChild(name);
  return child ? child->transform() : nullptr;
}

}  // namespace

void FX_FireMeteor::Build(engine::SceneObject& root) {
  // The stone falls at a slant: 4 across and 12 down is about 12.6 units in 0.45 s.
  Child(root, "StartPos", {4.0f, 12.0f, 0.0f});
  Child(root, "EndPos", {0.0f, 0.0f, 0.0f});
  Child(root, "Meteor", {4.0f, 12.0f, 0.0f});
  root.AddComponent<FX_FireMeteor>();
}

void FX_FireMeteor::Awake() {
  // Nodes already set are kept, and a child that is not found stays null, which FxStart checks
  // for.
  if (!_tsStartPos) _tsStartPos = Find(*gameObject(), "StartPos");
  if (!_tsEndPos) _tsEndPos = Find(*gameObject(), "EndPos");
  if (!_tsMeteor) _tsMeteor = Find(*gameObject(), "Meteor");
}

void FX_FireMeteor::Init(Entity* entity, Entity* target, float damagePer) {
  _myEntity = entity;
  _damagePer = damagePer;
  _endPos = target ? target->GetPosition() : transform()->position();
  FxStart();
}

void FX_FireMeteor::FxStart() {
  // What the impact needs is taken now: a copy reused before its earlier fall lands keeps both lives apart.
  const MNPoolHandle use(gameObject());
  const engine::Ref<Entity> caster = _myEntity;
  const engine::Vector3 endPos = _endPos;
  const engine::Vector3 fxPos = transform()->position();
  const float damagePer = _damagePer;
  auto impact = [this, use, caster, endPos, fxPos, damagePer] {
    kelvaris::Util::StartFX(fxPos, kBoomFxName, 1.0f, 1, nullptr);
    // A caster gone before the landing leaves the boom effect and the shake, but no hit.
    if (Entity* unit = caster.get()) {
      HitInfo hit = FxCommon::MakeHit(*unit, FxHitStyles::FireMeteor, damagePer);
      CCData stun;
      stun._ccType = eCCType::Stun;
      stun._time = kStunTime;
      hit._ccData.Add(stun);
      kelvaris::Util::OnColliderAttack(unit, kRadius, endPos, hit, false, [this, use, caster](int kills, int rest) {
        if (use.get()) {
          OnCallBackKillCount(kills, rest);
        } else {
          // This use is over, so _myEntity may already hold the caster of the next one; the
          // captured caster gets the mana.
          AddKillMana(caster.get(), kills);
        }
      });
    }
    kelvaris::Util::StartNewEarthQuake(kShakeTime, 0.0f, kShakeStrength);
    // An ended use must not set this timer, or it would send a later use of the same copy back too
    // early.
    if (use.get())
      FxCommon::After(
          *this, kStay, "", [this] { RemoveObject(); }, false);
  };
  engine::Transform* stone = _tsMeteor.get();
  if (!stone || !_tsStartPos || !_tsEndPos) {
    // A template without its stone still lands on time.
    auto sequence = engine::tween::NewSequence();
    sequence.InsertCallback(kFallTime, std::move(impact));
    sequence.SetTarget(gameObject());
    return;
  }
  // A reused copy still has its stone where the last fall ended.
  stone->SetPosition(_tsStartPos->position());
  engine::tween::Move(stone, _tsEndPos->position(), kFallTime)
      .SetEase(engine::tween::Ease::Linear)
      .OnComplete(std::move(impact));
}

void FX_FireMeteor::OnCallBackKillCount(int32_t kills, int32_t survivors) {
  (void)survivors;
  AddKillMana(_myEntity.get(), kills);
}

void FX_FireMeteor::AddKillMana(Entity* caster, int32_t kills) {
  if (!caster || kills <= 0) return;
  const MNData* data = caster->GetData();
  // The relic is looked up in the caster's own data, so an opponent with a separate model gains
  // nothing from the player's relic. Three kills add 3 mana.
  if (data && data->GetEqRelicsData(kManaRelic)) caster->AddMana(kills, false);
}

void FX_FireMeteor::RemoveObject() { FxCommon::ReturnToPool(kPoolName, gameObject()); }
