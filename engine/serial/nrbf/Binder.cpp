/*
 * Holds the parts of binary reading and writing that do not depend on a record's type; the
 * templates in the header call them. On the reading side, BindState follows references to nodes,
 * converts primitives, finds a list's elements, and guards against cycles, excess depth and too
 * many values. A helper that fails stores its message and returns false or null, and callers pass
 * that straight up. ToStatus then joins the message with the path of fields collected on the way
 * out.
 */
#include "engine/serial/nrbf/Binder.h"

#include <bit>

namespace engine::serial::nrbf::detail {

// Types without a case here, such as dates, come out as System.Object; that is why TypeText adds
// the number of the type.
std::string_view PrimitiveClassName(PrimitiveType t) {
  switch (t) {
    case PrimitiveType::Boolean: return "System.Boolean";
    case PrimitiveType::Byte: return "System.Byte";
    case PrimitiveType::SByte: return "System.SByte";
    case PrimitiveType::Int16: return "System.Int16";
    case PrimitiveType::UInt16: return "System.UInt16";
    case PrimitiveType::Int32: return "System.Int32";
    case PrimitiveType::UInt32: return "System.UInt32";
    case PrimitiveType::Int64: return "System.Int64";
    case PrimitiveType::UInt64: return "System.UInt64";
    case PrimitiveType::Single: return "System.Single";
    case PrimitiveType::Double: return "System.Double";
    default: return "System.Object";
  }
}

// Starts at 4 and doubles: 5 elements give 8, 12 give 16 and 250 give 256. Readers see the unused
// slots, so this value is part of the bytes written.
int32_t ListCapacity(std::size_t size) {
  if (size == 0) return 0;
  int64_t capacity = 4;
  while (capacity < static_cast<int64_t>(size) && capacity < (int64_t{1} << 30)) capacity *= 2;
  // Doubling stops at 2^30, since 2^31 would not fit the int32_t result; larger lists get exactly
  // their size.
  if (capacity < static_cast<int64_t>(size)) capacity = static_cast<int64_t>(size);
  return static_cast<int32_t>(capacity);
}

namespace {

// Boolean, Single and Double are in neither this group nor the unsigned one, so the integer
// conversions refuse them.
bool IsSigned(PrimitiveType t) {
  return t == PrimitiveType::SByte || t == PrimitiveType::Int16 || t == PrimitiveType::Int32 || t == PrimitiveType::Int64;
}
bool IsUnsigned(PrimitiveType t) {
  return t == PrimitiveType::Byte || t == PrimitiveType::UInt16 || t == PrimitiveType::UInt32 || t == PrimitiveType::UInt64;
}
std::string TypeText(const Value& v) {
  if (v.kind == Value::Kind::Null) return "null";
  if (v.kind == Value::Kind::Reference) return "an object";
  return std::string(PrimitiveClassName(v.type)) + " (type " + std::to_string(static_cast<int>(v.type)) + ")";
}

}  // namespace

bool BindState::Count() {
  // Exactly maxValues values pass and the next one fails. The size of the stream is no bound for
  // this, because many references can lead to one object that is filled again for each.
  if (++filled > options.maxValues) return Fail("too many values");
  return true;
}

// On null the error is already recorded, so callers just return and keep the more exact message.
const Node* BindState::Resolve(const Value& v) {
  if (v.kind != Value::Kind::Reference) {
    Fail("expected an object, found " + TypeText(v));
    return nullptr;
  }
  const Node* n = doc.Find(v.ref);
  if (n == nullptr) Fail("unresolved reference to object " + std::to_string(v.ref));
  return n;
}

// Marks a node as being filled. Meeting it again before Leave means it contains itself, while two
// references side by side are fine. A failed Enter changes neither the mark nor the depth, so it
// must not be followed by Leave.
bool BindState::Enter(const Node& n) {
  uint8_t& b = busy[doc.IndexOf(n)];
  if (b != 0) return Fail("reference cycle through object " + std::to_string(n.id));
  if (depth >= options.maxDepth) return Fail("nesting too deep");
  b = 1;
  ++depth;
  return true;
}

void BindState::Leave(const Node& n) {
  busy[doc.IndexOf(n)] = 0;
  --depth;
}

const Value* BindState::Unbox(const Value& v) {
  // A null value does not pass here: it goes on to Resolve, which fails with "found null". Callers
  // that accept null test for it first.
  if (v.kind == Value::Kind::Primitive) return &v;
  const Node* n = Resolve(v);
  if (n == nullptr) return nullptr;
  // An enum or primitive boxed in an object: a class with its one value member.
  if (n->kind == Node::Kind::Class && n->count == 1 && doc.Slot(n->first).kind == Value::Kind::Primitive) {
    return &doc.Slot(n->first);
  }
  Fail("expected a primitive value, found an object");
  return nullptr;
}

// Looks at the type and not at the kind, so the value must have been through Unbox. Signed types
// are read as a full 64-bit pattern, so a narrow negative number has to be stored sign-extended.
bool BindState::Int64Of(const Value& v, int64_t& out) {
  if (IsSigned(v.type)) return out = static_cast<int64_t>(v.bits), true;
  if (IsUnsigned(v.type)) {
    // A UInt64 of 9223372036854775808 is one above the int64_t maximum and would turn negative in
    // the cast.
    if (v.bits > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) return Fail("number out of range");
    return out = static_cast<int64_t>(v.bits), true;
  }
  return Fail("expected an integer, found " + TypeText(v));
}

bool BindState::UInt64Of(const Value& v, uint64_t& out) {
  if (IsUnsigned(v.type)) return out = v.bits, true;
  if (IsSigned(v.type)) {
    if (static_cast<int64_t>(v.bits) < 0) return Fail("number out of range");
    return out = v.bits, true;
  }
  return Fail("expected an integer, found " + TypeText(v));
}

bool BindState::DoubleOf(const Value& v, double& out) {
  // A Single occupies the low 32 bits; converting it to double loses nothing.
  if (v.type == PrimitiveType::Single) return out = std::bit_cast<float>(static_cast<uint32_t>(v.bits)), true;
  if (v.type == PrimitiveType::Double) return out = std::bit_cast<double>(v.bits), true;
  // Integers are accepted for floating fields, but above 2^53 they are rounded to the nearest
  // double.
  if (IsSigned(v.type)) return out = static_cast<double>(static_cast<int64_t>(v.bits)), true;
  if (IsUnsigned(v.type)) return out = static_cast<double>(v.bits), true;
  return Fail("expected a number, found " + TypeText(v));
}

bool BindState::BoolOf(const Value& v, bool& out) {
  // Numbers are not taken as Booleans here, unlike in the JSON form, which reads 1 as true.
  if (v.type != PrimitiveType::Boolean) return Fail("expected a Boolean, found " + TypeText(v));
  out = v.bits != 0;
  return true;
}

bool BindState::StringOf(const Value& v, std::string& out) {
  // A plain string field cannot be null, so null becomes empty text. An optional string never gets
  // here with null, since Bind resets it first.
  if (v.kind == Value::Kind::Null) return out.clear(), true;
  const Node* n = Resolve(v);
  if (n == nullptr) return false;
  if (n->kind != Node::Kind::String) return Fail("expected a string");
  // In a string node, first and count give the place and length of its text, not slots as in a
  // class or array.
  out.assign(doc.Text(n->first, n->count));
  return true;
}

// Accepts a bare array as well as a list object, so a field can be filled from either. The count
// is the list's _size, not the length of its array: 5 elements in an array of 8 give 5, and the
// spare slots are never read.
bool BindState::ListItems(const Value& v, const Node*& items, uint32_t& count) {
  const Node* n = Resolve(v);
  if (n == nullptr) return false;
  if (n->kind == Node::Kind::Array) {
    if (n->rank != 1) return Fail("expected a one-dimensional array");
    items = n;
    count = n->count;
    return true;
  }
  if (n->kind != Node::Kind::Class) return Fail("expected a list");
  const ClassInfo& info = doc.Class(*n);
  // Only the start of the name is compared. The element type named in it is not checked here; a
  // wrong one fails when the elements are bound.
  if (!info.name.starts_with(kListClassPrefix)) return Fail("class '" + std::string(info.name) + "' where a list is expected");
  int32_t itemsMember = -1, sizeMember = -1;
  // Members are looked up by name, so their order in the stream does not matter; the first of two
  // equal names counts.
  for (std::size_t i = 0; i < info.members.size(); ++i) {
    if (itemsMember < 0 && info.members[i] == "_items") itemsMember = static_cast<int32_t>(i);
    if (sizeMember < 0 && info.members[i] == "_size") sizeMember = static_cast<int32_t>(i);
  }
  if (itemsMember < 0 || sizeMember < 0) return Fail("list without _items or _size");
  const Value* size = Unbox(doc.Slot(n->first + static_cast<uint32_t>(sizeMember)));
  int64_t length = 0;
  if (size == nullptr || !Int64Of(*size, length)) return false;
  if (length < 0) return Fail("negative list size");
  const Value& itemsValue = doc.Slot(n->first + static_cast<uint32_t>(itemsMember));
  if (itemsValue.kind == Value::Kind::Null) {
    if (length != 0) return Fail("list size beyond its items");
    items = nullptr;
    count = 0;
    return true;
  }
  const Node* array = Resolve(itemsValue);
  if (array == nullptr) return false;
  if (array->kind != Node::Kind::Array || array->rank != 1) return Fail("list items are not an array");
  // The negative case is already ruled out, so the cast keeps the value. This check is what keeps
  // the caller's slot index inside the array.
  if (static_cast<uint64_t>(length) > array->count) return Fail("list size beyond its items");
  items = array;
  count = static_cast<uint32_t>(length);
  return true;
}

// The search compares every field name with every member name, so its result is kept per class
// metadata and record type. A list of 250 equal records then searches once if they share their
// metadata.
const std::vector<int32_t>& BindState::MemberMap(const Node& n, const void* tag, std::span<const std::string_view> names) {
  for (const Map& m : maps) {
    if (m.info == n.info && m.tag == tag) return m.index;
  }
  const ClassInfo& info = doc.Class(n);
  // Fields start as missing; a member with no matching field is simply not referred to by the map.
  Map m{n.info, tag, std::vector<int32_t>(names.size(), -1)};
  for (std::size_t f = 0; f < names.size(); ++f) {
    for (std::size_t i = 0; i < info.members.size(); ++i) {
      if (info.members[i] == names[f]) {
        m.index[f] = static_cast<int32_t>(i);
        break;
      }
    }
  }
  // The deque does not move existing entries when one is added, so references returned earlier
  // still hold while nested records add theirs.
  maps.push_back(std::move(m));
  return maps.back().index;
}

// The name must match exactly, so a derived or renamed class is refused and not filled by matching
// members.
bool BindState::CheckClass(const Node& n, std::string_view expected) {
  if (n.kind != Node::Kind::Class) return Fail("expected an object of class '" + std::string(expected) + "'");
  std::string_view found = doc.Class(n).name;
  if (found != expected) return Fail("class '" + std::string(found) + "' where '" + std::string(expected) + "' is expected");
  return true;
}

Status BindState::ToStatus() const {
  std::string where;
  // The path was collected from the inside out, so it is walked backwards: "y", "[1]", "points"
  // gives points[1].y. An index gets no dot before it.
  for (auto it = path.rbegin(); it != path.rend(); ++it) {
    if (!where.empty() && (*it)[0] != '[') where += '.';
    where += *it;
  }
  return Status::Fail(where.empty() ? "NRBF: " + error : "NRBF " + where + ": " + error);
}

}  // namespace engine::serial::nrbf::detail
