#include "framework/MNPool.h"

#include "engine/core/SceneObject.h"

void MNPool::Awake() {
  for (const auto& entry : ObjectPool) {
    if (!entry) continue;
    entry->Initialize(gameObject());
    dicObjPool.try_emplace(entry->poolItemName, entry);
  }
}

std::shared_ptr<PooledObject> MNPool::GetPoolItem(std::string_view itemName) const {
  auto it = dicObjPool.find(itemName);
  return it == dicObjPool.end() ? nullptr : it->second;
}

engine::SceneObject* MNPool::PopFromPool(std::string_view itemName, engine::SceneObject* parent) {
  std::shared_ptr<PooledObject> item = GetPoolItem(itemName);
  return item ? item->PopFromPool(parent) : nullptr;
}

bool MNPool::PushToPool(std::string_view itemName, engine::SceneObject* item, engine::SceneObject* parent) {
  std::shared_ptr<PooledObject> entry = GetPoolItem(itemName);
  if (!entry) return false;
  entry->PushToPool(item, parent ? parent : gameObject());
  return true;
}
