#pragma once
// SHA-256 of a byte string (OpenSSL), as 64 lower-case hex digits.
#include <string>
#include <string_view>

namespace engine::crypto {

std::string Sha256Hex(std::string_view bytes);

}  // namespace engine::crypto
