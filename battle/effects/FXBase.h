#pragma once
// A plain component that some effect templates carry; it has no members and no behaviour of its own.
#include "engine/core/Component.h"

class FXBase : public engine::Component {
 protected:
  bool WantsFrameCalls() const override { return false; }
};
