#pragma once
// A durable key-value store of ints, floats and strings: the shape both of the platform's stores share.
//
// Reads answer the caller's default for a missing key and for a value stored as another type. Writes are
// seen by the next read at once; they become durable at the next Save (the engine's store system also saves
// at the end of every frame that wrote, on pause and on quit).
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

// A stored value; the alternative is its type.
using StoreValue = std::variant<int32_t, float, std::string>;

class KeyValueStore {
 public:
  virtual ~KeyValueStore() = default;

  bool HasKey(std::string_view key) const { return Find(key) != nullptr; }

  int32_t GetInt(std::string_view key, int32_t defaultValue = 0) const {
    const auto* v = std::get_if<int32_t>(Find(key));  // null for a missing key
    return v ? *v : defaultValue;
  }
  float GetFloat(std::string_view key, float defaultValue = 0.0f) const {
    const auto* v = std::get_if<float>(Find(key));  // null for a missing key
    return v ? *v : defaultValue;
  }
  std::string GetString(std::string_view key, std::string_view defaultValue = {}) const {
    const auto* v = std::get_if<std::string>(Find(key));  // null for a missing key
    return v ? *v : std::string(defaultValue);
  }

  void SetInt(std::string_view key, int32_t value) { Put(key, StoreValue(value)); }
  void SetFloat(std::string_view key, float value) { Put(key, StoreValue(value)); }
  void SetString(std::string_view key, std::string value) { Put(key, StoreValue(std::move(value))); }

  // The value under the key, or null; valid until the next write.
  virtual const StoreValue* Find(std::string_view key) const = 0;
  virtual void Put(std::string_view key, StoreValue value) = 0;
  virtual void DeleteKey(std::string_view key) = 0;
  virtual void DeleteAll() = 0;

  // Makes every write so far durable; false (and logged) when it could not: the writes stay and the next
  // Save tries again.
  virtual bool Save() = 0;
  // The engine's save at the end of a frame; a device store may finish a large write after the frame.
  virtual bool SaveAtFrameEnd() { return Save(); }
  virtual bool HasUnsavedChanges() const = 0;
};

}  // namespace engine
