/*
 * Gathers the steps that skill effects share: building scaled hits, moving and turning a node,
 * timing a callback and giving objects back. Hits start from the caster's current HitInfo, are
 * styled, scaled and only then tripled. Movement follows the node's up direction, so the facing
 * must be set before an advance. Nothing is kept between calls; timers live in the tween engine
 * and are found again by their id.
 */
#include "battle/effects/FxCommon.h"

#include <cmath>
#include <utility>

#include "battle/effects/ColliderAttack.h"
#include "battle/units/Entity.h"
#include "data/player/MNData.h"
#include "engine/core/Component.h"
#include "engine/core/Debug.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/num/Num.h"
#include "engine/tween/Tween.h"
#include "framework/MNObjectPool.h"
#include "framework/MNPoolHandle.h"
#include "framework/PushObject.h"
#include "framework/Util.h"

// ---- Hit recipe

namespace {

// Clears only the critical mark; the damage stays as GetHitInfo returned it.
HitInfo StyledHit(Entity& caster, const FxHitStyle& style) {
  HitInfo hit = caster.GetHitInfo();
  hit._isCritical = false;
  hit._fontColor = style.color;
  hit._fontSize = style.fontSize;
  return hit;
}

}  // namespace

HitInfo FxCommon::MakeHit(Entity& caster, const FxHitStyle& style, float factor) {
  HitInfo hit = StyledHit(caster, style);
  // Truncates toward zero: 1001 × 0.5 is 500.5 and becomes 500.
  hit.Damage(engine::num::ScaleToInt64(hit.Damage(), factor));
  return hit;
}

HitInfo FxCommon::MakeHit(Entity& caster, const FxHitStyle& style, float factor, float factor2) {
  HitInfo hit = StyledHit(caster, style);
  // Both factors go in before the one truncation: 15 × 0.5 × 2 gives 15, while truncating in
  // between would give 7 and then 14.
  hit.Damage(engine::num::ScaleToInt64(hit.Damage(), factor, factor2));
  return hit;
}

bool FxCommon::HasSetBonus(const Entity& caster, eSkillType type) {
  const MNData* data = caster.GetData();
  // Strictly more than 3: three items give no bonus, four do.
  return data && data->GetSetItemCnt(type) > kSetBonusItemCount;
}

void FxCommon::ApplySetBonus(HitInfo& hit, const Entity& caster, eSkillType type) {
  // Triples the already truncated damage, so 500.5 cut to 500 becomes 1500, not 1501. Call it once
  // per hit, as a second call would triple again.
  if (HasSetBonus(caster, type)) hit.Damage(engine::num::WrapMul(hit.Damage(), int64_t{3}));
}

bool FxCommon::HitOne(Entity& caster, Entity& target, const FxHitStyle& style, float factor, eSkillType setType) {
  HitInfo hit = MakeHit(caster, style, factor);
  if (setType != eSkillType::None) ApplySetBonus(hit, caster, setType);
  return target.BeHit(hit);
}

// ---- Movement

void FxCommon::Advance(engine::Transform& node, float speed, float dt) {
  node.SetPosition(node.position() + node.up() * (speed * dt));
}

void FxCommon::Steer(engine::Transform& node, engine::Vector3 point, float rate, float dt) {
  const float toward = ZAngleToward(node.position(), point);
  // Going from 350 toward 10 degrees with a step of 5 gives 355, across zero and not back through
  // 180.
  SetFacing(node, engine::Mathf::MoveTowardsAngle(Facing(node), toward, rate * dt));
}

void FxCommon::SteerAndAdvance(engine::Transform& node, engine::Vector3 point, float rate, float speed, float dt) {
  // Steering comes first so that the advance already follows the new facing.
  Steer(node, point, rate, dt);
  Advance(node, speed, dt);
}

bool FxCommon::Approach(engine::Transform& node, engine::Vector3 target, float dt) {
  const engine::Vector3 from = node.position();
  const float dx = target.x - from.x;
  const float dy = target.y - from.y;
  const float distance = std::sqrt(dx * dx + dy * dy);
  const float step = kApproachSpeed * dt;
  engine::Vector3 to = from;
  // Lands on the target when it is within one step, which avoids overshooting and dividing by a
  // zero distance. With dt 0.02 the step is 0.6, so 0.4 away lands exactly. The node's own z is
  // kept.
  if (distance <= step) {
    to.x = target.x;
    to.y = target.y;
  } else if (distance > 0.0f) {
    to.x += dx / distance * step;
    to.y += dy / distance * step;
  }
  node.SetPosition(to);
  const float lx = target.x - to.x;
  const float ly = target.y - to.y;
  // Checked after the move: from 0.65 away a step of 0.6 leaves 0.05, which counts as arrived in
  // the same frame.
  return std::sqrt(lx * lx + ly * ly) < kArrivalDistance;
}

void FxCommon::AimAndStep(engine::Transform& node, engine::Vector3 target, float speed, float dt) {
  FaceToward(node, target);
  Advance(node, speed, dt);
  // The facing was needed only to give the advance its direction.
  SetFacing(node, 0.0f);
}

// ---- Facing

float FxCommon::ZAngleToward(engine::Vector3 from, engine::Vector3 to) {
  return kelvaris::Util::GetZangleFromTwoPosition(from, to);
}

float FxCommon::Facing(const engine::Transform& node) { return node.eulerAngles().z; }

void FxCommon::SetFacing(engine::Transform& node, float zAngle) {
  // Keeps the x and y angles and replaces only z.
  const engine::Vector3 euler = node.eulerAngles();
  node.SetRotation(engine::Quaternion::Euler(euler.x, euler.y, zAngle));
}

void FxCommon::FaceToward(engine::Transform& node, engine::Vector3 point) {
  SetFacing(node, ZAngleToward(node.position(), point));
}

// ---- Timers

std::string FxCommon::TweenId(std::string_view tag, const engine::Object& fx) {
  return std::string(tag) + std::to_string(fx.GetInstanceID());
}

void FxCommon::After(engine::Component& fx, float seconds, std::string id, std::function<void()> action,
                     bool whileActive) {
  engine::SceneObject* obj = fx.gameObject();
  auto sequence = engine::tween::NewSequence();
  sequence.InsertCallback(seconds, [use = MNPoolHandle(obj), whileActive, action = std::move(action)] {
    engine::SceneObject* mine = use.get();
    // Tested when the time is up, not when the timer is armed, so an effect may arm it while still
    // inactive. A call that fails the test is lost, not postponed.
    if (!mine || (whileActive && !mine->activeInHierarchy())) return;
    action();
  });
  sequence.SetTarget(obj);
  // Does not replace an earlier sequence under the same id; callers that re-arm kill the old one
  // first.
  if (!id.empty()) sequence.SetId(std::move(id));
}

// ---- Enhanced-skill flag

void FxCommon::SetEnhanceSkillPlaying(Entity* caster, bool playing) {
  if (caster) caster->_isEnhanceSkillPlaying = playing;
}

// ---- Returns

bool FxCommon::ReturnToPool(std::string_view poolName, engine::SceneObject* obj) {
  // Null is the one failure that is not logged, here and in ReturnByPushObject.
  if (!obj) return false;
  MNObjectPool* pool = MNObjectPool::instance.get();
  if (!pool) {
    Debug::LogWarning(std::string(poolName) + ": no object pool to return the effect to");
    return false;
  }
  if (!pool->PushToPool(poolName, obj, nullptr)) {
    Debug::LogWarning(std::string(poolName) + ": the object pool has no such item to return the effect to");
    return false;
  }
  return true;
}

bool FxCommon::ReturnByPushObject(engine::SceneObject* obj) {
  if (!obj) return false;
  PushObject* push = obj->GetComponent<PushObject>();
  if (!push) {
    Debug::LogWarning(obj->name() + ": the effect has no PushObject to return it with");
    return false;
  }
  push->PushObj();
  return true;
}

void FxCommon::ReturnAreaAttack(MNPoolHandle& attack) {
  if (engine::SceneObject* obj = attack.get()) ReturnToPool(ColliderAttack::kPoolName, obj);
  // Cleared even when the area was no longer this use's, so a repeat call does nothing.
  attack.reset();
}
