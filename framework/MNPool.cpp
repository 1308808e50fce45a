#include "framework/MNPool.h"

#include "battle/BattleLog.h"
#include "engine/core/SceneObject.h"
#include "framework/MNPoolUse.h"

namespace {

// The use component goes on at creation, so that pops of warm copies allocate nothing.
void MarkCopies(const PooledObject& entry) {
  for (const auto& copy : entry.poolList) MNPoolUse::On(copy.get());
}

}  // namespace

void MNPool::Awake() {
  for (const auto& entry : ObjectPool) {
    if (!entry) continue;
    entry->Initialize(gameObject());
    MarkCopies(*entry);
    dicObjPool.try_emplace(entry->poolItemName, entry);
  }
}

bool MNPool::AddPoolItem(std::shared_ptr<PooledObject> entry) {
  if (!entry) return false;
  // As at creation: the entry names itself (after its template) and makes its copies first.
  entry->Initialize(gameObject());
  MarkCopies(*entry);
  const bool added = dicObjPool.try_emplace(entry->poolItemName, entry).second;
  ObjectPool.push_back(std::move(entry));
  return added;
}

std::shared_ptr<PooledObject> MNPool::GetPoolItem(std::string_view itemName) const {
  auto it = dicObjPool.find(itemName);
  return it == dicObjPool.end() ? nullptr : it->second;
}

engine::SceneObject* MNPool::PopFromPool(std::string_view itemName, engine::SceneObject* parent) {
  auto it = dicObjPool.find(itemName);
  if (it == dicObjPool.end()) return nullptr;
  engine::SceneObject* copy = it->second->PopFromPool(parent);
  if (!copy) return nullptr;
  BattleLog::PoolPop(copy, itemName, MNPoolUse::Bump(copy));
  return copy;
}

bool MNPool::PushToPool(std::string_view itemName, engine::SceneObject* item, engine::SceneObject* parent) {
  auto it = dicObjPool.find(itemName);
  if (it == dicObjPool.end()) return false;
  PooledObject& entry = *it->second;
  const size_t freeBefore = entry.poolList.size();
  entry.PushToPool(item, parent ? parent : gameObject());
  // A copy that was already free is not returned again.
  if (entry.poolList.size() > freeBefore) BattleLog::PoolReturn(item, itemName, MNPoolUse::Of(item));
  return true;
}
