#pragma once
// Member-name tables for enums: Enum.ToString and Enum.TryParse by name.
//
//   enum class Pref { LANGUAGE = 0, BGM_V = 1, SFX_V = 2 };
//   KELVARIS_ENUM_NAMES(Pref, LANGUAGE, BGM_V, SFX_V)            // beside the enum, same namespace
//
//   struct Holder { enum Kind { A, B }; KELVARIS_ENUM_NAMES_IN_CLASS(Kind, A, B) };  // nested enums
//
// List every member, in declaration order. EnumToString(Pref::BGM_V) is "BGM_V"; a value that is no
// member is written as its number, as C# does. EnumTryParse<Pref>("BGM_V") finds a member by exact
// name (or ignoring case), also a comma list of names (their values OR-ed) and a plain number.
#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/text/NumberParse.h"
#include "engine/text/Text.h"

namespace engine::text {

template <class E>
class EnumTable {
 public:
  using Member = std::pair<E, std::string_view>;

  EnumTable(std::initializer_list<E> values, std::string_view names) {
    auto it = values.begin();
    while (it != values.end()) {
      size_t comma = names.find(',');
      members_.emplace_back(*it++, Trim(names.substr(0, comma)));
      names = comma == std::string_view::npos ? std::string_view{} : names.substr(comma + 1);
    }
  }

  const std::vector<Member>& members() const { return members_; }

  // The first member with this value, or empty.
  std::string_view NameOf(E v) const {
    for (const auto& m : members_) {
      if (m.first == v) return m.second;
    }
    return {};
  }

  std::optional<E> Find(std::string_view name, bool ignoreCase) const {
    for (const auto& m : members_) {
      if (ignoreCase ? EqualsOrdinalIgnoreCase(m.second, name) : m.second == name) return m.first;
    }
    return std::nullopt;
  }

 private:
  std::vector<Member> members_;
};

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires(E* p) {
  { EnumNamesOf(p) } -> std::same_as<const EnumTable<E>&>;
};

template <NamedEnum E>
const EnumTable<E>& EnumNames() {
  return EnumNamesOf(static_cast<E*>(nullptr));
}

// The member's name, or empty for a value that is no member.
template <NamedEnum E>
std::string_view EnumName(E v) {
  return EnumNames<E>().NameOf(v);
}

template <NamedEnum E>
bool EnumIsDefined(E v) {
  return !EnumName(v).empty();
}

// Enum.ToString(): the name, or the number for a value that is no member.
template <NamedEnum E>
std::string EnumToString(E v) {
  std::string_view name = EnumName(v);
  if (!name.empty()) return std::string(name);
  using U = std::underlying_type_t<E>;
  if constexpr (std::is_signed_v<U>) {
    return std::to_string(static_cast<int64_t>(static_cast<U>(v)));
  } else {
    return std::to_string(static_cast<uint64_t>(static_cast<U>(v)));
  }
}

// Enum.TryParse(text, ignoreCase): nullopt when the text names no member and is no number.
template <NamedEnum E>
std::optional<E> EnumTryParse(std::string_view text, bool ignoreCase = false) {
  using U = std::underlying_type_t<E>;
  text = Trim(text);
  if (text.empty()) return std::nullopt;
  char c = text[0];
  if ((c >= '0' && c <= '9') || c == '-' || c == '+') {
    auto n = TryParseInt64(text);
    if (!n) return std::nullopt;
    if constexpr (std::is_signed_v<U>) {
      if (*n < static_cast<int64_t>(std::numeric_limits<U>::min()) ||
          *n > static_cast<int64_t>(std::numeric_limits<U>::max())) {
        return std::nullopt;
      }
    } else {
      if (*n < 0 || static_cast<uint64_t>(*n) > static_cast<uint64_t>(std::numeric_limits<U>::max())) {
        return std::nullopt;
      }
    }
    return static_cast<E>(static_cast<U>(*n));
  }
  U bits{};
  while (true) {
    size_t comma = text.find(',');
    auto v = EnumNames<E>().Find(Trim(text.substr(0, comma)), ignoreCase);
    if (!v) return std::nullopt;
    bits = static_cast<U>(bits | static_cast<U>(*v));
    if (comma == std::string_view::npos) return static_cast<E>(bits);
    text = text.substr(comma + 1);
  }
}

}  // namespace engine::text

// Defines the name table of `Type`; use in the enum's own namespace, after its definition.
#define KELVARIS_ENUM_NAMES(Type, ...)                                                   \
  inline const ::engine::text::EnumTable<Type>& EnumNamesOf(Type*) {                      \
    using enum Type;                                                                      \
    static const ::engine::text::EnumTable<Type> table({__VA_ARGS__}, #__VA_ARGS__);       \
    return table;                                                                         \
  }

// The same for an enum declared inside a class; use inside that class.
#define KELVARIS_ENUM_NAMES_IN_CLASS(Type, ...)                                          \
  friend const ::engine::text::EnumTable<Type>& EnumNamesOf(Type*) {                      \
    using enum Type;                                                                      \
    static const ::engine::text::EnumTable<Type> table({__VA_ARGS__}, #__VA_ARGS__);       \
    return table;                                                                         \
  }
