#pragma once
// Byte-level writer of the binary form: records, ids, class metadata seen so far, strings written
// so far and the queue of objects still to write. The typed walk over records is in Binder.h.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/serial/nrbf/Format.h"

namespace engine::serial::nrbf {

class Writer {
 public:
  using WriteFn = void (*)(Writer&, int32_t id, const void* object);

  Writer(std::vector<uint8_t>& out, std::string_view library) : out_(out), library_(library) {}

  void Byte(uint8_t b) { out_.push_back(b); }
  void Record(RecordType t) { out_.push_back(static_cast<uint8_t>(t)); }
  template <class T>
  void Raw(T v) {
    if constexpr (std::is_same_v<T, bool>) {
      out_.push_back(v ? 1 : 0);
    } else if constexpr (std::is_same_v<T, float>) {
      Raw(std::bit_cast<uint32_t>(v));
    } else if constexpr (std::is_same_v<T, double>) {
      Raw(std::bit_cast<uint64_t>(v));
    } else {
      auto u = static_cast<std::make_unsigned_t<T>>(v);
      uint8_t le[sizeof(T)];
      for (std::size_t i = 0; i < sizeof(T); ++i) le[i] = static_cast<uint8_t>(u >> (8 * i));
      out_.insert(out_.end(), le, le + sizeof(T));
    }
  }
  void Int32(int32_t v) { Raw(v); }
  void String(std::string_view s);  // length-prefixed UTF-8

  void Header(int32_t rootId);
  void MessageEnd() { Record(RecordType::MessageEnd); }

  int32_t NewId() { return nextId_++; }
  // Id of the library record, written on first use; call only between records.
  int32_t Library();
  std::string_view library() const { return library_; }

  // Id of the object whose record carried the class metadata for tag, or 0.
  int32_t ClassMetadata(const void* tag) const;
  void RememberClass(const void* tag, int32_t objectId) { classes_.emplace_back(tag, objectId); }

  // Member and element values.
  void StringValue(std::string_view s);  // a new string object, or a reference to equal text
  void Reference(int32_t id);
  void Nulls(int64_t count);              // one null, or the null-multiple records

  // Id of a shared object; fresh is true when this is its first appearance.
  int32_t SharedId(const void* object, bool& fresh);

  void Enqueue(int32_t id, const void* object, WriteFn fn) { queue_.push_back({id, object, fn}); }
  void Drain();

 private:
  struct Pending {
    int32_t id;
    const void* object;
    WriteFn fn;
  };
  std::vector<uint8_t>& out_;
  std::string_view library_;
  int32_t libraryId_ = 0;
  int32_t nextId_ = 1;
  std::vector<std::pair<const void*, int32_t>> classes_;
  std::unordered_map<std::string_view, int32_t> strings_;
  std::unordered_map<const void*, int32_t> shared_;
  std::vector<Pending> queue_;
};

}  // namespace engine::serial::nrbf
