/*
 * Keeps the pop count in a component on the copy itself, so it is destroyed with the copy.
 */
#include "framework/MNPoolUse.h"

#include "engine/core/SceneObject.h"

MNPoolUse* MNPoolUse::On(engine::SceneObject* copy) {
  if (!copy) return nullptr;
  if (auto* use = copy->GetComponent<MNPoolUse>()) return use;
  return copy->AddComponent<MNPoolUse>();
}

uint32_t MNPoolUse::Bump(engine::SceneObject* copy) {
  MNPoolUse* use = On(copy);
  return use ? ++use->generation : 0;
}

// Adds no component, so asking leaves the copy unchanged.
uint32_t MNPoolUse::Of(const engine::SceneObject* copy) {
  const MNPoolUse* use = copy ? copy->GetComponent<MNPoolUse>() : nullptr;
  return use ? use->generation : 0;
}
