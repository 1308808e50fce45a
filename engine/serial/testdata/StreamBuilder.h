#pragma once
// Builds binary-form streams byte by byte, for streams our writer never produces.
#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <vector>

#include "engine/serial/nrbf/Format.h"

namespace engine::serial::samples {

class StreamBuilder {
 public:
  using RT = nrbf::RecordType;
  using BT = nrbf::BinaryType;
  using PT = nrbf::PrimitiveType;

  StreamBuilder& U8(uint8_t v) {
    bytes.push_back(v);
    return *this;
  }
  StreamBuilder& Rec(RT t) { return U8(static_cast<uint8_t>(t)); }
  StreamBuilder& Bin(BT t) { return U8(static_cast<uint8_t>(t)); }
  StreamBuilder& Prim(PT t) { return U8(static_cast<uint8_t>(t)); }
  StreamBuilder& I32(int32_t v) { return Le(static_cast<uint32_t>(v), 4); }
  StreamBuilder& I64(int64_t v) { return Le(static_cast<uint64_t>(v), 8); }
  StreamBuilder& Le(uint64_t v, int n) {
    for (int i = 0; i < n; ++i) bytes.push_back(static_cast<uint8_t>(v >> (8 * i)));
    return *this;
  }
  StreamBuilder& Str(std::string_view s) {
    auto n = static_cast<uint32_t>(s.size());
    do {
      uint8_t b = n & 0x7F;
      n >>= 7;
      bytes.push_back(n ? (b | 0x80) : b);
    } while (n);
    bytes.insert(bytes.end(), s.begin(), s.end());
    return *this;
  }
  StreamBuilder& Names(std::initializer_list<std::string_view> names) {
    I32(static_cast<int32_t>(names.size()));
    for (auto n : names) Str(n);
    return *this;
  }

  StreamBuilder& Header(int32_t root) { return Rec(RT::SerializedStreamHeader).I32(root).I32(-1).I32(1).I32(0); }
  StreamBuilder& Library(int32_t id, std::string_view name) { return Rec(RT::BinaryLibrary).I32(id).Str(name); }
  StreamBuilder& End() { return Rec(RT::MessageEnd); }
  StreamBuilder& Ref(int32_t id) { return Rec(RT::MemberReference).I32(id); }
  StreamBuilder& Null() { return Rec(RT::ObjectNull); }
  StreamBuilder& String(int32_t id, std::string_view s) { return Rec(RT::BinaryObjectString).I32(id).Str(s); }
  StreamBuilder& Int32Value(int32_t v) { return Rec(RT::MemberPrimitiveTyped).Prim(PT::Int32).I32(v); }
  // A class record whose members are all Int32.
  StreamBuilder& IntClass(int32_t id, std::string_view name, std::initializer_list<std::string_view> members,
                          int32_t library) {
    Rec(RT::ClassWithMembersAndTypes).I32(id).Str(name).Names(members);
    for (std::size_t i = 0; i < members.size(); ++i) Bin(BT::Primitive);
    for (std::size_t i = 0; i < members.size(); ++i) Prim(PT::Int32);
    return I32(library);
  }

  std::vector<uint8_t> bytes;
};

// An Everything stream in forms our writer does not use: members without types, a boxed enum, an
// inline record, forward references, a class record naming earlier metadata, a reused string, a
// plain object array with a null run, an untyped list, and the stored buffer's zero tail.
inline std::vector<uint8_t> OtherFormsStream() {
  using RT = nrbf::RecordType;
  using PT = nrbf::PrimitiveType;
  StreamBuilder b;
  b.Header(1).Library(2, "Other.Assembly, Version=1.0.0.0");
  b.Rec(RT::ClassWithMembers).I32(1).Str("Everything").Names({"i32", "tier", "text", "maybeText", "point", "points", "ints"});
  b.I32(2);
  b.Int32Value(7);
  b.IntClass(-5, "Tier", {"value__"}, 2).I32(5);
  b.String(4, "abc").Ref(4).Ref(10).Ref(11).Ref(12);
  b.IntClass(10, "Point", {"x", "y"}, 2).I32(3).I32(4);
  b.Rec(RT::ArraySingleObject).I32(11).I32(4);
  b.Rec(RT::ClassWithId).I32(14).I32(10).I32(5).I32(6);
  b.Ref(10).Rec(RT::ObjectNullMultiple256).U8(2);
  b.Rec(RT::SystemClassWithMembers).I32(12).Str("System.Collections.Generic.List`1[[System.Int32, mscorlib]]");
  b.Names({"_items", "_size", "_version"}).Ref(13).Int32Value(2).Int32Value(0);
  b.Rec(RT::ArraySinglePrimitive).I32(13).I32(4).Prim(PT::Int32).I32(9).I32(8).I32(0).I32(0);
  b.End();
  b.bytes.resize(b.bytes.size() + 300, 0);
  return b.bytes;
}

// A chain of links each referring to the next; the last refers back to the first when cycle.
inline std::vector<uint8_t> ChainStream(int links, bool cycle) {
  using RT = nrbf::RecordType;
  using BT = nrbf::BinaryType;
  using PT = nrbf::PrimitiveType;
  StreamBuilder b;
  b.Header(1).Library(100000, "L");
  for (int i = 1; i <= links; ++i) {
    if (i == 1) {
      b.Rec(RT::ClassWithMembersAndTypes).I32(1).Str("Chain").Names({"v", "next"});
      b.Bin(BT::Primitive).Bin(BT::Class).Prim(PT::Int32).Str("Chain").I32(100000).I32(100000);
    } else {
      b.Rec(RT::ClassWithId).I32(i).I32(1);
    }
    b.I32(i);
    if (i < links) {
      b.Ref(i + 1);
    } else if (cycle) {
      b.Ref(1);
    } else {
      b.Null();
    }
  }
  return b.End().bytes;
}

}  // namespace engine::serial::samples
