#pragma once
// The skeleton of a scene object in the world (battle units, pets, skill effects).
#include "engine/anim/SkeletonComponent.h"

namespace engine {

class SkeletonAnimation final : public SkeletonComponent {};

}  // namespace engine
