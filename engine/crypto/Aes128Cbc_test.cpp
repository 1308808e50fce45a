/*
 * Checks the cipher against published vectors, by round trips and with damaged input. The vectors
 * have no padding, while the code adds it, so just the leading cipher blocks are compared with
 * them. The key, IV and texts are built from hex before the tests run and are shared by them.
 */
#include "engine/crypto/Aes128Cbc.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

using namespace engine::crypto;

namespace {

// Reads two digits per byte; an odd last digit is dropped.
std::vector<uint8_t> FromHex(std::string_view hex) {
  std::vector<uint8_t> out;
  for (size_t i = 0; i + 1 < hex.size(); i += 2)
    out.push_back(static_cast<uint8_t>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
  return out;
}

// The hex must give at most 16 bytes, since the copy writes into a fixed array.
Aes128Block Block(std::string_view hex) {
  Aes128Block b{};
  auto bytes = FromHex(hex);
  std::copy(bytes.begin(), bytes.end(), b.begin());
  return b;
}

// NIST SP 800-38A, F.2.1 (CBC-AES128), first two blocks.
const Aes128Block kKey = Block("2b7e151628aed2a6abf7158809cf4f3c");
const Aes128Block kIv = Block("000102030405060708090a0b0c0d0e0f");
const std::vector<uint8_t> kPlain = FromHex("6bc1bee22e409f96e93d7e117393172aae2d8a571e03ac9c9eb76fac45af8e51");
const std::vector<uint8_t> kCipher = FromHex("7649abac8119b246cee98e9b12e9197d5086cb9b507219ee95db113a917678b2");

TEST(Aes128CbcTest, MatchesTheStandardVectorsAndPadsAWholeBlock) {
  auto c = Aes128CbcEncrypt(kKey, kIv, kPlain);
  ASSERT_TRUE(c);
  ASSERT_EQ(c->size(), 48u);  // a whole block of padding after two full blocks
  EXPECT_EQ(std::vector<uint8_t>(c->begin(), c->begin() + 32), kCipher);
  auto p = Aes128CbcDecrypt(kKey, kIv, *c);
  ASSERT_TRUE(p);
  EXPECT_EQ(*p, kPlain);
}

TEST(Aes128CbcTest, EmptyAndShortTextsRoundTrip) {
  // Lengths 0, 1 and 15 take 16, 15 and 1 bytes of padding, so the result is one block.
  for (std::string_view text : {std::string_view(""), std::string_view("a"), std::string_view("fifteen bytes!!")}) {
    std::vector<uint8_t> plain(text.begin(), text.end());
    auto c = Aes128CbcEncrypt(kKey, kIv, plain);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->size(), 16u) << text;
    auto p = Aes128CbcDecrypt(kKey, kIv, *c);
    ASSERT_TRUE(p);
    EXPECT_EQ(*p, plain);
  }
}

TEST(Aes128CbcTest, MalformedCipherTextsFail) {
  auto c = *Aes128CbcEncrypt(kKey, kIv, kPlain);
  std::vector<uint8_t> badPadding = c;
  badPadding[32 - 1] ^= 0x01;  // flips the last byte of the padding block: 0x10 becomes 0x11
  std::vector<uint8_t> cut(c.begin(), c.end() - 1);
  EXPECT_FALSE(Aes128CbcDecrypt(kKey, kIv, badPadding));
  EXPECT_FALSE(Aes128CbcDecrypt(kKey, kIv, cut));
  // Even an empty text encrypts to 16 bytes, so empty input cannot be a cipher text.
  EXPECT_FALSE(Aes128CbcDecrypt(kKey, kIv, std::vector<uint8_t>{}));
}

}  // namespace
