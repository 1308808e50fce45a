#pragma once
// An empty scene component, a place to hang a scene's screen-level behaviour.
#include "engine/core/Component.h"

class UESceneUI : public engine::Component {
 protected:
  bool WantsFrameCalls() const override { return false; }
};
