#pragma once
// The scene's typed pools: one pool per kind of pooled object (the members of the eleven kinds of
// PoolObjectType.h), named after the member. The scene lists its pools in poolInfo and uiPoolInfo; they are
// built on the manager's first frame, after which IsPoolReady() is true. Pools are also added at any time
// with AddCustomPool, replacing a pool of the same name.
//
//   auto pools = ObjectPoolManager::Instance();
//   engine::SceneObject* fx = pools->GetObjectFromPool(PoolObjectType::FX_Heal, pos);
//   pools->ReturnObjectToPool(fx, 1.5f);
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "battle/pools/Pool.h"
#include "battle/pools/PoolInfo.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/routine/Routine.h"
#include "engine/text/EnumNames.h"
#include "framework/SceneObjectSingleton.h"

namespace engine {
class SceneObject;
}

class ObjectPoolManager : public SceneObjectSingleton<ObjectPoolManager> {
 public:
  // Scene values.
  std::vector<ObjectPool::PoolInfo> poolInfo;
  std::vector<ObjectPool::UIPoolInfo> uiPoolInfo;
  std::map<std::string, ObjectPool::Pool, std::less<>> poolDictionary;
  bool isPoolReady = false;

  bool IsPoolReady() const { return isPoolReady; }

  // A copy from the pool of that kind, activated at the position with the rotation (the identity when
  // none is given); none for an unknown pool (logged) or an empty fixed one.
  template <ObjectPool::PoolKind Kind>
  engine::SceneObject* GetObjectFromPool(Kind kind, engine::Vector3 position,
                                         std::optional<engine::Quaternion> rotation = std::nullopt) {
    return GetObjectFromPool(engine::text::EnumName(kind), position, rotation);
  }
  engine::SceneObject* GetObjectFromPool(std::string_view name, engine::Vector3 position,
                                         std::optional<engine::Quaternion> rotation = std::nullopt);

  // Gives the copy back to the pool its pool object names; an object without one, or of a pool this
  // manager does not have, is ignored.
  void ReturnObjectToPool(engine::SceneObject* obj);
  // The same after that many seconds of game time.
  void ReturnObjectToPool(engine::SceneObject* obj, float seconds);

  template <ObjectPool::PoolKind Kind>
  void AddCustomPool(const ObjectPool::PoolEntry<Kind>& entry) {
    AddPool(engine::text::EnumName(entry.poolType), entry.poolTemplate, entry.poolSize, entry.fixedSize);
  }

 protected:
  // Builds the pools of poolInfo and uiPoolInfo.
  void Start() override;

 private:
  void AddPool(std::string_view name, const engine::Prefab* poolTemplate, int32_t poolSize, bool fixedSize);
  engine::Routine ReturnAfter(engine::Ref<engine::SceneObject> obj, float seconds);
};
