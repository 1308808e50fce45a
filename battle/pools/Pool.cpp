/*
 * Moves copies between the free stack and their users. MakeCopy builds a copy and labels it with
 * the pool's name, for the initial stock and for growth alike. AddToPool puts copies on the stack
 * and NextAvailableObject takes them off, and both keep isPooled in step with that.
 */
#include "battle/pools/Pool.h"

#include <utility>

#include "battle/BattleLog.h"
#include "battle/pools/PoolObject.h"
#include "engine/core/Debug.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/text/Format.h"
#include "framework/MNPoolUse.h"

namespace ObjectPool {

Pool::Pool(std::string name, const engine::Prefab* poolObjectTemplate, int32_t initialCount, bool fixed)
    : poolName(std::move(name)),
      poolObjectTemplate(poolObjectTemplate),
      poolSize(initialCount),
      fixedSize(fixed),
      templatePath_(poolObjectTemplate ? poolObjectTemplate->path : std::string()) {
  if (initialCount > 0) availableObjStack.reserve(static_cast<size_t>(initialCount));
  for (int32_t i = 0; i < initialCount; ++i) {
    if (PoolObject* copy = MakeCopy()) AddToPool(copy);
  }
}

PoolObject* Pool::MakeCopy() {
  // An empty path gives a null prefab; Instantiate then yields no object and the caller gets null.
  const engine::Prefab* prefab = templatePath_.empty() ? nullptr : engine::Resources::Load(templatePath_);
  engine::SceneObject* obj = engine::Instantiate(prefab, nullptr);  // logs a missing template
  if (!obj) return nullptr;
  poolObjectTemplate = prefab;
  auto* copy = obj->GetComponent<PoolObject>();
  if (!copy) copy = obj->AddComponent<PoolObject>();
  copy->poolName = poolName;
  MNPoolUse::On(obj);
  return copy;
}

void Pool::AddToPool(PoolObject* copy) {
  engine::SceneObject* obj = copy->gameObject();
  obj->SetActive(false);
  // Drops any parent the copy was given while out, so a free copy is not tied to it.
  obj->SetParent(nullptr, false);
  availableObjStack.emplace_back(copy);
  copy->isPooled = true;
}

engine::SceneObject* Pool::NextAvailableObject(engine::Vector3 position, engine::Quaternion rotation) {
  PoolObject* copy = nullptr;
  while (!copy && !availableObjStack.empty()) {
    PoolObject* top = availableObjStack.back().get();
    availableObjStack.pop_back();
    // A destroyed copy gives null, but one whose destruction is still pending resolves, so both
    // are tested.
    if (top && !top->gameObject()->IsDestroyPending()) copy = top;
  }
  if (!copy) {
    if (fixedSize) return nullptr;
    copy = MakeCopy();
    if (!copy) return nullptr;
    // The new copy goes straight to the caller without passing through the stack.
    ++poolSize;
  }
  engine::SceneObject* obj = copy->gameObject();
  copy->isPooled = false;
  // Bumped before activation, so code run by SetActive already sees the new generation.
  BattleLog::PoolPop(obj, poolName, MNPoolUse::Bump(obj));
  obj->SetActive(true);
  obj->transform()->SetPosition(position);
  obj->transform()->SetRotation(rotation);
  return obj;
}

void Pool::ReturnObjectToPool(PoolObject* copy) {
  if (!copy) return;
  if (copy->poolName != poolName) {
    Debug::LogError(engine::text::Format("Trying to add object to incorrect pool {0} {1}", copy->poolName, poolName));
    return;
  }
  // A second push would let two requests receive the same copy.
  if (copy->isPooled) return;
  AddToPool(copy);
  BattleLog::PoolReturn(copy->gameObject(), poolName, MNPoolUse::Of(copy->gameObject()));
}

}  // namespace ObjectPool
