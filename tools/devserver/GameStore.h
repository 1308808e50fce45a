#pragma once
// The development server's records on one SQLite database (a file, or memory for tests): accounts with
// their bearer tokens, save parts per user and category, weekly ranking entries, mail and its claims,
// and payment reports. Every operation is one statement or one transaction, serialised by a mutex, so
// the server's threads may call in at once. SQLite failures throw StoreError; the server turns them into
// error answers at its request boundary.
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct sqlite3;

namespace kelvaris::devserver {

class StoreError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// One mail as the post box holds it. uid 0 sends it to every player; an empty country to every language.
struct Mail {
  int post_id = 0;  // given by AddMail
  int uid = 0;
  int sender_uid = 0;
  std::string sender_nickname;
  std::string reward_type;
  int reward_id = 0;
  std::string title;
  std::string desc;
  int reward_count = 0;
  int expire_time = 0;  // Unix seconds; 0 never expires
  int tab = 0;
  std::string country;
};

struct Payment {
  int uid = 0;
  std::string product_id;
  std::string order_id;
  std::string currency_price;
  std::string currency_code;
  std::string receipt;
  int64_t time = 0;
};

struct Account {
  int uid = 0;
  std::string platform;
  std::string authId;
  std::optional<std::string> nickname;  // the name saved through the nickname endpoint
  bool banned = false;
  int64_t joined = 0;                   // Unix seconds
};

struct RankingRow {
  int rank = 0;  // 1-based place
  int uid = 0;
  int score = 0;
  std::string nickname;
  std::string data;  // the entry's RankInfo as JSON text
};

class GameStore {
 public:
  // path "" keeps everything in memory. Throws StoreError when the database cannot be opened.
  explicit GameStore(const std::string& path);
  ~GameStore();
  GameStore(const GameStore&) = delete;
  GameStore& operator=(const GameStore&) = delete;

  // True once, for a database that had never been opened before (it then takes the seed).
  bool created() const { return created_; }

  // Accounts and tokens. A sign-in makes the account when it is new and issues a fresh token that
  // replaces the account's earlier one (kept as superseded). Tokens are stored as their SHA-256.
  struct SignInResult {
    Account account;
    bool isNew = false;
    std::string token;
  };
  SignInResult SignIn(std::string_view platform, std::string_view authId, int64_t now);
  enum class TokenState { Unknown, Current, Superseded };
  TokenState CheckToken(std::string_view token, int& uid);
  std::optional<Account> FindAccount(int uid);
  std::optional<int> FindUid(std::string_view platform, std::string_view authId);
  bool SetBanned(int uid, bool banned);

  enum class NicknameResult { Saved, Taken, NoAccount };
  // Names are unique ignoring ASCII letter case; saving one's own name again is accepted.
  NicknameResult SetNickname(int uid, std::string_view nickname);

  // Save parts: category → JSON text. SaveParts writes all or none.
  void SaveParts(int uid, const std::vector<std::pair<std::string, std::string>>& parts, int64_t now);
  // A client's save: a part whose stamp (the record's lastSaveTime) is older than the stored part's is
  // left out, so a save that arrives late never overwrites a newer one. Without a stamp on either side
  // the later arrival wins. Answers how many parts were left out; all or none are written.
  struct StampedPart {
    std::string category;
    std::string data;
    std::optional<double> stamp;
  };
  int SaveNewerParts(int uid, const std::vector<StampedPart>& parts, int64_t now);
  std::map<std::string, std::string> Parts(int uid);
  std::optional<std::string> Part(int uid, std::string_view category);

  // Weekly ranking. An upload keeps the higher of the old and new score (the time of reaching it breaks
  // ties) and always takes the new build.
  void PutRanking(std::string_view key, int week, int uid, int score, std::string_view data, int64_t now);
  // Rows with a score above 0, best first, at most limit of them.
  std::vector<RankingRow> Rankings(std::string_view key, int week, int limit);
  int RankedCount(std::string_view key, int week);
  std::optional<RankingRow> RankingOf(std::string_view key, int week, int uid);

  // Mail.
  int AddMail(const Mail& mail);
  // The mail a player can claim now (addressed to them or to everyone, language matching, not expired,
  // not claimed), newest first.
  std::vector<Mail> MailFor(int uid, std::string_view country, int64_t now);
  bool HasMail(int uid, int64_t now);
  // False when the mail is not in the player's list (unknown, another player's, expired or claimed).
  bool ClaimMail(int uid, int postId, int64_t now);

  // Payments. A report with an order id already recorded for the player is not recorded twice.
  void AddPayment(const Payment& payment);
  std::vector<Payment> Payments(int uid);

 private:
  class Transaction;
  void Exec(const char* sql);

  std::mutex mutex_;
  sqlite3* db_ = nullptr;
  bool created_ = false;
};

// Lower-case hex of RAND_bytes; throws StoreError when the generator fails.
std::string RandomHex(size_t bytes);

}  // namespace kelvaris::devserver
