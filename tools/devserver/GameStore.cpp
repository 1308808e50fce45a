/*
 * Keeps accounts, tokens, saves, rankings, mail, payments and analytics events in one SQLite
 * database. The constructor opens the connection and creates the tables; after that the methods
 * share db_, and they hold mutex_ while they use it because the connection is opened without
 * SQLite's own locking. Methods that run several dependent statements wrap them in a Transaction,
 * opened after the lock and committed as the last step. Rows come back through small reader
 * functions that depend on the column order of the matching SELECT.
 */
#include "tools/devserver/GameStore.h"

#include <openssl/evp.h>
#include <openssl/rand.h>
#include <sqlite3.h>

#include <limits>

#include "tools/devserver/Statement.h"

namespace kelvaris::devserver {

namespace {

// Must stay above 0: SignIn takes uid 0 to mean that no account was found, CheckToken reports it
// for unknown tokens, and mail addressed to uid 0 is for all players.
constexpr int kFirstUid = 1001;

// Runs at each open, so every statement has IF NOT EXISTS; a column added here does not reach a
// table that already exists. The keys carry rules the methods rely on. Nicknames are unique
// without regard to ASCII case, while NULL nicknames do not clash, so many accounts can be
// unnamed. The primary keys of parts and rankings are the conflict targets of the upserts. The
// partial index payments_order leaves blank order ids out, and clan_requests_pending allows one
// request with status 0 per sender.
const char* const kSchema = R"sql(
CREATE TABLE IF NOT EXISTS accounts(
  uid INTEGER PRIMARY KEY,
  platform TEXT NOT NULL,
  auth_id TEXT NOT NULL,
  nickname TEXT UNIQUE COLLATE NOCASE,
  banned INTEGER NOT NULL DEFAULT 0,
  joined INTEGER NOT NULL,
  UNIQUE(platform, auth_id));
CREATE TABLE IF NOT EXISTS tokens(
  hash TEXT PRIMARY KEY,
  uid INTEGER NOT NULL,
  current INTEGER NOT NULL);
CREATE INDEX IF NOT EXISTS tokens_uid ON tokens(uid);
CREATE TABLE IF NOT EXISTS parts(
  uid INTEGER NOT NULL,
  category TEXT NOT NULL,
  data TEXT NOT NULL,
  saved INTEGER NOT NULL,
  PRIMARY KEY(uid, category));
CREATE TABLE IF NOT EXISTS rankings(
  key TEXT NOT NULL,
  week INTEGER NOT NULL,
  uid INTEGER NOT NULL,
  score INTEGER NOT NULL,
  reached INTEGER NOT NULL,
  data TEXT NOT NULL,
  PRIMARY KEY(key, week, uid));
CREATE TABLE IF NOT EXISTS mail(
  post_id INTEGER PRIMARY KEY AUTOINCREMENT,
  uid INTEGER NOT NULL,
  sender_uid INTEGER NOT NULL,
  sender_nickname TEXT NOT NULL,
  reward_type TEXT NOT NULL,
  reward_id INTEGER NOT NULL,
  title TEXT NOT NULL,
  "desc" TEXT NOT NULL,
  reward_count INTEGER NOT NULL,
  expire_time INTEGER NOT NULL,
  tab INTEGER NOT NULL,
  country TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS claims(
  post_id INTEGER NOT NULL,
  uid INTEGER NOT NULL,
  time INTEGER NOT NULL,
  PRIMARY KEY(post_id, uid));
CREATE TABLE IF NOT EXISTS payments(
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  uid INTEGER NOT NULL,
  product_id TEXT NOT NULL,
  order_id TEXT NOT NULL,
  currency_price TEXT NOT NULL,
  currency_code TEXT NOT NULL,
  receipt TEXT NOT NULL,
  time INTEGER NOT NULL);
CREATE UNIQUE INDEX IF NOT EXISTS payments_order ON payments(uid, order_id) WHERE order_id <> '';
CREATE TABLE IF NOT EXISTS analytics_events(
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  time INTEGER NOT NULL,
  token TEXT,
  device_id TEXT NOT NULL,
  custom_user_id TEXT NOT NULL,
  event_name TEXT NOT NULL,
  params TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS clans(
  clan_id INTEGER PRIMARY KEY AUTOINCREMENT,
  clan_name TEXT NOT NULL UNIQUE COLLATE NOCASE,
  is_public TEXT NOT NULL,
  join_type TEXT NOT NULL,
  join_trophy INTEGER NOT NULL,
  preset TEXT NOT NULL,
  lang TEXT NOT NULL,
  region TEXT,
  description TEXT NOT NULL,
  notice TEXT NOT NULL,
  exp INTEGER NOT NULL DEFAULT 0,
  created INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS clan_members(
  uid INTEGER PRIMARY KEY,
  clan_id INTEGER NOT NULL,
  tier INTEGER NOT NULL,
  exp INTEGER NOT NULL DEFAULT 0,
  joined INTEGER NOT NULL,
  attended_day INTEGER NOT NULL DEFAULT -1);
CREATE INDEX IF NOT EXISTS clan_members_clan ON clan_members(clan_id);
CREATE TABLE IF NOT EXISTS clan_requests(
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  clan_id INTEGER NOT NULL,
  sender_uid INTEGER NOT NULL,
  status INTEGER NOT NULL,
  created INTEGER NOT NULL);
CREATE UNIQUE INDEX IF NOT EXISTS clan_requests_pending ON clan_requests(sender_uid) WHERE status = 0;
CREATE TABLE IF NOT EXISTS clan_mail(
  post_id INTEGER PRIMARY KEY AUTOINCREMENT,
  clan_id INTEGER NOT NULL,
  uid INTEGER NOT NULL,
  sender_uid INTEGER NOT NULL,
  sender_nickname TEXT NOT NULL,
  reward_type TEXT NOT NULL,
  reward_id INTEGER NOT NULL,
  title TEXT NOT NULL,
  "desc" TEXT NOT NULL,
  reward_count INTEGER NOT NULL,
  expire_time INTEGER NOT NULL,
  tab INTEGER NOT NULL,
  country TEXT NOT NULL,
  created INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS clan_claims(
  post_id INTEGER NOT NULL,
  uid INTEGER NOT NULL,
  time INTEGER NOT NULL,
  PRIMARY KEY(post_id, uid));
CREATE TABLE IF NOT EXISTS clan_purchases(
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  uid INTEGER NOT NULL,
  clan_id INTEGER NOT NULL,
  pid INTEGER NOT NULL,
  exp INTEGER NOT NULL,
  reward_type TEXT NOT NULL,
  reward_id INTEGER NOT NULL,
  reward_count INTEGER NOT NULL,
  time INTEGER NOT NULL);
)sql";

// Tokens are stored and looked up by this hash, 64 lowercase hex digits, so SignIn and CheckToken
// must both go through it. Changing the form would turn the tokens already stored into unknown
// ones.
std::string Sha256Hex(std::string_view text) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  if (EVP_Digest(text.data(), text.size(), digest, &length, EVP_sha256(), nullptr) != 1) {
    throw StoreError("token digest failed");
  }
  static const char* const kHex = "0123456789abcdef";
  std::string out;
  out.reserve(length * 2);
  for (unsigned int i = 0; i < length; ++i) {
    // High half first: the byte 0xA7 becomes "a7".
    out.push_back(kHex[digest[i] >> 4]);
    out.push_back(kHex[digest[i] & 0xf]);
  }
  return out;
}


// Reads by position, so the order here must match kAccountColumns.
Account ReadAccount(const Stmt& s) {
  Account a;
  a.uid = ToInt(s.Int(0));
  a.platform = s.Text(1);
  a.authId = s.Text(2);
  // A NULL column leaves the optional empty, which callers read as no nickname set.
  if (!s.IsNull(3)) a.nickname = s.Text(3);
  a.banned = s.Int(4) != 0;
  a.joined = s.Int(5);
  return a;
}

constexpr const char* kAccountColumns = "uid, platform, auth_id, nickname, banned, joined";

// The name a ranking row shows: the saved nickname, else the name in the player's user record.
constexpr const char* kRankingSelect = R"sql(
SELECT r.rank, r.uid, r.score,
       COALESCE(a.nickname, NULLIF(json_extract(p.data, '$.nickName'), ''), 'guest_' || r.uid),
       r.data
FROM (SELECT uid, score, data,
             ROW_NUMBER() OVER (ORDER BY score DESC, reached ASC, uid ASC) AS rank
      FROM rankings WHERE key = ?1 AND week = ?2 AND score > 0) AS r
LEFT JOIN accounts a ON a.uid = r.uid
LEFT JOIN parts p ON p.uid = r.uid AND p.category = 'user' AND json_valid(p.data)
)sql";

// Positions follow the select list of kRankingSelect. The name in column 3 is not NULL, since that
// query falls back to "guest_" and the uid.
RankingRow ReadRanking(const Stmt& s) {
  RankingRow row;
  row.rank = ToInt(s.Int(0));
  row.uid = ToInt(s.Int(1));
  row.score = ToInt(s.Int(2));
  row.nickname = s.Text(3);
  row.data = s.Text(4);
  return row;
}

// The alias m has to be kept by any query using this list, and the order is the one in which
// ReadMailRow receives the columns. The column desc is quoted because DESC is an SQL keyword.
constexpr const char* kMailColumns =
    "m.post_id, m.uid, m.sender_uid, m.sender_nickname, m.reward_type, m.reward_id, m.title, m.\"desc\", "
    "m.reward_count, m.expire_time, m.tab, m.country";

// Mail open to ?1 in language ?2 at time ?3.
constexpr const char* kMailOpen =
    "(m.uid = 0 OR m.uid = ?1) AND (m.country = '' OR m.country = ?2) "
    "AND (m.expire_time = 0 OR m.expire_time > ?3) "
    "AND NOT EXISTS (SELECT 1 FROM claims c WHERE c.post_id = m.post_id AND c.uid = ?1)";

}  // namespace


// Returns two hex digits per byte, so SignIn's 32 bytes make a token of 64 characters. A failing
// generator throws rather than giving out a predictable value.
std::string RandomHex(size_t bytes) {
  std::string raw(bytes, '\0');
  if (RAND_bytes(reinterpret_cast<unsigned char*>(raw.data()), static_cast<int>(bytes)) != 1) {
    throw StoreError("random generator failed");
  }
  static const char* const kHex = "0123456789abcdef";
  std::string out;
  out.reserve(bytes * 2);
  // The loop variable is unsigned so that a byte such as 0xF0 shifts to 15; as a negative char it
  // would index before the start of kHex.
  for (unsigned char c : raw) {
    out.push_back(kHex[c >> 4]);
    out.push_back(kHex[c & 0xf]);
  }
  return out;
}

// An empty path opens a database in memory, whose contents are gone when the store is destroyed.
GameStore::GameStore(const std::string& path) {
  const std::string name = path.empty() ? ":memory:" : path;
  // NOMUTEX turns off SQLite's per-connection locking, which makes mutex_ the only thing keeping
  // two threads off this connection.
  if (sqlite3_open_v2(name.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                      nullptr) != SQLITE_OK) {
    // SQLite normally returns a handle even when opening fails, and the handle is null only when
    // memory ran out. The message belongs to the handle, so it is copied before the close.
    std::string why = db_ ? sqlite3_errmsg(db_) : "out of memory";
    sqlite3_close(db_);
    db_ = nullptr;
    throw StoreError("cannot open " + name + ": " + why);
  }
  // A constructor that throws does not get its destructor run, so the connection has to be closed
  // here.
  try {
    // Waits up to two seconds when another connection holds the database lock, instead of failing
    // at once.
    sqlite3_busy_timeout(db_, 2000);
    // Write-ahead logging needs a file, so a memory database skips both settings.
    if (!path.empty()) {
      Exec("PRAGMA journal_mode=WAL");
      Exec("PRAGMA synchronous=NORMAL");
    }
    int64_t version = 0;
    {
      // The inner block ends this statement before the schema is run on the same connection.
      Stmt s(db_, "PRAGMA user_version");
      if (s.Next()) version = s.Int(0);
    }
    Exec(kSchema);
    // SQLite reports user_version 0 for a database in which it was never set. Writing 1 after the
    // schema means that a start cut short in between still counts as new the next time.
    if (version == 0) {
      created_ = true;
      Exec("PRAGMA user_version=1");
    }
  } catch (...) {
    sqlite3_close(db_);
    db_ = nullptr;
    throw;
  }
}

GameStore::~GameStore() { sqlite3_close(db_); }

// Takes no lock itself; the constructor can call it because no other thread has the object yet.
void GameStore::Exec(const char* sql) {
  char* message = nullptr;
  if (sqlite3_exec(db_, sql, nullptr, nullptr, &message) != SQLITE_OK) {
    // The text is allocated by SQLite, so it is copied and then released with sqlite3_free before
    // the throw.
    std::string why = message ? message : sqlite3_errmsg(db_);
    sqlite3_free(message);
    throw StoreError("database: " + why);
  }
}

// Finds or creates the account, then replaces its current token. Lookup, uid choice and inserts
// happen under one lock and one transaction, so two first sign-ins cannot pick the same uid and an
// account does not end up with two current tokens.
GameStore::SignInResult GameStore::SignIn(std::string_view platform, std::string_view authId, int64_t now) {
  std::lock_guard lock(mutex_);
  Transaction tx(*this);
  SignInResult result;
  {
    Stmt find(db_, (std::string("SELECT ") + kAccountColumns + " FROM accounts WHERE platform = ? AND auth_id = ?")
                       .c_str());
    find.Bind(1, platform).Bind(2, authId);
    if (find.Next()) result.account = ReadAccount(find);
  }
  // A default Account is taken to have uid 0, so this tests whether the lookup above found a row.
  if (result.account.uid == 0) {
    int64_t next = kFirstUid;
    {
      Stmt max(db_, "SELECT MAX(uid) FROM accounts");
      // MAX gives NULL on an empty table, which leaves 1001. With a highest uid of 1007 the next
      // is 1008.
      if (max.Next() && !max.IsNull(0)) next = std::max<int64_t>(kFirstUid, max.Int(0) + 1);
    }
    // Uids are held as int in the rest of the program, so the 64-bit value is checked before it is
    // narrowed below.
    if (next > std::numeric_limits<int>::max()) throw StoreError("no user id left");
    Stmt add(db_, "INSERT INTO accounts(uid, platform, auth_id, joined) VALUES(?, ?, ?, ?)");
    add.Bind(1, next).Bind(2, platform).Bind(3, authId).Bind(4, now).Run();
    result.account = Account{static_cast<int>(next), std::string(platform), std::string(authId), {}, false, now};
    result.isNew = true;
  }
  result.token = RandomHex(32);
  // Older tokens are kept and marked, not deleted; this lets CheckToken answer Superseded instead
  // of Unknown for a device that was signed in before.
  Stmt(db_, "UPDATE tokens SET current = 0 WHERE uid = ?").Bind(1, result.account.uid).Run();
  // Only the hash is written. The plain token exists in the result alone and cannot be read back
  // later.
  Stmt(db_, "INSERT INTO tokens(hash, uid, current) VALUES(?, ?, 1)")
      .Bind(1, Sha256Hex(result.token))
      .Bind(2, result.account.uid)
      .Run();
  tx.Commit();
  return result;
}

// The uid is filled in for a superseded token as well as a current one, so callers must look at
// the returned state and not just at the uid.
GameStore::TokenState GameStore::CheckToken(std::string_view token, int& uid) {
  uid = 0;
  if (token.empty()) return TokenState::Unknown;
  std::lock_guard lock(mutex_);
  Stmt s(db_, "SELECT uid, current FROM tokens WHERE hash = ?");
  s.Bind(1, Sha256Hex(token));
  if (!s.Next()) return TokenState::Unknown;
  uid = ToInt(s.Int(0));
  return s.Int(1) != 0 ? TokenState::Current : TokenState::Superseded;
}

std::optional<Account> GameStore::FindAccount(int uid) {
  std::lock_guard lock(mutex_);
  Stmt s(db_, (std::string("SELECT ") + kAccountColumns + " FROM accounts WHERE uid = ?").c_str());
  s.Bind(1, uid);
  if (!s.Next()) return std::nullopt;
  return ReadAccount(s);
}

// Looks up without side effects, whereas SignIn would create the account and replace its token.
std::optional<int> GameStore::FindUid(std::string_view platform, std::string_view authId) {
  std::lock_guard lock(mutex_);
  Stmt s(db_, "SELECT uid FROM accounts WHERE platform = ? AND auth_id = ?");
  s.Bind(1, platform).Bind(2, authId);
  if (!s.Next()) return std::nullopt;
  return ToInt(s.Int(0));
}

bool GameStore::SetBanned(int uid, bool banned) {
  std::lock_guard lock(mutex_);
  Stmt(db_, "UPDATE accounts SET banned = ? WHERE uid = ?").Bind(1, banned ? 1 : 0).Bind(2, uid).Run();
  // SQLite counts matched rows even when the value stays the same, so false means there is no such
  // uid. The count belongs to the connection, so it must be read before the lock is released.
  return sqlite3_changes(db_) > 0;
}

// Relies on the UNIQUE constraint instead of looking for the name first, which leaves no gap
// between check and write. A player may change the letter case of their own name, as a row does
// not conflict with itself.
GameStore::NicknameResult GameStore::SetNickname(int uid, std::string_view nickname) {
  std::lock_guard lock(mutex_);
  Stmt s(db_, "UPDATE accounts SET nickname = ? WHERE uid = ?");
  const int rc = s.Bind(1, nickname).Bind(2, uid).Run();
  // The low byte is the primary result code. A unique violation may arrive as the extended code
  // 2067, and 2067 & 0xff is 19, SQLITE_CONSTRAINT.
  if ((rc & 0xff) == SQLITE_CONSTRAINT) return NicknameResult::Taken;
  return sqlite3_changes(db_) > 0 ? NicknameResult::Saved : NicknameResult::NoAccount;
}

// Overwrites the given categories without comparing stamps, unlike SaveNewerParts, and leaves the
// player's other categories alone.
void GameStore::SaveParts(int uid, const std::vector<std::pair<std::string, std::string>>& parts, int64_t now) {
  std::lock_guard lock(mutex_);
  Transaction tx(*this);
  for (const auto& [category, data] : parts) {
    Stmt(db_, "INSERT OR REPLACE INTO parts(uid, category, data, saved) VALUES(?, ?, ?, ?)")
        .Bind(1, uid)
        .Bind(2, category)
        .Bind(3, data)
        .Bind(4, now)
        .Run();
  }
  tx.Commit();
}

// Returns how many parts were left out as stale. With a stored lastSaveTime of 100, a part stamped
// 90 is skipped, while one stamped 100 or 110 replaces it. Parts are applied in order, so a
// category listed twice is compared the second time with what the first one stored.
int GameStore::SaveNewerParts(int uid, const std::vector<StampedPart>& parts, int64_t now) {
  std::lock_guard lock(mutex_);
  Transaction tx(*this);
  int stale = 0;
  for (const StampedPart& part : parts) {
    // A stored part is replaced unless both carry a stamp and the stored one is newer.
    Stmt s(db_, R"sql(
INSERT INTO parts(uid, category, data, saved) VALUES(?1, ?2, ?3, ?4)
ON CONFLICT(uid, category) DO UPDATE SET data = excluded.data, saved = excluded.saved
WHERE ?5 IS NULL
   OR COALESCE(json_type(parts.data, '$.lastSaveTime'), '') NOT IN ('integer', 'real')
   OR json_extract(parts.data, '$.lastSaveTime') <= ?5)sql");
    s.Bind(1, uid).Bind(2, part.category).Bind(3, part.data).Bind(4, now);
    // An unstamped part binds NULL, which makes the first condition of the WHERE true and the
    // replacement unconditional.
    if (part.stamp) {
      s.BindReal(5, *part.stamp);
    } else {
      s.BindNull(5);
    }
    s.Run();
    // When the WHERE of the upsert is false, no row is inserted or updated and the count is 0.
    if (sqlite3_changes(db_) == 0) ++stale;
  }
  tx.Commit();
  return stale;
}

// Categories that were never saved are absent from the map, so an empty map means the player has
// saved nothing.
std::map<std::string, std::string> GameStore::Parts(int uid) {
  std::lock_guard lock(mutex_);
  std::map<std::string, std::string> out;
  Stmt s(db_, "SELECT category, data FROM parts WHERE uid = ?");
  s.Bind(1, uid);
  while (s.Next()) out.emplace(s.Text(0), s.Text(1));
  return out;
}

std::optional<std::string> GameStore::Part(int uid, std::string_view category) {
  std::lock_guard lock(mutex_);
  Stmt s(db_, "SELECT data FROM parts WHERE uid = ? AND category = ?");
  s.Bind(1, uid).Bind(2, category);
  if (!s.Next()) return std::nullopt;
  return s.Text(0);
}

void GameStore::PutRanking(std::string_view key, int week, int uid, int score, std::string_view data,
                           int64_t now) {
  std::lock_guard lock(mutex_);
  // The score can only rise within a week, while data is replaced each time. With 50 reached at
  // time 10, sending 40 at time 20 keeps 50 and 10; sending 70 at time 30 stores 70 and 30. The
  // right-hand sides see the row as it was before the update, so the CASE compares with the old
  // score although score is set in the same statement.
  Stmt(db_, R"sql(
INSERT INTO rankings(key, week, uid, score, reached, data) VALUES(?1, ?2, ?3, ?4, ?5, ?6)
ON CONFLICT(key, week, uid) DO UPDATE SET
  reached = CASE WHEN excluded.score > score THEN excluded.reached ELSE reached END,
  score = MAX(score, excluded.score),
  data = excluded.data
)sql")
      .Bind(1, key)
      .Bind(2, week)
      .Bind(3, uid)
      .Bind(4, score)
      .Bind(5, now)
      .Bind(6, data)
      .Run();
}

// SQLite reads a negative limit as no limit, and 0 gives an empty list.
std::vector<RankingRow> GameStore::Rankings(std::string_view key, int week, int limit) {
  std::lock_guard lock(mutex_);
  std::vector<RankingRow> rows;
  Stmt s(db_, (std::string(kRankingSelect) + " ORDER BY r.rank LIMIT ?3").c_str());
  s.Bind(1, key).Bind(2, week).Bind(3, limit);
  while (s.Next()) rows.push_back(ReadRanking(s));
  return rows;
}

int GameStore::RankedCount(std::string_view key, int week) {
  std::lock_guard lock(mutex_);
  // The score > 0 filter must match the one in kRankingSelect, or the total would disagree with
  // the ranks shown.
  Stmt s(db_, "SELECT COUNT(*) FROM rankings WHERE key = ? AND week = ? AND score > 0");
  s.Bind(1, key).Bind(2, week);
  return s.Next() ? ToInt(s.Int(0)) : 0;
}

std::optional<RankingRow> GameStore::RankingOf(std::string_view key, int week, int uid) {
  std::lock_guard lock(mutex_);
  // The uid filter sits outside the subquery that numbers the rows, so the rank is the place among
  // all players; inside it, the answer would be 1 for anyone. Equal scores do not share a rank:
  // the one reached earlier comes first, then the lower uid.
  Stmt s(db_, (std::string(kRankingSelect) + " WHERE r.uid = ?3").c_str());
  s.Bind(1, key).Bind(2, week).Bind(3, uid);
  if (!s.Next()) return std::nullopt;
  return ReadRanking(s);
}

// The post_id in the argument is ignored, and the id the database assigns is returned. Zero or
// empty values widen a mail: uid 0 reaches all players, an empty country all languages, and
// expire_time 0 never runs out.
int GameStore::AddMail(const Mail& mail) {
  std::lock_guard lock(mutex_);
  Stmt s(db_, R"sql(
INSERT INTO mail(uid, sender_uid, sender_nickname, reward_type, reward_id, title, "desc", reward_count,
                 expire_time, tab, country)
VALUES(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)
)sql");
  s.Bind(1, mail.uid)
      .Bind(2, mail.sender_uid)
      .Bind(3, mail.sender_nickname)
      .Bind(4, mail.reward_type)
      .Bind(5, mail.reward_id)
      .Bind(6, mail.title)
      .Bind(7, mail.desc)
      .Bind(8, mail.reward_count)
      .Bind(9, mail.expire_time)
      .Bind(10, mail.tab)
      .Bind(11, mail.country)
      .Run();
  // The last row id belongs to the connection, so it is read while the lock still keeps other
  // inserts out.
  return ToInt(sqlite3_last_insert_rowid(db_));
}

std::vector<Mail> GameStore::MailFor(int uid, std::string_view country, int64_t now) {
  std::lock_guard lock(mutex_);
  std::vector<Mail> out;
  // Mail to all players is a single row; the claims table records who has taken it, so it vanishes
  // for one player and stays open for the rest. A mail with expire_time 500 is already closed when
  // now is 500.
  Stmt s(db_, (std::string("SELECT ") + kMailColumns + " FROM mail m WHERE " + kMailOpen +
               " ORDER BY m.post_id DESC")
                  .c_str());
  s.Bind(1, uid).Bind(2, country).Bind(3, now);
  while (s.Next()) {
    out.push_back(ReadMailRow(s));
  }
  return out;
}

bool GameStore::HasMail(int uid, int64_t now) {
  std::lock_guard lock(mutex_);
  // Any language: the lobby call does not say which one the player reads.
  Stmt s(db_, "SELECT 1 FROM mail m WHERE (m.uid = 0 OR m.uid = ?1) AND (m.expire_time = 0 OR m.expire_time > ?3) "
              "AND NOT EXISTS (SELECT 1 FROM claims c WHERE c.post_id = m.post_id AND c.uid = ?1) LIMIT 1");
  // Parameter 2 is skipped so that the numbers match those in kMailOpen. The answer can be true
  // while MailFor lists nothing, when the open mail is in another language.
  s.Bind(1, uid).Bind(3, now);
  return s.Next();
}

// Checks again that the mail is open and records the claim under one lock, so two requests at once
// cannot both succeed. The primary key of claims also rules out a second row for the same player
// and mail.
bool GameStore::ClaimMail(int uid, int postId, int64_t now) {
  std::lock_guard lock(mutex_);
  Transaction tx(*this);
  {
    // The country is not part of a claim: a mail the player was shown stays claimable after a
    // language change.
    Stmt s(db_, "SELECT 1 FROM mail m WHERE m.post_id = ?4 AND (m.uid = 0 OR m.uid = ?1) "
                "AND (m.expire_time = 0 OR m.expire_time > ?3) "
                "AND NOT EXISTS (SELECT 1 FROM claims c WHERE c.post_id = m.post_id AND c.uid = ?1)");
    s.Bind(1, uid).Bind(3, now).Bind(4, postId);
    if (!s.Next()) return false;
  }
  Stmt(db_, "INSERT INTO claims(post_id, uid, time) VALUES(?, ?, ?)").Bind(1, postId).Bind(2, uid).Bind(3, now).Run();
  tx.Commit();
  return true;
}

void GameStore::AddPayment(const Payment& p) {
  std::lock_guard lock(mutex_);
  // OR IGNORE keeps the first report when the same player sends an order_id again. Reports with an
  // empty order_id fall outside the unique index, so each of them is stored.
  Stmt(db_, R"sql(
INSERT OR IGNORE INTO payments(uid, product_id, order_id, currency_price, currency_code, receipt, time)
VALUES(?, ?, ?, ?, ?, ?, ?)
)sql")
      .Bind(1, p.uid)
      .Bind(2, p.product_id)
      .Bind(3, p.order_id)
      .Bind(4, p.currency_price)
      .Bind(5, p.currency_code)
      .Bind(6, p.receipt)
      .Bind(7, p.time)
      .Run();
}

std::vector<Payment> GameStore::Payments(int uid) {
  std::lock_guard lock(mutex_);
  std::vector<Payment> out;
  // Ordering by id gives the payments in the order they were reported, whatever their times say.
  Stmt s(db_, "SELECT uid, product_id, order_id, currency_price, currency_code, receipt, time FROM payments "
              "WHERE uid = ? ORDER BY id");
  s.Bind(1, uid);
  while (s.Next()) {
    Payment p;
    p.uid = ToInt(s.Int(0));
    p.product_id = s.Text(1);
    p.order_id = s.Text(2);
    p.currency_price = s.Text(3);
    p.currency_code = s.Text(4);
    p.receipt = s.Text(5);
    p.time = s.Int(6);
    out.push_back(std::move(p));
  }
  return out;
}

void GameStore::AddAnalyticsEvent(const AnalyticsEvent& e) {
  std::lock_guard lock(mutex_);
  Stmt s(db_, R"sql(
INSERT INTO analytics_events(time, token, device_id, custom_user_id, event_name, params) VALUES(?, ?, ?, ?, ?, ?)
)sql");
  s.Bind(1, e.time);
  // A missing token is stored as NULL, not as an empty string, so AnalyticsEvents can give back
  // the same difference.
  if (e.token) {
    s.Bind(2, *e.token);
  } else {
    s.BindNull(2);
  }
  s.Bind(3, e.device_id).Bind(4, e.custom_user_id).Bind(5, e.event_name).Bind(6, e.params).Run();
}

std::vector<AnalyticsEvent> GameStore::AnalyticsEvents() {
  std::lock_guard lock(mutex_);
  std::vector<AnalyticsEvent> out;
  Stmt s(db_, "SELECT time, token, device_id, custom_user_id, event_name, params FROM analytics_events ORDER BY id");
  while (s.Next()) {
    AnalyticsEvent e;
    e.time = s.Int(0);
    // The optional stays empty for NULL, mirroring AddAnalyticsEvent.
    if (!s.IsNull(1)) e.token = s.Text(1);
    e.device_id = s.Text(2);
    e.custom_user_id = s.Text(3);
    e.event_name = s.Text(4);
    e.params = s.Text(5);
    out.push_back(std::move(e));
  }
  return out;
}

}  // namespace kelvaris::devserver
