#pragma once
// AES-256-GCM for the secure store's values: a fresh random nonce for every seal, the caller's associated
// data (the value's key name) bound into the tag. Sealed form: version byte, 12-byte nonce, ciphertext,
// 16-byte tag.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class StoreCipher {
 public:
  static constexpr size_t kKeySize = 32;
  using Key = std::array<uint8_t, kKeySize>;

  explicit StoreCipher(const Key& key);
  ~StoreCipher();
  StoreCipher(StoreCipher&&) noexcept;
  StoreCipher& operator=(StoreCipher&&) noexcept;

  // Null only when the random source or the cipher fails (logged).
  std::optional<std::string> Seal(std::string_view associated, std::string_view plain) const;
  // Seals prefix + plain without joining them first.
  std::optional<std::string> Seal(std::string_view associated, std::string_view prefix, std::string_view plain) const;
  // As Seal, into out (whose old text is overwritten, so its room is reused); false leaves out empty.
  bool SealInto(std::string& out, std::string_view associated, std::string_view prefix, std::string_view plain) const;
  // Null when the sealed text is malformed, was made under another key or associated data, or was altered.
  std::optional<std::string> Open(std::string_view associated, std::string_view sealed) const;

  // 64 hex digits; null for anything else. The text itself is never logged.
  static std::optional<Key> KeyFromHex(std::string_view hex);

  enum class KeyFile {
    Ok,
    Missing,
    NotAKey,     // not a regular file of exactly one key
    Refused,     // a symbolic link: never followed
    Unreadable,  // exists but cannot be opened or read (permissions, I/O)
  };
  // Reads the key file at path without creating or changing anything but its permissions (logged).
  static KeyFile ReadKeyFile(const std::string& path, Key& key);

  // The key in the key file at path; a missing file is created with a fresh random key, readable and
  // writable by the owner only. A file that holds no key is set aside under a new name and replaced (logged).
  // Null when no key file can be read or made, and for a symbolic link, which is left as it is (logged).
  static std::optional<Key> LoadOrCreateKeyFile(const std::string& path);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
