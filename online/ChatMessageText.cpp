/*
 * Writes and reads the fixed-width header in front of a chat text. Pack forces each part to its
 * width, and Unpack cuts the parts out again by the same positions, so both sides must change
 * together.
 */
#include "online/ChatMessageText.h"

#include <algorithm>

#include "engine/text/NumberParse.h"
#include "engine/text/Utf16.h"
#include "fmt/format.h"

namespace {

int32_t NumberAt(std::string_view message, size_t at, size_t length) {
  const std::string part = engine::text::Utf16Substring(message, at, length);
  return engine::text::TryParseInt32(part).value_or(0);
}

}  // namespace

std::string ChatMessageText::Pack(int32_t hero, int32_t level, std::string_view nickname, std::string_view text) {
  std::string name = engine::text::Utf16Substring(nickname, 0, kNameLength);
  const size_t units = engine::text::Utf16Length(name);
  // The padding is counted in UTF-16 units, where '!' is one unit: "Bob" gets twelve of them.
  if (units < kNameLength) name.append(kNameLength - units, '!');
  // The clamps keep the numbers at two and nine digits: hero 120 and level 7 give "99000000007".
  return fmt::format("{:02d}{:09d}{}{}", std::clamp(hero, 0, 99), std::clamp(level, 0, 999999999), name, text);
}

std::string ChatMessageText::NameOf(std::string_view message) {
  std::string name = engine::text::Utf16Substring(message, kNameAt, kNameLength);
  name.erase(std::remove(name.begin(), name.end(), '!'), name.end());
  return name;
}

std::string ChatMessageText::TextOf(std::string_view message) { return engine::text::Utf16Substring(message, kTextAt); }

ChatMessageText ChatMessageText::Unpack(std::string_view message) {
  ChatMessageText out;
  out.hero = NumberAt(message, kHeroAt, kHeroLength);
  out.level = NumberAt(message, kLevelAt, kLevelLength);
  out.name = NameOf(message);
  out.text = TextOf(message);
  return out;
}
