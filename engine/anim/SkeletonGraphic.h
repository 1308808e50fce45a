#pragma once
// The skeleton of a UI element (hero and pet previews on the menus). Like every UI animation it runs on
// real time by default, so previews move while the game's time scale is 0.
#include "engine/anim/SkeletonComponent.h"

namespace engine {

class SkeletonGraphic final : public SkeletonComponent {
 public:
  SkeletonGraphic() { unscaledTime = true; }
};

}  // namespace engine
