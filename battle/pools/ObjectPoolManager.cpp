/*
 * Keeps the pools in a dictionary keyed by name and passes each request or return to the right
 * one. Start fills the dictionary from the two scene lists. A request finds its pool by the name
 * given, a return by the poolName stored on the copy, so the caller need not say where a copy came
 * from.
 */
#include "battle/pools/ObjectPoolManager.h"

#include <string>
#include <utility>

#include "battle/pools/PoolObject.h"
#include "engine/core/Debug.h"
#include "engine/core/SceneObject.h"
#include "engine/text/Format.h"

void ObjectPoolManager::Start() {
  // Only poolInfo is checked; the check reports and stops nothing.
  for (size_t i = 0; i < poolInfo.size(); ++i) {
    // j starts after i, so each pair is compared once and no entry with itself.
    for (size_t j = i + 1; j < poolInfo.size(); ++j) {
      if (poolInfo[i].poolType == poolInfo[j].poolType) {
        Debug::LogError(engine::text::Format("Pool {0} & {1} have the same name. Assign different names.", i, j));
      }
    }
  }
  for (const auto& entry : poolInfo) AddCustomPool(entry);
  for (const auto& entry : uiPoolInfo) AddCustomPool(entry);
  isPoolReady = true;
}

void ObjectPoolManager::AddPool(std::string_view name, const engine::Prefab* poolTemplate, int32_t poolSize,
                                bool fixedSize) {
  std::string key(name);
  ObjectPool::Pool pool(key, poolTemplate, poolSize, fixedSize);
  // A pool of the same name is replaced. Its copies still out carry that name, so they return to
  // the new pool.
  poolDictionary.insert_or_assign(std::move(key), std::move(pool));
}

engine::SceneObject* ObjectPoolManager::GetObjectFromPool(std::string_view name, engine::Vector3 position,
                                                          std::optional<engine::Quaternion> rotation) {
  auto it = poolDictionary.find(name);
  if (it == poolDictionary.end()) {
    Debug::LogError("Invalid pool name specified: " + std::string(name));
    return nullptr;
  }
  return it->second.NextAvailableObject(position, rotation.value_or(engine::Quaternion::identity()));
}

void ObjectPoolManager::ReturnObjectToPool(engine::SceneObject* obj) {
  auto* copy = obj ? obj->GetComponent<ObjectPool::PoolObject>() : nullptr;
  if (!copy) return;
  auto it = poolDictionary.find(copy->poolName);
  if (it != poolDictionary.end()) it->second.ReturnObjectToPool(copy);
}

void ObjectPoolManager::ReturnObjectToPool(engine::SceneObject* obj, float seconds) {
  StartRoutine(ReturnAfter(obj, seconds));
}

// The Ref lets the object be destroyed during the wait: get() is then null, which the return
// ignores.
engine::Routine ObjectPoolManager::ReturnAfter(engine::Ref<engine::SceneObject> obj, float seconds) {
  co_await engine::WaitForSeconds{seconds};
  ReturnObjectToPool(obj.get());
}
