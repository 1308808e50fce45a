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

// One studio analytics report as received.
struct AnalyticsEvent {
  int64_t time = 0;  // Unix seconds
  std::optional<std::string> token;
  std::string device_id;
  std::string custom_user_id;
  std::string event_name;
  std::string params;  // event_params as JSON text ("\"\"" for the empty text)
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

// Clan tiers: the master leads, officers help run the clan, members take part.
constexpr int kClanMember = 1;
constexpr int kClanOfficer = 9;
constexpr int kClanMaster = 10;

// What a clan's founder or its leaders set.
struct ClanSettings {
  std::string clan_name;  // not changed by ModifyClan
  std::string is_public;  // "Y" / "N"
  std::string join_type;  // "APPROVAL" / "PERMIT"
  int join_trophy = 0;
  std::string preset;
  std::string lang;  // not changed by ModifyClan
  std::optional<std::string> region;
  std::string description;
  std::string notice;
};

// A clan as one player sees it: attendance and existsPosts are the viewer's.
struct ClanRow {
  int clan_id = 0;
  ClanSettings settings;
  int members = 0;
  int max_members = 0;
  int clan_level = 1;
  int clan_exp = 0;
  int64_t created = 0;  // Unix seconds
  int attendance = 0;   // 1 when the viewer checked in today (UTC)
  int existsPosts = 0;  // 1 while the viewer has clan mail to claim
};

struct ClanMemberRow {
  int uid = 0;
  int clan_id = 0;
  int tier = 0;
  int level = 0;  // the player's level from their user record
  int exp = 0;    // experience this member brought the clan
  int64_t joined = 0;
  std::string nickname;
};

struct ClanRequestRow {
  int id = 0;
  int clan_id = 0;
  int sender_uid = 0;
  int status = 0;  // 0 pending, 1 accepted, 2 refused, 3 withdrawn
  int64_t created = 0;
  std::string nickname;
};

struct ClanExpChange {
  int is_levelUp = 0;
  int clan_exp = 0;
  int clan_level = 0;
};

struct ClanPurchase {
  int pid = 0;
  int exp = 0;
  std::string reward_type;
  int reward_id = 0;
  int reward_count = 0;
};

enum class ClanOutcome {
  Ok,
  NotInClan,       // the player belongs to no clan
  InClan,          // the player already belongs to one
  NoSuchClan,
  NoSuchRequest,   // unknown, another's, another clan's or no longer pending
  NoSuchMember,    // not in the acting player's clan
  NotAllowed,      // the player's tier does not allow it
  Full,
  NameTaken,
  Pending,         // the player already waits on a join request
  NotOpen,         // the clan takes members by approval only
  AlreadyAttended, // once per UTC day
  NoSuchMail,
};

// The clan level for an experience total, and the members a clan of that level holds.
int ClanLevelFor(int64_t exp);
int ClanMaxMembers(int level);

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

  // Studio analytics reports, in arrival order.
  void AddAnalyticsEvent(const AnalyticsEvent& event);
  std::vector<AnalyticsEvent> AnalyticsEvents();

  // Payments. A report with an order id already recorded for the player is not recorded twice.
  void AddPayment(const Payment& payment);
  std::vector<Payment> Payments(int uid);

  // Clans. Every change is one transaction; the checks of who may do it run inside it.
  ClanOutcome CreateClan(int uid, const ClanSettings& settings, int64_t now, int& clanId);
  std::optional<ClanRow> Clan(int clanId, int viewer, int64_t now);
  std::optional<ClanMemberRow> ClanMember(int uid);
  std::vector<ClanMemberRow> ClanMembers(int clanId);  // highest tier first, then by joining
  // filter "region", "lang", "code" (the clan id as text) or "clan_name" (contains, ignoring ASCII case);
  // only public clans, except by code. At most limit of them.
  std::vector<ClanRow> FindClans(std::string_view filter, std::string_view value, int viewer, int64_t now,
                                 int limit);
  std::optional<ClanRequestRow> PendingClanRequest(int uid);
  std::vector<ClanRequestRow> ClanRequests(int clanId);  // pending, oldest first
  ClanOutcome RequestToJoin(int uid, int clanId, int64_t now, int& requestId);
  ClanOutcome JoinOpenClan(int uid, int clanId, int64_t now);
  ClanOutcome CancelClanRequest(int uid, int requestId);
  // Master and officers of the request's clan only.
  ClanOutcome AnswerClanRequest(int actor, int requestId, bool accept, int64_t now);
  // Master and officers, over members of a lower tier of their own clan.
  ClanOutcome Banish(int actor, int crew);
  // A leaving master hands the clan to the next in tier and seniority; the last member closes it.
  ClanOutcome LeaveClan(int uid);
  ClanOutcome ModifyClan(int actor, int clanId, const ClanSettings& settings);
  // Master and officers, over members of a lower tier, to a tier below their own; a master naming a new
  // master becomes an officer.
  ClanOutcome ChangeTier(int actor, int crew, int tier);
  // Attendance counts once per UTC day.
  ClanOutcome ClanAttendance(int uid, int exp, int64_t now, ClanExpChange& change);
  // Records the purchase, adds its experience and, with a reward, leaves it as mail for the clan.
  ClanOutcome ClanPurchaseMade(int uid, const ClanPurchase& purchase, int64_t now, ClanExpChange& change);
  // Mail to a clan; uid 0 reaches every member who joined before it was sent.
  int AddClanMail(int clanId, const Mail& mail, int64_t now);
  std::vector<Mail> ClanMailFor(int uid, std::string_view country, int64_t now);
  bool ClaimClanMail(int uid, int postId, int64_t now);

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
