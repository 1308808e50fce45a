/*
 * Takes objects by name from the shared MNObjectPool and sets them up for use: visual effects go
 * through ShowFx, area attacks through Arm. The public Util functions choose the arguments and
 * forward to one of these two helpers. Both return the object they popped, or null when there is
 * no pool or it hands out nothing, so a caller has to check the result. An object that was started
 * successfully is not put back here; Arm returns one only when it cannot be used.
 */
#include <utility>

#include "battle/effects/ColliderAttack.h"
#include "engine/core/Debug.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "framework/MNObjectPool.h"
#include "framework/Util.h"

namespace kelvaris {

namespace {

constexpr std::string_view kColliderAttack = "ColliderAttack";

engine::SceneObject* ShowFx(engine::Vector3 pos, engine::Vector3 localScale, std::string_view fxName,
                            engine::SceneObject* parent) {
  if (fxName.empty()) return nullptr;
  MNObjectPool* pool = MNObjectPool::instance.get();
  if (!pool) return nullptr;
  engine::SceneObject* fx = pool->PopFromPool(fxName, nullptr);
  if (!fx) return nullptr;
  // The parent is set first because the local position below is relative to it, and a null parent
  // detaches the effect. Activation comes last, once place and scale are final.
  fx->SetParent(parent);
  if (parent) {
    fx->transform()->SetLocalPosition(pos);
  } else {
    fx->transform()->SetPosition(pos);
  }
  fx->transform()->SetLocalScale(localScale);
  fx->SetActive(true);
  return fx;
}

engine::SceneObject* Arm(Entity* unitEntity, float collSize, engine::Vector3 pos, const HitInfo& hitInfo, bool update,
                         Util::KillCountCallback callBackKillCount, float duration, std::string hitFxName,
                         float fxScale) {
  MNObjectPool* pool = MNObjectPool::instance.get();
  engine::SceneObject* obj = pool ? pool->PopFromPool(kColliderAttack, nullptr) : nullptr;
  if (!obj) {
    Debug::LogError("no pooled ColliderAttack to attack with");
    return nullptr;
  }
  auto* attack = obj->GetComponent<ColliderAttack>();
  if (!attack) {
    Debug::LogError("the pooled ColliderAttack has no area-attack component");
    // Pushed back under the name it was popped with, so a failed attempt does not cost the pool
    // its copy.
    pool->PushToPool(kColliderAttack, obj, nullptr);
    return nullptr;
  }
  // Scale and position are overwritten before Attack starts, whatever an earlier use left in them.
  obj->transform()->SetLocalScale(engine::Vector3::one());
  obj->transform()->SetPosition(pos);
  attack->Attack(unitEntity, collSize, hitInfo, update, std::move(callBackKillCount), duration, std::move(hitFxName),
                 fxScale);
  return obj;
}

}  // namespace

engine::SceneObject* Util::StartFX(engine::Vector3 pos, engine::Vector3 scale, std::string_view fxName, int direction,
                                   engine::SceneObject* parent) {
  (void)direction;
  // direction has no effect in this overload; a mirrored effect needs a negative x in scale.
  return ShowFx(pos, scale, fxName, parent);
}

engine::SceneObject* Util::StartFX(engine::Vector3 pos, std::string_view fxName, float scale, int direction,
                                   engine::SceneObject* parent) {
  // direction multiplies x alone: -1 with scale 2 gives (-2, 2, 2), a mirror image, while 0 would
  // flatten the effect.
  return ShowFx(pos, {static_cast<float>(direction) * scale, scale, scale}, fxName, parent);
}

engine::SceneObject* Util::OnColliderAttack(Entity* unitEntity, float collSize, engine::Vector3 pos,
                                            const HitInfo& hitInfo, bool update, KillCountCallback callBackKillCount) {
  return Arm(unitEntity, collSize, pos, hitInfo, update, std::move(callBackKillCount), -1.0f, "", 1.0f);
}

engine::SceneObject* Util::OnColliderAttackDuration(Entity* unitEntity, float collSize, engine::Vector3 pos,
                                                    const HitInfo& hitInfo, bool update,
                                                    KillCountCallback callBackKillCount, float duration,
                                                    std::string hitFxName, float fxScale) {
  return Arm(unitEntity, collSize, pos, hitInfo, update, std::move(callBackKillCount), duration, std::move(hitFxName),
             fxScale);
}

}  // namespace kelvaris
