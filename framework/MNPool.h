#pragma once
// A pool component: per item name, ready inactive copies of one template. A user takes a copy by name,
// activates and uses it, and gives it back by the same name, which deactivates it and puts it at the end
// of the free list. Pools grow without limit and never shrink; destroying the pool destroys the free
// copies with it.
//
// The entries are the pool's scene configuration: pass them to the constructor, or fill ObjectPool while
// the pool's object is inactive. The copies are made at creation, before anything else uses the pool.
//
// Each pop bumps the copy's use generation (MNPoolUse); holders keep an MNPoolHandle.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "framework/PooledObject.h"

class MNPool : public engine::Component {
 public:
  using Entries = std::vector<std::shared_ptr<PooledObject>>;

  MNPool() = default;
  explicit MNPool(Entries entries) : ObjectPool(std::move(entries)) {}

  // The entries as configured; an entry whose name is taken by an earlier one makes its copies but never
  // hands them out.
  Entries ObjectPool;
  // The lookup by item name, filled at creation.
  std::map<std::string, std::shared_ptr<PooledObject>, std::less<>> dicObjPool;

  // A free copy re-parented under parent (null: the scene root), still inactive; the caller activates
  // it and owns it until it gives it back. Null when the pool has no item of that name.
  engine::SceneObject* PopFromPool(std::string_view itemName, engine::SceneObject* parent = nullptr);
  // Gives a copy back: under parent, or under the pool when parent is null, deactivated, at the end of
  // the free list (once, however often it is given back). False, leaving the object as it is, when the
  // pool has no item of that name.
  bool PushToPool(std::string_view itemName, engine::SceneObject* item, engine::SceneObject* parent = nullptr);
  // Null for an unknown name.
  std::shared_ptr<PooledObject> GetPoolItem(std::string_view itemName) const;
  // An entry added after creation (tests, tools), taken as the configured ones are: it makes its copies
  // now, and false tells that its name was taken (or the entry is null), so it never answers.
  bool AddPoolItem(std::shared_ptr<PooledObject> entry);

 protected:
  // Makes every entry's copies under the pool and fills the lookup, first entry of a name winning.
  void Awake() override;
};
