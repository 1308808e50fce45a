#include "engine/core/Component.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

namespace engine {

Component::Component() = default;
Component::~Component() = default;

Transform* Component::transform() const { return owner_ ? owner_->transform() : nullptr; }

const std::string& Component::name() const {
  static const std::string empty;
  return owner_ ? owner_->name() : empty;
}

void Component::SetEnabled(bool value) {
  if (enabled_ == value) return;
  enabled_ = value;
  if (!owner_ || !awoken_ || destroying_) return;
  if (value) {
    if (owner_->activeInHierarchy()) RunEnable();
  } else {
    RunDisable();
  }
}

bool Component::isActiveAndEnabled() const { return enabled_ && owner_ && owner_->activeInHierarchy(); }

void Component::RunAwake() {
  if (awoken_) return;
  awoken_ = true;
  Awake();
}

void Component::RunEnable() {
  if (enableCalled_ || destroying_) return;
  enableCalled_ = true;
  OnEnable();
}

void Component::RunDisable() {
  if (!enableCalled_) return;
  enableCalled_ = false;
  OnDisable();
}

}  // namespace engine
