// kelvaris::Util: the text cipher of stored filter assets.
#include "framework/Util.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/core/Settings.h"
#include "engine/crypto/Aes128Cbc.h"
#include "engine/serial/Base64.h"
#include "engine/text/Utf16.h"

namespace kelvaris {

namespace {

// Key and IV alike: the key's bytes cut to 16 or filled up with zeros.
engine::crypto::Aes128Block KeyBlock(std::string_view key) {
  // The braces zero the block first: "abc" fills 3 bytes and leaves 13 zeros, where an
  // uninitialised tail would give a different key on each call.
  engine::crypto::Aes128Block block{};
  std::copy_n(key.begin(), std::min(key.size(), block.size()), block.begin());
  return block;
}

// Borrows the characters of s without copying, so the text must outlive the span.
std::span<const uint8_t> Bytes(std::string_view s) { return {reinterpret_cast<const uint8_t*>(s.data()), s.size()}; }

}  // namespace

std::optional<std::string> Util::Encrypt(std::string_view textToEncrypt, std::string_view key) {
  auto block = KeyBlock(key);
  // The block serves as key and IV, and the result holds cipher bytes only; Decrypt must therefore
  // rebuild the same block from the key.
  auto cipher = engine::crypto::Aes128CbcEncrypt(block, block, Bytes(textToEncrypt));
  if (!cipher) return std::nullopt;
  return engine::Base64::Encode(*cipher);
}

std::optional<std::string> Util::Decrypt(std::string_view textToDecrypt, std::string_view key) {
  auto bytes = engine::Base64::Decode(textToDecrypt);
  if (!bytes) return std::nullopt;
  auto block = KeyBlock(key);
  auto plain = engine::crypto::Aes128CbcDecrypt(block, block, *bytes);
  if (!plain) return std::nullopt;
  std::string_view raw(reinterpret_cast<const char*>(plain->data()), plain->size());
  std::string text;
  text.reserve(raw.size());
  // NextCodePoint moves pos forward, hence no step in the loop header. An invalid byte can grow
  // into the three bytes of U+FFFD, so the reserved size is no upper limit.
  for (size_t pos = 0; pos < raw.size();) engine::text::AppendUtf8(text, engine::text::NextCodePoint(raw, pos));
  return text;
}

std::optional<std::string> Util::TextCipherKey() {
  std::string key = engine::Settings::Current().GetString("framework.text_cipher_key");
  if (key.empty()) {
    Debug::LogError("the setting framework.text_cipher_key is not set");
    return std::nullopt;
  }
  return key;
}

}  // namespace kelvaris
