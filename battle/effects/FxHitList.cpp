/*
 * Keeps a list of the units struck during one effect use and searches it linearly, so a repeated
 * contact is refused.
 */
#include "battle/effects/FxHitList.h"

#include <algorithm>

#include "battle/units/Entity.h"
#include "framework/Util.h"

namespace {

constexpr float kFirstContactShake = 0.1f;

}  // namespace

bool FxHitList::Contains(const Entity* unit) const {
  return std::any_of(units_.begin(), units_.end(), [unit](const engine::Ref<Entity>& e) { return e.get() == unit; });
}

bool FxHitList::PushHitEntity(Entity* unit) {
  if (!unit || Contains(unit)) return false;
  units_.emplace_back(unit);
  return true;
}

bool FxHitList::Contact(Entity* unit, bool shakeAtFirst) {
  if (!unit || Contains(unit)) return false;
  // Has to come before the append, which ends the empty state; a unit listed through PushHitEntity
  // also uses up the shake.
  if (shakeAtFirst && units_.empty()) {
    kelvaris::Util::StartNewEarthQuake(kFirstContactShake, 0.0f, kFirstContactShake);
  }
  units_.emplace_back(unit);
  return true;
}
