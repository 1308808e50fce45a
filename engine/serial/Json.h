#pragma once
// The JSON form of records, over nlohmann/json. Writing gives compact text with keys in field
// order, so the same content always gives the same text. Reading matches keys by the record's
// rule, ignores unknown keys, keeps defaults for missing ones and answers a Status: nothing throws.
//
//   std::string text = serial::ToJson(record);
//   Status s = serial::FromJson(text, record);
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/serial/Fields.h"
#include "engine/serial/Status.h"

namespace engine::serial {

using Json = nlohmann::ordered_json;

struct JsonReadOptions {
  std::optional<KeyMatch> keys;       // unset: the rule the root record declares
  std::size_t maxDepth = 256;         // nesting of arrays and objects
  std::size_t maxBytes = 64u << 20;   // text length
};

// Compact text; invalid UTF-8 in strings is replaced, never thrown.
std::string DumpJson(const Json& value);
// Parses text within the options' limits.
Status ParseJson(std::string_view text, Json& out, const JsonReadOptions& options = {});

// Numbers as the JSON form writes them: a float by its shortest round-trip digits, a double
// exactly; NaN and infinities as the strings "NaN", "Infinity", "-Infinity".
Json FloatToJson(float value);
Json DoubleToJson(double value);

namespace detail {

struct JsonReader {
  KeyMatch keys = KeyMatch::IgnoreCase;
  std::size_t maxDepth = 256;
  std::size_t depth = 0;
  std::string error;
  std::vector<std::string> path;  // innermost first, filled while a failure unwinds

  bool Fail(std::string message) {
    error = std::move(message);
    return false;
  }
  Status ToStatus() const;
};

// The value under the field's key; hint is where the search starts and ends up after the match,
// so keys in field order are found at once.
const Json* FindKey(const Json& object, std::string_view name, KeyMatch keys, std::size_t& hint);
bool ReadInt64(const Json& j, int64_t& out, JsonReader& r);
bool ReadUInt64(const Json& j, uint64_t& out, JsonReader& r);
bool ReadDouble(const Json& j, double& out, JsonReader& r);
bool ReadBool(const Json& j, bool& out, JsonReader& r);
bool ReadString(const Json& j, std::string& out, uint32_t flags, JsonReader& r);

template <class T>
constexpr KeyMatch RootKeys() {
  if constexpr (SerialRecord<T>) {
    return kRecord<T>.keys;
  } else if constexpr (IsVector<T>::value || IsOptional<T>::value || IsSharedPtr<T>::value) {
    return RootKeys<typename T::value_type>();
  } else {
    return KeyMatch::IgnoreCase;
  }
}

template <class M>
Json ToJsonImpl(const M& v, uint32_t flags);
template <class M>
bool FromJsonImpl(const Json& j, M& v, uint32_t flags, JsonReader& r);

template <SerialRecord R>
Json RecordToJson(const R& obj) {
  static_assert(FieldNamesUnique<R, flags::BinaryOnly>(), "two fields share a JSON key");
  Json j = Json::object();
  auto& entries = static_cast<Json::object_t::Container&>(j.get_ref<Json::object_t&>());
  entries.reserve(FieldCount<R, flags::BinaryOnly>());
  ForEachField<R, flags::BinaryOnly>([&](const auto& f) {
    entries.emplace_back(std::string(f.name), ToJsonImpl(obj.*(f.member), f.flags));
  });
  return j;
}

template <SerialRecord R>
bool RecordFromJson(const Json& j, R& obj, JsonReader& r) {
  if (!j.is_object()) return r.Fail("expected an object");
  bool ok = true;
  std::size_t hint = 0;
  ForEachField<R, flags::BinaryOnly>([&](const auto& f) {
    if (!ok) return;
    const Json* v = FindKey(j, f.name, r.keys, hint);
    if (v == nullptr) return;
    if (!FromJsonImpl(*v, obj.*(f.member), f.flags, r)) {
      r.path.emplace_back(f.name);
      ok = false;
    }
  });
  return ok;
}

template <class M>
Json ToJsonImpl(const M& v, uint32_t flags) {
  if constexpr (std::is_same_v<M, bool>) {
    return Json(v);
  } else if constexpr (std::is_enum_v<M>) {
    if (flags & flags::ByName) {
      std::string_view name = EnumName(v);
      if (!name.empty()) return Json(std::string(name));
    }
    return Json(static_cast<std::underlying_type_t<M>>(v));
  } else if constexpr (std::is_integral_v<M>) {
    return Json(v);
  } else if constexpr (std::is_same_v<M, float>) {
    return FloatToJson(v);
  } else if constexpr (std::is_same_v<M, double>) {
    return DoubleToJson(v);
  } else if constexpr (std::is_same_v<M, std::string>) {
    return Json(v);
  } else if constexpr (JsonValueType<M>) {
    return Json(v);
  } else if constexpr (IsOptional<M>::value || IsSharedPtr<M>::value) {
    if (!v) return Json(nullptr);
    return ToJsonImpl(*v, flags);
  } else if constexpr (IsVector<M>::value) {
    Json a = Json::array();
    auto& items = a.get_ref<Json::array_t&>();
    items.reserve(v.size());
    for (const auto& e : v) items.push_back(ToJsonImpl<typename M::value_type>(e, flags));
    return a;
  } else if constexpr (SerialRecord<M>) {
    return RecordToJson(v);
  } else {
    static_assert(kDependentFalse<M>, "this type has no JSON form");
  }
}

template <class I>
bool ReadIntegral(const Json& j, I& out, JsonReader& r) {
  if constexpr (std::is_signed_v<I>) {
    int64_t v = 0;
    if (!ReadInt64(j, v, r)) return false;
    if (v < std::numeric_limits<I>::min() || v > std::numeric_limits<I>::max()) {
      return r.Fail("number out of range");
    }
    out = static_cast<I>(v);
  } else {
    uint64_t v = 0;
    if (!ReadUInt64(j, v, r)) return false;
    if (v > std::numeric_limits<I>::max()) return r.Fail("number out of range");
    out = static_cast<I>(v);
  }
  return true;
}

template <class M>
bool FromJsonImpl(const Json& j, M& v, uint32_t flags, JsonReader& r) {
  if constexpr (std::is_same_v<M, bool>) {
    return ReadBool(j, v, r);
  } else if constexpr (std::is_enum_v<M>) {
    if (j.is_null()) return true;
    if (j.is_string()) {
      const auto& name = j.get_ref<const std::string&>();
      if (EnumFromName(name, v)) return true;
    }
    std::underlying_type_t<M> raw{};
    if (!ReadIntegral(j, raw, r)) return r.Fail("not a member of the enumeration");
    v = static_cast<M>(raw);
    return true;
  } else if constexpr (std::is_integral_v<M>) {
    if (j.is_null()) return true;
    return ReadIntegral(j, v, r);
  } else if constexpr (std::is_floating_point_v<M>) {
    if (j.is_null()) return true;
    double d = 0;
    if (!ReadDouble(j, d, r)) return false;
    v = static_cast<M>(d);
    return true;
  } else if constexpr (std::is_same_v<M, std::string>) {
    return ReadString(j, v, flags, r);
  } else if constexpr (JsonValueType<M>) {
    v = M(j);
    return true;
  } else if constexpr (IsOptional<M>::value) {
    if (j.is_null()) return v.reset(), true;
    v.emplace();
    return FromJsonImpl(j, *v, flags, r);
  } else if constexpr (IsSharedPtr<M>::value) {
    using E = typename M::element_type;
    static_assert(SerialRecord<E>, "shared references are to records");
    if (j.is_null()) return v.reset(), true;
    auto fresh = std::make_shared<E>();
    if (!FromJsonImpl(j, *fresh, flags, r)) return false;
    v = std::move(fresh);
    return true;
  } else if constexpr (IsVector<M>::value) {
    if (j.is_null()) return v.clear(), true;
    if (!j.is_array()) return r.Fail("expected an array");
    if (++r.depth > r.maxDepth) return r.Fail("nesting too deep");
    v.clear();
    v.reserve(j.size());
    std::size_t i = 0;
    for (const auto& e : j) {
      typename M::value_type item{};
      if (!FromJsonImpl(e, item, flags, r)) {
        r.path.push_back("[" + std::to_string(i) + "]");
        return false;
      }
      v.push_back(std::move(item));
      ++i;
    }
    --r.depth;
    return true;
  } else if constexpr (SerialRecord<M>) {
    if (j.is_null()) return v = M{}, true;
    if (++r.depth > r.maxDepth) return r.Fail("nesting too deep");
    if (!RecordFromJson(j, v, r)) return false;
    --r.depth;
    return true;
  } else {
    static_assert(kDependentFalse<M>, "this type has no JSON form");
  }
}

}  // namespace detail

template <class T>
Json ToJsonValue(const T& value) {
  return detail::ToJsonImpl(value, 0);
}

template <class T>
std::string ToJson(const T& value) {
  return DumpJson(ToJsonValue(value));
}

// Fills a fresh T from the value and moves it into out; out is left alone on failure.
template <class T>
Status FromJsonValue(const Json& json, T& out, const JsonReadOptions& options = {}) {
  try {
    detail::JsonReader r;
    r.keys = options.keys.value_or(detail::RootKeys<T>());
    r.maxDepth = options.maxDepth;
    T fresh{};
    if (!detail::FromJsonImpl(json, fresh, 0, r)) return r.ToStatus();
    out = std::move(fresh);
    return Status::Ok();
  } catch (const std::exception& e) {
    return Status::Fail(std::string("JSON read failed: ") + e.what());
  }
}

template <class T>
Status FromJson(std::string_view text, T& out, const JsonReadOptions& options = {}) {
  Json json;
  if (Status s = ParseJson(text, json, options); !s) return s;
  return FromJsonValue(json, out, options);
}

}  // namespace engine::serial
