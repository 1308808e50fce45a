#pragma once
// JSON helpers of the development server. Objects keep their keys in insertion order, so answers list
// fields in the order the records declare them.
#include <cstdint>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace kelvaris::devserver {

using Json = nlohmann::ordered_json;

// The field of that name: exact first, then ignoring ASCII letter case (the client's reading rule).
const Json* FindField(const Json& object, std::string_view name);

// Readers of one field. Absent or null leaves `out` as it is; a value of another type, or a number out of
// range, is false with a message naming the field.
bool ReadInt(const Json& object, std::string_view name, int& out, std::string& error);
bool ReadInt64(const Json& object, std::string_view name, int64_t& out, std::string& error);
bool ReadString(const Json& object, std::string_view name, std::string& out, std::string& error);
bool ReadBool(const Json& object, std::string_view name, bool& out, std::string& error);

// Compact text; bytes that are not UTF-8 become U+FFFD instead of failing.
std::string Dump(const Json& value);

}  // namespace kelvaris::devserver
