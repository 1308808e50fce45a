#pragma once
// A font handle; labels compare fonts by name.
#include <memory>
#include <string>

namespace engine::render {

struct Font {
  std::string name;
};

using FontPtr = std::shared_ptr<const Font>;

}  // namespace engine::render
