#pragma once
// The chat's own header in front of every message text, by position in UTF-16 units:
//   0..1   hero index of the sender, two digits
//   2..10  rebirth level, nine digits
//   11..25 nickname, padded on the right with '!' to 15
//   26..   the typed text
// Reading never fails: a part that is missing or not a number reads as 0 or empty.
#include <cstdint>
#include <string>
#include <string_view>

struct ChatMessageText {
  static constexpr size_t kHeroAt = 0, kHeroLength = 2;
  static constexpr size_t kLevelAt = 2, kLevelLength = 9;
  static constexpr size_t kNameAt = 11, kNameLength = 15;
  static constexpr size_t kTextAt = 26;

  int32_t hero = 0;
  int32_t level = 0;
  std::string name;
  std::string text;

  // A hero outside 0..99 or a level outside 0..999999999 is clamped and a nickname over 15 units cut,
  // so the text always starts at its place.
  static std::string Pack(int32_t hero, int32_t level, std::string_view nickname, std::string_view text);
  static ChatMessageText Unpack(std::string_view message);
  // The nickname part without its '!' padding (a '!' typed in a nickname goes too).
  static std::string NameOf(std::string_view message);
  static std::string TextOf(std::string_view message);
};
