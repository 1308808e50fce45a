#include "engine/serial/Base64.h"

#include <array>

namespace engine {
namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

constexpr std::array<int8_t, 256> MakeReverse() {
  std::array<int8_t, 256> table{};
  for (auto& v : table) v = -1;
  for (int i = 0; i < 64; ++i) table[static_cast<unsigned char>(kAlphabet[i])] = static_cast<int8_t>(i);
  return table;
}
constexpr auto kReverse = MakeReverse();

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

}  // namespace

std::string Base64::Encode(std::span<const uint8_t> bytes) {
  std::string out;
  out.reserve((bytes.size() + 2) / 3 * 4);
  size_t i = 0;
  for (; i + 3 <= bytes.size(); i += 3) {
    uint32_t v = (uint32_t{bytes[i]} << 16) | (uint32_t{bytes[i + 1]} << 8) | bytes[i + 2];
    out += kAlphabet[v >> 18];
    out += kAlphabet[(v >> 12) & 63];
    out += kAlphabet[(v >> 6) & 63];
    out += kAlphabet[v & 63];
  }
  size_t rest = bytes.size() - i;
  if (rest > 0) {
    uint32_t v = uint32_t{bytes[i]} << 16;
    if (rest == 2) v |= uint32_t{bytes[i + 1]} << 8;
    out += kAlphabet[v >> 18];
    out += kAlphabet[(v >> 12) & 63];
    out += rest == 2 ? kAlphabet[(v >> 6) & 63] : '=';
    out += '=';
  }
  return out;
}

std::string Base64::Encode(std::string_view bytes) {
  return Encode(std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
}

std::optional<std::vector<uint8_t>> Base64::Decode(std::string_view text) {
  std::vector<uint8_t> out;
  out.reserve(text.size() / 4 * 3);
  uint32_t quad = 0;
  int filled = 0;   // symbols in the current group of four
  int padding = 0;  // "=" seen; only more "=" and white space may follow
  for (char c : text) {
    if (IsSpace(c)) continue;
    if (c == '=') {
      if (filled < 2) return std::nullopt;
      ++padding;
      ++filled;
      if (filled == 4) {
        if (padding > 2) return std::nullopt;
        if (padding == 2) {
          out.push_back(static_cast<uint8_t>(quad >> 4));
        } else {
          out.push_back(static_cast<uint8_t>(quad >> 10));
          out.push_back(static_cast<uint8_t>(quad >> 2));
        }
        quad = 0;
        filled = 0;
      }
      continue;
    }
    int v = kReverse[static_cast<unsigned char>(c)];
    if (v < 0 || padding > 0) return std::nullopt;
    quad = (quad << 6) | static_cast<uint32_t>(v);
    if (++filled == 4) {
      out.push_back(static_cast<uint8_t>(quad >> 16));
      out.push_back(static_cast<uint8_t>(quad >> 8));
      out.push_back(static_cast<uint8_t>(quad));
      quad = 0;
      filled = 0;
    }
  }
  if (filled != 0) return std::nullopt;
  return out;
}

}  // namespace engine
