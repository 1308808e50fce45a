#pragma once
// The store's SQLite helpers, shared by its source files: a prepared statement whose values are always
// bound, never spliced into the text, and a transaction that rolls back unless committed.
#include <sqlite3.h>

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

#include "tools/devserver/GameStore.h"

namespace kelvaris::devserver {

// A prepared statement; binds count from 1, columns from 0.
class Stmt {
 public:
  Stmt(sqlite3* db, const char* sql) : db_(db) {
    if (sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr) != SQLITE_OK) Fail();
  }
  ~Stmt() { sqlite3_finalize(stmt_); }
  Stmt(const Stmt&) = delete;
  Stmt& operator=(const Stmt&) = delete;

  Stmt& Bind(int i, int64_t v) {
    Check(sqlite3_bind_int64(stmt_, i, v));
    return *this;
  }
  Stmt& Bind(int i, std::string_view s) {
    Check(sqlite3_bind_text(stmt_, i, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT));
    return *this;
  }
  Stmt& BindReal(int i, double v) {
    Check(sqlite3_bind_double(stmt_, i, v));
    return *this;
  }
  Stmt& BindNull(int i) {
    Check(sqlite3_bind_null(stmt_, i));
    return *this;
  }
  // True while a row is ready.
  bool Next() {
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    Fail();
    return false;
  }
  // Runs to the end; the result code (a constraint breach is an answer, not a failure).
  int Run() {
    int rc;
    while ((rc = sqlite3_step(stmt_)) == SQLITE_ROW) {
    }
    if (rc != SQLITE_DONE && (rc & 0xff) != SQLITE_CONSTRAINT) Fail();
    return rc;
  }
  int64_t Int(int col) const { return sqlite3_column_int64(stmt_, col); }
  bool IsNull(int col) const { return sqlite3_column_type(stmt_, col) == SQLITE_NULL; }
  std::string Text(int col) const {
    const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, col));
    return t ? std::string(t, static_cast<size_t>(sqlite3_column_bytes(stmt_, col))) : std::string();
  }

 private:
  void Check(int rc) {
    if (rc != SQLITE_OK) Fail();
  }
  [[noreturn]] void Fail() const { throw StoreError(std::string("database: ") + sqlite3_errmsg(db_)); }

  sqlite3* db_;
  sqlite3_stmt* stmt_ = nullptr;
};

inline int ToInt(int64_t v) {
  if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return 0;
  return static_cast<int>(v);
}

// A mail row selected as post_id, uid, sender_uid, sender_nickname, reward_type, reward_id, title, desc,
// reward_count, expire_time, tab, country.
inline Mail ReadMailRow(const Stmt& s) {
  Mail m;
  m.post_id = ToInt(s.Int(0));
  m.uid = ToInt(s.Int(1));
  m.sender_uid = ToInt(s.Int(2));
  m.sender_nickname = s.Text(3);
  m.reward_type = s.Text(4);
  m.reward_id = ToInt(s.Int(5));
  m.title = s.Text(6);
  m.desc = s.Text(7);
  m.reward_count = ToInt(s.Int(8));
  m.expire_time = ToInt(s.Int(9));
  m.tab = ToInt(s.Int(10));
  m.country = s.Text(11);
  return m;
}

class GameStore::Transaction {
 public:
  explicit Transaction(GameStore& store) : store_(store) { store_.Exec("BEGIN IMMEDIATE"); }
  ~Transaction() {
    if (!done_) sqlite3_exec(store_.db_, "ROLLBACK", nullptr, nullptr, nullptr);
  }
  void Commit() {
    store_.Exec("COMMIT");
    done_ = true;
  }

 private:
  GameStore& store_;
  bool done_ = false;
};

}  // namespace kelvaris::devserver
