#include "engine/serial/Base64.h"

#include <array>
#include <bit>
#include <cstring>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define KELVARIS_BASE64_SSSE3 1
#endif

namespace engine {
namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

constexpr std::array<int8_t, 256> MakeReverse() {
  std::array<int8_t, 256> table{};
  for (auto& v : table) v = -1;
  for (int i = 0; i < 64; ++i) table[static_cast<unsigned char>(kAlphabet[i])] = static_cast<int8_t>(i);
  return table;
}
constexpr auto kReverse = MakeReverse();

// Two output characters for every 12 bits of input.
constexpr std::array<char, 8192> MakePairs() {
  std::array<char, 8192> table{};
  for (int i = 0; i < 4096; ++i) {
    table[2 * i] = kAlphabet[i >> 6];
    table[2 * i + 1] = kAlphabet[i & 63];
  }
  return table;
}
constexpr auto kPairs = MakePairs();

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

#ifdef KELVARIS_BASE64_SSSE3
// Twelve bytes (sixteen characters) in each 128-bit lane: the bytes' 6-bit groups are spread over the
// sixteen byte lanes by a shuffle and two multiplies, then each group is turned into its character by
// adding the offset of its range of the alphabet, found with one more shuffle. Each answers the end of the
// characters written, sixteen for every twelve bytes consumed, while a whole load can be read.
#define KELVARIS_BASE64_SPREAD 1, 0, 2, 1, 4, 3, 5, 4, 7, 6, 8, 7, 10, 9, 11, 10
// Range of a group: 0-25 'A'..., 26-51 'a'..., 52-61 '0'..., 62 '+', 63 '/'; the offset to add per range,
// indexed as below.
#define KELVARIS_BASE64_OFFSETS                                                                              \
  'a' - 26, '0' - 52, '0' - 52, '0' - 52, '0' - 52, '0' - 52, '0' - 52, '0' - 52, '0' - 52, '0' - 52, '0' - 52, \
      '+' - 62, '/' - 63, 'A', 0, 0

__attribute__((target("ssse3"))) char* EncodeWide(const uint8_t* p, size_t full, char* out) {
  const __m128i spread = _mm_setr_epi8(KELVARIS_BASE64_SPREAD);
  const __m128i offsets = _mm_setr_epi8(KELVARIS_BASE64_OFFSETS);
  for (size_t i = 0; i + 16 <= full; i += 12) {
    const __m128i in = _mm_shuffle_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i)), spread);
    const __m128i high = _mm_mulhi_epu16(_mm_and_si128(in, _mm_set1_epi32(0x0fc0fc00)), _mm_set1_epi32(0x04000040));
    const __m128i low = _mm_mullo_epi16(_mm_and_si128(in, _mm_set1_epi32(0x003f03f0)), _mm_set1_epi32(0x01000010));
    const __m128i groups = _mm_or_si128(high, low);
    // 0-51 → 0, 52-61 → 1-10, 62 → 11, 63 → 12; then 0-25 → 13.
    __m128i range = _mm_subs_epu8(groups, _mm_set1_epi8(51));
    range = _mm_or_si128(range, _mm_and_si128(_mm_cmpgt_epi8(_mm_set1_epi8(26), groups), _mm_set1_epi8(13)));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_add_epi8(_mm_shuffle_epi8(offsets, range), groups));
    out += 16;
  }
  return out;
}

// The same on two lanes at once: 24 bytes, 32 characters a step.
__attribute__((target("avx2"))) char* EncodeWider(const uint8_t* p, size_t full, char* out) {
  const __m256i spread = _mm256_setr_epi8(KELVARIS_BASE64_SPREAD, KELVARIS_BASE64_SPREAD);
  const __m256i offsets = _mm256_setr_epi8(KELVARIS_BASE64_OFFSETS, KELVARIS_BASE64_OFFSETS);
  for (size_t i = 0; i + 28 <= full; i += 24) {
    const __m256i loaded = _mm256_inserti128_si256(
        _mm256_castsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i))),
        _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i + 12)), 1);
    const __m256i in = _mm256_shuffle_epi8(loaded, spread);
    const __m256i high =
        _mm256_mulhi_epu16(_mm256_and_si256(in, _mm256_set1_epi32(0x0fc0fc00)), _mm256_set1_epi32(0x04000040));
    const __m256i low =
        _mm256_mullo_epi16(_mm256_and_si256(in, _mm256_set1_epi32(0x003f03f0)), _mm256_set1_epi32(0x01000010));
    const __m256i groups = _mm256_or_si256(high, low);
    __m256i range = _mm256_subs_epu8(groups, _mm256_set1_epi8(51));
    range = _mm256_or_si256(range,
                            _mm256_and_si256(_mm256_cmpgt_epi8(_mm256_set1_epi8(26), groups), _mm256_set1_epi8(13)));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out),
                        _mm256_add_epi8(_mm256_shuffle_epi8(offsets, range), groups));
    out += 32;
  }
  return out;
}

#undef KELVARIS_BASE64_SPREAD
#undef KELVARIS_BASE64_OFFSETS

enum class Wide { None, Ssse3, Avx2 };
Wide WideSteps() {
  static const Wide wide = __builtin_cpu_supports("avx2")    ? Wide::Avx2
                           : __builtin_cpu_supports("ssse3") ? Wide::Ssse3
                                                             : Wide::None;
  return wide;
}
#endif

}  // namespace

size_t Base64::EncodedLength(size_t byteCount) { return (byteCount + 2) / 3 * 4; }

void Base64::EncodeInto(std::span<const uint8_t> bytes, size_t zeroTail, char* out) {
  const size_t total = bytes.size() + zeroTail;
  const uint8_t* p = bytes.data();
  const size_t full = bytes.size() / 3 * 3;
  size_t i = 0;
#ifdef KELVARIS_BASE64_SSSE3
  if (const Wide wide = WideSteps(); wide != Wide::None) {
    char* const start = out;
    auto consumed = [start](const char* end) { return static_cast<size_t>(end - start) / 4 * 3; };
    if (wide == Wide::Avx2) out = EncodeWider(p, full, out);
    out = EncodeWide(p + consumed(out), full - consumed(out), out);
    i = consumed(out);
  }
#endif
  // Six bytes (eight characters) a step from one eight-byte load, while eight bytes can be read.
  for (; i + 8 <= full; i += 6) {
    uint64_t v;
    std::memcpy(&v, p + i, 8);
    if constexpr (std::endian::native == std::endian::little) v = __builtin_bswap64(v);
    std::memcpy(out, &kPairs[2 * (v >> 52)], 2);
    std::memcpy(out + 2, &kPairs[2 * ((v >> 40) & 4095)], 2);
    std::memcpy(out + 4, &kPairs[2 * ((v >> 28) & 4095)], 2);
    std::memcpy(out + 6, &kPairs[2 * ((v >> 16) & 4095)], 2);
    out += 8;
  }
  for (; i < full; i += 3) {
    const uint32_t v = (uint32_t{p[i]} << 16) | (uint32_t{p[i + 1]} << 8) | p[i + 2];
    std::memcpy(out, &kPairs[2 * (v >> 12)], 2);
    std::memcpy(out + 2, &kPairs[2 * (v & 4095)], 2);
    out += 4;
  }
  // The group that joins the bytes and the zero tail, byte by byte.
  auto at = [&](size_t k) -> uint32_t { return k < bytes.size() ? p[k] : 0; };
  for (; i < total && i < bytes.size(); i += 3) {
    const size_t rest = total - i;
    const uint32_t v = (at(i) << 16) | (rest > 1 ? at(i + 1) << 8 : 0) | (rest > 2 ? at(i + 2) : 0);
    out[0] = kAlphabet[v >> 18];
    out[1] = kAlphabet[(v >> 12) & 63];
    out[2] = rest > 1 ? kAlphabet[(v >> 6) & 63] : '=';
    out[3] = rest > 2 ? kAlphabet[v & 63] : '=';
    out += 4;
  }
  // Whole groups of zeros read "AAAA"; a last part group "AA==" or "AAA=".
  if (i < total) {
    const size_t zeros = total - i;
    const size_t groups = zeros / 3;
    std::memset(out, 'A', groups * 4);
    out += groups * 4;
    const size_t rest = zeros % 3;
    if (rest > 0) {
      out[0] = 'A';
      out[1] = 'A';
      out[2] = rest == 2 ? 'A' : '=';
      out[3] = '=';
    }
  }
}

std::string Base64::Encode(std::span<const uint8_t> bytes, size_t zeroTail) {
  std::string out(EncodedLength(bytes.size() + zeroTail), '\0');
  EncodeInto(bytes, zeroTail, out.data());
  return out;
}

std::string Base64::Encode(std::span<const uint8_t> bytes) { return Encode(bytes, 0); }

std::string Base64::Encode(std::string_view bytes) {
  return Encode(std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
}

std::optional<std::vector<uint8_t>> Base64::Decode(std::string_view text) {
  std::vector<uint8_t> out;
  out.reserve(text.size() / 4 * 3);
  uint32_t quad = 0;
  int filled = 0;   // symbols in the current group of four
  int padding = 0;  // "=" seen; only more "=" and white space may follow
  for (char c : text) {
    if (IsSpace(c)) continue;
    if (c == '=') {
      if (filled < 2) return std::nullopt;
      ++padding;
      ++filled;
      if (filled == 4) {
        if (padding > 2) return std::nullopt;
        if (padding == 2) {
          out.push_back(static_cast<uint8_t>(quad >> 4));
        } else {
          out.push_back(static_cast<uint8_t>(quad >> 10));
          out.push_back(static_cast<uint8_t>(quad >> 2));
        }
        quad = 0;
        filled = 0;
      }
      continue;
    }
    int v = kReverse[static_cast<unsigned char>(c)];
    if (v < 0 || padding > 0) return std::nullopt;
    quad = (quad << 6) | static_cast<uint32_t>(v);
    if (++filled == 4) {
      out.push_back(static_cast<uint8_t>(quad >> 16));
      out.push_back(static_cast<uint8_t>(quad >> 8));
      out.push_back(static_cast<uint8_t>(quad));
      quad = 0;
      filled = 0;
    }
  }
  if (filled != 0) return std::nullopt;
  return out;
}

}  // namespace engine
