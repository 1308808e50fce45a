/*
 * Answers the sprite's name, or a static empty string whose reference stays valid.
 */
#include "engine/render/SpriteRenderer.h"

namespace engine::render {

const std::string& SpriteRenderer::spriteName() const {
  static const std::string none;
  return sprite_ ? sprite_->name : none;
}

}  // namespace engine::render
