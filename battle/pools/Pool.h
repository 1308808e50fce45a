#pragma once
// One typed pool: free copies of one template on a stack (last returned, first out). Built with its
// initial copies; a fixed pool never makes more, a growing one makes a copy whenever a request finds the
// stack empty (it joins the pool when it is returned). Each pop bumps the copy's use generation.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {
class SceneObject;
struct Prefab;
}  // namespace engine

namespace ObjectPool {

class PoolObject;

class Pool {
 public:
  Pool(std::string name, const engine::Prefab* poolObjectTemplate, int32_t initialCount, bool fixed);

  std::string poolName;
  const engine::Prefab* poolObjectTemplate = nullptr;
  // Copies made so far: the initial count plus one for every copy made on demand.
  int32_t poolSize = 0;
  bool fixedSize = false;
  // Free copies; the top is the back.
  std::vector<engine::Ref<PoolObject>> availableObjStack;

  // A free copy, activated and placed; a new one when none is free and the pool may grow. None for an
  // empty fixed pool (silently) or when no copy can be made. Copies destroyed while free are skipped.
  engine::SceneObject* NextAvailableObject(engine::Vector3 position, engine::Quaternion rotation);
  // Takes the copy back when it is this pool's and not already in it; a copy of another pool is logged
  // and left as it is.
  void ReturnObjectToPool(PoolObject* copy);

 private:
  PoolObject* MakeCopy();
  void AddToPool(PoolObject* copy);

  // The template is looked up again by path for each copy, so a template registered anew is followed.
  std::string templatePath_;
};

}  // namespace ObjectPool
