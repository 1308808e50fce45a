#pragma once
// The device stores: the plain and the secure store over one StoreDatabase file, each in its own table.
// Saving either commits everything staged in the file, so writes of one frame land together.
#include <map>
#include <memory>
#include <string>

#include "engine/store/PlainStore.h"
#include "engine/store/SecureStore.h"
#include "engine/store/StoreCipher.h"
#include "engine/store/StoreDatabase.h"

namespace engine {

class SqlitePlainStore final : public PlainStore {
 public:
  explicit SqlitePlainStore(std::shared_ptr<StoreDatabase> db);

  const StoreValue* Find(std::string_view key) const override;
  void Put(std::string_view key, StoreValue value) override;
  void DeleteKey(std::string_view key) override;
  void DeleteAll() override;
  bool Save() override { return db_->Commit(); }
  bool SaveAtFrameEnd() override { return db_->CommitAtFrameEnd(); }
  bool HasUnsavedChanges() const override { return db_->HasPendingChanges(); }

  StoreDatabase& database() { return *db_; }

 private:
  std::shared_ptr<StoreDatabase> db_;
};

// Every value is sealed with AES-256-GCM under its key name before it reaches the database; a stored value
// that fails to open (altered, moved to another key, made under another key) reads as missing and is logged
// once.
class SqliteSecureStore final : public SecureStore {
 public:
  SqliteSecureStore(std::shared_ptr<StoreDatabase> db, StoreCipher cipher);

  // True when the cipher opens at least one sealed value in the file, or there is none to open.
  static bool KeyFits(const StoreDatabase& db, const StoreCipher& cipher);

  const StoreValue* Find(std::string_view key) const override;
  void Put(std::string_view key, StoreValue value) override;
  void DeleteKey(std::string_view key) override;
  void DeleteAll() override;
  bool Save() override { return db_->Commit(); }
  bool SaveAtFrameEnd() override { return db_->CommitAtFrameEnd(); }
  bool HasUnsavedChanges() const override { return db_->HasPendingChanges(); }

  StoreDatabase& database() { return *db_; }

 private:
  std::shared_ptr<StoreDatabase> db_;
  StoreCipher cipher_;
  std::map<std::string, StoreValue, std::less<>> values_;  // opened values, for reads
  std::string sealed_;  // the sealed text the last write replaced: room for the next one
};

}  // namespace engine
