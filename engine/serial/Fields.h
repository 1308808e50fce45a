#pragma once
// Field lists. A record declares its serialised fields once, in declaration order; the JSON
// mapping, the binary object serialiser and the record copies all read that one list.
//
//   struct ItemData {
//     int32_t _itemLevel = 0;
//     std::vector<int32_t> _eqList;
//     int32_t _damage = 0;  // derived: left out of the list, so neither form carries it
//     KELVARIS_SERIAL(ItemData, KELVARIS_FIELD(_itemLevel), KELVARIS_FIELD(_eqList))
//   };
//
// A derived record declares its own list, starting with KELVARIS_BASE(Base), so that it carries its
// own class name and fields.
//
// Field types: bool, integers, float, double, enums, std::string, std::optional<X> (null),
// std::vector<X>, records (by value), std::shared_ptr<record> (shared identity in the binary form),
// and nlohmann JSON values (already-built JSON; JSON form only).
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/text/EnumNames.h"

namespace engine::serial {

enum class KeyMatch : uint8_t {
  Exact,       // keys match field names exactly
  IgnoreCase,  // exact match first, then the first key equal ignoring ASCII case
};

struct KeysOption {
  KeyMatch keys;
};

namespace flags {
inline constexpr uint32_t JsonOnly = 1u << 0;    // the binary form does not carry it
inline constexpr uint32_t BinaryOnly = 1u << 1;  // the JSON form does not carry it
inline constexpr uint32_t ByName = 1u << 2;      // enum written as its member name in JSON
inline constexpr uint32_t JsonText = 1u << 3;    // string holding JSON text; reading also takes
                                                 // an embedded value and keeps its compact text
inline constexpr KeysOption ExactKeys{KeyMatch::Exact};  // record option: exact keys only
}  // namespace flags

template <class Owner, class M>
struct Field {
  using owner_type = Owner;
  using member_type = M;
  constexpr Field(std::string_view n, M Owner::*m, uint32_t f = 0) : name(n), member(m), flags(f) {}
  std::string_view name;
  M Owner::*member;
  uint32_t flags;
};

template <class Fields>
struct RecordInfo {
  std::string_view name;  // the class name the binary form carries
  KeyMatch keys;          // key rule when this record is the root of a JSON read
  Fields fields;
  static constexpr std::size_t size = std::tuple_size_v<Fields>;
};

// ---- type traits ----------------------------------------------------------------------------

template <class T>
concept SerialRecord = requires { T::Serial(); };

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};
template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};
template <class T>
struct IsSharedPtr : std::false_type {};
template <class T>
struct IsSharedPtr<std::shared_ptr<T>> : std::true_type {};

template <class T>
concept JsonValueType = std::is_same_v<T, nlohmann::json> || std::is_same_v<T, nlohmann::ordered_json>;

template <class T>
inline constexpr bool kDependentFalse = false;

// ---- enums ----------------------------------------------------------------------------------

// An enum has member names when KELVARIS_ENUM_NAMES (engine/text/EnumNames.h) declared them, so
// one table serves both Enum.ToString and the JSON form's names.
template <class E>
concept NamedEnum = engine::text::NamedEnum<E>;

template <class E>
std::string_view EnumName(E value) {
  if constexpr (NamedEnum<E>) return engine::text::EnumName(value);
  return {};
}

namespace detail {
constexpr char AsciiLower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }
constexpr bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (AsciiLower(a[i]) != AsciiLower(b[i])) return false;
  }
  return true;
}
}  // namespace detail

// Member by name: exact first, then ignoring case.
template <class E>
bool EnumFromName(std::string_view name, E& out) {
  if constexpr (NamedEnum<E>) {
    const auto& names = engine::text::EnumNames<E>();
    if (auto v = names.Find(name, false)) return out = *v, true;
    if (auto v = names.Find(name, true)) return out = *v, true;
  }
  return false;
}

// ---- building a record ----------------------------------------------------------------------

namespace detail {
template <class T>
struct IsField : std::false_type {};
template <class O, class M>
struct IsField<Field<O, M>> : std::true_type {};
template <class T>
struct IsTuple : std::false_type {};
template <class... T>
struct IsTuple<std::tuple<T...>> : std::true_type {};

template <class A>
constexpr auto AsFields(const A& a) {
  if constexpr (IsField<A>::value) {
    return std::tuple<A>(a);
  } else if constexpr (IsTuple<A>::value) {
    return a;
  } else {
    static_assert(std::is_same_v<A, KeysOption>, "a record takes fields, Inherit<Base>() and options");
    return std::tuple<>{};
  }
}
template <class A>
constexpr void ApplyOption(KeyMatch& keys, const A& a) {
  if constexpr (std::is_same_v<A, KeysOption>) keys = a.keys;
}
}  // namespace detail

template <class... A>
constexpr auto Record(std::string_view name, const A&... args) {
  KeyMatch keys = KeyMatch::IgnoreCase;
  (detail::ApplyOption(keys, args), ...);
  auto fields = std::tuple_cat(detail::AsFields(args)...);
  return RecordInfo<decltype(fields)>{name, keys, fields};
}

// A base record's fields, placed where the derived record lists them.
template <SerialRecord Base>
constexpr auto Inherit() {
  return Base::Serial().fields;
}

template <SerialRecord T>
inline constexpr auto kRecord = T::Serial();

// Calls fn(field) for every field of T, in order, leaving out fields with any flag in Skip.
template <SerialRecord T, uint32_t Skip = 0, class Fn>
constexpr void ForEachField(Fn&& fn) {
  [&]<std::size_t... I>(std::index_sequence<I...>) {
    (
        [&] {
          constexpr auto& f = std::get<I>(kRecord<T>.fields);
          if constexpr ((f.flags & Skip) == 0) fn(f);
        }(),
        ...);
  }(std::make_index_sequence<kRecord<T>.size>{});
}

template <SerialRecord T, uint32_t Skip = 0>
constexpr std::size_t FieldCount() {
  std::size_t n = 0;
  ForEachField<T, Skip>([&](const auto&) { ++n; });
  return n;
}

template <SerialRecord T, uint32_t Skip = 0>
constexpr bool FieldNamesUnique() {
  std::array<std::string_view, kRecord<T>.size + 1> names{};
  std::size_t n = 0;
  ForEachField<T, Skip>([&](const auto& f) { names[n++] = f.name; });
  for (std::size_t i = 0; i < n; ++i) {
    for (std::size_t j = i + 1; j < n; ++j) {
      if (names[i] == names[j]) return false;
    }
  }
  return true;
}

// fn(name, member, flags) for every field of obj, in order (Import / Export and tools).
template <class T, class Fn>
  requires SerialRecord<std::remove_const_t<T>>
void VisitFields(T& obj, Fn&& fn) {
  ForEachField<std::remove_const_t<T>>([&](const auto& f) { fn(f.name, obj.*(f.member), f.flags); });
}

}  // namespace engine::serial

// ---- declaration macros ---------------------------------------------------------------------

// Inside a record: KELVARIS_SERIAL(Class, fields...) with the class name as its stored name, or
// KELVARIS_SERIAL_AS(Class, "Stored.Name", fields...). Arguments: KELVARIS_FIELD(member[, flags]),
// KELVARIS_BASE(Base) for a base record's fields, and the option ExactKeys.
#define KELVARIS_SERIAL(Class, ...) KELVARIS_SERIAL_AS(Class, #Class __VA_OPT__(, ) __VA_ARGS__)
#define KELVARIS_SERIAL_AS(Class, name, ...)                                \
  static constexpr auto Serial() {                                        \
    using SerialSelf [[maybe_unused]] = Class;                           \
    using namespace ::engine::serial::flags;                              \
    return ::engine::serial::Record(name __VA_OPT__(, ) __VA_ARGS__);     \
  }
#define KELVARIS_FIELD(member, ...) \
  ::engine::serial::Field(#member, &SerialSelf::member __VA_OPT__(, ) __VA_ARGS__)
#define KELVARIS_BASE(Base) ::engine::serial::Inherit<Base>()
