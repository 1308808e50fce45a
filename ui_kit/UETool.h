#pragma once
// Coloured rich text.
#include <string>
#include <string_view>

#include "engine/math/Color.h"

class UETool {
 public:
  // "<color=" + color + ">" + str + "</color>".
  static std::string ConvertToColorRichText(std::string_view color, std::string_view str);
  // The colour as "#RRGGBB" (each channel x 255, truncated; alpha dropped).
  static std::string ConvertToColorRichText(engine::Color color, std::string_view str);
};
