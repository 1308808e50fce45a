#include "engine/serial/nrbf/Writer.h"

namespace engine::serial::nrbf {

void Writer::String(std::string_view s) {
  auto n = static_cast<uint32_t>(s.size());
  do {
    uint8_t b = n & 0x7F;
    n >>= 7;
    if (n != 0) b |= 0x80;
    out_.push_back(b);
  } while (n != 0);
  out_.insert(out_.end(), s.begin(), s.end());
}

void Writer::Header(int32_t rootId) {
  Record(RecordType::SerializedStreamHeader);
  Int32(rootId);
  Int32(-1);  // header id: no headers
  Int32(1);   // major version
  Int32(0);   // minor version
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

int32_t Writer::ClassMetadata(const void* tag) const {
  for (const auto& [t, id] : classes_) {
    if (t == tag) return id;
  }
  return 0;
}

void Writer::StringValue(std::string_view s) {
  auto [it, fresh] = strings_.try_emplace(s, 0);
  if (!fresh) return Reference(it->second);
  it->second = NewId();
  Record(RecordType::BinaryObjectString);
  Int32(it->second);
  String(s);
}

void Writer::Reference(int32_t id) {
  Record(RecordType::MemberReference);
  Int32(id);
}

void Writer::Nulls(int64_t count) {
  if (count <= 0) return;
  if (count == 1) {
    Record(RecordType::ObjectNull);
  } else if (count < 256) {
    Record(RecordType::ObjectNullMultiple256);
    Byte(static_cast<uint8_t>(count));
  } else {
    Record(RecordType::ObjectNullMultiple);
    Int32(static_cast<int32_t>(count));
  }
}

int32_t Writer::SharedId(const void* object, bool& fresh) {
  auto [it, inserted] = shared_.try_emplace(object, 0);
  fresh = inserted;
  if (inserted) it->second = NewId();
  return it->second;
}

void Writer::Drain() {
  // Objects are written after the record that refers to them, in the order they were met, so
  // nesting never deepens the call stack.
  for (std::size_t i = 0; i < queue_.size(); ++i) {
    Pending p = queue_[i];
    p.fn(*this, p.id, p.object);
  }
  queue_.clear();
}

}  // namespace engine::serial::nrbf
