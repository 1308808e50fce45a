#pragma once
// An empty sample owner for the list containers.
#include "engine/core/Component.h"

class UESampleListHandler : public engine::Component {
 protected:
  bool WantsFrameCalls() const override { return false; }
};
