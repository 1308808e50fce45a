#include "framework/PrefsWrapper.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/serial/Base64.h"
#include "engine/serial/ByteStream.h"

namespace kelvaris::prefs {

namespace {

// The serialiser hands the buffer a record, a value or a short string at a time, never more than this: the
// buffer therefore always grows by doubling, to 256, 512, 1024 ... bytes.
constexpr size_t kPiece = 256;

// A buffer kept between saves up to this size; beyond it, a rare large value gives its memory back.
constexpr size_t kKeptStream = 1 << 20;

struct ThreadStream {
  std::vector<uint8_t> bytes;
  bool held = false;
};
thread_local ThreadStream threadStream;

}  // namespace

ScratchStream::ScratchStream() {
  if (threadStream.held) {
    own_ = std::make_unique<std::vector<uint8_t>>();
    bytes_ = own_.get();
  } else {
    threadStream.held = true;
    bytes_ = &threadStream.bytes;
  }
}

ScratchStream::~ScratchStream() {
  if (own_) return;
  if (threadStream.bytes.capacity() > kKeptStream) threadStream.bytes = {};
  threadStream.held = false;
}

std::optional<std::string> EncodeStream(std::span<const uint8_t> stream, std::string_view owner, std::string_view key) {
  // The buffer's final size, grown piece by piece as the serialiser writes; its tail past the stream is
  // zeros, so it is encoded from the stream and a count of zeros instead of being built.
  size_t capacity = 0;
  for (size_t at = 0; at < stream.size(); at += kPiece) {
    const size_t needed = at + std::min(kPiece, stream.size() - at);
    if (needed > engine::ByteStream::kMaxLength) {
      Debug::LogError(std::string(owner) + ": the value for \"" + std::string(key) +
                      "\" is too large to store; the old value stays");
      return std::nullopt;
    }
    if (needed > capacity) {
      capacity = std::clamp(engine::ByteStream::DefaultGrowth(capacity, needed), needed, engine::ByteStream::kMaxLength);
    }
  }
  return engine::Base64::Encode(stream, capacity - stream.size());
}

std::optional<std::vector<uint8_t>> DecodeText(std::string_view text, std::string_view owner, std::string_view key) {
  auto bytes = engine::Base64::Decode(text);
  if (!bytes) LogUnreadable(owner, key, "the text is not Base64");
  return bytes;
}

void LogUnreadable(std::string_view owner, std::string_view key, std::string_view reason) {
  Debug::LogError(std::string(owner) + ": the value under \"" + std::string(key) + "\" cannot be read (" +
                  std::string(reason) + "); it reads as null");
}

}  // namespace kelvaris::prefs
