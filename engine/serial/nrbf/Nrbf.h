#pragma once
// The binary form of records: the object serialisation format published as MS-NRBF.
//
//   std::vector<uint8_t> bytes = nrbf::Write(record);
//   Status s = nrbf::Read(bytes, record);
//
// Writing: the header, our library record, one class record per record class (member names and
// types; later objects of the class refer to it), member values, then the message end. Records,
// lists and shared records are written after the object that refers to them, as member references;
// a std::shared_ptr met again is a reference to the object written the first time. A std::vector
// is the system class System.Collections.Generic.List`1 with _items (an array of the list's
// capacity), _size and _version. Enums are written as their underlying integer.
//
// Reading fills the record the caller asks for; the stream never chooses a type. Members map by
// name: missing members keep the record's defaults, extra members are ignored. Anything malformed
// is a failure Status, and the caller's object is left alone.
#include <cstdint>
#include <new>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/serial/Fields.h"
#include "engine/serial/Status.h"
#include "engine/serial/nrbf/Binder.h"
#include "engine/serial/nrbf/Document.h"
#include "engine/serial/nrbf/Format.h"
#include "engine/serial/nrbf/Writer.h"

namespace engine::serial::nrbf {

struct WriteOptions {
  std::string_view library = kLibraryName;
};

namespace detail {

template <class T>
void WriteRoot(Writer& w, const T& root) {
  if constexpr (IsSharedPtr<T>::value || IsOptional<T>::value) {
    if (!root) {
      w.Header(0);  // a null root: no object
      w.MessageEnd();
      return;
    }
  }
  int32_t id = w.NewId();
  w.Header(id);
  if constexpr (IsSharedPtr<T>::value) {
    w.Enqueue(id, root.get(), &detail::WriteRecordObject<typename T::element_type>);
  } else if constexpr (IsOptional<T>::value) {
    static_assert(SerialRecord<typename T::value_type>, "the root is a record or a list");
    w.Enqueue(id, &*root, &detail::WriteRecordObject<typename T::value_type>);
  } else if constexpr (IsVector<T>::value) {
    w.Enqueue(id, &root, &detail::WriteListObject<T>);
  } else {
    static_assert(SerialRecord<T>, "the root is a record or a list");
    w.Enqueue(id, &root, &detail::WriteRecordObject<T>);
  }
  w.Drain();
  w.MessageEnd();
}

}  // namespace detail

// Appends the stream of root (a record, a shared or optional record, or a list) to out.
template <class T>
void Write(const T& root, std::vector<uint8_t>& out, const WriteOptions& options = {}) {
  Writer w(out, options.library);
  detail::WriteRoot(w, root);
}

// Writes the stream of root over the start of buffer and answers its length. The buffer only grows
// (its bytes past the stream are left as they were), so a buffer kept between writes is not cleared
// for every stream.
template <class T>
std::size_t WriteOver(const T& root, std::vector<uint8_t>& buffer, const WriteOptions& options = {}) {
  Writer w(buffer, options.library, Writer::Mode::Overwrite);
  detail::WriteRoot(w, root);
  return w.written();
}

template <class T>
std::vector<uint8_t> Write(const T& root, const WriteOptions& options = {}) {
  std::vector<uint8_t> out;
  out.reserve(256);
  Write(root, out, options);
  return out;
}

// Fills a fresh T from the stream and moves it into out; out is left alone on failure. A root
// of another class than T's fails with wrongType() set; a null root reads as null into a shared
// or optional T.
template <class T>
Status Read(std::span<const uint8_t> bytes, T& out, const ReadOptions& options = {}) {
  try {
    Document doc;
    if (Status parsed = doc.Parse(bytes, options); !parsed) return parsed;
    T fresh{};
    if (doc.rootId() == 0) {
      if constexpr (IsSharedPtr<T>::value || IsOptional<T>::value) {
        out = T{};
        return Status::Ok();
      } else {
        return Status::Fail("NRBF: the stream holds null");
      }
    }
    detail::BindState s(doc, options);
    Value root;
    root.kind = Value::Kind::Reference;
    root.ref = doc.rootId();
    if constexpr (SerialRecord<typename detail::RecordOf<T>::type>) {
      const Node* node = doc.Find(root.ref);
      std::string_view expected = kRecord<typename detail::RecordOf<T>::type>.name;
      if (node != nullptr && node->kind == Node::Kind::Class && doc.Class(*node).name != expected) {
        return Status::WrongType("NRBF: the stream holds class '" + std::string(doc.Class(*node).name) + "', not '" +
                                 std::string(expected) + "'");
      }
    }
    if (!detail::Bind(s, root, fresh)) return s.ToStatus();
    out = std::move(fresh);
    return Status::Ok();
  } catch (const std::bad_alloc&) {
    return Status::Fail("NRBF: out of memory");
  }
}

}  // namespace engine::serial::nrbf
