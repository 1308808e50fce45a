#pragma once
// Byte-level writer of the binary form: records, ids, class metadata seen so far, strings written
// so far and the queue of objects still to write. The typed walk over records is in Binder.h.
//
// Bytes go straight into the caller's vector through a cursor: while writing, the vector is kept
// longer than the stream (its tail is room still to fill), and MessageEnd (or the writer's end)
// cuts it to the bytes written. The bookkeeping containers are reused between writes on a thread,
// so a record written again allocates nothing for them.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <memory>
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

  enum class Mode {
    Append,     // the stream goes after out's bytes; out ends with it
    Overwrite,  // the stream goes over out's first bytes; out only grows, its tail is left as it was
  };
  Writer(std::vector<uint8_t>& out, std::string_view library, Mode mode = Mode::Append);
  ~Writer();
  Writer(const Writer&) = delete;
  Writer& operator=(const Writer&) = delete;

  void Byte(uint8_t b) { *Room(1) = b, ++cursor_; }
  void Record(RecordType t) { Byte(static_cast<uint8_t>(t)); }
  template <class T>
  void Raw(T v) {
    cursor_ = Put(Room(sizeof(T)), v);
  }

  // A run of values of at most n bytes in all: Reserve answers where it starts, the static Put… steps write
  // a value and answer the byte after it, and Advance moves the cursor to the end of the run. One room
  // check per run instead of one per value, and the position stays in a register meanwhile. Only the
  // writer's id and queue steps may come between Reserve and Advance.
  uint8_t* Reserve(std::size_t n) { return Room(n); }
  void Advance(uint8_t* end) { cursor_ = end; }
  template <class T>
  static uint8_t* Put(uint8_t* p, T v) {
    if constexpr (std::is_same_v<T, bool>) {
      *p = v ? 1 : 0;
      return p + 1;
    } else if constexpr (std::is_same_v<T, float>) {
      return Put(p, std::bit_cast<uint32_t>(v));
    } else if constexpr (std::is_same_v<T, double>) {
      return Put(p, std::bit_cast<uint64_t>(v));
    } else {
      PutLittleEndian(p, v);
      return p + sizeof(T);
    }
  }
  static uint8_t* PutRecord(uint8_t* p, RecordType t) {
    *p = static_cast<uint8_t>(t);
    return p + 1;
  }
  static constexpr std::size_t kReferenceSize = 5;
  static uint8_t* PutReference(uint8_t* p, int32_t id) { return Put(PutRecord(p, RecordType::MemberReference), id); }
  static constexpr std::size_t kNullsSize = 5;  // the most Nulls takes
  static uint8_t* PutNulls(uint8_t* p, int64_t count);

  void Int32(int32_t v) { Raw(v); }
  void String(std::string_view s);                          // length-prefixed UTF-8
  void StringJoined(std::initializer_list<std::string_view> parts);  // as String of the parts joined

  void Header(int32_t rootId);
  // The last record: out then holds exactly what was there before and the stream (Append), or starts
  // with the stream (Overwrite).
  void MessageEnd();
  // Bytes of the stream so far.
  std::size_t written() const { return static_cast<std::size_t>(cursor_ - out_.data()) - start_; }

  int32_t NewId() { return nextId_++; }
  // Id of the library record, written on first use; call only between records.
  int32_t Library();
  std::string_view library() const { return library_; }

  // Id of the object whose record carried the class metadata for tag, or 0.
  int32_t ClassMetadata(const void* tag) const {
    for (const auto& [t, id] : s_->classes) {
      if (t == tag) return id;
    }
    return 0;
  }
  void RememberClass(const void* tag, int32_t objectId) { s_->classes.emplace_back(tag, objectId); }

  // Member and element values.
  void StringValue(std::string_view s);  // a new string object, or a reference to equal text
  void Reference(int32_t id) { cursor_ = PutReference(Room(kReferenceSize), id); }
  // An object of a class whose metadata an earlier object's record carried.
  void ClassWithId(int32_t id, int32_t metadataId) {
    uint8_t* p = Room(9);
    p[0] = static_cast<uint8_t>(RecordType::ClassWithId);
    PutLittleEndian(p + 1, id);
    PutLittleEndian(p + 5, metadataId);
    cursor_ += 9;
  }
  void Nulls(int64_t count) { cursor_ = PutNulls(Room(kNullsSize), count); }  // one null, or the null-multiple records

  // Id of a shared object; fresh is true when this is its first appearance.
  int32_t SharedId(const void* object, bool& fresh);

  // The entry is built in place: a copy of a just-built temporary is read back through the store
  // buffer as one wide load, which stalls on every call.
  void Enqueue(int32_t id, const void* object, WriteFn fn) { s_->queue.emplace_back(id, object, fn); }
  void Drain();

 private:
  struct Pending {
    Pending(int32_t i, const void* o, WriteFn f) : id(i), object(o), fn(f) {}
    int32_t id;
    const void* object;
    WriteFn fn;
  };
  struct Scratch {
    std::vector<Pending> queue;
    std::vector<std::pair<const void*, int32_t>> classes;
    std::unordered_map<std::string_view, int32_t> strings;
    std::unordered_map<const void*, int32_t> shared;
    bool busy = false;
  };

  template <class T>
  static void PutLittleEndian(uint8_t* p, T v) {
    auto u = static_cast<std::make_unsigned_t<T>>(v);
    if constexpr (std::endian::native == std::endian::little) {
      std::memcpy(p, &u, sizeof(T));
    } else {
      for (std::size_t i = 0; i < sizeof(T); ++i) p[i] = static_cast<uint8_t>(u >> (8 * i));
    }
  }
  // At least n bytes of room at the cursor.
  uint8_t* Room(std::size_t n) {
    if (static_cast<std::size_t>(end_ - cursor_) < n) Grow(n);
    return cursor_;
  }
  void Grow(std::size_t n);
  void Finish();

  std::vector<uint8_t>& out_;
  Mode mode_;
  std::size_t start_ = 0;  // where the stream begins in out
  uint8_t* cursor_ = nullptr;
  uint8_t* end_ = nullptr;
  bool finished_ = false;
  std::string_view library_;
  int32_t libraryId_ = 0;
  int32_t nextId_ = 1;
  Scratch* s_ = nullptr;
  std::unique_ptr<Scratch> own_;  // when a write is already using this thread's scratch
};

}  // namespace engine::serial::nrbf
