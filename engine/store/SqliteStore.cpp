/*
 * Puts the plain and the secure store on top of a shared StoreDatabase. The plain store passes
 * each call straight to its table. The secure store keeps opened values in its own map for reads
 * and hands the database only sealed text, so a write has to update both. Values are opened once,
 * in the constructor; after that the map alone answers Find.
 */
#include "engine/store/SqliteStore.h"

#include <bit>
#include <cstring>

#include "engine/core/Debug.h"

namespace engine {

namespace {

constexpr auto kPlain = StoreDatabase::Table::Plain;
constexpr auto kSecure = StoreDatabase::Table::Secure;
// A replaced sealed text kept for the next write up to this size; a rare large value gives its memory back.
constexpr size_t kKeptSealed = 1 << 20;

// The sealed text of a value: its type byte, then the int or float as 4 little-endian bytes, or the string.
enum SealedType : char { kSealedInt = 'i', kSealedFloat = 'f', kSealedString = 's' };

// The int 258 becomes 'i' 02 01 00 00, five bytes in all. Shifting the bits out one byte at a time
// keeps the text the same on a machine of any byte order.
std::string Encode(const StoreValue& value) {
  auto fixed = [](char type, uint32_t bits) {
    std::string out(5, '\0');
    out[0] = type;
    for (int i = 0; i < 4; ++i) out[1 + i] = static_cast<char>((bits >> (8 * i)) & 0xff);
    return out;
  };
  if (const auto* i = std::get_if<int32_t>(&value)) return fixed(kSealedInt, static_cast<uint32_t>(*i));
  if (const auto* f = std::get_if<float>(&value)) return fixed(kSealedFloat, std::bit_cast<uint32_t>(*f));
  const auto& s = std::get<std::string>(value);
  std::string out;
  out.reserve(s.size() + 1);
  out.push_back(kSealedString);
  out.append(s);
  return out;
}

// Takes the text by value so that a string can drop its type byte and be moved out without a
// second copy.
std::optional<StoreValue> Decode(std::string plain) {
  if (plain.empty()) return std::nullopt;
  auto bits = [&plain]() {
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>(static_cast<uint8_t>(plain[1 + i])) << (8 * i);
    return v;
  };
  switch (plain[0]) {
    case kSealedInt:
      // The length is checked before bits() runs, as that reads bytes 1 to 4 unconditionally.
      if (plain.size() != 5) return std::nullopt;
      return StoreValue(static_cast<int32_t>(bits()));
    case kSealedFloat:
      if (plain.size() != 5) return std::nullopt;
      return StoreValue(std::bit_cast<float>(bits()));
    case kSealedString:
      plain.erase(0, 1);
      return StoreValue(std::move(plain));
    default:
      return std::nullopt;
  }
}

}  // namespace

SqlitePlainStore::SqlitePlainStore(std::shared_ptr<StoreDatabase> db) : db_(std::move(db)) {}

const StoreValue* SqlitePlainStore::Find(std::string_view key) const { return db_->Find(kPlain, key); }
void SqlitePlainStore::Put(std::string_view key, StoreValue value) { db_->Put(kPlain, key, std::move(value)); }
void SqlitePlainStore::DeleteKey(std::string_view key) { db_->Erase(kPlain, key); }
void SqlitePlainStore::DeleteAll() { db_->Clear(kPlain); }

SqliteSecureStore::SqliteSecureStore(std::shared_ptr<StoreDatabase> db, StoreCipher cipher)
    : db_(std::move(db)), cipher_(std::move(cipher)) {
  // Opened once here, so a bad value is reported once however often it is read.
  for (const auto& [key, sealed] : db_->rows(kSecure)) {
    const auto* text = std::get_if<std::string>(&sealed);
    auto plain = text ? cipher_.Open(key, *text) : std::nullopt;
    auto value = plain ? Decode(std::move(*plain)) : std::nullopt;
    if (!value) {
      Debug::LogWarning("secure store: the value under \"" + key +
                        "\" fails authentication or decoding; it reads as missing");
      continue;
    }
    values_.emplace(key, std::move(*value));
  }
}

// One value that opens is enough, so a few damaged rows do not make the right key look wrong. The
// answer is false only when the table has rows and none of them opens.
bool SqliteSecureStore::KeyFits(const StoreDatabase& db, const StoreCipher& cipher) {
  const auto& rows = db.rows(kSecure);
  if (rows.empty()) return true;
  for (const auto& [key, sealed] : rows) {
    const auto* text = std::get_if<std::string>(&sealed);
    if (text && cipher.Open(key, *text)) return true;
  }
  return false;
}

const StoreValue* SqliteSecureStore::Find(std::string_view key) const {
  auto it = values_.find(key);
  return it == values_.end() ? nullptr : &it->second;
}

// Sealing comes first: when it fails, neither the table nor the map has changed and the key keeps
// its earlier value.
void SqliteSecureStore::Put(std::string_view key, StoreValue value) {
  // A string is sealed behind its type byte as it is, without a joined copy.
  const auto* text = std::get_if<std::string>(&value);
  static constexpr char kStringType[] = {kSealedString};
  const bool sealed = text ? cipher_.SealInto(sealed_, key, std::string_view(kStringType, 1), *text)
                           : cipher_.SealInto(sealed_, key, {}, Encode(value));
  if (!sealed) {
    Debug::LogError("secure store: the value under \"" + std::string(key) + "\" cannot be enciphered; it is not stored");
    return;
  }
  // After this sealed_ holds the text that was replaced, or is empty when the key had none, so the
  // next seal can reuse that memory.
  db_->Exchange(kSecure, key, sealed_);
  if (sealed_.capacity() > kKeptSealed) sealed_ = std::string();
  if (auto it = values_.find(key); it != values_.end()) {
    it->second = std::move(value);
  } else {
    values_.emplace(std::string(key), std::move(value));
  }
}

void SqliteSecureStore::DeleteKey(std::string_view key) {
  if (auto it = values_.find(key); it != values_.end()) values_.erase(it);
  // Erased even when the map lacks the key: a row that failed to open was left out of the map but
  // is still in the table.
  db_->Erase(kSecure, key);
}

void SqliteSecureStore::DeleteAll() {
  values_.clear();
  db_->Clear(kSecure);
}

}  // namespace engine
