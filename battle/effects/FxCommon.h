#pragma once
// The steps every pooled skill effect shares, and the caster's own hits use too:
//  - the hit recipe: a fresh hit from the caster for each application (own critical roll), not shown as
//    critical, in the effect's colour and size, its damage scaled by the effect's factor in single
//    precision, tripled when the caster has more than 3 set items of a given skill type;
//  - the movement patterns of one frame (advance, steer then advance, approach, aim and step) and the
//    facing (rotation about z; the local up direction is the direction of travel);
//  - timer ids (tag + the effect component's instance id) and delays bound to the effect's current use;
//  - the caster's enhanced-skill flag;
//  - the returns: to the object pool by name, or through the template's PushObject.
//
// A typical effect:
//   void FX_Something::Init(Entity* caster, Entity* target, float damagePer) {
//     _myEntity = caster; _damagePer = damagePer; _hitList.Clear();
//     engine::tween::Kill(endId_);
//     FxCommon::After(*this, 1.5f, endId_, [this] { FxCommon::ReturnToPool("FX_Something", gameObject()); });
//   }
//   void FX_Something::OnContact(Entity* unit) {
//     if (!_hitList.Contact(unit, true)) return;
//     if (Entity* caster = _myEntity.get()) FxCommon::HitOne(*caster, *unit, FxHitStyles::FireBall, _damagePer);
//   }
#include <functional>
#include <string>
#include <string_view>

#include "battle/effects/FxHitStyle.h"
#include "battle/units/HitInfo.h"
#include "data/spec/eSkillType.h"
#include "engine/math/Vector3.h"

namespace engine {
class Component;
class Object;
class SceneObject;
class Transform;
}  // namespace engine
class Entity;
class MNPoolHandle;

class FxCommon {
 public:
  // ---- Tags of the id'd end timers (each followed by the effect component's instance id)
  static constexpr std::string_view kTagAssassinProjectile = "FX_AssassinProjectile";
  static constexpr std::string_view kTagBlossomSlash = "FX_BlossomSlash";
  static constexpr std::string_view kTagFireBall = "FX_FireBall";
  static constexpr std::string_view kTagFireBoom = "FIREBOOM";
  static constexpr std::string_view kTagFireBoomColl = "FX_FireBoom_Coll";
  static constexpr std::string_view kTagFireOrbArrow = "FX_FireOrbArrow";
  static constexpr std::string_view kTagRollSlash = "FX_RollSlash";
  static constexpr std::string_view kTagThunderTrap = "FX_ThunderTrap";

  // Set items of a skill's type above this count triple that skill's hits.
  static constexpr int32_t kSetBonusItemCount = 3;
  // The approach pattern: its speed and the distance at which it has arrived.
  static constexpr float kApproachSpeed = 30.0f;
  static constexpr float kArrivalDistance = 0.1f;

  // ---- Hit recipe

  // A new hit from the caster (Entity::GetHitInfo): not critical, in the style's colour and size, damage ×
  // factor as a single-precision product truncated toward zero.
  static HitInfo MakeHit(Entity& caster, const FxHitStyle& style, float factor);
  // The same with damage × factor × factor2, multiplied in turn in single precision, truncated once.
  static HitInfo MakeHit(Entity& caster, const FxHitStyle& style, float factor, float factor2);
  // More than 3 set items of that skill type in the caster's data (Entity::GetData); false without data.
  static bool HasSetBonus(const Entity& caster, eSkillType type);
  // The hit's damage × 3 (64-bit) when the caster has the set bonus of that type.
  static void ApplySetBonus(HitInfo& hit, const Entity& caster, eSkillType type);
  // MakeHit, the set bonus of setType (None: no bonus), then Entity::BeHit on the target; true when it killed.
  static bool HitOne(Entity& caster, Entity& target, const FxHitStyle& style, float factor,
                     eSkillType setType = eSkillType::None);

  // ---- Movement over one frame of dt seconds

  // Position += up direction × speed × dt.
  static void Advance(engine::Transform& node, float speed, float dt);
  // The facing moves toward the angle of point by at most rate × dt degrees along the shorter arc (landing
  // on it when closer than that).
  static void Steer(engine::Transform& node, engine::Vector3 point, float rate, float dt);
  // Steer, then advance; at a constant speed around a point that stays put this circles it.
  static void SteerAndAdvance(engine::Transform& node, engine::Vector3 point, float rate, float speed, float dt);
  // Straight toward target by at most 30 × dt; true once the 2D distance left is below 0.1.
  static bool Approach(engine::Transform& node, engine::Vector3 target, float dt);
  // Face target, advance by speed × dt, then face 0 again.
  static void AimAndStep(engine::Transform& node, engine::Vector3 target, float speed, float dt);

  // ---- Facing (degrees about z)

  // The facing whose up direction points from `from` to `to`, in [0, 360].
  static float ZAngleToward(engine::Vector3 from, engine::Vector3 to);
  static float Facing(const engine::Transform& node);
  static void SetFacing(engine::Transform& node, float zAngle);
  static void FaceToward(engine::Transform& node, engine::Vector3 point);

  // ---- Timers

  // tag + the decimal instance id of fx; build it once (at creation) and keep it.
  static std::string TweenId(std::string_view tag, const engine::Object& fx);
  // A tween sequence on the game clock calling action `seconds` from now, under id ("" for none), bound to
  // fx's object and its current use in the pool: once the copy is destroyed or handed to another user the
  // call is dropped; with whileActive (the default) also while the object is inactive. Kill it by id.
  static void After(engine::Component& fx, float seconds, std::string id, std::function<void()> action,
                    bool whileActive = true);

  // ---- The caster's enhanced-skill flag (the gate refuses every cast while it is set); null: nothing.
  static void SetEnhanceSkillPlaying(Entity* caster, bool playing);

  // ---- Returns

  // Back to the object pool under poolName with no parent (deactivated, once in the free list however often
  // it is returned). False, logged, without a pool or when the pool has no such item; the object then stays
  // where it is.
  static bool ReturnToPool(std::string_view poolName, engine::SceneObject* obj);
  // Through the PushObject component of the object's template, which knows the template's own pool name.
  // False, logged, without one.
  static bool ReturnByPushObject(engine::SceneObject* obj);
  // A continuous area attack back to "ColliderAttack" when it is still this use's; the handle is cleared.
  static void ReturnAreaAttack(MNPoolHandle& attack);
};
