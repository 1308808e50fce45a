#pragma once
// The lobby scene's single per-frame driver of battle units: every unit registers here while it is
// enabled, and one pass per frame calls Entity::UpdateEntity on each in registration order. That pass
// is the whole battle step of a frame.
//
// The pass walks the list by index and reads its length again before every step, without a copy:
//  - a unit registered during the pass (enabled by another's step) is stepped in the same pass;
//  - a unit removed at or before the current position shifts the rest down, so the one that followed
//    it misses this frame (and only this one);
//  - a unit removed after the current position is not stepped in this pass.
// Membership is checked in O(1) beside the ordered list; nothing allocates once the list and the set
// have grown to the largest group.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "framework/IdSet.h"

class Entity;

class MNUpdate : public engine::Component {
 public:
  // The driver of the current lobby scene; null until it is created.
  static inline engine::Ref<MNUpdate> ins;

  MNUpdate();

  // Appends the unit unless it is listed already.
  void PushEntity(Entity* entity);
  // Removes the unit if it is listed; nothing otherwise.
  void PopEntity(Entity* entity);

  bool IsListed(const Entity* entity) const;
  int Count() const { return static_cast<int>(_listEntity.size()); }
  // The unit at a position of the list; null outside it or once that unit is gone.
  Entity* At(int index) const;

 protected:
  void Awake() override;
  void Update() override;

 private:
  struct Listed {
    engine::Ref<Entity> entity;
    int id = 0;  // the unit's instance id, still known once the unit is gone
  };

  void RemoveAt(size_t index);

  std::vector<Listed> _listEntity;
  IdSet listed_;  // instance ids of the listed units
};
