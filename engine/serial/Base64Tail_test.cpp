#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/serial/Base64.h"

namespace engine {
namespace {

// A zero tail encodes as if the zeros were there, at every alignment of bytes and tail.
TEST(Base64TailTest, AZeroTailEncodesLikeTheZerosThemselves) {
  for (size_t size = 0; size < 10; ++size) {
    for (size_t tail = 0; tail < 8; ++tail) {
      std::vector<uint8_t> bytes(size);
      for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<uint8_t>(0xF1 - 37 * i);
      std::vector<uint8_t> joined = bytes;
      joined.resize(size + tail, 0);
      EXPECT_EQ(Base64::Encode(bytes, tail), Base64::Encode(joined)) << size << " + " << tail;
      EXPECT_EQ(Base64::Encode(bytes, tail).size(), Base64::EncodedLength(size + tail));
    }
  }
  EXPECT_EQ(Base64::Encode(std::string_view("foobar")), "Zm9vYmFy");
  EXPECT_EQ(Base64::Encode(std::string_view("fooba")), "Zm9vYmE=");
  EXPECT_EQ(Base64::Encode(std::string_view("foob")), "Zm9vYg==");
}

// The wide and the narrow steps against a three-bytes-at-a-time encoder, at every length around their step
// sizes, with every byte value and with and without a zero tail.
TEST(Base64TailTest, EveryLengthEncodesAsTheTextbookEncoder) {
  constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  auto reference = [&](const std::vector<uint8_t>& b) {
    std::string out;
    for (size_t i = 0; i < b.size(); i += 3) {
      const size_t rest = b.size() - i;
      const uint32_t v = (uint32_t{b[i]} << 16) | (rest > 1 ? uint32_t{b[i + 1]} << 8 : 0) | (rest > 2 ? b[i + 2] : 0);
      out += kAlphabet[v >> 18];
      out += kAlphabet[(v >> 12) & 63];
      out += rest > 1 ? kAlphabet[(v >> 6) & 63] : '=';
      out += rest > 2 ? kAlphabet[v & 63] : '=';
    }
    return out;
  };
  uint32_t seed = 12345;
  std::vector<uint8_t> bytes(1100);
  for (auto& b : bytes) {
    seed = seed * 1103515245u + 12345u;
    b = static_cast<uint8_t>(seed >> 16);
  }
  for (size_t i = 0; i < 256; ++i) bytes[100 + i] = static_cast<uint8_t>(i);  // every value, every lane
  for (size_t size : {0, 1, 2, 3, 11, 12, 13, 15, 16, 17, 23, 24, 27, 28, 29, 40, 47, 48, 49, 100, 356, 1000, 1100}) {
    std::vector<uint8_t> part(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(size));
    EXPECT_EQ(Base64::Encode(part), reference(part)) << size;
    std::vector<uint8_t> joined = part;
    joined.resize(size + 20, 0);
    EXPECT_EQ(Base64::Encode(part, 20), reference(joined)) << size << " + 20";
  }
}

}  // namespace
}  // namespace engine
