/*
 * Keeps a byte stream in one vector whose size is the capacity, with a length marking the written
 * part and a single position shared by reads and writes. Write and SetLength obtain room through
 * EnsureCapacity before they change length or position, so a refused call leaves the stream as it
 * was. Bytes past the length are kept zero throughout.
 */
#include "engine/serial/ByteStream.h"

#include <algorithm>
#include <cstring>

namespace engine {

size_t ByteStream::DefaultGrowth(size_t capacity, size_t needed) {
  // From capacity 256, needing 300 gives 512 and needing 1000 gives 1000; an empty buffer needing
  // 10 gets 256.
  return std::max({needed, size_t{256}, capacity * 2});
}

ByteStream ByteStream::ReadOnly(std::vector<uint8_t> bytes) {
  ByteStream s;
  // The size must be read before the move, which empties the source vector.
  s.length_ = bytes.size();
  s.buffer_ = std::move(bytes);
  s.writable_ = false;
  s.expandable_ = false;
  return s;
}

bool ByteStream::EnsureCapacity(size_t needed) {
  if (needed <= buffer_.size()) return true;
  // The limit test also keeps the clamp below valid, since its lower bound may not exceed its
  // upper one.
  if (!expandable_ || needed > kMaxLength) return false;
  size_t grown = growth_ ? growth_(buffer_.size(), needed) : DefaultGrowth(buffer_.size(), needed);
  // A rule that answers too little still gets the room the write needs.
  grown = std::clamp(grown, needed, kMaxLength);
  buffer_.resize(grown, 0);
  return true;
}

bool ByteStream::Write(std::span<const uint8_t> bytes) {
  if (!writable_) return false;
  if (bytes.empty()) return true;
  // Subtracting from the limit avoids a sum that could wrap.
  if (position_ > kMaxLength || bytes.size() > kMaxLength - position_) return false;
  size_t end = position_ + bytes.size();
  // With length 10 and position 14, writing 3 bytes zeroes bytes 10 to 13 and makes the length 17.
  if (end > length_) {
    if (!EnsureCapacity(end)) return false;
    // A gap left by seeking past the end reads as zeros.
    if (position_ > length_) std::fill(buffer_.begin() + static_cast<ptrdiff_t>(length_),
                                       buffer_.begin() + static_cast<ptrdiff_t>(position_), 0);
    length_ = end;
  }
  std::memcpy(buffer_.data() + position_, bytes.data(), bytes.size());
  position_ = end;
  return true;
}

size_t ByteStream::Read(std::span<uint8_t> out) {
  // Seek may leave the position past the length; returning here keeps the subtraction below from
  // wrapping.
  if (position_ >= length_) return 0;
  size_t n = std::min(out.size(), length_ - position_);
  if (n > 0) std::memcpy(out.data(), buffer_.data() + position_, n);
  position_ += n;
  return n;
}

int ByteStream::ReadByte() {
  if (position_ >= length_) return -1;
  return buffer_[position_++];
}

bool ByteStream::Seek(int64_t offset, SeekOrigin origin) {
  int64_t base = origin == SeekOrigin::Begin ? 0
                 : origin == SeekOrigin::Current ? static_cast<int64_t>(position_)
                                                 : static_cast<int64_t>(length_);
  int64_t target;
  if (__builtin_add_overflow(base, offset, &target) || target < 0 ||
      target > static_cast<int64_t>(kMaxLength)) {
    return false;
  }
  position_ = static_cast<size_t>(target);
  return true;
}

bool ByteStream::SetLength(size_t length) {
  if (!writable_ || length > kMaxLength) return false;
  if (length > length_) {
    if (!EnsureCapacity(length)) return false;
    std::fill(buffer_.begin() + static_cast<ptrdiff_t>(length_), buffer_.begin() + static_cast<ptrdiff_t>(length), 0);
  } else {
    // Cut bytes are cleared so the whole buffer never carries stale data.
    std::fill(buffer_.begin() + static_cast<ptrdiff_t>(length), buffer_.begin() + static_cast<ptrdiff_t>(length_), 0);
  }
  length_ = length;
  // Cutting pulls the position back to the new end; growing does not advance it.
  position_ = std::min(position_, length_);
  return true;
}

bool ByteStream::SetCapacity(size_t capacity) {
  if (!expandable_ || capacity < length_ || capacity > kMaxLength) return false;
  buffer_.resize(capacity, 0);
  buffer_.shrink_to_fit();
  return true;
}

}  // namespace engine
