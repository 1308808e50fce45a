#pragma once
// One item of a named pool: its template and the free, inactive copies of it, oldest first.
#include <string>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {
class SceneObject;
}

class PooledObject {
 public:
  PooledObject() = default;
  PooledObject(std::string itemName, std::string templatePath, int count)
      : poolItemName(std::move(itemName)), templateObject(std::move(templatePath)), poolCount(count) {}

  // The item name; taken from the template's name when the pool starts, if a template is set.
  std::string poolItemName;
  // The template's resource path; "" for none (the copies are then loaded by poolItemName).
  std::string templateObject;
  // Copies made when the pool starts.
  int poolCount = 0;
  // The free copies, oldest first.
  std::vector<engine::Ref<engine::SceneObject>> poolList;

  // Names the item after its template and makes the start-up copies under parent.
  void Initialize(engine::SceneObject* parent);
  // The oldest live free copy re-parented under parent (null: the scene root), still inactive; a new copy
  // when none is free. Copies destroyed while free are dropped on the way. Null only when no copy can be
  // made.
  engine::SceneObject* PopFromPool(engine::SceneObject* parent);
  // Re-parents the copy under parent, deactivates it and appends it to the free list; nothing when it is
  // already free.
  void PushToPool(engine::SceneObject* item, engine::SceneObject* parent);
  // A new inactive copy named poolItemName under parent; null (logged) when the template cannot be found.
  engine::SceneObject* CreateItem(engine::SceneObject* parent);
};
