#pragma once
// The non-generic base of the scene-object managers, so that every manager on an object can be reached
// without knowing its type.
#include "engine/core/Component.h"

class SceneObjectSingletonBase : public engine::Component {
 public:
  virtual bool AllowMultiInstance() const = 0;
  virtual void SetAsSingleton(bool set) = 0;

  // SetAsSingleton(set) on every manager component of obj.
  static void SetAsSingleton(engine::SceneObject* obj, bool set);
};
