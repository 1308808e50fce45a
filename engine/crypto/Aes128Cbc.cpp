/*
 * Encrypts and decrypts through one helper that drives an OpenSSL cipher context: set-up, update,
 * then final, in that order. Decryption first rejects inputs that are not whole blocks. Set-up
 * failures are logged in both directions, later ones just for encryption.
 */
#include "engine/crypto/Aes128Cbc.h"

#include <openssl/evp.h>

#include <climits>
#include <memory>

#include "engine/core/Debug.h"

namespace engine::crypto {

namespace {

// Lets unique_ptr free the context on every return path of Run.
struct CtxFree {
  void operator()(EVP_CIPHER_CTX* c) const { EVP_CIPHER_CTX_free(c); }
};

constexpr size_t kBlock = 16;

std::optional<std::vector<uint8_t>> Run(bool encrypt, const Aes128Block& key, const Aes128Block& iv,
                                        std::span<const uint8_t> in) {
  // OpenSSL takes int lengths.
  if (in.size() > static_cast<size_t>(INT_MAX) - kBlock) return std::nullopt;
  std::unique_ptr<EVP_CIPHER_CTX, CtxFree> ctx(EVP_CIPHER_CTX_new());
  if (!ctx || EVP_CipherInit_ex(ctx.get(), EVP_aes_128_cbc(), nullptr, key.data(), iv.data(), encrypt ? 1 : 0) != 1) {
    Debug::LogError("aes-128-cbc: cipher set-up failed");
    return std::nullopt;
  }
  // Padding adds 1 to 16 bytes, so one spare block is enough: 32 bytes in give 48 out.
  std::vector<uint8_t> out(in.size() + kBlock);
  int n = 0;
  int tail = 0;
  if (EVP_CipherUpdate(ctx.get(), out.data(), &n, in.data(), static_cast<int>(in.size())) != 1) {
    if (encrypt) Debug::LogError("aes-128-cbc: encryption failed");
    return std::nullopt;
  }
  // On decryption this step checks and removes the padding, so a wrong key usually fails here.
  if (EVP_CipherFinal_ex(ctx.get(), out.data() + n, &tail) != 1) {
    if (encrypt) Debug::LogError("aes-128-cbc: encryption failed");
    return std::nullopt;
  }
  // Cuts the buffer to the bytes really written; those 48 bytes decrypt back to 32.
  out.resize(static_cast<size_t>(n) + static_cast<size_t>(tail));
  return out;
}

}  // namespace

std::optional<std::vector<uint8_t>> Aes128CbcEncrypt(const Aes128Block& key, const Aes128Block& iv,
                                                     std::span<const uint8_t> plain) {
  return Run(true, key, iv, plain);
}

std::optional<std::vector<uint8_t>> Aes128CbcDecrypt(const Aes128Block& key, const Aes128Block& iv,
                                                     std::span<const uint8_t> cipher) {
  if (cipher.empty() || cipher.size() % kBlock != 0) return std::nullopt;
  return Run(false, key, iv, cipher);
}

}  // namespace engine::crypto
