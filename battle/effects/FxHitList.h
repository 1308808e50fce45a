#pragma once
// The units an effect has hit already in its current use. An effect that hits on contact ignores a unit
// that is listed; Init clears the list (its room is kept, so a reused effect does not allocate).
#include <cstddef>
#include <vector>

#include "engine/core/Ref.h"

class Entity;

class FxHitList {
 public:
  bool Contains(const Entity* unit) const;
  // Appends the unit unless it is listed (or null); true when it was appended.
  bool PushHitEntity(Entity* unit);
  // A contact with the unit: false for a listed (or null) unit. Otherwise, when shakeAtFirst and nobody is
  // listed yet, the camera shakes (0.1, 0, 0.1); the unit is listed and the answer is true.
  bool Contact(Entity* unit, bool shakeAtFirst);
  void Clear() { units_.clear(); }
  bool empty() const { return units_.empty(); }
  size_t size() const { return units_.size(); }

 private:
  std::vector<engine::Ref<Entity>> units_;
};
