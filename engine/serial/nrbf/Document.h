#pragma once
// A parsed stream of the binary form: each object record by its id, member and element values in
// slots, class metadata. Parsing trusts nothing: every length, count, type code and id is checked
// against the bytes that remain and the limits; references are resolved later, when a record is
// filled, so forward references work and dangling ones fail there.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/serial/Status.h"
#include "engine/serial/nrbf/Format.h"

namespace engine::serial::nrbf {

struct ReadOptions {
  std::size_t maxBytes = 64u << 20;   // input length
  std::size_t maxDepth = 64;          // nesting of inline records, and of records being filled
  std::size_t maxObjects = 1u << 18;  // object records
  std::size_t maxValues = 1u << 20;   // member and element slots (nulls included), and values filled
};

struct MemberType {
  BinaryType binary = BinaryType::Object;
  PrimitiveType primitive = PrimitiveType::None;
  std::string_view className;  // SystemClass and Class
};

struct ClassInfo {
  std::string_view name;
  std::vector<std::string_view> members;
  std::vector<MemberType> types;  // empty when the record carried no types
};

struct Value {
  enum class Kind : uint8_t { Null, Primitive, Reference };
  Kind kind = Kind::Null;
  PrimitiveType type = PrimitiveType::None;
  int32_t ref = 0;    // Reference: the object id; Decimal: the text length
  uint64_t bits = 0;  // Primitive: signed kinds sign-extended, Single/Double bit patterns,
                      // Boolean 0/1, Char the code point, Decimal the text offset
};

struct Node {
  enum class Kind : uint8_t { Class, String, Array };
  Kind kind = Kind::Class;
  uint8_t rank = 1;    // Array
  int32_t id = 0;
  uint32_t info = 0;   // Class: index of its ClassInfo
  uint32_t first = 0;  // Class, Array: first slot; String: offset of the text
  uint32_t count = 0;  // Class, Array: slots; String: text length
  MemberType element;  // Array: element type
};

class Document {
 public:
  // The bytes must outlive the document: strings are views into them.
  Status Parse(std::span<const uint8_t> bytes, const ReadOptions& options = {});

  int32_t rootId() const { return rootId_; }
  const Node* Find(int32_t id) const;
  std::size_t IndexOf(const Node& n) const { return static_cast<std::size_t>(&n - nodes_.data()); }
  std::size_t nodeCount() const { return nodes_.size(); }
  const ClassInfo& Class(const Node& n) const { return classes_[n.info]; }
  const Value& Slot(std::size_t i) const { return values_[i]; }
  std::string_view Text(uint64_t offset, std::size_t length) const;

 private:
  friend class Parser;
  std::span<const uint8_t> bytes_;
  int32_t rootId_ = 0;
  std::vector<Node> nodes_;
  std::vector<ClassInfo> classes_;
  std::vector<Value> values_;
  std::unordered_map<int32_t, uint32_t> ids_;
  std::unordered_map<int32_t, std::string_view> libraries_;
};

}  // namespace engine::serial::nrbf
