/*
 * Writing starts at an object's class description and members. A nested object is not written in
 * place: PutValue writes a reference and queues the object, whose writer function runs later from
 * the Writer's queue. Reading is recursive instead: Bind picks a conversion by the field's C++
 * type, and records and lists call it again for their parts, sharing one BindState for limits,
 * shared objects and the error path. Both directions walk the same field list with JsonOnly fields
 * left out, and ShapeOf decides at compile time how a type is represented.
 */
#pragma once
// Internal to the binary form: the typed walk between records and the stream, both ways. Writing
// turns each record's field list into class records and member values through Writer; reading
// binds a parsed Document's values to the fields, with the checks that keep a hostile stream from
// reaching the record. Include Nrbf.h (or Dictionary.h, which builds on these templates), not this.
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <deque>
#include <limits>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/serial/Fields.h"
#include "engine/serial/Status.h"
#include "engine/serial/nrbf/Document.h"
#include "engine/serial/nrbf/Format.h"
#include "engine/serial/nrbf/Writer.h"

namespace engine::serial::nrbf::detail {

// One address per type (not const, so no two of them are ever merged).
template <class T>
inline char kTypeTag = 0;
// The address serves as a key for the type without run-time type information. Writer uses it to
// find class metadata, BindState to find member maps and to check shared objects.
template <class T>
const void* TypeTag() {
  return &kTypeTag<T>;
}

enum class Shape { Primitive, String, List, Record };

// An optional takes the shape of what it holds, since null is a value of its own in the stream.
// That fails for primitives, whose members are bare bytes with no room for a null, so an optional
// number is refused at compile time.
template <class M>
constexpr Shape ShapeOf() {
  if constexpr (std::is_arithmetic_v<M> || std::is_enum_v<M>) {
    return Shape::Primitive;
  } else if constexpr (std::is_same_v<M, std::string>) {
    return Shape::String;
  } else if constexpr (IsVector<M>::value) {
    return Shape::List;
  } else if constexpr (SerialRecord<M>) {
    return Shape::Record;
  } else if constexpr (IsOptional<M>::value) {
    static_assert(!IsOptional<typename M::value_type>::value);
    static_assert(ShapeOf<typename M::value_type>() != Shape::Primitive, "a null primitive has no binary form");
    return ShapeOf<typename M::value_type>();
  } else if constexpr (IsSharedPtr<M>::value) {
    static_assert(SerialRecord<typename M::element_type>, "shared references are to records");
    return Shape::Record;
  } else {
    // Comes before the general assertion so that a JSON field gets the message that says what to
    // do.
    static_assert(!JsonValueType<M>, "a JSON value has no binary form: mark the field JsonOnly");
    static_assert(kDependentFalse<M>, "this type has no binary form");
    return Shape::Primitive;
  }
}

// The record class of a Record-shaped member.
template <class M>
struct RecordOf {
  using type = M;
};
template <class M>
struct RecordOf<std::optional<M>> {
  using type = M;
};
template <class M>
struct RecordOf<std::shared_ptr<M>> {
  using type = M;
};

// Integers are chosen by size and sign and not by name, so int64_t maps to Int64 whether the
// platform defines it as long or long long. An enum is written as its underlying type.
template <class M>
constexpr PrimitiveType PrimitiveOf() {
  if constexpr (std::is_enum_v<M>) {
    return PrimitiveOf<std::underlying_type_t<M>>();
  } else if constexpr (std::is_same_v<M, bool>) {
    return PrimitiveType::Boolean;
  } else if constexpr (std::is_same_v<M, float>) {
    return PrimitiveType::Single;
  } else if constexpr (std::is_same_v<M, double>) {
    return PrimitiveType::Double;
  } else if constexpr (sizeof(M) == 1) {
    return std::is_signed_v<M> ? PrimitiveType::SByte : PrimitiveType::Byte;
  } else if constexpr (sizeof(M) == 2) {
    return std::is_signed_v<M> ? PrimitiveType::Int16 : PrimitiveType::UInt16;
  } else if constexpr (sizeof(M) == 4) {
    return std::is_signed_v<M> ? PrimitiveType::Int32 : PrimitiveType::UInt32;
  } else {
    static_assert(sizeof(M) == 8);
    return std::is_signed_v<M> ? PrimitiveType::Int64 : PrimitiveType::UInt64;
  }
}

std::string_view PrimitiveClassName(PrimitiveType t);  // "System.Int32"
int32_t ListCapacity(std::size_t size);                // as a list grown by adding one by one

// The element type as a generic argument names it, in three parts: "System.Int32", ", ", "mscorlib, ...".
template <class E>
std::array<std::string_view, 3> ElementTypeParts(const Writer& w) {
  // Computed up front so that a list of lists stops here with a clear message and does not fail
  // deeper in the templates.
  constexpr Shape shape = ShapeOf<E>();
  static_assert(shape != Shape::List, "lists of lists have no binary form");
  if constexpr (shape == Shape::Primitive) {
    return {PrimitiveClassName(PrimitiveOf<E>()), ", ", kCoreLibrary};
  } else if constexpr (shape == Shape::String) {
    return {"System.String", ", ", kCoreLibrary};
  } else {
    // Records are named with the writer's library, while built-in types belong to the core
    // library. An optional or shared element gives the name of the record inside it.
    return {kRecord<typename RecordOf<E>::type>.name, ", ", w.library()};
  }
}

template <class E>
std::string ElementTypeName(const Writer& w) {
  const auto parts = ElementTypeParts<E>(w);
  return std::string(parts[0]).append(parts[1]).append(parts[2]);
}

// "System.Collections.Generic.List`1[[<element type>]]", written as a length-prefixed string.
template <class V>
void WriteListClassName(Writer& w) {
  // The parts go to the writer together because the length prefix covers the whole name and is
  // written before it.
  const auto e = ElementTypeParts<typename V::value_type>(w);
  w.StringJoined({kListClassPrefix, "[[", e[0], e[1], e[2], "]]"});
}

// Removes the optional around a list, so that the class name is built from the vector type itself.
template <class M>
struct ListOf {
  using type = M;
};
template <class M>
struct ListOf<std::optional<M>> {
  using type = M;
};

// One byte per member. The codes of all members come first, then their additional type
// information, so this and WriteTypeInfo must run as separate passes in the same field order.
template <class M>
void WriteTypeCode(Writer& w) {
  constexpr Shape shape = ShapeOf<M>();
  if constexpr (shape == Shape::Primitive) {
    w.Byte(static_cast<uint8_t>(BinaryType::Primitive));
  } else if constexpr (shape == Shape::String) {
    w.Byte(static_cast<uint8_t>(BinaryType::String));
  } else if constexpr (shape == Shape::List) {
    w.Byte(static_cast<uint8_t>(BinaryType::SystemClass));
  } else {
    w.Byte(static_cast<uint8_t>(BinaryType::Class));
  }
}

// The class records that call this wrote the library record before they began.
template <class M>
void WriteTypeInfo(Writer& w) {
  // A string has no branch here because its code says everything. A list adds only its class name,
  // whereas a record adds its name and the id of its library.
  constexpr Shape shape = ShapeOf<M>();
  if constexpr (shape == Shape::Primitive) {
    w.Byte(static_cast<uint8_t>(PrimitiveOf<M>()));
  } else if constexpr (shape == Shape::List) {
    WriteListClassName<typename ListOf<M>::type>(w);
  } else if constexpr (shape == Shape::Record) {
    w.String(kRecord<typename RecordOf<M>::type>.name);
    w.Int32(w.Library());
  }
}

template <class M>
void WritePrimitive(Writer& w, const M& v) {
  if constexpr (std::is_enum_v<M>) {
    w.Raw(static_cast<std::underlying_type_t<M>>(v));
  } else {
    w.Raw(v);
  }
}

// Declared ahead because PutValue stores pointers to these two functions, and they in turn reach
// PutValue through their members.
template <class V>
void WriteListObject(Writer& w, int32_t id, const void* object);
template <class R>
void WriteRecordObject(Writer& w, int32_t id, const void* object);

// A member or element value that is no string, into reserved room (Writer::Reserve): a primitive's bytes, a
// null, or a reference to an object queued for writing. At most ValueSize<M>() bytes.
template <class M>
constexpr std::size_t ValueSize() {
  static_assert(ShapeOf<M>() != Shape::String, "a string has no size of its own");
  // The sum of these sizes is what callers reserve, so the value may be too large but never too
  // small for what PutValue writes.
  if constexpr (ShapeOf<M>() == Shape::Primitive) {
    return sizeof(M);
  } else {
    return Writer::kReferenceSize;  // a null takes one byte
  }
}

// Writes at p and returns the position after the value; the caller must have reserved
// ValueSize<M>() bytes. For an object it queues the address of v and not a copy, so the record
// being written must stay alive and unchanged until the queue has been worked off.
template <class M>
uint8_t* PutValue(Writer& w, uint8_t* p, const M& v) {
  if constexpr (ShapeOf<M>() == Shape::Primitive) {
    if constexpr (std::is_enum_v<M>) {
      return Writer::Put(p, static_cast<std::underlying_type_t<M>>(v));
    } else {
      return Writer::Put(p, v);
    }
  } else if constexpr (IsOptional<M>::value) {
    if (!v) return Writer::PutNulls(p, 1);
    return PutValue(w, p, *v);
  } else if constexpr (IsSharedPtr<M>::value) {
    if (!v) return Writer::PutNulls(p, 1);
    // Identity is the pointer: two shared_ptrs to one record get the same id, and only the first,
    // fresh one queues it. The stream then holds the object once with two references to it.
    bool fresh = false;
    int32_t id = w.SharedId(v.get(), fresh);
    if (fresh) w.Enqueue(id, v.get(), &WriteRecordObject<typename M::element_type>);
    return Writer::PutReference(p, id);
  } else if constexpr (IsVector<M>::value) {
    // A list held by value has no other owner, so it always gets a new id, even if its content
    // equals another list's.
    int32_t id = w.NewId();
    w.Enqueue(id, &v, &WriteListObject<M>);
    return Writer::PutReference(p, id);
  } else {
    static_assert(SerialRecord<M>);
    int32_t id = w.NewId();
    w.Enqueue(id, &v, &WriteRecordObject<M>);
    return Writer::PutReference(p, id);
  }
}

// A member or element value that is not a primitive: string, null, or a reference to an object
// queued for writing.
template <class M>
void WriteObjectValue(Writer& w, const M& v) {
  // Strings go through the writer's own call because their length is not known at compile time, so
  // they cannot use reserved room.
  if constexpr (ShapeOf<M>() == Shape::String) {
    if constexpr (IsOptional<M>::value) {
      if (!v) return w.Nulls(1);
      w.StringValue(*v);
    } else {
      w.StringValue(v);
    }
  } else {
    // Advance takes the end that PutValue returned, so a null uses one byte of the reserved room
    // and the rest is given back.
    w.Advance(PutValue(w, w.Reserve(ValueSize<M>()), v));
  }
}

template <class M>
void WriteMember(Writer& w, const M& v) {
  if constexpr (ShapeOf<M>() == Shape::Primitive) {
    WritePrimitive(w, v);
  } else {
    WriteObjectValue(w, v);
  }
}

// The members of a record without strings take a known most of bytes: they go into one reserved run.
template <class R, uint32_t Skip>
constexpr bool HasStringMember() {
  bool any = false;
  ForEachField<R, Skip>([&](const auto& f) {
    if (ShapeOf<typename std::remove_cvref_t<decltype(f)>::member_type>() == Shape::String) any = true;
  });
  return any;
}

// An upper bound worked out at compile time: an int32_t and a double need 4 + 8 = 12 bytes, and an
// optional record counts as a full reference even when it is null.
template <class R, uint32_t Skip>
constexpr std::size_t MembersSize() {
  std::size_t n = 0;
  ForEachField<R, Skip>([&](const auto& f) { n += ValueSize<typename std::remove_cvref_t<decltype(f)>::member_type>(); });
  return n;
}

// A plain string or record is never null, not even when empty; it is written as an object of its
// own.
template <class M>
bool IsNullValue(const M& v) {
  if constexpr (IsOptional<M>::value || IsSharedPtr<M>::value) {
    return !v;
  } else {
    return false;
  }
}

template <class V>
void WriteItemsArray(Writer& w, int32_t id, const void* object) {
  using E = typename V::value_type;
  const V& list = *static_cast<const V*>(object);
  // The array is as long as a grown list's would be: five int32_t values give a capacity of 8, so
  // three unused slots follow the elements.
  const int32_t capacity = ListCapacity(list.size());
  const int64_t unused = capacity - static_cast<int64_t>(list.size());
  constexpr Shape shape = ShapeOf<E>();
  if constexpr (shape == Shape::Primitive) {
    // The 10 bytes are the record type (1), the id (4), the length (4) and the element type (1).
    // With five int32_t values the whole reservation is 10 + 8 * 4 = 42 bytes.
    uint8_t* p = w.Reserve(10 + static_cast<std::size_t>(capacity) * sizeof(E));
    p = Writer::PutRecord(p, RecordType::ArraySinglePrimitive);
    p = Writer::Put(p, id);
    p = Writer::Put(p, capacity);
    p = Writer::Put(p, static_cast<uint8_t>(PrimitiveOf<E>()));
    // The stream is little-endian, so on such a machine the vector's memory already has the right
    // bytes and is copied in one step. vector<bool> is left out because it packs its elements and
    // has no array to copy.
    if constexpr (std::endian::native == std::endian::little && std::is_arithmetic_v<E> && !std::is_same_v<E, bool>) {
      if (!list.empty()) std::memcpy(p, list.data(), list.size() * sizeof(E));
      p += list.size() * sizeof(E);
    } else {
      // The cast turns the proxy that vector<bool> yields into a real bool, so that PutValue is
      // chosen for the element type.
      for (const auto& e : list) p = PutValue(w, p, static_cast<E>(e));
    }
    const std::size_t zeros = static_cast<std::size_t>(unused) * sizeof(E);  // every primitive's default is all zero bits
    if (zeros > 0) std::memset(p, 0, zeros);
    w.Advance(p + zeros);
    return;
  } else {
    if constexpr (shape == Shape::String) {
      w.Record(RecordType::ArraySingleString);
      w.Int32(id);
      w.Int32(capacity);
    } else {
      // Asked for before the array record begins, since the first use may write the library
      // record, which must not land inside another record.
      int32_t library = w.Library();
      w.Record(RecordType::BinaryArray);
      w.Int32(id);
      w.Byte(static_cast<uint8_t>(BinaryArrayType::Single));
      // The rank is 1, so exactly one length follows.
      w.Int32(1);
      w.Int32(capacity);
      w.Byte(static_cast<uint8_t>(BinaryType::Class));
      w.String(kRecord<typename RecordOf<E>::type>.name);
      w.Int32(library);
    }
    // Nulls are gathered into runs. For {a, null, null, b, null} with capacity 8, the loop writes
    // a, a run of 2, then b, and the last run is 1 + 3 unused slots = 4, which makes 8 slots in
    // all.
    int64_t nulls = 0;
    for (const auto& e : list) {
      if (IsNullValue(e)) {
        ++nulls;
        continue;
      }
      if constexpr (shape == Shape::String) {
        // The pending run must come before the value, because an element's index is given only by
        // its place in the stream.
        w.Nulls(nulls);
        WriteObjectValue(w, e);
      } else {
        // Room for the run and the value is reserved together, as both are written through one
        // pointer.
        uint8_t* p = Writer::PutNulls(w.Reserve(Writer::kNullsSize + ValueSize<E>()), nulls);
        w.Advance(PutValue(w, p, e));
      }
      nulls = 0;
    }
    w.Nulls(nulls + unused);
  }
}

// Writes the list as an object with three members; its elements follow later in a separate array
// object that WriteItemsArray writes from the queue.
template <class V>
void WriteListObject(Writer& w, int32_t id, const void* object) {
  using E = typename V::value_type;
  const V& list = *static_cast<const V*>(object);
  constexpr Shape shape = ShapeOf<E>();
  // A nonzero result is the id of an earlier object of this class, whose description is reused.
  // Only the first list of each element type carries names and types.
  if (int32_t metadata = w.ClassMetadata(TypeTag<V>())) {
    w.ClassWithId(id, metadata);
  } else {
    // Only a list of records names a library in its type information, so the others do not ask for
    // one. The call comes before the record starts.
    int32_t library = shape == Shape::Record ? w.Library() : 0;
    w.Record(RecordType::SystemClassWithMembersAndTypes);
    w.Int32(id);
    WriteListClassName<V>(w);
    w.Int32(3);
    w.String("_items");
    w.String("_size");
    w.String("_version");
    if constexpr (shape == Shape::Primitive) {
      w.Byte(static_cast<uint8_t>(BinaryType::PrimitiveArray));
    } else if constexpr (shape == Shape::String) {
      w.Byte(static_cast<uint8_t>(BinaryType::StringArray));
    } else {
      w.Byte(static_cast<uint8_t>(BinaryType::Class));
    }
    w.Byte(static_cast<uint8_t>(BinaryType::Primitive));
    w.Byte(static_cast<uint8_t>(BinaryType::Primitive));
    // Type information follows the codes in member order. A string array has none, so its branch
    // is missing here, and the two Int32 codes below belong to _size and _version.
    if constexpr (shape == Shape::Primitive) {
      w.Byte(static_cast<uint8_t>(PrimitiveOf<E>()));
    } else if constexpr (shape == Shape::Record) {
      w.StringJoined({kRecord<typename RecordOf<E>::type>.name, "[]"});
      w.Int32(library);
    }
    w.Byte(static_cast<uint8_t>(PrimitiveType::Int32));
    w.Byte(static_cast<uint8_t>(PrimitiveType::Int32));
    // Stored under this object's own id, which is what later lists of the type refer to.
    w.RememberClass(TypeTag<V>(), id);
  }
  int32_t items = w.NewId();
  // The array writer receives the same vector as this function, not a copy, and works out the
  // capacity from it again.
  w.Enqueue(items, object, &WriteItemsArray<V>);
  // The 8 bytes are the two int32_t values, _size and _version. _size counts the real elements, so
  // a reader can tell them from the unused slots of the array.
  uint8_t* p = Writer::PutReference(w.Reserve(Writer::kReferenceSize + 8), items);
  p = Writer::Put(p, static_cast<int32_t>(list.size()));
  w.Advance(Writer::Put(p, static_cast<int32_t>(list.size())));  // _version: as after filling it
}

// Writes the class description the first time a record type occurs and just a reference to it
// afterwards, followed by the member values. The values must follow the order in which the first
// object listed the names.
template <class R>
void WriteRecordObject(Writer& w, int32_t id, const void* object) {
  constexpr uint32_t kSkip = flags::JsonOnly;
  static_assert(FieldNamesUnique<R, kSkip>(), "two fields share a member name");
  const R& obj = *static_cast<const R*>(object);
  if (int32_t metadata = w.ClassMetadata(TypeTag<R>())) {
    w.ClassWithId(id, metadata);
  } else {
    int32_t library = w.Library();
    w.Record(RecordType::ClassWithMembersAndTypes);
    w.Int32(id);
    w.String(kRecord<R>.name);
    w.Int32(static_cast<int32_t>(FieldCount<R, kSkip>()));
    // Names, then type codes, then type information: three passes over one field list, since the
    // format keeps each group together.
    ForEachField<R, kSkip>([&](const auto& f) { w.String(f.name); });
    ForEachField<R, kSkip>([&](const auto& f) {
      WriteTypeCode<typename std::remove_cvref_t<decltype(f)>::member_type>(w);
    });
    ForEachField<R, kSkip>([&](const auto& f) {
      WriteTypeInfo<typename std::remove_cvref_t<decltype(f)>::member_type>(w);
    });
    // The description ends with the library of the class itself; the ids written by WriteTypeInfo
    // belong to the member types.
    w.Int32(library);
    w.RememberClass(TypeTag<R>(), id);
  }
  // Decided at compile time per record type. One string is enough to send all members through
  // single writes, as the total size is then unknown.
  if constexpr (HasStringMember<R, kSkip>()) {
    ForEachField<R, kSkip>([&](const auto& f) { WriteMember(w, obj.*(f.member)); });
  } else {
    uint8_t* p = w.Reserve(MembersSize<R, kSkip>());
    ForEachField<R, kSkip>([&](const auto& f) { p = PutValue(w, p, obj.*(f.member)); });
    // Commits what was really written, which is less than the reserved size when a member is null.
    w.Advance(p);
  }
}

// ---- reading --------------------------------------------------------------------------------

struct BindState {
  // One mark for each node of the document, all clear at the start. The document and options are
  // held by reference and must outlive this state.
  BindState(const Document& d, const ReadOptions& o) : doc(d), options(o), busy(d.nodeCount(), 0) {}

  // Returns false so that a check can fail and leave in one statement. A later call replaces the
  // message, so callers do not call it again after a helper has failed.
  bool Fail(std::string message) {
    error = std::move(message);
    return false;
  }
  bool Count();  // one more value filled, within the limit
  const Node* Resolve(const Value& v);
  bool Enter(const Node& n);  // no cycle, no deeper than the limit
  void Leave(const Node& n);
  const Value* Unbox(const Value& v);  // a primitive, or the only member of a boxed value
  bool Int64Of(const Value& v, int64_t& out);
  bool UInt64Of(const Value& v, uint64_t& out);
  bool DoubleOf(const Value& v, double& out);
  bool BoolOf(const Value& v, bool& out);
  bool StringOf(const Value& v, std::string& out);
  // The elements of a list object or a one-dimensional array (items null when count is 0).
  bool ListItems(const Value& v, const Node*& items, uint32_t& count);
  // Member index for each of the record's field names (-1: missing), per class metadata.
  const std::vector<int32_t>& MemberMap(const Node& n, const void* tag, std::span<const std::string_view> names);
  bool CheckClass(const Node& n, std::string_view expected);
  Status ToStatus() const;

  const Document& doc;
  const ReadOptions& options;
  std::vector<uint8_t> busy;
  // Both records and element arrays are entered, so a record inside a list inside a record counts
  // three levels.
  std::size_t depth = 0;
  std::size_t filled = 0;
  std::string error;
  std::vector<std::string> path;  // innermost first
  // The pointer has lost its type, so the tag records which record type was created; it has to be
  // compared before casting back.
  struct SharedObject {
    const void* tag;
    std::shared_ptr<void> object;
  };
  // Keyed by the object's id in the stream, so that later references to it give the same C++
  // object.
  std::unordered_map<int32_t, SharedObject> shared;
  struct Map {
    uint32_t info;
    const void* tag;
    std::vector<int32_t> index;
  };
  std::deque<Map> maps;  // references to entries stay valid while filling nests
};

template <SerialRecord R, uint32_t Skip>
constexpr auto FieldNameArray() {
  std::array<std::string_view, FieldCount<R, Skip>()> names{};
  std::size_t n = 0;
  ForEachField<R, Skip>([&](const auto& f) { names[n++] = f.name; });
  return names;
}
// A constant with static storage, built once per record type and set of skipped flags; its order
// is that of ForEachField, which BindRecordNode counts along with.
template <SerialRecord R, uint32_t Skip>
inline constexpr auto kFieldNames = FieldNameArray<R, Skip>();

// Declared ahead because lists and records bind their parts through it, while Bind itself calls
// them.
template <class M>
bool Bind(BindState& s, const Value& v, M& out);

// The stream's integer type need not be the field's. The value is widened to 64 bits first and
// then checked: an Int32 of 200 fits a uint8_t field, while 300 fails and leaves the field as it
// was.
template <class I>
bool BindInteger(BindState& s, const Value& v, I& out) {
  if constexpr (std::is_signed_v<I>) {
    int64_t x = 0;
    if (!s.Int64Of(v, x)) return false;
    if (x < std::numeric_limits<I>::min() || x > std::numeric_limits<I>::max()) return s.Fail("number out of range");
    out = static_cast<I>(x);
  } else {
    uint64_t x = 0;
    if (!s.UInt64Of(v, x)) return false;
    if (x > std::numeric_limits<I>::max()) return s.Fail("number out of range");
    out = static_cast<I>(x);
  }
  return true;
}

template <class M>
bool BindPrimitive(BindState& s, const Value& v, M& out) {
  // A null leaves the field at the value it had, normally its default, and counts as success.
  if (v.kind == Value::Kind::Null) return true;
  const Value* p = s.Unbox(v);
  if (p == nullptr) return false;
  if constexpr (std::is_same_v<M, bool>) {
    return s.BoolOf(*p, out);
  } else if constexpr (std::is_enum_v<M>) {
    std::underlying_type_t<M> raw{};
    // The number is checked against the underlying type only, so a value without a declared enum
    // name is kept as it is.
    if (!BindInteger(s, *p, raw)) return false;
    out = static_cast<M>(raw);
    return true;
  } else if constexpr (std::is_integral_v<M>) {
    return BindInteger(s, *p, out);
  } else {
    if constexpr (std::is_same_v<M, float>) {
      // Straight from the bits, so a float keeps its exact value and NaN payload.
      if (p->type == PrimitiveType::Single) return out = std::bit_cast<float>(static_cast<uint32_t>(p->bits)), true;
    }
    double d = 0;
    if (!s.DoubleOf(*p, d)) return false;
    out = static_cast<M>(d);
    return true;
  }
}

// Fills the fields whose names the stream's class has; missing ones keep their values. Fields are
// set one after another, so a failure leaves the earlier ones changed in obj.
template <SerialRecord R>
bool BindRecordNode(BindState& s, const Node& node, R& obj) {
  constexpr uint32_t kSkip = flags::JsonOnly;
  // The class is checked first, so a refused object is never marked as entered and needs no Leave.
  if (!s.CheckClass(node, kRecord<R>.name) || !s.Enter(node)) return false;
  const std::vector<int32_t>& map = s.MemberMap(node, TypeTag<R>(), kFieldNames<R, kSkip>);
  bool ok = true;
  std::size_t k = 0;
  ForEachField<R, kSkip>([&](const auto& f) {
    // The counter moves on before any early return, so that it stays in step with the field list
    // when a field is missing.
    int32_t member = map[k++];
    if (!ok || member < 0) return;
    if (!Bind(s, s.doc.Slot(node.first + static_cast<uint32_t>(member)), obj.*(f.member))) {
      // Each level adds its own name while the failure travels outwards, which gives the
      // innermost-first order that ToStatus expects.
      s.path.emplace_back(f.name);
      ok = false;
    }
  });
  s.Leave(node);
  return ok;
}

template <class V>
bool BindList(BindState& s, const Value& v, V& out) {
  if (v.kind == Value::Kind::Null) return out.clear(), true;
  const Node* items = nullptr;
  uint32_t count = 0;
  if (!s.ListItems(v, items, count)) return false;
  out.clear();
  // Must come before the items are used, because ListItems may give a null pointer along with a
  // count of 0.
  if (count == 0) return true;
  // The array and not the list object is marked, so a cycle is also found when the array is
  // reached directly.
  if (!s.Enter(*items)) return false;
  // The count has been checked against the array's own length, so the memory asked for follows
  // from the parsed document and not from an unchecked _size.
  out.reserve(count);
  for (uint32_t i = 0; i < count; ++i) {
    // Each element starts from zero or its record's defaults, which is what a null primitive
    // element keeps.
    typename V::value_type e{};
    if (!Bind(s, s.doc.Slot(items->first + i), e)) {
      s.path.push_back("[" + std::to_string(i) + "]");
      return false;
    }
    out.push_back(std::move(e));
  }
  s.Leave(*items);
  return true;
}

template <class M>
bool Bind(BindState& s, const Value& v, M& out) {
  // Every value counts, nulls included. An optional that holds something counts twice, since its
  // content goes through Bind again.
  if (!s.Count()) return false;
  if constexpr (std::is_arithmetic_v<M> || std::is_enum_v<M>) {
    return BindPrimitive(s, v, out);
  } else if constexpr (std::is_same_v<M, std::string>) {
    return s.StringOf(v, out);
  } else if constexpr (IsOptional<M>::value) {
    if (v.kind == Value::Kind::Null) return out.reset(), true;
    out.emplace();
    return Bind(s, v, *out);
  } else if constexpr (IsSharedPtr<M>::value) {
    using R = typename M::element_type;
    if (v.kind == Value::Kind::Null) return out.reset(), true;
    const Node* node = s.Resolve(v);
    if (node == nullptr) return false;
    // Looked up before filling, so two references to one object give two shared_ptrs to the same
    // record, as in the graph that was written.
    if (auto it = s.shared.find(node->id); it != s.shared.end()) {
      if (it->second.tag != TypeTag<R>()) return s.Fail("one object read as two record types");
      out = std::static_pointer_cast<R>(it->second.object);
      return true;
    }
    auto fresh = std::make_shared<R>();
    if (!BindRecordNode(s, *node, *fresh)) return false;
    // Registered only once it is filled. An object that refers back to itself is therefore not
    // found above; it reaches Enter and fails as a cycle, and no half-filled record is handed out.
    s.shared.emplace(node->id, BindState::SharedObject{TypeTag<R>(), fresh});
    out = std::move(fresh);
    return true;
  } else if constexpr (IsVector<M>::value) {
    return BindList(s, v, out);
  } else if constexpr (SerialRecord<M>) {
    // A null record resets the field to a default record, whereas a null primitive keeps the value
    // it had.
    if (v.kind == Value::Kind::Null) return out = M{}, true;
    const Node* node = s.Resolve(v);
    return node != nullptr && BindRecordNode(s, *node, out);
  } else {
    static_assert(!JsonValueType<M>, "a JSON value has no binary form: mark the field JsonOnly");
    static_assert(kDependentFalse<M>, "this type has no binary form");
  }
}

}  // namespace engine::serial::nrbf::detail
