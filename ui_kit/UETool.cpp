#include "ui_kit/UETool.h"

#include <fmt/format.h>

#include "engine/num/Num.h"

std::string UETool::ConvertToColorRichText(std::string_view color, std::string_view str) {
  return fmt::format("<color={0}>{1}</color>", color, str);
}

std::string UETool::ConvertToColorRichText(engine::Color color, std::string_view str) {
  // Hexadecimal of the int as it is: an out-of-range channel shows its two's complement.
  auto channel = [](float c) { return static_cast<uint32_t>(engine::num::ToInt32(static_cast<double>(c * 255.0f))); };
  const std::string text = fmt::format("#{0:02X}{1:02X}{2:02X}", channel(color.r), channel(color.g), channel(color.b));
  return ConvertToColorRichText(std::string_view(text), str);
}
