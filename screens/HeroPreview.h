#pragma once
// The skeletal preview of a hero on a lobby screen: the hero's skeleton with its first skin ("03" for
// hero 0, "01" for the others), restarted so its animation plays from the start.
#include <cstdint>

namespace engine {
class SkeletonGraphic;
}

namespace kelvaris::screens {

// An index outside the heroes shows hero 0 (logged once); nothing without a preview or a registry.
void ShowHeroPreview(engine::SkeletonGraphic* skeleton, int32_t hero);

}  // namespace kelvaris::screens
