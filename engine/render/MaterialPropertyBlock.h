#pragma once
// Per-renderer shader values (colours and floats by property name) laid over the renderer's material.
// A block is a value: a renderer takes a copy when it is applied. Writing a name that is set already
// replaces its value in place, so re-applying the same properties does not allocate.
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"

namespace engine::render {

class MaterialPropertyBlock {
 public:
  void SetColor(std::string_view name, Color value) { Slot(name).color = value; }
  void SetFloat(std::string_view name, float value) { Slot(name).value = value; }
  // The value set under the name; the fallback when it was never set.
  Color GetColor(std::string_view name, Color fallback = Color::clear()) const {
    const Entry* e = Find(name);
    return e ? e->color : fallback;
  }
  float GetFloat(std::string_view name, float fallback = 0.0f) const {
    const Entry* e = Find(name);
    return e ? e->value : fallback;
  }
  bool Has(std::string_view name) const { return Find(name) != nullptr; }
  bool isEmpty() const { return entries_.empty(); }
  void Clear() { entries_.clear(); }

 private:
  struct Entry {
    std::string name;
    Color color = Color::clear();
    float value = 0.0f;
  };
  const Entry* Find(std::string_view name) const {
    for (const Entry& e : entries_) {
      if (e.name == name) return &e;
    }
    return nullptr;
  }
  Entry& Slot(std::string_view name) {
    for (Entry& e : entries_) {
      if (e.name == name) return e;
    }
    entries_.push_back(Entry{std::string(name)});
    return entries_.back();
  }
  std::vector<Entry> entries_;
};

}  // namespace engine::render
