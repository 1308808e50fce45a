#pragma once
// Composite formatting as String.Format with the invariant culture:
//
//   text::Format("{0:0.00}%", 12.5)         → "12.50%"
//   text::Format("#{0:X2}{1:X2}{2:X2}", r, g, b)
//   text::Format("{0,5}|{1,-3}|", 42, "a")  → "   42|a  |"
//
// "{index[,width][:format]}" items, "{{" and "}}" for braces. Numbers take the formats of
// NumberFormat.h; text ignores a format; bool writes "True" / "False"; an enum with a name table writes
// its member name ("D" its number); any type with `std::string ToString(std::string_view format) const`
// (DateTime, TimeSpan) formats itself. A stray brace, a malformed item or an index without an argument
// never fails: the text comes back as written there, and one warning is logged.
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/text/EnumNames.h"
#include "engine/text/NumberFormat.h"

namespace engine::text {

template <class T>
concept SelfFormatting = requires(const T& v, std::string_view f) {
  { v.ToString(f) } -> std::convertible_to<std::string>;
};

// One argument of a composite format; refers to its value, so it lives only during the call.
class FormatArg {
 public:
  FormatArg() = default;
  FormatArg(std::nullptr_t) {}
  FormatArg(bool v) : type_(Type::Bool) { i_ = v; }
  FormatArg(char v) : type_(Type::Char) { i_ = v; }
  template <class T>
    requires(std::is_integral_v<T> && !std::is_same_v<T, bool> && !std::is_same_v<T, char>)
  FormatArg(T v) {
    if constexpr (std::is_signed_v<T>) {
      type_ = sizeof(T) <= 4 ? Type::Int32 : Type::Int64;
      i_ = static_cast<int64_t>(v);
    } else {
      type_ = sizeof(T) <= 4 ? Type::UInt32 : Type::UInt64;
      u_ = static_cast<uint64_t>(v);
    }
  }
  FormatArg(float v) : type_(Type::Float) { d_ = v; }
  FormatArg(double v) : type_(Type::Double) { d_ = v; }
  FormatArg(const char* v) : type_(Type::Text), text_(v ? std::string_view(v) : std::string_view()) {}
  FormatArg(std::string_view v) : type_(Type::Text), text_(v) {}
  FormatArg(const std::string& v) : type_(Type::Text), text_(v) {}
  template <class E>
    requires std::is_enum_v<E>
  FormatArg(E v) {
    using U = std::underlying_type_t<E>;
    if constexpr (NamedEnum<E>) {
      type_ = Type::Enum;
      i_ = static_cast<int64_t>(static_cast<U>(v));
      enumText_ = [](int64_t value, std::string_view format) {
        E e = static_cast<E>(static_cast<U>(value));
        if (format.empty() || format == "G" || format == "g") return EnumToString(e);
        return FormatArg(+static_cast<U>(value)).ToString(format);
      };
    } else {
      *this = FormatArg(+static_cast<U>(v));
    }
  }
  template <class T>
    requires(SelfFormatting<T> && !std::is_convertible_v<const T&, std::string_view>)
  FormatArg(const T& v) : type_(Type::Custom), object_(&v) {
    customText_ = [](const void* o, std::string_view format) {
      return std::string(static_cast<const T*>(o)->ToString(format));
    };
  }

  std::string ToString(std::string_view format = {}) const;

 private:
  enum class Type { Null, Bool, Char, Int32, UInt32, Int64, UInt64, Float, Double, Text, Enum, Custom };
  Type type_ = Type::Null;
  int64_t i_ = 0;
  uint64_t u_ = 0;
  double d_ = 0.0;
  std::string_view text_;
  const void* object_ = nullptr;
  std::string (*customText_)(const void*, std::string_view) = nullptr;
  std::string (*enumText_)(int64_t, std::string_view) = nullptr;
};

std::string FormatList(std::string_view format, std::span<const FormatArg> args);

template <class... Args>
std::string Format(std::string_view format, const Args&... args) {
  const std::array<FormatArg, sizeof...(Args)> list{FormatArg(args)...};
  return FormatList(format, list);
}

}  // namespace engine::text
