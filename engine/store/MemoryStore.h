#pragma once
// In-memory stores for tests: nothing reaches a disk, and every operation is recorded in a write log.
// A test may share one between engines to stand for the device across a restart.
#include <map>
#include <string>
#include <vector>

#include "engine/store/PlainStore.h"
#include "engine/store/SecureStore.h"

namespace engine {

struct StoreWrite {
  enum class Kind { Set, Delete, DeleteAll, Save };
  Kind kind;
  std::string key;   // Set, Delete
  StoreValue value;  // Set
};

template <class Interface>
class MemoryStore final : public Interface {
 public:
  const StoreValue* Find(std::string_view key) const override;
  void Put(std::string_view key, StoreValue value) override;
  void DeleteKey(std::string_view key) override;
  void DeleteAll() override;
  bool Save() override;
  bool HasUnsavedChanges() const override { return unsaved_; }

  const std::vector<StoreWrite>& writes() const { return writes_; }
  void ClearWrites() { writes_.clear(); }
  int saveCount() const { return saveCount_; }
  const std::map<std::string, StoreValue, std::less<>>& values() const { return values_; }

 private:
  std::map<std::string, StoreValue, std::less<>> values_;
  std::vector<StoreWrite> writes_;
  int saveCount_ = 0;
  bool unsaved_ = false;
};

using MemoryPlainStore = MemoryStore<PlainStore>;
using MemorySecureStore = MemoryStore<SecureStore>;

extern template class MemoryStore<PlainStore>;
extern template class MemoryStore<SecureStore>;

}  // namespace engine
