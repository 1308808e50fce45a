#pragma once
// AES-128 in CBC mode with PKCS#7 padding (OpenSSL), for data kept in that older format.
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace engine::crypto {

using Aes128Block = std::array<uint8_t, 16>;

// Null only when the cipher itself fails (logged).
std::optional<std::vector<uint8_t>> Aes128CbcEncrypt(const Aes128Block& key, const Aes128Block& iv,
                                                     std::span<const uint8_t> plain);

// Null when the input is not a whole, non-empty number of blocks or its padding is wrong (mostly a wrong
// key). Not logged: the caller knows what the bytes were.
std::optional<std::vector<uint8_t>> Aes128CbcDecrypt(const Aes128Block& key, const Aes128Block& iv,
                                                     std::span<const uint8_t> cipher);

}  // namespace engine::crypto
