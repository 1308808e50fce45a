/*
 * Answers the game client's requests by turning parsed JSON into GameStore calls and the results
 * into envelopes. FindEndpoint matches a path against a fixed table, then against the clan
 * endpoints; the caller runs the handler it gets with a Call that carries store, settings, time
 * and uid. Handlers check their fields before they write to the store, and they keep no state of
 * their own, so what lasts between requests lives in the store. ApplySeed fills that store from
 * the settings through the same store methods and nickname rules.
 */
#include "tools/devserver/GameApi.h"

#include <array>
#include <chrono>
#include <string>
#include <utility>
#include <vector>

namespace kelvaris::devserver {

namespace {

// Save refuses a category outside this list, and Lobby sends one key per entry, so a new kind of
// save has to be added here to be both stored and returned.
constexpr std::array<std::string_view, 9> kCategories = {"user",   "skill", "item",      "battle", "relics",
                                                         "pet",    "time",  "purchases", "comp"};
constexpr std::array<std::string_view, 4> kPlatforms = {"guest", "google", "apple", "facebook"};
constexpr size_t kMaxAuthIdBytes = 256;
constexpr int kMaxNicknameUnits = 15;  // UTF-16 units, as the client counts them


template <size_t N>
bool OneOf(const std::array<std::string_view, N>& list, std::string_view s) {
  for (std::string_view x : list) {
    if (x == s) return true;
  }
  return false;
}

// The name other players see: the saved nickname, else the one in the player's user record.
std::string DisplayName(GameStore& store, int uid) {
  // The ranking query in GameStore.cpp applies the same order of fallbacks in SQL. Change both
  // together, or a player's own row will show another name once it is ranked.
  if (auto account = store.FindAccount(uid); account && account->nickname) return *account->nickname;
  if (auto user = store.Part(uid, "user")) {
    Json j = Json::parse(*user, nullptr, false);
    std::string name;
    std::string ignored;
    if (ReadString(j, "nickName", name, ignored) && !name.empty()) return name;
  }
  return "guest_" + std::to_string(uid);
}

// Why a nickname cannot be used, or "" when it can.
std::string NicknameProblem(std::string_view name) {
  if (name.empty()) return "nickname is empty";
  int units = 0;
  for (size_t i = 0; i < name.size();) {
    const auto c = static_cast<unsigned char>(name[i]);
    // The high bits of the lead byte give the sequence length: 0xC3 >> 5 is 6, so two bytes. A
    // stray continuation byte such as 0x80 matches no pattern and gets 0. The size check in the
    // next line keeps the inner loop from reading past the end of a cut-off sequence.
    const int length = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xe ? 3 : (c >> 3) == 0x1e ? 4 : 0;
    if (length == 0 || i + static_cast<size_t>(length) > name.size()) return "nickname is not UTF-8";
    // Drops the length marker from the lead byte; the loop then appends six bits per continuation
    // byte. For C3 A9 this starts at 0x03 and ends at (0x03 << 6) | 0x29 = 0xE9.
    char32_t cp = length == 1 ? c : length == 2 ? (c & 0x1f) : length == 3 ? (c & 0x0f) : (c & 0x07);
    for (int k = 1; k < length; ++k) {
      const auto cc = static_cast<unsigned char>(name[i + static_cast<size_t>(k)]);
      if ((cc >> 6) != 0x2) return "nickname is not UTF-8";
      cp = (cp << 6) | (cc & 0x3f);
    }
    // Smallest code point that needs a given length, indexed by length. It catches overlong forms:
    // C0 AF decodes to 0x2F, which is below 0x80 and so has no valid two-byte form. Surrogates and
    // values above 0x10FFFF are refused in the same test.
    constexpr char32_t kMinOfLength[] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < kMinOfLength[length] || cp > 0x10ffff || (cp >= 0xd800 && cp <= 0xdfff)) {
      return "nickname is not UTF-8";
    }
    const bool control = cp < 0x20 || (cp >= 0x7f && cp <= 0x9f);
    // Besides visible gaps this covers the zero-width space 0x200B and the byte order mark 0xFEFF.
    // The test runs on each code point, so a space inside the name is refused as well as one at
    // the ends.
    const bool space = cp == ' ' || cp == 0xa0 || cp == 0x1680 || (cp >= 0x2000 && cp <= 0x200b) || cp == 0x2028 ||
                       cp == 0x2029 || cp == 0x202f || cp == 0x205f || cp == 0x3000 || cp == 0xfeff;
    if (control || space) return "nickname holds a space or control character";
    // Code points from 0x10000 up take a surrogate pair in UTF-16. Seven such emoji count 14 units
    // and fit; eight count 16 and do not.
    units += cp >= 0x10000 ? 2 : 1;
    i += static_cast<size_t>(length);
  }
  if (units > kMaxNicknameUnits) return "nickname is longer than 15 characters";
  // "guest_" and digits is the name every unnamed player shows.
  std::string lower;
  // Folds ASCII letters alone; bytes of multi-byte characters fall outside A to Z and pass
  // unchanged. The NOCASE collation on the nickname column folds the same letters.
  for (char c : name) lower.push_back(c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c);
  // Index 6 is the first character after the prefix. "Guest_1001" is refused, while "guest_" alone
  // and "guest_12a" pass.
  if (lower.rfind("guest_", 0) == 0 && lower.size() > 6 &&
      lower.find_first_not_of("0123456789", 6) == std::string::npos) {
    return "nickname is reserved";
  }
  return "";
}

Answer Time(const Call& c) { return Ok(Json{{"serverTime", c.now}}); }

// A status set in the settings wins; the app version check can only turn 0 into 1. With
// min_app_version 120, a client sending 110 gets 1, and a minimum of 0 switches the check off.
Answer Version(const Call& c) {
  const VersionSettings& v = c.settings.version;
  int appVersion = 0;
  std::string error;
  if (!ReadInt(c.body, "v", appVersion, error)) return BadRequest(error);
  int status = v.status;
  if (status == 0 && v.min_app_version > 0 && appVersion < v.min_app_version) status = 1;
  return Ok(Json{{"status", status},
                 {"spec_version", v.spec_version},
                 {"app_version", v.app_version},
                 {"language_version", v.language_version},
                 {"isBannedMsg", v.isBannedMsg},
                 {"isBannedExpired", v.isBannedExpired}});
}

Answer Config(const Call& c) {
  Json rows = Json::array();
  for (const ConfigRow& r : c.settings.config) {
    rows.push_back(Json{{"id", r.id}, {"key", r.key}, {"value", r.value}, {"filter", r.filter}, {"type", r.type}});
  }
  return Ok(Json{{"config", std::move(rows)}});
}

Answer AuthLogin(const Call& c) {
  std::string authId, platform, error;
  if (!ReadString(c.body, "auth_id", authId, error) || !ReadString(c.body, "auth_platform", platform, error)) {
    return BadRequest(error);
  }
  if (authId.empty()) return BadRequest("auth_id is empty");
  if (authId.size() > kMaxAuthIdBytes) return BadRequest("auth_id is longer than 256 bytes");
  if (!OneOf(kPlatforms, platform)) return BadRequest("auth_platform must be guest, google, apple or facebook");
  // Signing in creates the account when the platform and id pair is new. Either way it issues a
  // fresh token and supersedes the account's earlier ones.
  GameStore::SignInResult r = c.store.SignIn(platform, authId, c.now);
  return Ok(Json{{"isNew", r.isNew ? 1 : 0},
                 {"isNickname", r.account.nickname ? 1 : 0},
                 {"uid", r.account.uid},
                 {"isBanned", r.account.banned ? 1 : 0},
                 {"isRegion", 0},
                 {"token", r.token},
                 {"joined_day", DateNumber(r.account.joined)}});
}

Answer Lobby(const Call& c) {
  const std::map<std::string, std::string> parts = c.store.Parts(c.uid);
  Json userData = nullptr;
  // UserData stays null for a player with no stored parts. Once one part exists, the object holds
  // all the categories, with null for those not stored.
  if (!parts.empty()) {
    userData = Json::object();
    for (std::string_view category : kCategories) {
      auto it = parts.find(std::string(category));
      // With exceptions turned off, text that does not parse gives a discarded value, which the
      // next line sends as null so that one bad part does not fail the whole lobby answer.
      Json value = it == parts.end() ? Json(nullptr) : Json::parse(it->second, nullptr, false);
      userData[std::string(category)] = value.is_discarded() ? Json(nullptr) : std::move(value);
    }
  }
  // This is the saved nickname alone, without the fallbacks of DisplayName; an empty string means
  // none has been set.
  auto account = c.store.FindAccount(c.uid);
  return Ok(Json{{"UserData", std::move(userData)},
                 {"nickname", account && account->nickname ? *account->nickname : std::string()},
                 {"weekNumber", WeekNumber(c.now)},
                 {"existsPost", c.store.HasMail(c.uid, c.now) ? 1 : 0}});
}

// The whole list is checked before anything is stored, so one bad part refuses the request and
// leaves the saved data as it was.
Answer Save(const Call& c) {
  const Json* list = FindField(c.body, "data_list");
  if (!list || !list->is_array()) return BadRequest("data_list must be an array");
  std::vector<GameStore::StampedPart> parts;
  for (const Json& part : *list) {
    if (!part.is_object()) return BadRequest("every part of data_list must be an object");
    std::string category, error;
    if (!ReadString(part, "category", category, error)) return BadRequest(error);
    if (!OneOf(kCategories, category)) return BadRequest("unknown save category '" + category + "'");
    const Json* data = FindField(part, "data");
    // A missing data field counts as null, and null is accepted for any category.
    const Json value = data ? *data : Json(nullptr);
    const bool fits = value.is_null() || (category == "purchases" ? value.is_array() : value.is_object());
    if (!fits) {
      return BadRequest("data of '" + category + "' must be " + (category == "purchases" ? "an array" : "an object"));
    }
    std::optional<double> stamp;
    // Arrays and nulls carry no stamp, and neither does an object whose lastSaveTime is not a
    // number. The store replaces the saved part with an unstamped one without comparing ages.
    if (value.is_object()) {
      if (auto it = value.find("lastSaveTime"); it != value.end() && it->is_number()) stamp = it->get<double>();
    }
    // The part's own uid is the client's idea; the record is stored under the token's account.
    parts.push_back({std::move(category), Dump(value), stamp});
  }
  // Stale parts are acknowledged like the rest: the client has nothing better to send.
  c.store.SaveNewerParts(c.uid, parts, c.now);
  return Ok();
}

Answer Nickname(const Call& c) {
  std::string nickname, error;
  if (!ReadString(c.body, "nickname", nickname, error)) return BadRequest(error);
  // A name that was read but breaks the rules answers HTTP 200 with envelope code 400, unlike the
  // unreadable field above, which answers HTTP 400.
  if (std::string problem = NicknameProblem(nickname); !problem.empty()) return Refused(400, problem);
  switch (c.store.SetNickname(c.uid, nickname)) {
    case GameStore::NicknameResult::Saved:
      return Ok();
    case GameStore::NicknameResult::Taken:
      return Refused(409, "nickname is taken");
    case GameStore::NicknameResult::NoAccount:
      break;
  }
  return Refused(404, "no such account");
}

Json RankingRowJson(const RankingRow& row) {
  Json data = Json::parse(row.data, nullptr, false);
  return Json{{"rank", row.rank},
              {"nickName", row.nickname},
              {"score", row.score},
              {"data", data.is_discarded() ? Json(nullptr) : std::move(data)}};
}

// One call both submits and reads. The score is stored before the lists are fetched, so the answer
// already reflects it.
Answer WeeklyRanking(const Call& c) {
  std::string key, error;
  int score = 0, update = 0, week = 0;
  if (!ReadString(c.body, "key", key, error) || !ReadInt(c.body, "score", score, error) ||
      !ReadInt(c.body, "update", update, error) || !ReadInt(c.body, "week", week, error)) {
    return BadRequest(error);
  }
  if (key.empty()) return BadRequest("key is empty");
  if (week < 0) return BadRequest("week must not be negative");
  // Week 0 asks for the current week; the resolved number goes back to the client as weekNumber.
  if (week == 0) week = WeekNumber(c.now);
  if (update == 1) {
    const Json* data = FindField(c.body, "data");
    if (!data || !data->is_object()) return BadRequest("update 1 needs a data object");
    Json entry = *data;
    entry["uid"] = c.uid;  // a player ranks only under their own id
    // The store keeps the best score of the week, so myInfo can show more than was just sent.
    c.store.PutRanking(key, week, c.uid, score, Dump(entry), c.now);
  }
  Json rankings = Json::array();
  for (const RankingRow& row : c.store.Rankings(key, week, c.settings.rankingListSize)) {
    rankings.push_back(RankingRowJson(row));
  }
  Json mine;
  // Entries with a score of 0 or less are not ranked, so such a player gets the rank 0 row below
  // even after submitting.
  if (auto own = c.store.RankingOf(key, week, c.uid)) {
    mine = RankingRowJson(*own);
  } else {
    mine = Json{{"rank", 0}, {"nickName", DisplayName(c.store, c.uid)}, {"score", 0}, {"data", nullptr}};
  }
  return Ok(Json{{"myInfo", std::move(mine)},
                 {"weekNumber", week},
                 {"totalUserCount", c.store.RankedCount(key, week)},
                 {"rankings", std::move(rankings)}});
}

Answer PaymentReport(const Call& c) {
  Payment p;
  std::string error;
  if (!ReadString(c.body, "product_id", p.product_id, error) || !ReadString(c.body, "order_id", p.order_id, error) ||
      !ReadString(c.body, "currency_price", p.currency_price, error) ||
      !ReadString(c.body, "currency_code", p.currency_code, error) || !ReadString(c.body, "receipt", p.receipt, error)) {
    return BadRequest(error);
  }
  if (p.product_id.empty()) return BadRequest("product_id is empty");
  p.uid = c.uid;
  p.time = c.now;
  // The store ignores an order_id this player has already reported, so a client that repeats a
  // report gets the same ok.
  c.store.AddPayment(p);
  return Ok();
}

Json MailJson(const Mail& m) {
  return Json{{"post_id", m.post_id},         {"sender_uid", m.sender_uid}, {"sender_nickname", m.sender_nickname},
              {"reward_type", m.reward_type}, {"reward_id", m.reward_id},   {"title", m.title},
              {"desc", m.desc},               {"reward_count", m.reward_count}, {"expire_time", m.expire_time},
              {"tab", m.tab}};
}

Answer PostBoxList(const Call& c) {
  std::string country, error;
  if (!ReadString(c.body, "country", country, error)) return BadRequest(error);
  Json list = Json::array();
  for (const Mail& m : c.store.MailFor(c.uid, country, c.now)) list.push_back(MailJson(m));
  return Ok(Json{{"list", std::move(list)}});
}

Answer PostBoxReward(const Call& c) {
  int postId = 0;
  std::string error;
  if (!ReadInt(c.body, "post_id", postId, error)) return BadRequest(error);
  // Mail that does not exist, has expired, belongs to another player or was already claimed gives
  // the same 404 code.
  if (!c.store.ClaimMail(c.uid, postId, c.now)) return Refused(404, "no such mail to claim");
  return Ok(Json{{"post_id", postId}});
}

// The bool is needsToken. Handlers marked true rely on c.uid being a signed-in player, so a new
// handler that uses c.uid must be marked true as well.
const Endpoint kEndpoints[] = {
    {"time", false, Time},
    {"version", false, Version},
    {"config", false, Config},
    {"auth/login", false, AuthLogin},
    {"users/lobby", true, Lobby},
    {"users/data/save", true, Save},
    {"users/nickname/save", true, Nickname},
    {"payment", true, PaymentReport},
    {"rankings/weekly", true, WeeklyRanking},
    {"postbox/list", true, PostBoxList},
    {"postbox/reward", true, PostBoxReward},
};

}  // namespace

Json Envelope(int code, std::string_view msg, Json data) {
  return Json{{"code", code}, {"msg", std::string(msg)}, {"data", std::move(data)}};
}

Answer Error(int status, std::string_view msg) { return Answer{status, Envelope(status, msg)}; }
Answer Ok(Json data) { return Answer{200, Envelope(kCodeOk, "ok", std::move(data))}; }
Answer Refused(int code, std::string_view msg) { return Answer{200, Envelope(code, msg)}; }
Answer BadRequest(const std::string& msg) { return Error(400, msg); }

const Endpoint* FindEndpoint(std::string_view path) {
  for (const Endpoint& e : kEndpoints) {
    if (e.path == path) return &e;
  }
  return FindClanEndpoint(path);
}

// Both divisions round down, where plain C++ division rounds toward zero and would make the period
// around 1970 too long.
int WeekNumber(int64_t now) {
  // For now = -1 this gives -86400 / 86400 = -1, the day before 1970-01-01, rather than 0.
  const int64_t days = now >= 0 ? now / 86400 : (now - 86399) / 86400;
  const int64_t shifted = days + 3;  // 1970-01-01 was a Thursday
  // Monday 1969-12-29 is day -3, shifted 0, week 0. Monday 1970-01-05 is day 4, shifted 7, week 1.
  // The Sunday before week 0 is day -4, shifted -1, and (-1 - 6) / 7 gives week -1.
  return static_cast<int>(shifted >= 0 ? shifted / 7 : (shifted - 6) / 7);
}

int DateNumber(int64_t now) {
  using namespace std::chrono;
  // floor rounds down for times before 1970 too. For now = 0 the result is 1970 * 10000 + 1 * 100
  // + 1 = 19700101.
  const auto day = floor<days>(sys_seconds{seconds{now}});
  const year_month_day ymd{day};
  return static_cast<int>(ymd.year()) * 10000 + static_cast<int>(static_cast<unsigned>(ymd.month())) * 100 +
         static_cast<int>(static_cast<unsigned>(ymd.day()));
}

// Running this twice on one store is not neutral: the mail is added again under new ids, and
// signing in supersedes the tokens the seed players hold. On an empty store the players get uids
// in settings order from 1001.
void ApplySeed(GameStore& store, const ServerSettings& settings, int64_t now) {
  for (const SeedPlayer& p : settings.players) {
    const int uid = store.SignIn(p.auth_platform, p.auth_id, now).account.uid;
    // A nickname that breaks the rules or is already taken is skipped without an error, and the
    // player keeps the fallback name.
    if (!p.nickname.empty() && NicknameProblem(p.nickname).empty()) store.SetNickname(uid, p.nickname);
    for (const SeedRanking& r : p.rankings) {
      Json entry = Json::parse(r.data, nullptr, false);
      // Text that does not parse is not an object either, so it is skipped here too; the uid can
      // be set on an object alone.
      if (!entry.is_object()) continue;
      entry["uid"] = uid;
      store.PutRanking(r.key, WeekNumber(now), uid, r.score, Dump(entry), now);
    }
  }
  for (const Mail& m : settings.mail) store.AddMail(m);
}

}  // namespace kelvaris::devserver
