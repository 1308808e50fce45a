#pragma once
// A marker component of localised scene content; it does nothing.
#include "engine/core/Component.h"

class MNLocalized : public engine::Component {
 protected:
  bool WantsFrameCalls() const override { return false; }
};
