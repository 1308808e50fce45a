/*
 * Parses and dumps JSON text and converts single JSON nodes to and from C++ scalars. ParseJson
 * checks length and nesting before the parser runs, then turns its exceptions into a Status. The
 * Read functions serve the record templates in Json.h: each takes one node and, on failure, leaves
 * a message in the shared JsonReader and returns false. The templates add path pieces as they
 * unwind, and ToStatus joins both into one message.
 */
#include "engine/serial/Json.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <new>

namespace engine::serial {

std::string DumpJson(const Json& value) {
  return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

namespace {

// Deepest nesting of arrays and objects, counted outside strings; the parser and the dump of a
// kept value both follow that depth.
std::size_t NestingDepth(std::string_view text, std::size_t limit) {
  std::size_t depth = 0, deepest = 0;
  bool inString = false, escaped = false;
  for (char c : text) {
    if (inString) {
      // A backslash covers just the next character, so an escaped quote does not end the string,
      // while a quote after two backslashes does.
      if (escaped) {
        escaped = false;
      } else if (c == '\\') {
        escaped = true;
      } else if (c == '"') {
        inString = false;
      }
      continue;
    }
    if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > deepest) deepest = depth;
      // Stops at the first level past the limit, so the result is exact only up to limit + 1.
      if (deepest > limit) return deepest;
    } else if ((c == ']' || c == '}') && depth > 0) {
      --depth;
    }
  }
  return deepest;
}

bool ParseNumberText(const std::string& s, double& out) {
  if (s == "NaN") return out = std::nan(""), true;
  if (s == "Infinity") return out = HUGE_VAL, true;
  if (s == "-Infinity") return out = -HUGE_VAL, true;
  // The whole string has to be consumed: "1.5x" fails, though out may already hold 1.5 by then.
  const char* end = s.data() + s.size();
  auto [p, ec] = std::from_chars(s.data(), end, out);
  return ec == std::errc() && p == end && !s.empty();
}

}  // namespace

Status ParseJson(std::string_view text, Json& out, const JsonReadOptions& options) {
  if (text.size() > options.maxBytes) return Status::Fail("JSON text too long");
  if (NestingDepth(text, options.maxDepth) > options.maxDepth) return Status::Fail("JSON nesting too deep");
  try {
    // A parse that throws does so before the assignment, so out keeps its old value.
    out = Json::parse(text.begin(), text.end());
    return Status::Ok();
  } catch (const Json::exception& e) {
    return Status::Fail(std::string("JSON parse error: ") + e.what());
  } catch (const std::bad_alloc&) {
    return Status::Fail("JSON parse error: out of memory");
  }
}

Json FloatToJson(float value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  // The shortest digits that give the float back, as a double: 0.1f is written 0.1.
  char buf[32];
  // Widening 0.1f directly would give 0.10000000149011612. Printing the float's shortest digits
  // and reading them back as a double gives 0.1 instead; the widened value remains only as a
  // fallback.
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
  double d = value;
  if (ec == std::errc()) std::from_chars(buf, end, d);
  return Json(d);
}

Json DoubleToJson(double value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  return Json(value);
}

namespace detail {

Status JsonReader::ToStatus() const {
  std::string where;
  // Pieces are stored innermost first, so they are joined backwards: "[2]" then "_eqList" becomes
  // "_eqList[2]", with a dot only before names.
  for (auto it = path.rbegin(); it != path.rend(); ++it) {
    if (!where.empty() && (*it)[0] != '[') where += '.';
    where += *it;
  }
  return Status::Fail(where.empty() ? "JSON: " + error : "JSON " + where + ": " + error);
}

const Json* FindKey(const Json& object, std::string_view name, KeyMatch keys, std::size_t& hint) {
  const auto& entries = static_cast<const Json::object_t::Container&>(object.get_ref<const Json::object_t&>());
  // When keys come in field order, each lookup matches here and moves the hint on one entry.
  // Otherwise the whole object is scanned.
  if (hint < entries.size() && entries[hint].first == name) return &entries[hint++].second;
  const Json* folded = nullptr;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const auto& [key, value] = entries[i];
    if (key == name) {
      hint = i + 1;
      return &value;
    }
    // Only the first case-insensitive match is remembered, and the scan goes on because a later
    // exact key wins: looking for "a" among "A", "a" returns the second. A folded match leaves the
    // hint where it was.
    if (folded == nullptr && keys == KeyMatch::IgnoreCase && EqualsIgnoreCase(key, name)) folded = &value;
  }
  return folded;
}

// An integer written as text, as some servers send large numbers.
template <class T>
bool ReadIntegerText(const std::string& s, T& out, JsonReader& r) {
  const char* end = s.data() + s.size();
  // Leading spaces and "+" are refused, and so is "-" when T is unsigned.
  auto [p, ec] = std::from_chars(s.data(), end, out);
  if (ec == std::errc::result_out_of_range) return r.Fail("number out of range");
  if (ec != std::errc() || p != end || s.empty()) return r.Fail("expected an integer");
  return true;
}

bool ReadInt64(const Json& j, int64_t& out, JsonReader& r) {
  switch (j.type()) {
    case Json::value_t::number_integer:
      out = j.get<int64_t>();
      return true;
    case Json::value_t::number_unsigned: {
      uint64_t u = j.get<uint64_t>();
      // The parser stores non-negative integers as unsigned, so an ordinary 5 takes this branch
      // too.
      if (u > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) return r.Fail("number out of range");
      out = static_cast<int64_t>(u);
      return true;
    }
    case Json::value_t::number_float: {
      double d = j.get<double>();
      // Whole-valued floats such as 1e3 are accepted and 5.5 is not. The upper bound, 2^63, is
      // excluded because it does not fit int64_t and the cast would be undefined; the negated test
      // also catches NaN.
      if (!(d >= -9223372036854775808.0 && d < 9223372036854775808.0) || d != std::trunc(d)) {
        return r.Fail("expected an integer");
      }
      out = static_cast<int64_t>(d);
      return true;
    }
    case Json::value_t::string:
      return ReadIntegerText(j.get_ref<const std::string&>(), out, r);
    default:
      return r.Fail("expected an integer");
  }
}

bool ReadUInt64(const Json& j, uint64_t& out, JsonReader& r) {
  switch (j.type()) {
    case Json::value_t::number_unsigned:
      out = j.get<uint64_t>();
      return true;
    case Json::value_t::number_integer: {
      int64_t v = j.get<int64_t>();
      if (v < 0) return r.Fail("number out of range");
      out = static_cast<uint64_t>(v);
      return true;
    }
    case Json::value_t::number_float: {
      double d = j.get<double>();
      // Same test as in ReadInt64, with 2^64 as the excluded upper bound.
      if (!(d >= 0.0 && d < 18446744073709551616.0) || d != std::trunc(d)) return r.Fail("expected an integer");
      out = static_cast<uint64_t>(d);
      return true;
    }
    case Json::value_t::string:
      return ReadIntegerText(j.get_ref<const std::string&>(), out, r);
    default:
      return r.Fail("expected an integer");
  }
}

bool ReadDouble(const Json& j, double& out, JsonReader& r) {
  if (j.is_number()) return out = j.get<double>(), true;
  // Text is accepted so that the "NaN" and "Infinity" strings written by DoubleToJson and
  // FloatToJson can be read back.
  if (j.is_string() && ParseNumberText(j.get_ref<const std::string&>(), out)) return true;
  return r.Fail("expected a number");
}

bool ReadBool(const Json& j, bool& out, JsonReader& r) {
  switch (j.type()) {
    case Json::value_t::null:
      // Null succeeds without touching out, so the field keeps its default.
      return true;
    case Json::value_t::boolean:
      out = j.get<bool>();
      return true;
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
      // Any nonzero integer is true; an unsigned value too large for int64_t still converts to
      // something nonzero. Floats such as 1.0 fall to the default case and fail.
      out = j.get<int64_t>() != 0;
      return true;
    case Json::value_t::string: {
      const auto& s = j.get_ref<const std::string&>();
      if (EqualsIgnoreCase(s, "true")) return out = true, true;
      if (EqualsIgnoreCase(s, "false")) return out = false, true;
      return r.Fail("expected a boolean");
    }
    default:
      return r.Fail("expected a boolean");
  }
}

bool ReadString(const Json& j, std::string& out, uint32_t fieldFlags, JsonReader& r) {
  // Strings and null must be handled before DumpJson is reached: it would add quotes and escapes
  // to a string and turn null into the text "null".
  if (j.is_string()) return out = j.get_ref<const std::string&>(), true;
  if (j.is_null()) return out.clear(), true;
  // A number or boolean reads as its text; an embedded value only into a field holding JSON text.
  if (j.is_primitive() || (fieldFlags & flags::JsonText)) return out = DumpJson(j), true;
  return r.Fail("expected a string");
}

}  // namespace detail
}  // namespace engine::serial
