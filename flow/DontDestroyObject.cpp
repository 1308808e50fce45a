#include "flow/DontDestroyObject.h"

#include "engine/core/SceneObject.h"

void DontDestroyObject::Awake() {
  if (Instance()) {
    // Deactivated first, so nothing under the copy wakes before it is gone; its builder may still be
    // adding to it.
    engine::SceneObject* copy = gameObject();
    copy->SetActive(false);
    engine::Object::Destroy(copy);
    return;
  }
  SceneObjectSingleton<DontDestroyObject>::Awake();
}

void DontDestroyObject::Start() { engine::SceneObject::DontDestroyOnLoad(gameObject()); }
