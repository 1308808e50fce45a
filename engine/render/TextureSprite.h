#pragma once
// A sprite made over a picture of its own (downloaded pictures): it keeps that picture.
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

namespace engine::render {

struct TextureSprite : Sprite {
  TexturePtr texture;
};

}  // namespace engine::render
