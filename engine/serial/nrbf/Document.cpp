/*
 * Turns the bytes of one stream into the tables of a Document: nodes found by object id, class
 * metadata, and one flat array of value slots. Run reads the header, then ReadRecords handles one
 * record or slot per turn, keeping open objects on an explicit stack, so nesting costs heap rather
 * than call depth. A class or array record reserves its slots first; a frame then walks them as
 * values arrive, except that primitive arrays are read at once. A failed read stores its message
 * through Fail and returns false, which the callers hand up to Run.
 */
#include "engine/serial/nrbf/Document.h"

#include <algorithm>
#include <new>
#include <utility>

namespace engine::serial::nrbf {

namespace {

// Code 4 is a gap in PrimitiveType. Null (17) and String (18) have enumerators but are refused
// here, as ReadPrimitive has no case for them.
bool IsPrimitiveCode(uint8_t p) {
  return p >= 1 && p <= 16 && p != 4;
}

// The fewest bytes one value can take, used to test array lengths before slots are allocated. Char
// (1 to 4 bytes) and Decimal (length-prefixed text) share the default of 1. ReadPrimitive also
// uses it as the exact width of Byte, Single, Double and the wider unsigned types, so those
// entries must stay exact.
std::size_t MinimumSize(PrimitiveType t) {
  switch (t) {
    case PrimitiveType::Int16:
    case PrimitiveType::UInt16:
      return 2;
    case PrimitiveType::Int32:
    case PrimitiveType::UInt32:
    case PrimitiveType::Single:
      return 4;
    case PrimitiveType::Int64:
    case PrimitiveType::UInt64:
    case PrimitiveType::Double:
    case PrimitiveType::TimeSpan:
    case PrimitiveType::DateTime:
      return 8;
    default:
      return 1;
  }
}

}  // namespace

// Takes its cursor from doc.bytes_ in the constructor, so bytes_ must be set before a Parser is
// made. The document and options are held by reference and must outlive it.
class Parser {
 public:
  Parser(Document& doc, const ReadOptions& options) : doc_(doc), options_(options) {
    p_ = doc.bytes_.data();
    end_ = p_ + doc.bytes_.size();
  }

  // The reported position is where the cursor stopped, after the bytes already consumed. A stream
  // whose first byte is 11 fails with "NRBF at byte 1: no stream header".
  Status Run() {
    if (!ReadHeader() || !ReadRecords()) {
      return Status::Fail("NRBF at byte " + std::to_string(p_ - doc_.bytes_.data()) + ": " + error_);
    }
    return Status::Ok();
  }

 private:
  // A class or array whose slots are still being filled. It holds indices, not pointers, because
  // nodes_ and values_ can reallocate while it is open.
  struct Frame {
    uint32_t node;
    uint32_t next;  // next slot to fill
    uint32_t end;
  };

  // Answers false so that a caller can fail and return in one statement.
  bool Fail(std::string message) {
    error_ = std::move(message);
    return false;
  }
  std::size_t Remaining() const { return static_cast<std::size_t>(end_ - p_); }

  bool U8(uint8_t& v) {
    if (Remaining() < 1) return Fail("truncated");
    v = *p_++;
    return true;
  }
  // Assembles n little-endian bytes whatever the host's byte order, zero-extended: 2C 01 gives
  // 0x012C, or 300. n must be at most 8, or the shift would leave the 64-bit range.
  bool U64(uint64_t& v, std::size_t n) {
    if (Remaining() < n) return Fail("truncated");
    v = 0;
    for (std::size_t i = 0; i < n; ++i) v |= static_cast<uint64_t>(p_[i]) << (8 * i);
    p_ += n;
    return true;
  }
  bool I32(int32_t& v) {
    uint64_t u = 0;
    if (!U64(u, 4)) return false;
    v = static_cast<int32_t>(static_cast<uint32_t>(u));
    return true;
  }
  // Lengths are signed in the stream. A negative one must be refused before a caller casts it to
  // an unsigned size, where it would become huge.
  bool Count(int32_t& v, const char* what) {
    if (!I32(v)) return false;
    if (v < 0) return Fail(std::string("negative ") + what);
    return true;
  }
  // Length-prefixed string: 7 bits per byte, at most five bytes, at most 2^31 - 1.
  bool Lps(std::string_view& s, uint64_t* offset = nullptr) {
    uint32_t length = 0;
    for (int i = 0;; ++i) {
      uint8_t b = 0;
      if (!U8(b)) return false;
      // The fifth byte lands at bit 28, so only its low three bits fit below 2^31. The same test
      // refuses a continuation bit there, which is what ends the loop after five bytes.
      if (i == 4 && b > 0x07) return Fail("bad string length");
      // Low groups come first: AC 02 gives 0x2C + (2 << 7) = 44 + 256 = 300.
      length |= static_cast<uint32_t>(b & 0x7F) << (7 * i);
      if ((b & 0x80) == 0) break;
    }
    if (length > Remaining()) return Fail("string beyond the stream");
    if (offset != nullptr) *offset = static_cast<uint64_t>(p_ - doc_.bytes_.data());
    s = std::string_view(reinterpret_cast<const char*>(p_), length);
    p_ += length;
    return true;
  }

  // The root id is kept without a lookup because its object comes later in the stream; 0 is
  // allowed and means a null root. The header id is read only to move past it.
  bool ReadHeader() {
    uint8_t rt = 0;
    if (!U8(rt)) return false;
    if (rt != static_cast<uint8_t>(RecordType::SerializedStreamHeader)) return Fail("no stream header");
    int32_t root = 0, header = 0, major = 0, minor = 0;
    if (!I32(root) || !I32(header) || !I32(major) || !I32(minor)) return false;
    if (major != 1 || minor != 0) return Fail("unsupported format version");
    doc_.rootId_ = root;
    return true;
  }

  // Brings each type to one 64-bit form, so users of a Value need not know the stored width. v may
  // refer into doc_.values_, which is fine because nothing called here grows that vector.
  bool ReadPrimitive(PrimitiveType t, Value& v) {
    v.kind = Value::Kind::Primitive;
    v.type = t;
    uint64_t u = 0;
    switch (t) {
      case PrimitiveType::Boolean:
        if (!U64(u, 1)) return false;
        v.bits = u != 0;
        return true;
      case PrimitiveType::Byte:
      case PrimitiveType::UInt16:
      case PrimitiveType::UInt32:
      case PrimitiveType::UInt64:
      case PrimitiveType::Single:
      case PrimitiveType::Double:
        return U64(v.bits, MinimumSize(t));
      case PrimitiveType::SByte:
        if (!U64(u, 1)) return false;
        // Narrowing to int8_t first makes the widening copy the sign: byte 0xFE becomes -2, stored
        // as 0xFFFFFFFFFFFFFFFE. The Int16 and Int32 cases work the same way.
        v.bits = static_cast<uint64_t>(static_cast<int64_t>(static_cast<int8_t>(u)));
        return true;
      case PrimitiveType::Int16:
        if (!U64(u, 2)) return false;
        v.bits = static_cast<uint64_t>(static_cast<int64_t>(static_cast<int16_t>(u)));
        return true;
      case PrimitiveType::Int32:
        if (!U64(u, 4)) return false;
        v.bits = static_cast<uint64_t>(static_cast<int64_t>(static_cast<int32_t>(u)));
        return true;
      case PrimitiveType::Int64:
      case PrimitiveType::TimeSpan:
      case PrimitiveType::DateTime:
        return U64(v.bits, 8);
      case PrimitiveType::Char: {
        uint8_t lead = 0;
        if (!U8(lead)) return false;
        // The lead byte of a UTF-8 sequence tells how many continuation bytes follow. The value 4
        // marks a byte that cannot lead, such as 0x80 or 0xF8.
        std::size_t more = lead < 0x80 ? 0 : (lead & 0xE0) == 0xC0 ? 1 : (lead & 0xF0) == 0xE0 ? 2 : (lead & 0xF8) == 0xF0 ? 3 : 4;
        if (more == 4) return Fail("bad character");
        // The mask keeps the payload bits of the lead: 0x1F, 0x0F or 0x07 for one, two or three
        // more bytes. C3 A9 gives 3, then (3 << 6) | 0x29 = 0xE9.
        uint64_t cp = more == 0 ? lead : (lead & (0x3F >> more));
        for (std::size_t i = 0; i < more; ++i) {
          uint8_t b = 0;
          if (!U8(b)) return false;
          if ((b & 0xC0) != 0x80) return Fail("bad character");
          cp = (cp << 6) | (b & 0x3F);
        }
        v.bits = cp;
        return true;
      }
      case PrimitiveType::Decimal: {
        std::string_view text;
        if (!Lps(text, &v.bits)) return false;
        // The cast cannot overflow, since Lps caps a length at 2^31 - 1.
        v.ref = static_cast<int32_t>(text.size());
        return true;
      }
      default:
        return Fail("bad primitive type " + std::to_string(static_cast<int>(t)));
    }
  }

  bool PrimitiveCode(PrimitiveType& t) {
    uint8_t p = 0;
    if (!U8(p)) return false;
    if (!IsPrimitiveCode(p)) return Fail("bad primitive type " + std::to_string(p));
    t = static_cast<PrimitiveType>(p);
    return true;
  }

  // A library record has to come before the first class that names its id.
  bool KnownLibrary(int32_t id) {
    if (doc_.libraries_.count(id) == 0) return Fail("unknown library " + std::to_string(id));
    return true;
  }

  // Reads what follows a type code: a primitive code, a class name, or a name and a library id.
  // The && chain fixes the order of the last two. The remaining types have no extra data and
  // consume nothing.
  bool AdditionalInfo(MemberType& t) {
    switch (t.binary) {
      case BinaryType::Primitive:
      case BinaryType::PrimitiveArray:
        return PrimitiveCode(t.primitive);
      case BinaryType::SystemClass:
        return Lps(t.className);
      case BinaryType::Class: {
        int32_t library = 0;
        return Lps(t.className) && I32(library) && KnownLibrary(library);
      }
      default:
        return true;
    }
  }

  // The range check comes before the cast because AdditionalInfo's default would accept an unknown
  // code as a type without extra data.
  bool BinaryTypeCode(MemberType& t) {
    uint8_t b = 0;
    if (!U8(b)) return false;
    if (b > 7) return Fail("bad member type " + std::to_string(b));
    t.binary = static_cast<BinaryType>(b);
    return true;
  }

  bool ReadLibrary() {
    int32_t id = 0;
    std::string_view name;
    if (!I32(id) || !Lps(name)) return false;
    doc_.libraries_[id] = name;
    return true;
  }

  bool ReadClassInfo(int32_t& id, ClassInfo& info) {
    int32_t n = 0;
    if (!I32(id) || !Lps(info.name) || !Count(n, "member count")) return false;
    // Each name takes at least its length byte, so a larger count cannot be true. Testing before
    // resize stops a few bytes from claiming a huge allocation.
    if (static_cast<std::size_t>(n) > Remaining()) return Fail("member count beyond the stream");
    info.members.resize(static_cast<std::size_t>(n));
    for (auto& m : info.members) {
      if (!Lps(m)) return false;
    }
    return true;
  }

  // Two passes, because the stream holds all type codes first and then all additional info. Two
  // Int32 members are stored as 00 00 08 08; a single merged loop would take the second 00 for a
  // primitive code.
  bool ReadMemberTypes(ClassInfo& info) {
    info.types.resize(info.members.size());
    for (auto& t : info.types) {
      if (!BinaryTypeCode(t)) return false;
    }
    for (auto& t : info.types) {
      if (!AdditionalInfo(t)) return false;
    }
    return true;
  }

  // Registers the node under its id at the index it is about to occupy. The push_back can move
  // nodes_, so a pointer obtained from Find must not be used after this call.
  bool AddNode(Node node, uint32_t& index) {
    if (node.id == 0) return Fail("object id 0");
    if (doc_.nodes_.size() >= options_.maxObjects) return Fail("too many objects");
    index = static_cast<uint32_t>(doc_.nodes_.size());
    if (!doc_.ids_.emplace(node.id, index).second) return Fail("object id " + std::to_string(node.id) + " defined twice");
    doc_.nodes_.push_back(node);
    return true;
  }

  bool AllocateSlots(uint64_t count, uint32_t& first) {
    // count is tested alone first so that the sum in the second test cannot wrap around.
    if (count > options_.maxValues || doc_.values_.size() + count > options_.maxValues) return Fail("too many values");
    first = static_cast<uint32_t>(doc_.values_.size());
    // New slots start as Null, which lets the null records simply step over them.
    doc_.values_.resize(doc_.values_.size() + static_cast<std::size_t>(count));
    return true;
  }

  // An object without slots gets no frame, as no values follow it. Otherwise the frame covers the
  // half-open range from first to first + count.
  bool Push(uint32_t index) {
    const Node& n = doc_.nodes_[index];
    if (n.count == 0) return true;
    if (stack_.size() >= options_.maxDepth) return Fail("nesting too deep");
    stack_.push_back({index, n.first, n.first + n.count});
    return true;
  }

  // A class record of any of the five kinds; its member values follow.
  bool ReadClass(RecordType rt, int32_t& id) {
    Node node;
    node.kind = Node::Kind::Class;
    if (rt == RecordType::ClassWithId) {
      int32_t metadata = 0;
      if (!I32(id) || !I32(metadata)) return false;
      // The metadata id names an earlier object of the same class. Only its info index is copied,
      // so all such objects share one ClassInfo.
      const Node* owner = doc_.Find(metadata);
      if (owner == nullptr || owner->kind != Node::Kind::Class) return Fail("class metadata " + std::to_string(metadata) + " not defined before");
      node.info = owner->info;
    } else {
      ClassInfo info;
      if (!ReadClassInfo(id, info)) return false;
      // Without types, info.types stays empty and SlotType treats each member as an Object, whose
      // value brings its own record code.
      bool typed = rt == RecordType::ClassWithMembersAndTypes || rt == RecordType::SystemClassWithMembersAndTypes;
      if (typed && !ReadMemberTypes(info)) return false;
      if (rt == RecordType::ClassWithMembersAndTypes || rt == RecordType::ClassWithMembers) {
        int32_t library = 0;
        if (!I32(library) || !KnownLibrary(library)) return false;
      }
      node.info = static_cast<uint32_t>(doc_.classes_.size());
      doc_.classes_.push_back(std::move(info));
    }
    node.id = id;
    // Counted through classes_ because info may already have been moved from, and is out of scope
    // here.
    node.count = static_cast<uint32_t>(doc_.classes_[node.info].members.size());
    uint32_t index = 0;
    // Slots come first: AddNode stores a copy of node, so first must already be set.
    if (!AllocateSlots(node.count, node.first) || !AddNode(node, index)) return false;
    return Push(index);
  }

  // Elements are packed without record codes, so the whole array is read here and needs no frame.
  bool ReadPrimitiveElements(uint32_t first, uint32_t count, PrimitiveType t) {
    if (static_cast<uint64_t>(count) * MinimumSize(t) > Remaining()) return Fail("array beyond the stream");
    for (uint32_t i = 0; i < count; ++i) {
      if (!ReadPrimitive(t, doc_.values_[first + i])) return false;
    }
    return true;
  }

  // Both header layouts end in the same steps: total slots and an element type. An array of
  // several dimensions is flattened, so lengths 2 and 3 give 6 consecutive slots.
  bool ReadArray(RecordType rt, int32_t& id) {
    Node node;
    node.kind = Node::Kind::Array;
    uint64_t total = 0;
    if (rt == RecordType::BinaryArray) {
      uint8_t shape = 0;
      int32_t rank = 0;
      if (!I32(id) || !U8(shape) || !I32(rank)) return false;
      if (shape > 5) return Fail("bad array shape " + std::to_string(shape));
      if (rank < 1 || rank > 32) return Fail("bad array rank " + std::to_string(rank));
      node.rank = static_cast<uint8_t>(rank);
      total = 1;
      for (int32_t i = 0; i < rank; ++i) {
        int32_t length = 0;
        if (!Count(length, "array length")) return false;
        total *= static_cast<uint64_t>(length);
        // Checked after each factor, which keeps the running product small: at the default limit
        // of 2^20, one more length below 2^31 stays under 2^51.
        if (total > options_.maxValues) return Fail("too many values");
      }
      auto s = static_cast<BinaryArrayType>(shape);
      if (s == BinaryArrayType::SingleOffset || s == BinaryArrayType::JaggedOffset || s == BinaryArrayType::RectangularOffset) {
        // Lower bounds are read only to advance the cursor; slots are numbered from zero
        // regardless.
        for (int32_t i = 0; i < rank; ++i) {
          int32_t lower = 0;
          if (!I32(lower)) return false;
        }
      }
      if (!BinaryTypeCode(node.element) || !AdditionalInfo(node.element)) return false;
    } else {
      int32_t length = 0;
      if (!I32(id) || !Count(length, "array length")) return false;
      total = static_cast<uint64_t>(length);
      if (rt == RecordType::ArraySinglePrimitive) {
        node.element.binary = BinaryType::Primitive;
        if (!PrimitiveCode(node.element.primitive)) return false;
      } else {
        node.element.binary = rt == RecordType::ArraySingleString ? BinaryType::String : BinaryType::Object;
      }
    }
    node.id = id;
    // Comes before AllocateSlots so that a short stream cannot reserve slots for elements it does
    // not hold. Other element types have no such minimum, as one null run can cover many slots.
    if (node.element.binary == BinaryType::Primitive &&
        total * MinimumSize(node.element.primitive) > Remaining()) {
      return Fail("array beyond the stream");
    }
    if (!AllocateSlots(total, node.first)) return false;
    node.count = static_cast<uint32_t>(total);
    uint32_t index = 0;
    if (!AddNode(node, index)) return false;
    if (node.element.binary == BinaryType::Primitive) {
      return ReadPrimitiveElements(node.first, node.count, node.element.primitive);
    }
    return Push(index);
  }

  // An object record (class, string or array); answers its id.
  bool ReadObject(uint8_t code, int32_t& id) {
    auto rt = static_cast<RecordType>(code);
    switch (rt) {
      case RecordType::ClassWithId:
      case RecordType::SystemClassWithMembers:
      case RecordType::ClassWithMembers:
      case RecordType::SystemClassWithMembersAndTypes:
      case RecordType::ClassWithMembersAndTypes:
        return ReadClass(rt, id);
      case RecordType::BinaryObjectString: {
        Node node;
        node.kind = Node::Kind::String;
        std::string_view text;
        uint64_t offset = 0;
        if (!I32(id) || !Lps(text, &offset)) return false;
        node.id = id;
        node.first = static_cast<uint32_t>(offset);
        node.count = static_cast<uint32_t>(text.size());
        uint32_t index = 0;
        return AddNode(node, index);
      }
      case RecordType::BinaryArray:
      case RecordType::ArraySinglePrimitive:
      case RecordType::ArraySingleObject:
      case RecordType::ArraySingleString:
        return ReadArray(rt, id);
      case RecordType::MethodCall:
      case RecordType::MethodReturn:
        return Fail("method call records are not supported");
      default:
        return Fail("unexpected record type " + std::to_string(code));
    }
  }

  // The default MemberType is Object, which makes untyped members arrive as records. Otherwise the
  // slot's distance from first is the member index: with first 10 and next 12, types[2].
  MemberType SlotType(const Frame& f) const {
    const Node& n = doc_.nodes_[f.node];
    if (n.kind == Node::Kind::Array) return n.element;
    const ClassInfo& info = doc_.classes_[n.info];
    if (info.types.empty()) return {};
    return info.types[f.next - n.first];
  }

  // The stack is the whole state. When it is empty a record stands at top level, and only there
  // may MessageEnd finish the parse; bytes after it are not read. Otherwise the next value belongs
  // to the innermost frame.
  bool ReadRecords() {
    for (;;) {
      if (stack_.empty()) {
        uint8_t code = 0;
        if (!U8(code)) return false;
        if (code == static_cast<uint8_t>(RecordType::MessageEnd)) return true;
        if (code == static_cast<uint8_t>(RecordType::BinaryLibrary)) {
          if (!ReadLibrary()) return false;
          continue;
        }
        int32_t id = 0;
        if (!ReadObject(code, id)) return false;
        continue;
      }
      Frame& f = stack_.back();
      // A full frame is popped on the following turn, before another byte is read, so a MessageEnd
      // right after the last member is met at top level.
      if (f.next == f.end) {
        stack_.pop_back();
        continue;
      }
      uint32_t slot = f.next;
      uint32_t left = f.end - f.next;
      MemberType type = SlotType(f);
      // A member declared primitive has no record code; reading one would swallow the first byte
      // of its value.
      if (type.binary == BinaryType::Primitive) {
        if (!ReadPrimitive(type.primitive, doc_.values_[slot])) return false;
        ++f.next;
        continue;
      }
      uint8_t code = 0;
      if (!U8(code)) return false;
      switch (static_cast<RecordType>(code)) {
        // A library record fills no slot, so next stays where it is.
        case RecordType::BinaryLibrary:
          if (!ReadLibrary()) return false;
          break;
        case RecordType::ObjectNull:
          ++f.next;
          break;
        case RecordType::ObjectNullMultiple256:
        case RecordType::ObjectNullMultiple: {
          int32_t n = 0;
          if (code == static_cast<uint8_t>(RecordType::ObjectNullMultiple256)) {
            uint8_t b = 0;
            if (!U8(b)) return false;
            n = b;
          } else if (!I32(n)) {
            return false;
          }
          // The run must end within this object: with 2 slots left, a run of 3 fails. Testing n <
          // 1 first also keeps a negative count out of the cast.
          if (n < 1 || static_cast<uint32_t>(n) > left) return Fail("null run beyond its object");
          f.next += static_cast<uint32_t>(n);
          break;
        }
        case RecordType::MemberReference: {
          int32_t id = 0;
          if (!I32(id)) return false;
          if (id == 0) return Fail("reference to object id 0");
          doc_.values_[slot].kind = Value::Kind::Reference;
          doc_.values_[slot].ref = id;
          ++f.next;
          break;
        }
        case RecordType::MemberPrimitiveTyped: {
          PrimitiveType t{};
          if (!PrimitiveCode(t) || !ReadPrimitive(t, doc_.values_[slot])) return false;
          ++f.next;
          break;
        }
        case RecordType::MessageEnd:
          return Fail("stream ends inside an object");
        default: {
          ++f.next;  // before the nested record pushes its own frame
          int32_t id = 0;
          if (!ReadObject(code, id)) return false;
          // An inline object is stored like a member reference to its id. The slot is looked up
          // again by index since ReadObject may have reallocated values_; f may dangle by now,
          // because Push can reallocate stack_.
          doc_.values_[slot].kind = Value::Kind::Reference;
          doc_.values_[slot].ref = id;
          break;
        }
      }
    }
  }

  Document& doc_;
  const ReadOptions& options_;
  const uint8_t* p_;
  const uint8_t* end_;
  std::string error_;
  // Open objects, innermost last.
  std::vector<Frame> stack_;
};

Status Document::Parse(std::span<const uint8_t> bytes, const ReadOptions& options) {
  *this = Document();
  if (bytes.size() > options.maxBytes) return Status::Fail("NRBF: stream too long");
  bytes_ = bytes;
  // The reserves and the container growth in Parser can throw; either way the caller gets a
  // Status.
  try {
    // A rough size guess from the input: fewer regrowths on the common path.
    nodes_.reserve(bytes.size() / 9 + 1);
    ids_.reserve(bytes.size() / 9 + 1);
    values_.reserve(std::min(bytes.size(), options.maxValues));
    return Parser(*this, options).Run();
  } catch (const std::bad_alloc&) {
    return Status::Fail("NRBF: out of memory");
  }
}

// Answers null for an id no record defined. The pointer goes into nodes_, so it lasts until the
// next Parse.
const Node* Document::Find(int32_t id) const {
  auto it = ids_.find(id);
  return it == ids_.end() ? nullptr : &nodes_[it->second];
}

// Does no range check: offset and length must come from a String node or a Decimal value of this
// document.
std::string_view Document::Text(uint64_t offset, std::size_t length) const {
  return std::string_view(reinterpret_cast<const char*>(bytes_.data() + offset), length);
}

}  // namespace engine::serial::nrbf
