/*
 * Tests Base64 and ByteStream, which meet where a stream's buffer is encoded. Base64 is checked
 * against known pairs, against a slow encoder written out here, and with malformed text that must
 * give an empty result. ByteStream is checked for how its capacity grows, for zeros in the bytes
 * not written, and for refused calls that leave its state as it was. Several expected sizes depend
 * on Buffer() covering the whole capacity and not just the length.
 */
#include <gtest/gtest.h>

#include <numeric>
#include <span>
#include <string>
#include <vector>

#include "engine/serial/Base64.h"
#include "engine/serial/ByteStream.h"

using engine::Base64;
using engine::ByteStream;
using engine::SeekOrigin;

namespace {

std::vector<uint8_t> Bytes(std::string_view s) { return {s.begin(), s.end()}; }

TEST(Base64Test, Rfc4648VectorsBothWays) {
  struct Case {
    std::string_view plain, encoded;
  } cases[] = {{"", ""},         {"f", "Zg=="},         {"fo", "Zm8="},        {"foo", "Zm9v"},
               {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"}};
  for (const auto& c : cases) {
    EXPECT_EQ(Base64::Encode(c.plain), c.encoded);
    auto back = Base64::Decode(c.encoded);
    ASSERT_TRUE(back.has_value()) << c.encoded;
    EXPECT_EQ(*back, Bytes(c.plain));
  }
  // Each byte value occurs once. The result has 344 characters, long enough to show that no line
  // breaks are inserted.
  std::vector<uint8_t> all(256);
  std::iota(all.begin(), all.end(), 0);
  std::string text = Base64::Encode(all);
  EXPECT_EQ(text.find_first_of("\r\n"), std::string::npos);
  EXPECT_EQ(Base64::Decode(text), all);
  EXPECT_EQ(Base64::Decode("Zm9v\r\nYmFy "), Bytes("foobar"));  // white space is skipped
}

// Every length and alignment, against an encoding six bits at a time: the encoder's wide steps and its
// last groups must agree with it.
TEST(Base64Test, EveryLengthMatchesASixBitsAtATimeEncoding) {
  static constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::vector<uint8_t> data(80);
  // The product is cut to a byte, and the second term shifts the pattern every eight bytes. The 80
  // bytes leave room for the largest offset plus the largest size, 5 + 70.
  for (size_t i = 0; i < data.size(); ++i) data[i] = static_cast<uint8_t>(0x9E * i + 0x37 * (i >> 3) + 1);
  for (size_t size = 0; size <= 70; ++size) {
    for (size_t offset : {0, 1, 5}) {
      std::span<const uint8_t> bytes(data.data() + offset, size);
      std::string expected;
      for (size_t bit = 0; bit < size * 8; bit += 6) {
        unsigned v = 0;
        // Takes bits from the highest down and fills with zeros past the end. The single byte 0x01
        // gives 000000 and 010000, so 'A' and 'Q', and padding makes it "AQ==".
        for (size_t b = bit; b < bit + 6; ++b) v = v << 1 | (b < size * 8 ? (bytes[b / 8] >> (7 - b % 8)) & 1 : 0);
        expected += kAlphabet[v];
      }
      while (expected.size() % 4 != 0) expected += '=';
      EXPECT_EQ(Base64::Encode(bytes), expected) << size << " at " << offset;
    }
  }
}

TEST(Base64Test, InvalidInputIsAFailureValue) {
  // Covers wrong padding counts and places, data after padding, the URL alphabet, and a byte
  // outside ASCII.
  for (const char* bad : {"Zg=", "Zm9", "Z===", "=Zg=", "Zg=a", "Zg==Zg==", "Zm9v!", "Zm9v-_", "Zm\x80v", "===="}) {
    EXPECT_FALSE(Base64::Decode(bad).has_value()) << bad;
  }
}

TEST(ByteStreamTest, GrowthRuleAndZeroTail) {
  ByteStream s;
  EXPECT_EQ(s.Capacity(), 0u);
  s.WriteByte(7);
  EXPECT_EQ(s.Capacity(), 256u);  // max(1, 256, 0)
  for (int i = 1; i < 300; ++i) s.WriteByte(static_cast<uint8_t>(i));
  EXPECT_EQ(s.Length(), 300u);
  EXPECT_EQ(s.Capacity(), 512u);  // twice 256
  // All 512 bytes of capacity are encoded, not the 300 written: 171 groups of three, the last one
  // padded, times 4 characters is 684.
  EXPECT_EQ(Base64::Encode(s.Buffer()).size(), 684u);
  for (size_t i = 300; i < 512; ++i) ASSERT_EQ(s.Buffer()[i], 0) << i;

  ByteStream small;
  small.Write("abc", 3);
  EXPECT_EQ(Base64::Encode(small.Buffer()).size(), 344u);  // always the whole 256 bytes

  ByteStream big;
  std::vector<uint8_t> block(1000, 1);
  big.Write(block);
  EXPECT_EQ(big.Capacity(), 1000u);  // the write itself needed more than 256
  big.WriteByte(2);
  // Doubling starts from the current capacity, so 1000 becomes 2000 and not the next power of two.
  EXPECT_EQ(big.Capacity(), 2000u);

  ByteStream exact([](size_t, size_t needed) { return needed; });
  exact.Write("abcd", 4);
  EXPECT_EQ(exact.Capacity(), 4u);
  ByteStream stingy([](size_t, size_t) { return size_t{1}; });
  EXPECT_TRUE(stingy.Write("abcd", 4));  // a rule answering too little still fits the write
  EXPECT_EQ(stingy.Capacity(), 4u);
}

TEST(ByteStreamTest, ReadSeekAndFailures) {
  ByteStream s;
  s.Write("hello", 5);
  // Seeking past the end is allowed; the length grows from 5 to 9 only with the write that
  // follows.
  ASSERT_TRUE(s.Seek(8));
  s.Write("!", 1);  // the gap reads as zeros
  EXPECT_EQ(s.ToArray(), (std::vector<uint8_t>{'h', 'e', 'l', 'l', 'o', 0, 0, 0, '!'}));
  // A refused seek must not move the position, which the next line checks.
  EXPECT_FALSE(s.Seek(-1, SeekOrigin::Begin));
  EXPECT_EQ(s.Position(), 9u);
  ASSERT_TRUE(s.Seek(-9, SeekOrigin::End));
  uint8_t buf[4];
  EXPECT_EQ(s.Read(buf), 4u);
  EXPECT_EQ(buf[0], 'h');
  EXPECT_EQ(s.ReadByte(), 'o');
  s.Seek(0, SeekOrigin::End);
  EXPECT_EQ(s.ReadByte(), -1);
  EXPECT_EQ(s.Read(buf), 0u);

  ASSERT_TRUE(s.SetLength(2));
  EXPECT_EQ(s.Buffer()[4], 0);  // cut bytes are cleared
  // The position stood at 9, beyond the new end, and is pulled back to the length.
  EXPECT_EQ(s.Position(), 2u);
  // The capacity cannot go below the current length of 2.
  EXPECT_FALSE(s.SetCapacity(1));

  ByteStream ro = ByteStream::ReadOnly(Bytes("data"));
  EXPECT_FALSE(ro.CanWrite());
  EXPECT_FALSE(ro.Write("x", 1));
  EXPECT_FALSE(ro.SetLength(10));
  EXPECT_EQ(ro.ReadByte(), 'd');
  EXPECT_EQ(ro.Length(), 4u);

  ByteStream far;
  // Seeking to the limit itself works; the write of one more byte is refused before any memory is
  // taken, so the capacity stays 0.
  ASSERT_TRUE(far.Seek(static_cast<int64_t>(ByteStream::kMaxLength)));
  EXPECT_FALSE(far.Write("x", 1));  // beyond the 2 GiB limit
  EXPECT_EQ(far.Capacity(), 0u);
}

}  // namespace
