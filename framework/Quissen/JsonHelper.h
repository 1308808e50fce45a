#pragma once
// JSON of records and of arrays wrapped in an object with the single key "items".
// Reading answers nothing (and logs) for text that does not read as the asked type.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/serial/Json.h"

namespace Quissen {

template <class T>
struct Wrapper {
  std::vector<T> items;
  KELVARIS_SERIAL(Wrapper, KELVARIS_FIELD(items))
};

class JsonHelper {
 public:
  template <class T>
  static std::optional<T> FromJson(std::string_view json) {
    T out{};
    if (auto status = engine::serial::FromJson(json, out); !status) {
      Debug::LogError("JsonHelper.FromJson: " + status.message());
      return std::nullopt;
    }
    return out;
  }

  template <class T>
  static std::string ToJson(const T& obj, bool prettyPrint = false) {
    if (!prettyPrint) return engine::serial::ToJson(obj);
    return engine::serial::ToJsonValue(obj).dump(4);
  }

  template <class T>
  static std::string ListToJson(const std::vector<T>& array, bool prettyPrint = false) {
    Wrapper<T> wrapper;
    wrapper.items = array;
    return ToJson(wrapper, prettyPrint);
  }

  template <class T>
  static std::optional<std::vector<T>> ListFromJson(std::string_view json) {
    auto wrapper = FromJson<Wrapper<T>>(json);
    if (!wrapper) return std::nullopt;
    return std::move(wrapper->items);
  }

  // Wraps a bare JSON array so that ListFromJson can read it.
  static std::string FixJson(std::string_view value) { return "{\"items\":" + std::string(value) + "}"; }
};

}  // namespace Quissen
