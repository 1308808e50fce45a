/*
 * Looks up fields in parsed JSON objects, converts them to C++ values with type and range checks,
 * and turns JSON back into text. The readers get their field through FindField and report a
 * mismatch through WrongType, so they share one lookup rule and one message form. They return true
 * for an absent field too, so a caller that needs the field must check the value itself
 * afterwards.
 */
#include "tools/devserver/Json.h"

#include <limits>

namespace kelvaris::devserver {

namespace {

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
    if (x != y) return false;
  }
  return true;
}

bool WrongType(std::string_view name, const char* expected, std::string& error) {
  error = "field '" + std::string(name) + "' must be " + expected;
  return false;
}

template <typename Int>
bool ReadInteger(const Json& object, std::string_view name, Int& out, const char* what, std::string& error) {
  const Json* v = FindField(object, name);
  if (!v || v->is_null()) return true;
  // The unsigned test comes first because is_number_integer() is also true for unsigned values,
  // and one above the int64_t range would not survive the signed branch. For an int, 3000000000
  // exceeds 2147483647 and is refused here; 1.0 is a float, passes neither test and is refused at
  // the end.
  if (v->is_number_unsigned()) {
    const auto u = v->get<uint64_t>();
    if (u > static_cast<uint64_t>(std::numeric_limits<Int>::max())) return WrongType(name, what, error);
    out = static_cast<Int>(u);
    return true;
  }
  if (v->is_number_integer()) {
    const auto i = v->get<int64_t>();
    if (i < std::numeric_limits<Int>::min() || i > std::numeric_limits<Int>::max()) {
      return WrongType(name, what, error);
    }
    out = static_cast<Int>(i);
    return true;
  }
  return WrongType(name, what, error);
}

}  // namespace

const Json* FindField(const Json& object, std::string_view name) {
  if (!object.is_object()) return nullptr;
  if (auto it = object.find(name); it != object.end()) return &*it;
  // Reached only when the exact lookup failed. Of several keys that differ only in case, the first
  // in insertion order wins.
  for (auto it = object.begin(); it != object.end(); ++it) {
    if (SameIgnoringCase(it.key(), name)) return &it.value();
  }
  return nullptr;
}

bool ReadInt(const Json& object, std::string_view name, int& out, std::string& error) {
  return ReadInteger(object, name, out, "a 32-bit integer", error);
}

bool ReadInt64(const Json& object, std::string_view name, int64_t& out, std::string& error) {
  return ReadInteger(object, name, out, "a 64-bit integer", error);
}

bool ReadString(const Json& object, std::string_view name, std::string& out, std::string& error) {
  const Json* v = FindField(object, name);
  if (!v || v->is_null()) return true;
  if (!v->is_string()) return WrongType(name, "a string", error);
  out = v->get<std::string>();
  return true;
}

bool ReadBool(const Json& object, std::string_view name, bool& out, std::string& error) {
  const Json* v = FindField(object, name);
  if (!v || v->is_null()) return true;
  if (!v->is_boolean()) return WrongType(name, "true or false", error);
  out = v->get<bool>();
  return true;
}

std::string Dump(const Json& value) { return value.dump(-1, ' ', false, Json::error_handler_t::replace); }

}  // namespace kelvaris::devserver
