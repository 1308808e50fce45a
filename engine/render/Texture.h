#pragma once
// A texture handle (downloaded pictures, raw images); pixels are not kept.
#include <memory>
#include <string>

namespace engine::render {

struct Texture {
  std::string name;
  int width = 0;
  int height = 0;
};

using TexturePtr = std::shared_ptr<const Texture>;

}  // namespace engine::render
