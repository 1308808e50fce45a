/*
 * Collects an object's managers into a list first, then passes the flag to each; a null object is
 * skipped.
 */
#include "framework/SceneObjectSingletonBase.h"

#include <vector>

#include "engine/core/SceneObject.h"

void SceneObjectSingletonBase::SetAsSingleton(engine::SceneObject* obj, bool set) {
  if (!obj) return;
  std::vector<SceneObjectSingletonBase*> managers;
  obj->GetComponents(managers);
  for (auto* m : managers) m->SetAsSingleton(set);
}
