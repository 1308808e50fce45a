/*
 * Keeps values in a map and appends each change to a log, so a test can check both the final state
 * and the order of operations. A save is only another log entry that raises the counter and drops
 * the unsaved mark.
 */
#include "engine/store/MemoryStore.h"

namespace engine {

template <class Interface>
const StoreValue* MemoryStore<Interface>::Find(std::string_view key) const {
  auto it = values_.find(key);
  return it == values_.end() ? nullptr : &it->second;
}

template <class Interface>
void MemoryStore<Interface>::Put(std::string_view key, StoreValue value) {
  // The log takes a copy here, because the value is moved into the map below.
  writes_.push_back({StoreWrite::Kind::Set, std::string(key), value});
  // A key already stored keeps its node: no new key text.
  if (auto it = values_.find(key); it != values_.end()) {
    it->second = std::move(value);
  } else {
    values_.emplace(std::string(key), std::move(value));
  }
  unsaved_ = true;
}

template <class Interface>
void MemoryStore<Interface>::DeleteKey(std::string_view key) {
  writes_.push_back({StoreWrite::Kind::Delete, std::string(key), {}});
  // Deleting a missing key changes no value but is still logged and counts as unsaved.
  if (auto it = values_.find(key); it != values_.end()) values_.erase(it);
  unsaved_ = true;
}

template <class Interface>
void MemoryStore<Interface>::DeleteAll() {
  writes_.push_back({StoreWrite::Kind::DeleteAll, {}, {}});
  values_.clear();
  unsaved_ = true;
}

template <class Interface>
bool MemoryStore<Interface>::Save() {
  writes_.push_back({StoreWrite::Kind::Save, {}, {}});
  ++saveCount_;
  unsaved_ = false;
  return true;
}

// The method bodies are visible only here, so a store over another interface needs its own line,
// and a matching extern one in the header.
template class MemoryStore<PlainStore>;
template class MemoryStore<SecureStore>;

}  // namespace engine
