#pragma once
// Marks a popup placed in the scene; it carries no behaviour of its own.
#include "engine/core/Component.h"

class PopupBackKey : public engine::Component {
 protected:
  bool WantsFrameCalls() const override { return false; }
};
