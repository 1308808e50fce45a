/*
 * Holds two tables of key-value rows in memory and mirrors them into one SQLite file. Opening
 * checks the file and loads its rows; after that reads use memory only, while writes change memory
 * and stage the key's name. A commit writes the staged keys' current values in one transaction, on
 * the calling thread or, for a large frame end, from a copy on a worker. FinishBackground must
 * collect the worker before anything else uses the connection. A failed commit keeps its keys
 * staged, and a damaged file is moved aside and rebuilt from memory.
 */
#include "engine/store/StoreDatabase.h"

#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <bit>
#include <thread>
#include <limits>
#include <optional>

#include "engine/core/Debug.h"
#include "engine/store/StoreFiles.h"

namespace engine {

namespace {

constexpr int64_t kApplicationId = 0x4B4C5653;  // "KLVS": marks the file as ours
constexpr int64_t kSchemaVersion = 1;
constexpr int64_t kJournalSizeLimit = 8 * 1024 * 1024;

// The row type column; floats are kept as their bit pattern so every float (NaN too) reads back exactly.
enum RowType : int { kInt = 1, kFloat = 2, kString = 3 };

bool IsDamage(int rc) {
  // Extended result codes carry the primary code in their low byte: 267, a variant of
  // SQLITE_CORRUPT, masks to 11, which is SQLITE_CORRUPT itself.
  int primary = rc & 0xff;
  return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

// Runs a prepared statement to its end and makes it ready for the next use.
int Run(sqlite3_stmt* stmt) {
  int rc = sqlite3_step(stmt);
  sqlite3_reset(stmt);
  // Rows are bound without copying, so the bindings are dropped here before the strings they point
  // to can change or go away.
  sqlite3_clear_bindings(stmt);
  return rc == SQLITE_DONE || rc == SQLITE_ROW ? SQLITE_OK : rc;
}

// The first column of the first row of a query.
int QueryOne(sqlite3* db, const char* sql, int64_t* asInt, std::string* asText) {
  sqlite3_stmt* stmt = nullptr;
  int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
  if (rc != SQLITE_OK) return rc;
  rc = sqlite3_step(stmt);
  if (rc == SQLITE_ROW) {
    if (asInt) *asInt = sqlite3_column_int64(stmt, 0);
    if (asText) {
      const auto* t = sqlite3_column_text(stmt, 0);
      *asText = t ? reinterpret_cast<const char*>(t) : "";
    }
    rc = SQLITE_OK;
  } else if (rc == SQLITE_DONE) {
    // No row is a success too, and the outputs keep what the caller put in them; SetSizeLimit
    // relies on that for its default page size.
    rc = SQLITE_OK;
  }
  sqlite3_finalize(stmt);
  return rc;
}

// Expects the column order of the query in LoadRows: key, type, value. The type number and
// SQLite's own storage class must agree and the number must be in range, otherwise the row counts
// as unreadable and is not converted.
std::optional<StoreValue> DecodeRow(sqlite3_stmt* stmt) {
  const int64_t type = sqlite3_column_int64(stmt, 1);
  const int valueType = sqlite3_column_type(stmt, 2);
  if (type == kInt && valueType == SQLITE_INTEGER) {
    int64_t v = sqlite3_column_int64(stmt, 2);
    if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max()) return std::nullopt;
    return StoreValue(static_cast<int32_t>(v));
  }
  if (type == kFloat && valueType == SQLITE_INTEGER) {
    int64_t v = sqlite3_column_int64(stmt, 2);
    if (v < 0 || v > std::numeric_limits<uint32_t>::max()) return std::nullopt;
    // The float 1.0 is stored as 1065353216 and comes back from those bits. For -1.0 the number is
    // 3212836864, beyond a signed 32-bit int, hence the unsigned range check.
    return StoreValue(std::bit_cast<float>(static_cast<uint32_t>(v)));
  }
  if (type == kString && (valueType == SQLITE_BLOB || valueType == SQLITE_TEXT)) {
    const void* data = sqlite3_column_blob(stmt, 2);
    const int size = sqlite3_column_bytes(stmt, 2);
    // SQLite returns a null pointer for a blob of length zero, which stands for an empty string
    // here.
    return StoreValue(data ? std::string(static_cast<const char*>(data), static_cast<size_t>(size)) : std::string());
  }
  return std::nullopt;
}

// SQLITE_STATIC makes SQLite keep the pointers to key and text without a copy, so both must stay
// unchanged until Run has finished. The callers run the statement straight after binding.
int BindRow(sqlite3_stmt* stmt, const std::string& key, const StoreValue& value) {
  int rc = sqlite3_bind_text64(stmt, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
  if (rc != SQLITE_OK) return rc;
  if (const auto* i = std::get_if<int32_t>(&value)) {
    rc = sqlite3_bind_int(stmt, 2, kInt);
    if (rc == SQLITE_OK) rc = sqlite3_bind_int64(stmt, 3, *i);
  } else if (const auto* f = std::get_if<float>(&value)) {
    rc = sqlite3_bind_int(stmt, 2, kFloat);
    if (rc == SQLITE_OK) rc = sqlite3_bind_int64(stmt, 3, std::bit_cast<uint32_t>(*f));
  } else {
    const auto& s = std::get<std::string>(value);
    rc = sqlite3_bind_int(stmt, 2, kString);
    if (rc == SQLITE_OK) rc = sqlite3_bind_blob64(stmt, 3, s.data(), s.size(), SQLITE_STATIC);
  }
  return rc;
}

}  // namespace

// What a worker needs and what it leaves behind. The worker alone writes rc and why, and sets done
// last; FinishBackground reads them only after joining the thread, so they need no lock.
struct StoreDatabase::Background {
  Batch batch;
  std::atomic<bool> done{false};
  int rc = SQLITE_OK;
  std::string why;
  std::thread thread;
};

const char* StoreDatabase::TableName(size_t index) { return index == 0 ? "plain" : "secure"; }

StoreDatabase::StoreDatabase(std::string path, Options options) : path_(std::move(path)), options_(options) {}

std::shared_ptr<StoreDatabase> StoreDatabase::Open(std::string path, Options options) {
  std::shared_ptr<StoreDatabase> db(new StoreDatabase(std::move(path), options));
  // The result is ignored on purpose of the design below: when the file cannot be opened the
  // object still works from memory, and Commit tries to connect again.
  db->Connect();
  return db;
}

StoreDatabase::~StoreDatabase() {
  // A batch that failed on the worker is staged again by this call, so the check below sees it and
  // Commit makes a last attempt before the connection closes.
  FinishBackground();
  if (HasPendingChanges()) Commit();
  Close();
}

const StoreValue* StoreDatabase::Find(Table table, std::string_view key) const {
  const auto& rows = tables_[Index(table)].rows;
  auto it = rows.find(key);
  return it == rows.end() ? nullptr : &it->second;
}

// Only the key is staged, not the value. Two writes to one key before a commit therefore cost one
// row, with the later value.
void StoreDatabase::Put(Table table, std::string_view key, StoreValue value) {
  auto& t = tables_[Index(table)];
  if (auto it = t.rows.find(key); it != t.rows.end()) {
    it->second = std::move(value);
  } else {
    t.rows.emplace(std::string(key), std::move(value));
  }
  if (!t.staged.contains(key)) t.staged.emplace(key);
}

// Stores text under the key and hands the replaced string back in its place, so the caller can
// reuse that memory. When there was no earlier string, text comes back empty.
void StoreDatabase::Exchange(Table table, std::string_view key, std::string& text) {
  auto& t = tables_[Index(table)];
  auto it = t.rows.find(key);
  if (it == t.rows.end()) {
    t.rows.emplace(std::string(key), StoreValue(std::move(text)));
    text.clear();
  } else if (auto* old = std::get_if<std::string>(&it->second)) {
    old->swap(text);
  } else {
    it->second = std::move(text);
    text.clear();
  }
  if (!t.staged.contains(key)) t.staged.emplace(key);
}

void StoreDatabase::Erase(Table table, std::string_view key) {
  auto& t = tables_[Index(table)];
  if (auto it = t.rows.find(key); it != t.rows.end()) t.rows.erase(it);
  // A staged key without a row in memory is how a deletion is recorded. It is staged even when
  // memory has no such key, since the file may still hold a row that could not be read.
  if (!t.staged.contains(key)) t.staged.emplace(key);
}

void StoreDatabase::Clear(Table table) {
  auto& t = tables_[Index(table)];
  t.rows.clear();
  // Earlier staged keys are covered by emptying the whole table. Keys written after this are
  // staged anew and go in after the delete.
  t.staged.clear();
  t.cleared = true;
}

bool StoreDatabase::HasStagedChanges() const {
  return std::any_of(std::begin(tables_), std::end(tables_),
                     [](const TableState& t) { return !t.staged.empty() || t.cleared || t.rewriteAll; });
}

// A background commit counts as pending until its outcome has been collected, so an explicit save waits
// for it (the frame-end commit does not).
bool StoreDatabase::HasPendingChanges() const { return HasStagedChanges() || background_ != nullptr; }

// Counts value bytes only, to choose between a direct and a background commit. A 10-byte string
// and an int make 14; key names and deletions add nothing.
size_t StoreDatabase::StagedBytes() const {
  size_t bytes = 0;
  for (const auto& t : tables_) {
    auto add = [&bytes](const StoreValue& v) {
      const auto* s = std::get_if<std::string>(&v);
      bytes += s ? s->size() : sizeof(int32_t);
    };
    if (t.rewriteAll) {
      for (const auto& [key, value] : t.rows) add(value);
      continue;
    }
    for (const auto& key : t.staged) {
      if (auto row = t.rows.find(key); row != t.rows.end()) add(row->second);
    }
  }
  return bytes;
}

// Copies the staged rows so that the worker shares no map with the calling thread, then empties
// the staging. Writes made while the worker runs are staged afresh and belong to the next commit.
StoreDatabase::Batch StoreDatabase::TakeBatch() {
  Batch batch;
  for (size_t i = 0; i < kTableCount; ++i) {
    auto& t = tables_[i];
    batch.clear[i] = t.cleared || t.rewriteAll;
    if (t.rewriteAll) {
      for (const auto& [key, value] : t.rows) batch.rows.push_back({i, key, value});
    } else {
      for (const auto& key : t.staged) {
        auto row = t.rows.find(key);
        if (row != t.rows.end()) {
          batch.rows.push_back({i, key, row->second});
        } else if (!t.cleared) {
          // A row without a value means delete. After a clear it is left out, because the table is
          // emptied first anyway.
          batch.rows.push_back({i, key, std::nullopt});
        }
      }
    }
    t.staged.clear();
    t.cleared = false;
    t.rewriteAll = false;
  }
  return batch;
}

// Runs on the worker, so it uses only the batch, the connection and the prepared statements, never
// the rows or staged keys. On an error it stops with the transaction possibly still open;
// FinishBackground rolls it back.
int StoreDatabase::WriteBatch(const Batch& batch) {
  int rc = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
  for (size_t i = 0; i < kTableCount && rc == SQLITE_OK; ++i) {
    if (batch.clear[i]) rc = Run(tables_[i].clear);
  }
  for (auto row = batch.rows.begin(); row != batch.rows.end() && rc == SQLITE_OK; ++row) {
    auto& t = tables_[row->table];
    if (row->value) {
      rc = BindRow(t.upsert, row->key, *row->value);
      if (rc == SQLITE_OK) rc = Run(t.upsert);
    } else {
      rc = sqlite3_bind_text64(t.erase, 1, row->key.data(), row->key.size(), SQLITE_STATIC, SQLITE_UTF8);
      if (rc == SQLITE_OK) rc = Run(t.erase);
    }
  }
  if (rc == SQLITE_OK) rc = sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
  return rc;
}

// The rows of a failed batch go back to being staged; their current values go out with the next commit.
void StoreDatabase::Restage(const Batch& batch) {
  for (size_t i = 0; i < kTableCount; ++i) {
    // A full rewrite comes back as a clear as well. That is enough, since all the rows it copied
    // are staged again below.
    if (batch.clear[i]) tables_[i].cleared = true;
  }
  for (const auto& row : batch.rows) {
    auto& t = tables_[row.table];
    if (!t.staged.contains(row.key)) t.staged.insert(row.key);
  }
}

void StoreDatabase::CommitSucceeded() {
  if (failedCommits_ > 0) {
    Debug::Log("store: " + path_ + " saved again after " + std::to_string(failedCommits_) + " failed attempts");
  }
  failedCommits_ = 0;
  lastFailure_.clear();
}

// Waits for the worker if there is one. False means its batch did not reach the file and is staged
// again, even when a fresh file was started in the meantime.
bool StoreDatabase::FinishBackground() {
  if (!background_) return true;
  // The member is emptied first because StartFresh can lead to SetSizeLimit, which calls this
  // method again and must then find no worker.
  std::unique_ptr<Background> bg = std::move(background_);
  bg->thread.join();
  if (bg->rc == SQLITE_OK) {
    CommitSucceeded();
    return true;
  }
  // SQLite ends the transaction itself after some errors; autocommit is off only while one is
  // still open.
  if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
  Restage(bg->batch);
  if (IsDamage(bg->rc)) {
    Close();
    StartFresh(bg->why);
    return false;
  }
  ReportFailure("store: saving " + path_ + " failed: " + bg->why + "; the values are kept and the next save tries again");
  return false;
}

// True can mean just that the work was handed to a worker, whose outcome shows at a later commit.
// There is one worker at a time: if new changes are staged while it still writes, this call waits
// for it.
bool StoreDatabase::CommitAtFrameEnd() {
  if (background_) {
    // Still writing and nothing new: the frame goes on without waiting.
    if (!background_->done.load(std::memory_order_acquire) && !HasStagedChanges()) return true;
    if (!FinishBackground()) return false;
  }
  if (!HasStagedChanges()) return true;
  // Without a connection the direct path is taken whatever the size, as Commit is the one that
  // reconnects.
  if (!db_ || StagedBytes() < kBackgroundBytes) return Commit();
  auto bg = std::make_unique<Background>();
  bg->batch = TakeBatch();
  Background* raw = bg.get();
  background_ = std::move(bg);
  // The thread gets the raw pointer and not the member, since FinishBackground moves the member
  // away while the worker may still be running. The object itself stays where it is until after
  // the join.
  raw->thread = std::thread([this, raw] {
    raw->rc = WriteBatch(raw->batch);
    if (raw->rc != SQLITE_OK) raw->why = LastError();
    raw->done.store(true, std::memory_order_release);
  });
  return true;
}

bool StoreDatabase::Connect() {
  std::string why;
  OpenResult r = OpenFile(why);
  if (r == OpenResult::Ok) return true;
  // Needed after a failed open too: SQLite usually leaves a handle behind, and some statements may
  // already be prepared.
  Close();
  if (r == OpenResult::Damaged) return StartFresh(why);
  ReportFailure("store: cannot open " + path_ + ": " + why + "; the values are kept in memory until it can");
  return false;
}

// Expects the connection to be closed already. If the new file cannot be opened either, it gives
// up without another round, and the rows wait in memory for a later commit.
bool StoreDatabase::StartFresh(const std::string& why) {
  // SQLite finds these companion files by the database's name, so they must move along with it and
  // not be taken for the fresh file's own.
  auto aside = store_files::SetAside(path_, {"-wal", "-shm", "-journal"});
  if (!aside) {
    ReportFailure("store: " + path_ + " is damaged (" + why + ") and cannot be moved aside; the values are kept in memory");
    return false;
  }
  setAsidePath_ = *aside;
  Debug::LogError("store: " + path_ + " is damaged or not a store database (" + why + "); it is kept as " +
                  setAsidePath_ + " and a fresh store starts");
  // Every row read from the damaged file goes to the one that replaces it, also when that one can only be
  // made by a later commit (a full disk), or those rows would be lost at the next start.
  for (auto& t : tables_) t.rewriteAll = t.rewriteAll || !t.rows.empty();
  std::string freshWhy;
  if (OpenFile(freshWhy) != OpenResult::Ok) {
    Close();
    ReportFailure("store: cannot start a fresh " + path_ + ": " + freshWhy + "; the values are kept and the next save tries again");
    return false;
  }
  return true;
}

// May stop halfway with a handle and statements in place; whoever gets a result other than Ok has
// to call Close.
StoreDatabase::OpenResult StoreDatabase::OpenFile(std::string& why) {
  int rc = sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (rc != SQLITE_OK) {
    why = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
    return IsDamage(rc) ? OpenResult::Damaged : OpenResult::Failed;
  }
  sqlite3_extended_result_codes(db_, 1);
  sqlite3_busy_timeout(db_, 200);
  // Comes before the statements are prepared, because it creates the tables they refer to.
  if (OpenResult r = Validate(why); r != OpenResult::Ok) return r;

  for (size_t i = 0; i < kTableCount; ++i) {
    auto& t = tables_[i];
    const std::string name = TableName(i);
    const std::string upsert = "INSERT OR REPLACE INTO " + name + "(k, t, v) VALUES (?1, ?2, ?3)";
    const std::string erase = "DELETE FROM " + name + " WHERE k = ?1";
    const std::string clear = "DELETE FROM " + name;
    if (sqlite3_prepare_v2(db_, upsert.c_str(), -1, &t.upsert, nullptr) != SQLITE_OK ||
        sqlite3_prepare_v2(db_, erase.c_str(), -1, &t.erase, nullptr) != SQLITE_OK ||
        sqlite3_prepare_v2(db_, clear.c_str(), -1, &t.clear, nullptr) != SQLITE_OK) {
      why = LastError();
      return OpenResult::Damaged;  // our file, but its tables are not what we wrote
    }
    if (OpenResult r = LoadRows(i, why); r != OpenResult::Ok) return r;
  }
  // The page limit belongs to the connection and not the file, so it is set again after each
  // reopening.
  if (sizeLimit_ > 0) SetSizeLimit(sizeLimit_);
  return OpenResult::Ok;
}

StoreDatabase::OpenResult StoreDatabase::Validate(std::string& why) {
  auto fail = [&](int rc) {
    why = LastError();
    return IsDamage(rc) ? OpenResult::Damaged : OpenResult::Failed;
  };
  int64_t appId = 0;
  int64_t version = 0;
  int64_t objects = 0;
  int rc = QueryOne(db_, "PRAGMA application_id", &appId, nullptr);
  if (rc == SQLITE_OK) rc = QueryOne(db_, "PRAGMA user_version", &version, nullptr);
  if (rc == SQLITE_OK) rc = QueryOne(db_, "SELECT count(*) FROM sqlite_master", &objects, nullptr);
  if (rc != SQLITE_OK) return fail(rc);
  // A new or empty file has application id 0 and no tables. Id 0 with tables present is someone
  // else's database and is turned away below.
  const bool fresh = appId == 0 && objects == 0;
  if (!fresh && appId != kApplicationId) {
    why = "another application's database";
    return OpenResult::Damaged;
  }
  if (!fresh && version != kSchemaVersion) {
    why = "unknown layout version " + std::to_string(version);
    return OpenResult::Damaged;
  }
  if (!fresh) {
    std::string check;
    rc = QueryOne(db_, "PRAGMA quick_check", nullptr, &check);
    if (rc != SQLITE_OK) return fail(rc);
    // A sound file yields the single row "ok"; otherwise the first row describes a problem, and
    // that text goes into the log.
    if (check != "ok") {
      why = "integrity check: " + check;
      return OpenResult::Damaged;
    }
  }
  std::string mode;
  rc = QueryOne(db_, "PRAGMA journal_mode=WAL", nullptr, &mode);
  if (rc != SQLITE_OK) return fail(rc);
  if (mode != "wal") Debug::LogWarning("store: " + path_ + " runs in journal mode " + mode + ", not WAL");
  rc = sqlite3_exec(db_, options_.fullSync ? "PRAGMA synchronous=FULL" : "PRAGMA synchronous=NORMAL", nullptr,
                    nullptr, nullptr);
  if (rc == SQLITE_OK) {
    const std::string limit = "PRAGMA journal_size_limit=" + std::to_string(kJournalSizeLimit);
    rc = sqlite3_exec(db_, limit.c_str(), nullptr, nullptr, nullptr);
  }
  // The marks and both tables are made in one transaction, so a crash leaves a file that still
  // counts as fresh or one that is complete.
  if (rc == SQLITE_OK && fresh) {
    const std::string init = "BEGIN IMMEDIATE;"
                             "PRAGMA application_id=" + std::to_string(kApplicationId) + ";"
                             "PRAGMA user_version=" + std::to_string(kSchemaVersion) + ";"
                             "CREATE TABLE IF NOT EXISTS plain(k TEXT PRIMARY KEY NOT NULL, t INTEGER NOT NULL, v) WITHOUT ROWID;"
                             "CREATE TABLE IF NOT EXISTS secure(k TEXT PRIMARY KEY NOT NULL, t INTEGER NOT NULL, v) WITHOUT ROWID;"
                             "COMMIT;";
    rc = sqlite3_exec(db_, init.c_str(), nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK && !sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
  }
  // Remembered so that SetSizeLimit(0) can lift a limit again.
  if (rc == SQLITE_OK) rc = QueryOne(db_, "PRAGMA max_page_count", &defaultMaxPages_, nullptr);
  if (rc != SQLITE_OK) return fail(rc);
  return OpenResult::Ok;
}

StoreDatabase::OpenResult StoreDatabase::LoadRows(size_t index, std::string& why) {
  auto& t = tables_[index];
  const std::string sql = std::string("SELECT k, t, v FROM ") + TableName(index);
  sqlite3_stmt* stmt = nullptr;
  int rc = sqlite3_prepare_v2(db_, sql.c_str(), -1, &stmt, nullptr);
  if (rc != SQLITE_OK) {
    why = LastError();
    return OpenResult::Damaged;
  }
  // Rows already in memory are writes made while the file could not be opened: they win.
  const bool keepMemoryOnly = t.cleared || t.rewriteAll;
  int unreadable = 0;
  while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    const auto* k = sqlite3_column_text(stmt, 0);
    auto value = DecodeRow(stmt);
    if (!k || !value) {
      ++unreadable;
      continue;
    }
    std::string key(reinterpret_cast<const char*>(k), static_cast<size_t>(sqlite3_column_bytes(stmt, 0)));
    // A staged key was written or erased in memory after the file's copy, so the file's row is
    // skipped; otherwise an erased key would come back.
    if (keepMemoryOnly || t.staged.contains(key)) continue;
    t.rows.emplace(std::move(key), std::move(*value));
  }
  sqlite3_finalize(stmt);
  if (rc != SQLITE_DONE) {
    why = LastError();
    return IsDamage(rc) ? OpenResult::Damaged : OpenResult::Failed;
  }
  if (unreadable > 0) {
    Debug::LogWarning("store: " + std::to_string(unreadable) + " rows of " + TableName(index) + " in " + path_ +
                      " cannot be read; they read as missing");
  }
  return OpenResult::Ok;
}

// Drops the connection only; rows and staged keys stay for the next one. Finalizing a null
// statement does nothing, so a second call has no effect.
void StoreDatabase::Close() {
  for (auto& t : tables_) {
    sqlite3_finalize(t.upsert);
    sqlite3_finalize(t.erase);
    sqlite3_finalize(t.clear);
    t.upsert = t.erase = t.clear = nullptr;
  }
  if (db_) sqlite3_close_v2(db_);
  db_ = nullptr;
}

// Does on the calling thread what WriteBatch does on the worker, but reads the rows in place
// without copying them. It leaves the staging as it is, so that Commit can try again after a
// failure.
int StoreDatabase::WriteStaged() {
  int rc = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
  for (size_t i = 0; i < kTableCount && rc == SQLITE_OK; ++i) {
    auto& t = tables_[i];
    if (t.cleared || t.rewriteAll) rc = Run(t.clear);
    if (t.rewriteAll) {
      for (auto it = t.rows.begin(); it != t.rows.end() && rc == SQLITE_OK; ++it) {
        rc = BindRow(t.upsert, it->first, it->second);
        if (rc == SQLITE_OK) rc = Run(t.upsert);
      }
      // The staged keys need no pass of their own here: the table was emptied and every row in
      // memory written, which covers changes and deletions alike.
      continue;
    }
    for (auto k = t.staged.begin(); k != t.staged.end() && rc == SQLITE_OK; ++k) {
      if (auto row = t.rows.find(*k); row != t.rows.end()) {
        rc = BindRow(t.upsert, row->first, row->second);
        if (rc == SQLITE_OK) rc = Run(t.upsert);
      } else if (!t.cleared) {
        rc = sqlite3_bind_text64(t.erase, 1, k->data(), k->size(), SQLITE_STATIC, SQLITE_UTF8);
        if (rc == SQLITE_OK) rc = Run(t.erase);
      }
    }
  }
  if (rc == SQLITE_OK) rc = sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
  return rc;
}

bool StoreDatabase::Commit() {
  // A failed background batch is staged again and goes out below with everything else.
  FinishBackground();
  if (!HasStagedChanges()) return true;
  if (!db_ && !Connect()) return false;
  // The second round comes only after damage, when StartFresh has put a new file in place and
  // marked the rows for a full rewrite. Any other error ends the call at once.
  for (int attempt = 0; attempt < 2; ++attempt) {
    int rc = WriteStaged();
    if (rc == SQLITE_OK) {
      // The staging is dropped only after COMMIT has succeeded; before that it is the sole record
      // of what the file lacks.
      for (auto& t : tables_) {
        t.staged.clear();
        t.cleared = false;
        t.rewriteAll = false;
      }
      CommitSucceeded();
      return true;
    }
    // Read before the rollback, which would replace the connection's last error.
    std::string why = LastError();
    if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    if (IsDamage(rc) && attempt == 0) {
      Close();
      if (StartFresh(why)) continue;
      return false;
    }
    ReportFailure("store: saving " + path_ + " failed: " + why + "; the values are kept and the next save tries again");
    return false;
  }
  return false;
}

void StoreDatabase::SetSizeLimit(int64_t bytes) {
  // The worker uses the same connection, so it has to finish before the limit changes.
  FinishBackground();
  sizeLimit_ = bytes;
  if (!db_) return;
  int64_t pageSize = 4096;
  QueryOne(db_, "PRAGMA page_size", &pageSize, nullptr);
  // Rounds down to whole pages but never below one: 65536 bytes with 4096-byte pages give 16. A
  // limit of 0 or less restores the default.
  int64_t pages = bytes > 0 ? std::max<int64_t>(1, bytes / std::max<int64_t>(pageSize, 1)) : defaultMaxPages_;
  const std::string sql = "PRAGMA max_page_count=" + std::to_string(pages);
  QueryOne(db_, sql.c_str(), nullptr, nullptr);
}

std::string StoreDatabase::LastError() const {
  if (!db_) return "not open";
  return std::string(sqlite3_errmsg(db_)) + " (" + std::to_string(sqlite3_extended_errcode(db_)) + ")";
}

void StoreDatabase::ReportFailure(const std::string& message) {
  // Three failures in a row for the same reason log one error, and the save that then succeeds
  // reports 3 failed attempts. Failed connections count here too.
  ++failedCommits_;
  // A full disk fails every frame's save alike: report the first of a run and any change of reason.
  if (failedCommits_ == 1 || message != lastFailure_) Debug::LogError(message);
  lastFailure_ = message;
}

}  // namespace engine
