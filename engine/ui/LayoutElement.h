#pragma once
// Size wishes of a child for the layout groups above it; a negative value means none.
#include "engine/ui/UIBehaviour.h"

namespace engine::ui {

class LayoutElement : public UIBehaviour {
 public:
  bool ignoreLayout = false;
  float minWidth = -1.0f;
  float minHeight = -1.0f;
  float preferredWidth = -1.0f;
  float preferredHeight = -1.0f;
  float flexibleWidth = -1.0f;
  float flexibleHeight = -1.0f;

 protected:
  bool WantsFrameCalls() const override { return false; }
};

}  // namespace engine::ui
