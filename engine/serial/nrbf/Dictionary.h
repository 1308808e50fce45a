#pragma once
// Dictionaries in the binary form: the system class System.Collections.Generic.Dictionary`2 with
// the members the runtime writes (Version, Comparer, HashSize and, once anything was added,
// KeyValuePairs: an array of System.Collections.Generic.KeyValuePair`2 with key and value).
//
//   std::vector<uint8_t> bytes = nrbf::WriteDictionary(map);
//   Status s = nrbf::ReadDictionary(bytes, map);
//
// Keys are numbers, enums or strings; values anything a record member can be except a list. The
// pairs are written in the map's order. Reading fails on a null or repeated key, as the runtime
// does, and on a root of another class with wrongType() set; a null root reads as an empty map.
#include <array>
#include <cstdint>
#include <map>
#include <new>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/serial/nrbf/Binder.h"
#include "engine/serial/nrbf/Nrbf.h"

namespace engine::serial::nrbf {

inline constexpr std::string_view kDictionaryClassPrefix = "System.Collections.Generic.Dictionary`2";
inline constexpr std::string_view kPairClassPrefix = "System.Collections.Generic.KeyValuePair`2";

namespace detail {

// The bucket count of a dictionary filled by adding its entries one at a time (0 when empty).
int32_t DictionaryHashSize(std::size_t count);

template <class Map>
std::string PairClassName(const Writer& w) {
  using K = typename Map::key_type;
  static_assert(ShapeOf<K>() == Shape::Primitive || ShapeOf<K>() == Shape::String, "keys are numbers or strings");
  static_assert(!IsOptional<K>::value, "a key is never null");
  return std::string(kPairClassPrefix) + "[[" + ElementTypeName<K>(w) + "],[" +
         ElementTypeName<typename Map::mapped_type>(w) + "]]";
}

template <class Map>
void WritePairObject(Writer& w, int32_t id, const void* object) {
  using K = typename Map::key_type;
  using V = typename Map::mapped_type;
  const auto& pair = *static_cast<const typename Map::value_type*>(object);
  if (int32_t metadata = w.ClassMetadata(TypeTag<typename Map::value_type>())) {
    w.Record(RecordType::ClassWithId);
    w.Int32(id);
    w.Int32(metadata);
  } else {
    if constexpr (ShapeOf<V>() == Shape::Record) w.Library();  // the value's type info names it
    w.Record(RecordType::SystemClassWithMembersAndTypes);
    w.Int32(id);
    w.String(PairClassName<Map>(w));
    w.Int32(2);
    w.String("key");
    w.String("value");
    WriteTypeCode<K>(w);
    WriteTypeCode<V>(w);
    WriteTypeInfo<K>(w);
    WriteTypeInfo<V>(w);
    w.RememberClass(TypeTag<typename Map::value_type>(), id);
  }
  WriteMember(w, pair.first);
  WriteMember(w, pair.second);
}

template <class Map>
void WritePairsArray(Writer& w, int32_t id, const void* object) {
  const Map& map = *static_cast<const Map*>(object);
  w.Record(RecordType::BinaryArray);
  w.Int32(id);
  w.Byte(static_cast<uint8_t>(BinaryArrayType::Single));
  w.Int32(1);
  w.Int32(static_cast<int32_t>(map.size()));
  w.Byte(static_cast<uint8_t>(BinaryType::SystemClass));
  w.String(PairClassName<Map>(w));
  for (const auto& pair : map) {
    int32_t pairId = w.NewId();
    w.Reference(pairId);
    w.Enqueue(pairId, &pair, &WritePairObject<Map>);
  }
}

template <class Map>
std::string ComparerClassName(const Writer& w) {
  return "System.Collections.Generic.GenericEqualityComparer`1[[" + ElementTypeName<typename Map::key_type>(w) + "]]";
}

template <class Map>
void WriteComparerObject(Writer& w, int32_t id, const void*) {
  w.Record(RecordType::SystemClassWithMembersAndTypes);
  w.Int32(id);
  w.String(ComparerClassName<Map>(w));
  w.Int32(0);
}

template <class Map>
void WriteDictionaryObject(Writer& w, int32_t id, const void* object) {
  const Map& map = *static_cast<const Map*>(object);
  const bool filled = !map.empty();  // a dictionary never added to has no pairs member
  const std::string pairs = PairClassName<Map>(w);
  w.Record(RecordType::SystemClassWithMembersAndTypes);
  w.Int32(id);
  w.String(std::string(kDictionaryClassPrefix) + pairs.substr(kPairClassPrefix.size()));
  w.Int32(filled ? 4 : 3);
  w.String("Version");
  w.String("Comparer");
  w.String("HashSize");
  if (filled) w.String("KeyValuePairs");
  w.Byte(static_cast<uint8_t>(BinaryType::Primitive));
  w.Byte(static_cast<uint8_t>(BinaryType::SystemClass));
  w.Byte(static_cast<uint8_t>(BinaryType::Primitive));
  if (filled) w.Byte(static_cast<uint8_t>(BinaryType::SystemClass));
  w.Byte(static_cast<uint8_t>(PrimitiveType::Int32));
  w.String(ComparerClassName<Map>(w));
  w.Byte(static_cast<uint8_t>(PrimitiveType::Int32));
  if (filled) w.String(pairs + "[]");
  w.Int32(static_cast<int32_t>(map.size()));  // Version: one step per added entry
  int32_t comparer = w.NewId();
  w.Reference(comparer);
  w.Enqueue(comparer, object, &WriteComparerObject<Map>);
  w.Int32(DictionaryHashSize(map.size()));
  if (filled) {
    int32_t array = w.NewId();
    w.Reference(array);
    w.Enqueue(array, object, &WritePairsArray<Map>);
  }
}

template <class Map>
bool BindDictionaryNode(BindState& s, const Node& node, Map& out) {
  static constexpr std::array<std::string_view, 1> kMembers{"KeyValuePairs"};
  static constexpr std::array<std::string_view, 2> kPairMembers{"key", "value"};
  if (!s.Enter(node)) return false;
  const int32_t member = s.MemberMap(node, TypeTag<Map>(), kMembers)[0];
  const Value* pairs = member < 0 ? nullptr : &s.doc.Slot(node.first + static_cast<uint32_t>(member));
  if (pairs == nullptr || pairs->kind == Value::Kind::Null) return s.Leave(node), true;
  const Node* array = s.Resolve(*pairs);
  if (array == nullptr) return false;
  if (array->kind != Node::Kind::Array || array->rank != 1) return s.Fail("dictionary pairs are not an array");
  if (!s.Enter(*array)) return false;
  auto entry = [&](uint32_t i) {
    if (!s.Count()) return false;
    const Node* pair = s.Resolve(s.doc.Slot(array->first + i));
    if (pair == nullptr) return false;
    if (pair->kind != Node::Kind::Class || !s.doc.Class(*pair).name.starts_with(kPairClassPrefix)) {
      return s.Fail("a dictionary entry that is no key-value pair");
    }
    const std::vector<int32_t>& m = s.MemberMap(*pair, TypeTag<typename Map::value_type>(), kPairMembers);
    if (m[0] < 0 || m[1] < 0) return s.Fail("a dictionary entry without key or value");
    const Value& keySlot = s.doc.Slot(pair->first + static_cast<uint32_t>(m[0]));
    if (keySlot.kind == Value::Kind::Null) return s.Fail("a null dictionary key");
    typename Map::key_type key{};
    typename Map::mapped_type value{};
    if (!Bind(s, keySlot, key) || !Bind(s, s.doc.Slot(pair->first + static_cast<uint32_t>(m[1])), value)) return false;
    if (!out.emplace(std::move(key), std::move(value)).second) return s.Fail("a repeated dictionary key");
    return true;
  };
  for (uint32_t i = 0; i < array->count; ++i) {
    if (!entry(i)) {
      s.path.push_back("[" + std::to_string(i) + "]");
      return false;
    }
  }
  s.Leave(*array);
  s.Leave(node);
  return true;
}

}  // namespace detail

template <class K, class V, class C, class A>
std::vector<uint8_t> WriteDictionary(const std::map<K, V, C, A>& map, const WriteOptions& options = {}) {
  std::vector<uint8_t> out;
  out.reserve(256);
  Writer w(out, options.library);
  int32_t id = w.NewId();
  w.Header(id);
  w.Enqueue(id, &map, &detail::WriteDictionaryObject<std::map<K, V, C, A>>);
  w.Drain();
  w.MessageEnd();
  return out;
}

// Fills a fresh map from the stream and moves it into out; out is left alone on failure.
template <class K, class V, class C, class A>
Status ReadDictionary(std::span<const uint8_t> bytes, std::map<K, V, C, A>& out, const ReadOptions& options = {}) {
  try {
    Document doc;
    if (Status parsed = doc.Parse(bytes, options); !parsed) return parsed;
    std::map<K, V, C, A> fresh;
    if (doc.rootId() != 0) {
      const Node* node = doc.Find(doc.rootId());
      if (node == nullptr) return Status::Fail("NRBF: unresolved root object");
      if (node->kind != Node::Kind::Class) return Status::WrongType("NRBF: the stream holds no dictionary");
      if (std::string_view name = doc.Class(*node).name; !name.starts_with(kDictionaryClassPrefix)) {
        return Status::WrongType("NRBF: the stream holds class '" + std::string(name) + "', not a dictionary");
      }
      detail::BindState s(doc, options);
      if (!detail::BindDictionaryNode(s, *node, fresh)) return s.ToStatus();
    }
    out = std::move(fresh);
    return Status::Ok();
  } catch (const std::bad_alloc&) {
    return Status::Fail("NRBF: out of memory");
  }
}

}  // namespace engine::serial::nrbf
