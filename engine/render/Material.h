#pragma once
// A material handle. `grey` marks the desaturating variant screens put on disabled buttons.
#include <memory>
#include <string>

namespace engine::render {

struct Material {
  std::string name;
  bool grey = false;
};

using MaterialPtr = std::shared_ptr<const Material>;

}  // namespace engine::render
