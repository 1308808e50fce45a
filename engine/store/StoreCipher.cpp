/*
 * Seals and opens short texts with AES-256-GCM and manages the file that holds the key.
 * LoadOrCreateKeyFile reads the key or makes one, and a StoreCipher built from it prepares one
 * context for sealing and one for opening, which all later calls reuse. Each Seal form ends in
 * SealInto, which lays out version, nonce, ciphertext and tag in one buffer; Open takes the same
 * layout apart and gives text back only once the tag has matched. Failures come back as null or
 * false.
 */
#include "engine/store/StoreCipher.h"

#include <fcntl.h>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "engine/core/Debug.h"
#include "engine/store/StoreFiles.h"

namespace engine {

namespace {

constexpr uint8_t kVersion = 1;
constexpr size_t kNonceSize = 12;
constexpr size_t kTagSize = 16;
// 1 + 12 + 16 = 29 bytes on top of the text, so a sealed 5-byte value takes 34 bytes and an empty
// one 29.
constexpr size_t kOverhead = 1 + kNonceSize + kTagSize;

const unsigned char* Bytes(std::string_view s) { return reinterpret_cast<const unsigned char*>(s.data()); }

// OpenSSL takes int lengths.
bool FitsInt(size_t n) { return n <= static_cast<size_t>(INT32_MAX) - 64; }

// Gives 0 to 15, or -1 for a character that is no hex digit.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Reaching the end of the file early is not an error: the result is true with got below size, and
// the caller decides what a short file means.
bool ReadAll(int fd, uint8_t* out, size_t size, size_t& got) {
  got = 0;
  while (got < size) {
    ssize_t n = ::read(fd, out + got, size - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) break;
    got += static_cast<size_t>(n);
  }
  return true;
}

// A write may take only part of the data, so the loop goes on from where the last one ended. A
// signal that interrupts it just repeats the call.
bool WriteAll(int fd, const uint8_t* data, size_t size) {
  size_t done = 0;
  while (done < size) {
    ssize_t n = ::write(fd, data + done, size - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

using KeyRead = StoreCipher::KeyFile;

KeyRead ReadKey(const std::string& path, StoreCipher::Key& key) {
  // With O_NOFOLLOW a symbolic link as the last part of the path makes open fail with ELOOP, which
  // is told apart below.
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
  if (fd < 0) {
    // Copied at once, since building and logging the message may change errno.
    const int err = errno;
    if (err == ENOENT) return KeyRead::Missing;
    if (err == ELOOP) {
      Debug::LogError("store: the key file " + path + " is a symbolic link; it is not followed");
      return KeyRead::Refused;
    }
    Debug::LogError("store: cannot open the key file " + path + ": " + std::strerror(err));
    return KeyRead::Unreadable;
  }
  struct stat st {};
  KeyRead result = KeyRead::Ok;
  if (::fstat(fd, &st) != 0) {
    result = KeyRead::Unreadable;
  } else if (!S_ISREG(st.st_mode) || st.st_size != static_cast<off_t>(StoreCipher::kKeySize)) {
    // A directory, a device or a file that is not exactly 32 bytes long. LoadOrCreateKeyFile
    // replaces such a file, whereas an unreadable one is left alone.
    result = KeyRead::NotAKey;
  } else {
    size_t got = 0;
    if (!ReadAll(fd, key.data(), key.size(), got)) {
      result = KeyRead::Unreadable;
    } else if (got != key.size()) {
      result = KeyRead::NotAKey;
    } else if ((st.st_mode & 077) != 0) {
      // Any permission bit for group or others counts, for example mode 0640. The key is still
      // used and the file is narrowed to 0600.
      Debug::LogWarning("store: the key file " + path + " was readable by others; now owner-only");
      ::fchmod(fd, S_IRUSR | S_IWUSR);
    }
  }
  ::close(fd);
  if (result == KeyRead::Unreadable) Debug::LogError("store: cannot read the key file " + path);
  return result;
}

// Writes a fresh key under a temporary name, then links it into place, so a crash never leaves a short
// key file and two starts racing agree on one key.
KeyRead CreateKeyFile(const std::string& path, StoreCipher::Key& key) {
  // The size passed is that of the whole key; a result other than 1 means the bytes must not be
  // used as a key.
  if (RAND_bytes(key.data(), static_cast<int>(key.size())) != 1) {
    Debug::LogError("store: no random bytes for a new key");
    return KeyRead::Unreadable;
  }
  std::string tmp = path + ".new-XXXXXX";
  int fd = ::mkstemp(tmp.data());  // owner-only (0600)
  if (fd < 0) {
    Debug::LogError("store: cannot create the key file " + path + ": " + std::strerror(errno));
    return KeyRead::Unreadable;
  }
  ::fchmod(fd, S_IRUSR | S_IWUSR);
  // The key is flushed to disk before it gets its final name, so that name cannot appear after a
  // crash with the contents still unwritten.
  bool ok = WriteAll(fd, key.data(), key.size()) && ::fsync(fd) == 0;
  ::close(fd);
  int linkErr = 0;
  // Unlike rename, link fails with EEXIST when the name is taken, so a key made by another start
  // in the meantime is not overwritten.
  if (ok && ::link(tmp.c_str(), path.c_str()) != 0) linkErr = errno;
  if (ok && linkErr != 0 && linkErr != EEXIST && ::rename(tmp.c_str(), path.c_str()) == 0) {
    linkErr = 0;  // a file system without hard links: a plain rename will do
  }
  ::unlink(tmp.c_str());
  if (!ok || (linkErr != 0 && linkErr != EEXIST)) {
    Debug::LogError("store: cannot write the key file " + path);
    return KeyRead::Unreadable;
  }
  store_files::SyncDirectoryOf(path);
  // The caller's key still holds the bytes generated here; reading the file replaces them with the
  // key that won.
  if (linkErr == EEXIST) return ReadKey(path, key);  // another start made it first
  Debug::Log("store: created a new key file " + path);
  return KeyRead::Ok;
}

}  // namespace

// Holds the key and both OpenSSL contexts. Seal and Open are const yet change these contexts, so
// two calls of the same kind on one cipher must not overlap.
struct StoreCipher::Impl {
  Key key{};
  EVP_CIPHER_CTX* enc = nullptr;
  EVP_CIPHER_CTX* dec = nullptr;
  ~Impl() {
    EVP_CIPHER_CTX_free(enc);
    EVP_CIPHER_CTX_free(dec);
    // A plain memset just before the memory is freed could be optimised away; this call is not.
    OPENSSL_cleanse(key.data(), key.size());
  }
};

StoreCipher::StoreCipher(const Key& key) : impl_(std::make_unique<Impl>()) {
  impl_->key = key;
  impl_->enc = EVP_CIPHER_CTX_new();
  impl_->dec = EVP_CIPHER_CTX_new();
  // The key schedule is set once; each operation only sets its nonce.
  if (!impl_->enc || !impl_->dec ||
      EVP_EncryptInit_ex(impl_->enc, EVP_aes_256_gcm(), nullptr, key.data(), nullptr) != 1 ||
      EVP_DecryptInit_ex(impl_->dec, EVP_aes_256_gcm(), nullptr, key.data(), nullptr) != 1) {
    Debug::LogError("store: the cipher could not be set up");
    EVP_CIPHER_CTX_free(impl_->enc);
    EVP_CIPHER_CTX_free(impl_->dec);
    // Null contexts mark a cipher that could not be set up: SealInto and Open then fail instead of
    // running, and the destructor frees null, which does nothing.
    impl_->enc = impl_->dec = nullptr;
  }
}

// Defaulted here and not in the header, because destroying the unique_ptr needs the full Impl. A
// cipher that was moved from has a null impl_, which SealInto and Open check for.
StoreCipher::~StoreCipher() = default;
StoreCipher::StoreCipher(StoreCipher&&) noexcept = default;
StoreCipher& StoreCipher::operator=(StoreCipher&&) noexcept = default;

std::optional<std::string> StoreCipher::Seal(std::string_view associated, std::string_view plain) const {
  return Seal(associated, {}, plain);
}

std::optional<std::string> StoreCipher::Seal(std::string_view associated, std::string_view prefix,
                                             std::string_view plain) const {
  std::string out;
  if (!SealInto(out, associated, prefix, plain)) return std::nullopt;
  return out;
}

bool StoreCipher::SealInto(std::string& out, std::string_view associated, std::string_view prefix,
                           std::string_view plain) const {
  // The two lengths are checked together as well, since prefix and plain form one ciphertext.
  if (!impl_ || !impl_->enc || !FitsInt(plain.size()) || !FitsInt(prefix.size() + plain.size()) ||
      !FitsInt(associated.size())) {
    out.clear();
    return false;
  }
  const size_t size = prefix.size() + plain.size();
  // Every byte is written below; resizing a reused buffer to the same length clears nothing.
  out.resize(kOverhead + size);
  auto* p = reinterpret_cast<unsigned char*>(out.data());
  p[0] = kVersion;
  unsigned char* nonce = p + 1;
  unsigned char* body = nonce + kNonceSize;
  // GCM loses its protection when a nonce repeats under one key, so a new one is drawn for every
  // seal and stored beside the ciphertext for Open.
  if (RAND_bytes(nonce, kNonceSize) != 1) {
    Debug::LogError("store: no random bytes for a nonce");
    out.clear();
    return false;
  }
  EVP_CIPHER_CTX* c = impl_->enc;
  int len = 0;
  int head = 0;
  int tail = 0;
  // Passing only the nonce keeps the key set in the constructor. The update without an output
  // buffer feeds the associated data into the tag; prefix and plain then follow as one stream,
  // with plain starting head bytes into the body. The tag exists only after the final call and
  // goes right behind the ciphertext.
  if (EVP_EncryptInit_ex(c, nullptr, nullptr, nullptr, nonce) != 1 ||
      EVP_EncryptUpdate(c, nullptr, &len, Bytes(associated), static_cast<int>(associated.size())) != 1 ||
      (!prefix.empty() && EVP_EncryptUpdate(c, body, &head, Bytes(prefix), static_cast<int>(prefix.size())) != 1) ||
      EVP_EncryptUpdate(c, body + head, &len, Bytes(plain), static_cast<int>(plain.size())) != 1 ||
      EVP_EncryptFinal_ex(c, body + head + len, &tail) != 1 ||
      EVP_CIPHER_CTX_ctrl(c, EVP_CTRL_GCM_GET_TAG, kTagSize, body + size) != 1) {
    Debug::LogError("store: enciphering a value failed");
    out.clear();
    return false;
  }
  return true;
}

std::optional<std::string> StoreCipher::Open(std::string_view associated, std::string_view sealed) const {
  if (!impl_ || !impl_->dec || sealed.size() < kOverhead || !FitsInt(sealed.size()) ||
      !FitsInt(associated.size()) || static_cast<uint8_t>(sealed[0]) != kVersion) {
    return std::nullopt;
  }
  const unsigned char* nonce = Bytes(sealed) + 1;
  const unsigned char* body = nonce + kNonceSize;
  // Cannot wrap below zero, as shorter texts were turned away above; exactly 29 bytes give an
  // empty text.
  const size_t bodySize = sealed.size() - kOverhead;
  std::string out(bodySize, '\0');
  // The tag is read from a copy: OpenSSL wants a writable buffer for it.
  unsigned char tag[kTagSize];
  std::memcpy(tag, body + bodySize, kTagSize);
  EVP_CIPHER_CTX* c = impl_->dec;
  int len = 0;
  int tail = 0;
  // The text is deciphered before the tag is checked, and only the final call does that check.
  // Until it succeeds, out holds unverified bytes, which is why a failure wipes them and returns
  // null.
  if (EVP_DecryptInit_ex(c, nullptr, nullptr, nullptr, nonce) != 1 ||
      EVP_DecryptUpdate(c, nullptr, &len, Bytes(associated), static_cast<int>(associated.size())) != 1 ||
      EVP_DecryptUpdate(c, reinterpret_cast<unsigned char*>(out.data()), &len, body, static_cast<int>(bodySize)) != 1 ||
      EVP_CIPHER_CTX_ctrl(c, EVP_CTRL_GCM_SET_TAG, kTagSize, tag) != 1 ||
      EVP_DecryptFinal_ex(c, reinterpret_cast<unsigned char*>(out.data()) + len, &tail) != 1) {
    OPENSSL_cleanse(out.data(), out.size());
    return std::nullopt;
  }
  return out;
}

std::optional<StoreCipher::Key> StoreCipher::KeyFromHex(std::string_view hex) {
  if (hex.size() != kKeySize * 2) return std::nullopt;
  Key key{};
  for (size_t i = 0; i < kKeySize; ++i) {
    int hi = HexDigit(hex[2 * i]);
    int lo = HexDigit(hex[2 * i + 1]);
    if (hi < 0 || lo < 0) return std::nullopt;
    // The first digit is the high half: "a3" gives 10 * 16 + 3 = 163.
    key[i] = static_cast<uint8_t>(hi * 16 + lo);
  }
  return key;
}

StoreCipher::KeyFile StoreCipher::ReadKeyFile(const std::string& path, Key& key) { return ReadKey(path, key); }

std::optional<StoreCipher::Key> StoreCipher::LoadOrCreateKeyFile(const std::string& path) {
  Key key{};
  KeyRead r = ReadKey(path, key);
  if (r == KeyRead::NotAKey) {
    Debug::LogError("store: the key file " + path +
                    " holds no key; it is set aside and a new key made (enciphered values under the old key "
                    "will read as missing)");
    if (!store_files::SetAside(path)) return std::nullopt;
    r = KeyRead::Missing;
  }
  if (r == KeyRead::Missing) r = CreateKeyFile(path, key);
  // A link or an unreadable file ends here without a new key, because replacing a key that may
  // still be good would leave the values sealed under it unopenable.
  if (r != KeyRead::Ok) return std::nullopt;
  return key;
}

}  // namespace engine
