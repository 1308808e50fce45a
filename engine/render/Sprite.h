#pragma once
// A sprite: a named picture with a pixel size. Shared and immutable once made; code compares
// sprites by identity or by name.
#include <memory>
#include <string>

#include "engine/math/Vector2.h"

namespace engine::render {

struct Sprite {
  std::string name;
  Vector2 size;  // pixels
  float pixelsPerUnit = 100.0f;
  Vector2 pivot{0.5f, 0.5f};
  std::string atlas;  // the atlas that holds it, "" for a loose sprite

  // Size in world units.
  Vector2 worldSize() const { return pixelsPerUnit > 0.0f ? size / pixelsPerUnit : Vector2::zero(); }
};

using SpritePtr = std::shared_ptr<const Sprite>;

}  // namespace engine::render
