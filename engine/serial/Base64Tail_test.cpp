#include <gtest/gtest.h>

#include <cstdint>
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

}  // namespace
}  // namespace engine
