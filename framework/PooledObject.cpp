/*
 * Keeps inactive copies of a prefab ready, so that they are reused instead of made anew.
 * Initialize fills the free list, PopFromPool takes from its front and PushToPool appends at its
 * end. A copy in use is not in the list, so the pool has no record of it until it is pushed back.
 */
#include "framework/PooledObject.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneObject.h"

namespace {

bool Gone(const engine::Ref<engine::SceneObject>& item) {
  engine::SceneObject* obj = item.get();
  return obj == nullptr || obj->IsDestroyPending();
}

}  // namespace

void PooledObject::Initialize(engine::SceneObject* parent) {
  // The name has to be settled before the loop below, because CreateItem gives it to each copy.
  if (!templateObject.empty()) {
    if (const engine::Prefab* prefab = engine::Resources::Load(templateObject)) poolItemName = prefab->name;
  }
  for (int i = 0; i < poolCount; ++i) {
    if (engine::SceneObject* item = CreateItem(parent)) poolList.emplace_back(item);
  }
}

engine::SceneObject* PooledObject::CreateItem(engine::SceneObject* parent) {
  const std::string& path = templateObject.empty() ? poolItemName : templateObject;
  const engine::Prefab* prefab = engine::Resources::Load(path);
  if (!prefab) {
    Debug::LogError("pool item " + poolItemName + ": no template " + path);
    return nullptr;
  }
  engine::SceneObject* item = engine::Instantiate(prefab, parent);
  if (!item) return nullptr;
  item->SetName(poolItemName);
  item->SetActive(false);
  return item;
}

engine::SceneObject* PooledObject::PopFromPool(engine::SceneObject* parent) {
  // A copy destroyed while free would otherwise block the item for good.
  auto firstLive = std::find_if_not(poolList.begin(), poolList.end(), Gone);
  // Only the dead entries ahead of the first live one go: [dead, A, dead, B] becomes [A, dead, B],
  // and the second dead one waits until it reaches the front.
  poolList.erase(poolList.begin(), firstLive);
  if (poolList.empty()) {
    engine::SceneObject* made = CreateItem(parent);
    if (!made) return nullptr;
    poolList.emplace_back(made);
  }
  engine::SceneObject* item = poolList.front().get();
  item->SetParent(parent);
  poolList.erase(poolList.begin());
  return item;
}

void PooledObject::PushToPool(engine::SceneObject* item, engine::SceneObject* parent) {
  if (item == nullptr) return;
  // A copy listed twice would be handed out to two callers at once.
  for (const auto& free : poolList) {
    if (free.get() == item) return;
  }
  item->SetParent(parent);
  item->SetActive(false);
  poolList.emplace_back(item);
}
