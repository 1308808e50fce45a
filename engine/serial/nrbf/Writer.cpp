#include "engine/serial/nrbf/Writer.h"

#include <algorithm>

namespace engine::serial::nrbf {

namespace {

// Room is cleared a step at a time inside the vector's capacity, so a large spare capacity is not
// cleared for a small stream.
constexpr std::size_t kRoomStep = 4096;
// Bookkeeping kept between writes up to these sizes; a rare huge stream gives its memory back.
constexpr std::size_t kKeptQueue = 16384;
constexpr std::size_t kKeptBuckets = 4096;

}  // namespace

Writer::Writer(std::vector<uint8_t>& out, std::string_view library, Mode mode)
    : out_(out), mode_(mode), library_(library) {
  static thread_local Scratch pooled;
  if (pooled.busy) {
    own_ = std::make_unique<Scratch>();
    s_ = own_.get();
  } else {
    s_ = &pooled;
  }
  s_->busy = true;
  if (mode_ == Mode::Overwrite) {
    cursor_ = out_.data();
    end_ = out_.data() + out_.size();
  } else {
    start_ = out_.size();
    cursor_ = end_ = out_.data() + out_.size();
  }
}

Writer::~Writer() {
  if (!finished_) Finish();
  Scratch& s = *s_;
  s.queue.clear();
  s.classes.clear();
  s.strings.clear();
  s.shared.clear();
  if (s.queue.capacity() > kKeptQueue) s.queue = {};
  if (s.strings.bucket_count() > kKeptBuckets) s.strings = {};
  if (s.shared.bucket_count() > kKeptBuckets) s.shared = {};
  s.busy = false;
}

void Writer::Grow(std::size_t n) {
  const auto used = static_cast<std::size_t>(cursor_ - out_.data());
  std::size_t size = used + std::max(n, kRoomStep);
  // Past the capacity: a block twice as large, so any stream costs few reallocations.
  if (size > out_.capacity()) size = std::max(used + n, 2 * out_.capacity());
  out_.resize(size);
  cursor_ = out_.data() + used;
  end_ = out_.data() + out_.size();
}

void Writer::Finish() {
  if (mode_ == Mode::Append) {
    out_.resize(static_cast<std::size_t>(cursor_ - out_.data()));
    cursor_ = out_.data() + out_.size();
  }
  end_ = cursor_;
  finished_ = true;
}

void Writer::String(std::string_view s) { StringJoined({s}); }

void Writer::StringJoined(std::initializer_list<std::string_view> parts) {
  std::size_t size = 0;
  for (std::string_view part : parts) size += part.size();
  uint8_t* p = Room(5 + size);
  auto n = static_cast<uint32_t>(size);
  do {
    uint8_t b = n & 0x7F;
    n >>= 7;
    if (n != 0) b |= 0x80;
    *p++ = b;
  } while (n != 0);
  for (std::string_view part : parts) {
    if (part.empty()) continue;
    std::memcpy(p, part.data(), part.size());
    p += part.size();
  }
  cursor_ = p;
}

void Writer::Header(int32_t rootId) {
  Record(RecordType::SerializedStreamHeader);
  Int32(rootId);
  Int32(-1);  // header id: no headers
  Int32(1);   // major version
  Int32(0);   // minor version
}

void Writer::MessageEnd() {
  Record(RecordType::MessageEnd);
  Finish();
}

int32_t Writer::Library() {
  if (libraryId_ == 0) {
    libraryId_ = NewId();
    Record(RecordType::BinaryLibrary);
    Int32(libraryId_);
    String(library_);
  }
  return libraryId_;
}

void Writer::StringValue(std::string_view s) {
  auto [it, fresh] = s_->strings.try_emplace(s, 0);
  if (!fresh) return Reference(it->second);
  it->second = NewId();
  Record(RecordType::BinaryObjectString);
  Int32(it->second);
  String(s);
}

uint8_t* Writer::PutNulls(uint8_t* p, int64_t count) {
  if (count <= 0) return p;
  if (count == 1) return PutRecord(p, RecordType::ObjectNull);
  if (count < 256) return Put(PutRecord(p, RecordType::ObjectNullMultiple256), static_cast<uint8_t>(count));
  return Put(PutRecord(p, RecordType::ObjectNullMultiple), static_cast<int32_t>(count));
}

int32_t Writer::SharedId(const void* object, bool& fresh) {
  auto [it, inserted] = s_->shared.try_emplace(object, 0);
  fresh = inserted;
  if (inserted) it->second = NewId();
  return it->second;
}

void Writer::Drain() {
  // Objects are written after the record that refers to them, in the order they were met, so
  // nesting never deepens the call stack.
  std::vector<Pending>& queue = s_->queue;
  for (std::size_t i = 0; i < queue.size(); ++i) {
    Pending p = queue[i];
    p.fn(*this, p.id, p.object);
  }
  queue.clear();
}

}  // namespace engine::serial::nrbf
