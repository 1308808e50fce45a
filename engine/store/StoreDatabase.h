#pragma once
// The stores' database file: one SQLite file (WAL mode) with a table per store, each mirrored in memory.
//
// Writes change the in-memory image and are staged; Commit writes everything staged, of every table, in one
// transaction. A commit that fails (full disk, I/O error) leaves the image and the staged writes as they
// were, so the next Commit tries again. A file that is damaged or not ours is set aside under a new name
// (reported) and a fresh file started; a file that cannot be opened at all (locked, no permission) leaves
// the database in memory only until a later Commit manages to open it.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/store/KeyValueStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class StoreDatabase {
 public:
  enum class Table : uint8_t { Plain, Secure };
  static constexpr int kTableCount = 2;

  struct Options {
    // FULL: a committed frame survives a power loss too; NORMAL: a process crash only (faster).
    bool fullSync = true;
  };

  using Rows = std::map<std::string, StoreValue, std::less<>>;

  static std::shared_ptr<StoreDatabase> Open(std::string path, Options options);
  static std::shared_ptr<StoreDatabase> Open(std::string path) { return Open(std::move(path), Options{}); }
  ~StoreDatabase();  // commits what is staged (logged when it cannot)
  StoreDatabase(const StoreDatabase&) = delete;
  StoreDatabase& operator=(const StoreDatabase&) = delete;

  const StoreValue* Find(Table table, std::string_view key) const;
  const Rows& rows(Table table) const { return tables_[Index(table)].rows; }
  void Put(Table table, std::string_view key, StoreValue value);
  // Put of a text that hands back in text the string it replaced (empty when there was none), so a caller
  // that writes often reuses that room for its next text.
  void Exchange(Table table, std::string_view key, std::string& text);
  void Erase(Table table, std::string_view key);
  void Clear(Table table);

  bool HasPendingChanges() const;
  // Writes everything staged now, after any commit still running in the background; true once durable.
  bool Commit();
  // The frame-end commit: a frame that staged at least kBackgroundBytes is written by a worker thread in
  // one transaction, as any frame is, so the frame does not wait for a large value. The next commit waits
  // for it only when it has something of its own to write; a failure there puts the rows back as staged.
  bool CommitAtFrameEnd();
  static constexpr size_t kBackgroundBytes = 256 * 1024;
  bool committingInBackground() const { return background_ != nullptr; }

  // Open on its file (false: memory only for now).
  bool persistent() const { return db_ != nullptr; }
  const std::string& path() const { return path_; }
  // Where the last damaged file was moved, "" when none was.
  const std::string& setAsidePath() const { return setAsidePath_; }
  int failedCommits() const { return failedCommits_; }

  // Caps the file size (0: no cap). Growing past it fails like a full disk does.
  void SetSizeLimit(int64_t bytes);

 private:
  enum class OpenResult { Ok, Damaged, Failed };
  struct Batch {
    struct Row {
      size_t table;
      std::string key;
      std::optional<StoreValue> value;  // none: erase
    };
    std::vector<Row> rows;
    bool clear[kTableCount] = {};
  };
  struct Background;
  struct TableState {
    Rows rows;
    std::set<std::string, std::less<>> staged;
    bool cleared = false;
    bool rewriteAll = false;  // every row goes out (a fresh file replaced a damaged one)
    sqlite3_stmt* upsert = nullptr;
    sqlite3_stmt* erase = nullptr;
    sqlite3_stmt* clear = nullptr;
  };

  StoreDatabase(std::string path, Options options);
  static size_t Index(Table t) { return static_cast<size_t>(t); }
  static const char* TableName(size_t index);

  bool Connect();
  OpenResult OpenFile(std::string& why);
  OpenResult Validate(std::string& why);
  OpenResult LoadRows(size_t table, std::string& why);
  void Close();
  bool StartFresh(const std::string& why);
  int WriteStaged();
  bool HasStagedChanges() const;
  size_t StagedBytes() const;
  Batch TakeBatch();
  int WriteBatch(const Batch& batch);
  void Restage(const Batch& batch);
  void CommitSucceeded();
  // Waits for a background commit; false (rows staged again, reported) when it failed.
  bool FinishBackground();
  bool Exec(const char* sql);
  std::string LastError() const;
  void ReportFailure(const std::string& message);

  std::string path_;
  Options options_;
  sqlite3* db_ = nullptr;
  TableState tables_[kTableCount];
  std::string setAsidePath_;
  std::string lastFailure_;
  int failedCommits_ = 0;
  int64_t sizeLimit_ = 0;
  int64_t defaultMaxPages_ = 0;
  std::unique_ptr<Background> background_;
};

}  // namespace engine
