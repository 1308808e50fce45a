#pragma once
// Base64 of RFC 4648 (standard alphabet, "=" padding, no line breaks), as Convert.ToBase64String /
// FromBase64String. Decoding skips white space as the game's decoder does and answers nullopt for
// anything else that is not Base64 (bad characters, a length that is not a multiple of four,
// misplaced padding).
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct Base64 {
  static std::string Encode(std::span<const uint8_t> bytes);
  // The bytes followed by `zeroTail` zero bytes, without building that buffer.
  static std::string Encode(std::span<const uint8_t> bytes, size_t zeroTail);
  static size_t EncodedLength(size_t byteCount);
  // Writes EncodedLength(bytes.size() + zeroTail) characters to out.
  static void EncodeInto(std::span<const uint8_t> bytes, size_t zeroTail, char* out);
  static std::string Encode(std::string_view bytes);
  static std::optional<std::vector<uint8_t>> Decode(std::string_view text);
};

}  // namespace engine
