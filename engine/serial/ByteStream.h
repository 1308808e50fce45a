#pragma once
// A growable byte stream over one buffer, as MemoryStream: writes at the position, reads from it,
// seeks. The whole buffer (GetBuffer) includes the zero bytes beyond the written length; stored
// values encode that whole buffer, so the growth rule decides what is stored. The default rule, when a
// write needs more room, grows to the largest of the length needed, 256 bytes and twice the current
// capacity. Failures are values: a write to a read-only stream or beyond the 2 GiB limit answers false
// and changes nothing.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

namespace engine {

enum class SeekOrigin { Begin, Current, End };

class ByteStream {
 public:
  // New capacity for a write that needs `needed` bytes in a buffer of `capacity`.
  using GrowthRule = std::function<size_t(size_t capacity, size_t needed)>;
  static size_t DefaultGrowth(size_t capacity, size_t needed);
  static constexpr size_t kMaxLength = 0x7FFFFFFF;

  ByteStream() = default;
  explicit ByteStream(GrowthRule rule) : growth_(std::move(rule)) {}
  // A read-only stream over the bytes (as new MemoryStream(bytes, false)).
  static ByteStream ReadOnly(std::vector<uint8_t> bytes);

  bool Write(std::span<const uint8_t> bytes);
  bool Write(const void* data, size_t size) { return Write({static_cast<const uint8_t*>(data), size}); }
  bool WriteByte(uint8_t b) { return Write({&b, 1}); }
  // Bytes copied into `out` (0 at the end).
  size_t Read(std::span<uint8_t> out);
  // The next byte, or -1 at the end.
  int ReadByte();

  size_t Position() const { return position_; }
  // Positions past the end are allowed (a later write fills the gap with zeros); a negative result
  // answers false and keeps the position.
  bool Seek(int64_t offset, SeekOrigin origin = SeekOrigin::Begin);
  size_t Length() const { return length_; }
  bool SetLength(size_t length);
  size_t Capacity() const { return buffer_.size(); }
  // Below the length, on a read-only stream or beyond the limit: false.
  bool SetCapacity(size_t capacity);
  bool CanWrite() const { return writable_; }
  void SetGrowthRule(GrowthRule rule) { growth_ = std::move(rule); }

  // The whole buffer: Capacity() bytes, zeros after the length.
  std::span<const uint8_t> Buffer() const { return buffer_; }
  // The first Length() bytes.
  std::span<const uint8_t> Data() const { return {buffer_.data(), length_}; }
  std::vector<uint8_t> ToArray() const { return {buffer_.begin(), buffer_.begin() + static_cast<ptrdiff_t>(length_)}; }

 private:
  bool EnsureCapacity(size_t needed);

  std::vector<uint8_t> buffer_;
  size_t length_ = 0;
  size_t position_ = 0;
  bool writable_ = true;
  bool expandable_ = true;
  GrowthRule growth_;
};

}  // namespace engine
