// The "clan/..." endpoints. Bodies are checked before anything is read from the store (flags "Y"/"N",
// enumeration names, integers in range; else HTTP 400); what the store refuses answers HTTP 200 with its
// own code: 403 where the player's tier or clan does not allow it, 404 for what is not there, 409 for a
// state that stands in the way.
#include <array>
#include <chrono>
#include <cstdio>
#include <limits>
#include <string>
#include <utility>

#include "tools/devserver/GameApi.h"

namespace kelvaris::devserver {

namespace {

constexpr std::array<std::string_view, 2> kJoinTypes = {"APPROVAL", "PERMIT"};
constexpr std::array<std::string_view, 4> kSearchTypes = {"region", "lang", "code", "clan_name"};
constexpr std::array<std::string_view, 9> kLanguages = {"NONE", "EN", "KR", "TC", "SC", "JP", "DE", "RU", "VI"};
// Both text limits count bytes, not letters: a Hangul syllable takes three in UTF-8, so 64 bytes
// hold 21 of them.
constexpr size_t kMaxClanNameBytes = 64;
constexpr size_t kMaxTextBytes = 2000;
// The client names the experience it earned; this caps what one call can add.
constexpr int kMaxExpPerCall = 1000000;
constexpr int kClanListSize = 50;

template <size_t N>
bool OneOf(const std::array<std::string_view, N>& list, std::string_view s) {
  for (std::string_view x : list) {
    if (x == s) return true;
  }
  return false;
}

// A body field failed its check: the message names it.
struct Reader {
  // Held by reference, so a Reader must not outlive the Call whose body it reads.
  const Json& body;
  // The first failure sticks: while this is set, further reads return false and leave it alone.
  // Handlers can chain reads with || and still report the field that failed first.
  std::string error;

  bool Int(std::string_view name, int& out, int min = std::numeric_limits<int>::min(),
           int max = std::numeric_limits<int>::max()) {
    if (!error.empty()) return false;
    if (!ReadInt(body, name, out, error)) return false;
    // Both bounds are inclusive. out already holds the refused number at this point, so a caller
    // must not use it after false.
    if (out < min || out > max) {
      error = "field '" + std::string(name) + "' must be from " + std::to_string(min) + " to " + std::to_string(max);
      return false;
    }
    return true;
  }
  bool Text(std::string_view name, std::string& out, size_t maxBytes = kMaxTextBytes) {
    if (!error.empty()) return false;
    if (!ReadString(body, name, out, error)) return false;
    if (out.size() > maxBytes) {
      error = "field '" + std::string(name) + "' is longer than " + std::to_string(maxBytes) + " bytes";
      return false;
    }
    return true;
  }
  template <size_t N>
  bool Name(std::string_view name, std::string& out, const std::array<std::string_view, N>& names) {
    // Goes through Text, so the sticky error and the length limit apply here too.
    if (!Text(name, out)) return false;
    if (!OneOf(names, out)) {
      // The message spells out the choices; for YesNo it ends in "must be one of Y, N".
      std::string list;
      for (std::string_view n : names) list += (list.empty() ? "" : ", ") + std::string(n);
      error = "field '" + std::string(name) + "' must be one of " + list;
      return false;
    }
    return true;
  }
  bool YesNo(std::string_view name, std::string& out) {
    static constexpr std::array<std::string_view, 2> kYesNo = {"Y", "N"};
    return Name(name, out, kYesNo);
  }
  bool OptionalText(std::string_view name, std::optional<std::string>& out) {
    if (!error.empty()) return false;
    const Json* v = FindField(body, name);
    // A missing field and an explicit null both count as not given: out stays as it was and the
    // read succeeds.
    if (!v || v->is_null()) return true;
    std::string text;
    if (!Text(name, text)) return false;
    out = std::move(text);
    return true;
  }
};

// Formats in UTC, as no time zone is applied. 90061 seconds are one day, one hour, one minute and
// one second, which gives "1970-01-02 01:01:01".
std::string TimeText(int64_t unixSeconds) {
  using namespace std::chrono;
  const sys_seconds t{seconds{unixSeconds}};
  // floor rounds towards the past, so the rest in hms is never negative, even for times before
  // 1970.
  const auto day = floor<days>(t);
  const year_month_day ymd{day};
  const hh_mm_ss hms{t - day};
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02u-%02u %02d:%02d:%02d", static_cast<int>(ymd.year()),
                static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()),
                static_cast<int>(hms.hours().count()), static_cast<int>(hms.minutes().count()),
                static_cast<int>(hms.seconds().count()));
  return text;
}

// Puts the nested settings and the clan's own columns side by side in one flat object. The keys
// are what clients see, so renaming one changes the protocol.
Json ClanJson(const ClanRow& c) {
  return Json{{"clan_id", c.clan_id},
              {"clan_name", c.settings.clan_name},
              {"join_type", c.settings.join_type},
              {"join_trophy", c.settings.join_trophy},
              {"members", c.members},
              {"max_members", c.max_members},
              {"clan_level", c.clan_level},
              {"clan_exp", c.clan_exp},
              {"is_public", c.settings.is_public},
              {"lang", c.settings.lang},
              {"preset", c.settings.preset},
              {"description", c.settings.description},
              {"notice", c.settings.notice},
              {"created", TimeText(c.created)},
              {"attendance", c.attendance},
              {"existsPosts", c.existsPosts}};
}

// Turns a missing row into JSON null, so callers can pass a store lookup straight in.
Json ClanJson(const std::optional<ClanRow>& c) { return c ? ClanJson(*c) : Json(nullptr); }

// The server keeps no clan coins, chests or trophies: those read 0.
Json MemberJson(const ClanMemberRow& m) {
  // join_date and created come from the same moment, once as the number from DateNumber and once
  // as text.
  return Json{{"uid", m.uid},
              {"clan_id", m.clan_id},
              {"tier", m.tier},
              {"level", m.level},
              {"exp", m.exp},
              {"clan_coin", 0},
              {"join_date", DateNumber(m.joined)},
              {"bronze_box", 0},
              {"silver_box", 0},
              {"gold_box", 0},
              {"created", TimeText(m.joined)},
              {"nickname", m.nickname},
              {"trophy", 0}};
}

Json MemberJson(const std::optional<ClanMemberRow>& m) { return m ? MemberJson(*m) : Json(nullptr); }

Json MailJson(const Mail& m) {
  return Json{{"post_id", m.post_id},         {"sender_uid", m.sender_uid}, {"sender_nickname", m.sender_nickname},
              {"reward_type", m.reward_type}, {"tab", m.tab},               {"reward_id", m.reward_id},
              {"reward_count", m.reward_count}, {"title", m.title},         {"desc", m.desc},
              {"expire_time", m.expire_time}};
}

// The one place where store outcomes become answers. data is sent only with Ok and dropped on a
// refusal, so a handler may build it before it knows the outcome.
Answer Outcome(ClanOutcome outcome, Json data = nullptr) {
  // Without a default label the compiler can warn when a new outcome has no case. NoSuchMail
  // leaves the switch for the return at the end, which also gives any value outside the
  // enumeration an answer.
  switch (outcome) {
    case ClanOutcome::Ok:
      return Ok(std::move(data));
    case ClanOutcome::NotInClan:
      return Refused(404, "not in a clan");
    case ClanOutcome::InClan:
      return Refused(409, "already in a clan");
    case ClanOutcome::NoSuchClan:
      return Refused(404, "no such clan");
    case ClanOutcome::NoSuchRequest:
      return Refused(404, "no such pending join request");
    case ClanOutcome::NoSuchMember:
      return Refused(404, "no such member of the clan");
    case ClanOutcome::NotAllowed:
      return Refused(403, "the player's tier does not allow this");
    case ClanOutcome::Full:
      return Refused(409, "the clan is full");
    case ClanOutcome::NameTaken:
      return Refused(409, "clan name is taken");
    case ClanOutcome::Pending:
      return Refused(409, "a join request is already pending");
    case ClanOutcome::NotOpen:
      return Refused(403, "the clan takes members by approval only");
    case ClanOutcome::AlreadyAttended:
      return Refused(409, "already checked in today");
    case ClanOutcome::NoSuchMail:
      break;
  }
  return Refused(404, "no such clan mail to claim");
}

// The player's own clan and membership, both null without a clan.
std::pair<Json, Json> Mine(const Call& c) {
  // Read from the store at each call, so a handler that has just changed something gets the new
  // state if it calls this afterwards.
  std::optional<ClanMemberRow> me = c.store.ClanMember(c.uid);
  if (!me) return {nullptr, nullptr};
  return {ClanJson(c.store.Clan(me->clan_id, c.uid, c.now)), MemberJson(*me)};
}

// Must be called after the store has applied the change: clanInfo is read back here, while
// clanResult repeats what the store reported in change.
Json ExpResult(const Call& c, const ClanExpChange& change) {
  auto [clan, member] = Mine(c);
  return Json{{"clanInfo", std::move(clan)},
              {"clanResult",
               Json{{"is_levelUp", change.is_levelUp}, {"clan_exp", change.clan_exp}, {"clan_level", change.clan_level}}}};
}

// Shared by Create and Modify. Only creating reads clan_name, lang and region; for Modify these
// three stay at the defaults of ClanSettings.
bool ReadSettings(Reader& r, ClanSettings& s, bool creating) {
  if (creating) {
    if (!r.Text("clan_name", s.clan_name, kMaxClanNameBytes)) return false;
    // Text has no lower limit, so the empty name is refused here.
    if (s.clan_name.empty()) {
      r.error = "clan_name is empty";
      return false;
    }
  }
  // Reading stops at the first bad field, so the order here decides which one the message names
  // when several are wrong.
  if (!r.YesNo("is_public", s.is_public) || !r.Name("join_type", s.join_type, kJoinTypes) ||
      !r.Int("join_trophy", s.join_trophy, 0) || !r.Text("preset", s.preset) || !r.Text("description", s.description) ||
      !r.Text("notice", s.notice)) {
    return false;
  }
  if (creating) return r.Name("lang", s.lang, kLanguages) && r.OptionalText("region", s.region);
  return true;
}

Answer MyInfo(const Call& c) {
  auto [clan, member] = Mine(c);
  return Ok(Json{{"clanInfo", std::move(clan)}, {"clanMemberInfo", std::move(member)}});
}

Answer Create(const Call& c) {
  Reader r{c.body, {}};
  ClanSettings s;
  if (!ReadSettings(r, s, true)) return BadRequest(r.error);
  int clanId = 0;
  // clanId is not part of the answer, which carries no data on success; the new clan can be read
  // through clan/myinfo.
  return Outcome(c.store.CreateClan(c.uid, s, c.now, clanId));
}

Answer List(const Call& c) {
  Reader r{c.body, {}};
  std::string filter, value;
  // The filter name is held to the four in kSearchTypes before it reaches the store; the value may
  // be any text within the length limit.
  if (!r.Name("filter_type", filter, kSearchTypes) || !r.Text("filter_value", value)) return BadRequest(r.error);
  Json list = Json::array();
  for (const ClanRow& clan : c.store.FindClans(filter, value, c.uid, c.now, kClanListSize)) list.push_back(ClanJson(clan));
  // Stays null when the player has no pending request, so the key is present in every successful
  // answer.
  Json request = nullptr;
  if (std::optional<ClanRequestRow> pending = c.store.PendingClanRequest(c.uid)) {
    request = Json{{"id", pending->id},
                   {"clan_id", pending->clan_id},
                   {"sander_uid", pending->sender_uid},
                   {"status", pending->status},
                   {"created", TimeText(pending->created)}};
  }
  auto [clan, member] = Mine(c);
  return Ok(Json{{"clanList", std::move(list)},
                 {"clanRequestInfo", std::move(request)},
                 {"clanInfo", std::move(clan)},
                 {"clanMemberInfo", std::move(member)}});
}

Answer RequestJoin(const Call& c) {
  Reader r{c.body, {}};
  int clanId = 0;
  if (!r.Int("clan_id", clanId)) return BadRequest(r.error);
  int requestId = 0;
  // Kept as a statement of its own: within a single call the order in which arguments are
  // evaluated is not fixed, and the JSON could be built while requestId is still 0.
  const ClanOutcome outcome = c.store.RequestToJoin(c.uid, clanId, c.now, requestId);
  return Outcome(outcome, Json{{"request_id", requestId}});
}

Answer PermitJoin(const Call& c) {
  Reader r{c.body, {}};
  int clanId = 0;
  if (!r.Int("clan_id", clanId)) return BadRequest(r.error);
  // Same answer shape as RequestJoin, with 0 because no request id comes out of a direct join.
  return Outcome(c.store.JoinOpenClan(c.uid, clanId, c.now), Json{{"request_id", 0}});
}

Answer CancelRequest(const Call& c) {
  Reader r{c.body, {}};
  int requestId = 0;
  if (!r.Int("request_id", requestId)) return BadRequest(r.error);
  return Outcome(c.store.CancelClanRequest(c.uid, requestId));
}

Answer RequestList(const Call& c) {
  // The clan comes from the caller's own membership and not from the body, so the list is always
  // that of the caller's clan.
  std::optional<ClanMemberRow> me = c.store.ClanMember(c.uid);
  if (!me) return Outcome(ClanOutcome::NotInClan);
  Json list = Json::array();
  for (const ClanRequestRow& q : c.store.ClanRequests(me->clan_id)) {
    // The row's id is called request_id here, the name that the cancel and accept endpoints read
    // from the body.
    list.push_back(Json{{"request_id", q.id},
                        {"sender_uid", q.sender_uid},
                        {"clan_id", q.clan_id},
                        {"created", TimeText(q.created)},
                        {"nickname", q.nickname},
                        {"trophy", 0}});
  }
  return Ok(Json{{"requestList", std::move(list)}});
}

Answer AcceptRequest(const Call& c) {
  Reader r{c.body, {}};
  int requestId = 0;
  std::string accepted;
  if (!r.Int("request_id", requestId) || !r.YesNo("is_accepted", accepted)) return BadRequest(r.error);
  // YesNo has already ruled out anything but "Y" and "N", so false here means a plain "N".
  return Outcome(c.store.AnswerClanRequest(c.uid, requestId, accepted == "Y", c.now));
}

Answer BanishMember(const Call& c) {
  Reader r{c.body, {}};
  int crew = 0;
  if (!r.Int("crew_uid", crew)) return BadRequest(r.error);
  // The caller comes first, the member to remove second; swapping these two ints would still
  // compile.
  return Outcome(c.store.Banish(c.uid, crew));
}

Answer Crews(const Call& c) {
  Reader r{c.body, {}};
  int clanId = 0;
  if (!r.Int("clan_id", clanId)) return BadRequest(r.error);
  // Looked up only to tell an unknown clan, answered with 404, from one whose list is merely
  // empty. The id may be that of any clan, not just the caller's.
  if (!c.store.Clan(clanId, c.uid, c.now)) return Outcome(ClanOutcome::NoSuchClan);
  Json crews = Json::array();
  for (const ClanMemberRow& m : c.store.ClanMembers(clanId)) crews.push_back(MemberJson(m));
  return Ok(Json{{"clanCrews", std::move(crews)}});
}

Answer Leave(const Call& c) { return Outcome(c.store.LeaveClan(c.uid)); }

Answer CrewInfo(const Call& c) {
  Reader r{c.body, {}};
  int crew = 0;
  if (!r.Int("crew_uid", crew)) return BadRequest(r.error);
  // Looks up the uid in the body, not the caller; a player without a membership gets 404.
  std::optional<ClanMemberRow> member = c.store.ClanMember(crew);
  if (!member) return Outcome(ClanOutcome::NoSuchMember);
  Json user = nullptr;
  if (std::optional<std::string> part = c.store.Part(crew, "user")) {
    // With exceptions turned off, text that is not JSON gives a discarded value instead of a
    // throw. That is no object either, so user stays null and the member's info is still sent.
    Json parsed = Json::parse(*part, nullptr, false);
    if (parsed.is_object()) user = std::move(parsed);
  }
  return Ok(Json{{"crewInfo", MemberJson(*member)}, {"user", std::move(user)}});
}

Answer Modify(const Call& c) {
  Reader r{c.body, {}};
  int clanId = 0;
  ClanSettings s;
  // Both reads share one Reader, so a bad clan_id is reported before any of the settings is looked
  // at.
  if (!r.Int("clan_id", clanId) || !ReadSettings(r, s, false)) return BadRequest(r.error);
  return Outcome(c.store.ModifyClan(c.uid, clanId, s));
}

Answer Tier(const Call& c) {
  Reader r{c.body, {}};
  int crew = 0, tier = 0;
  if (!r.Int("crew_uid", crew) || !r.Int("crew_tier", tier)) return BadRequest(r.error);
  // The numbers in the message are written by hand and have to follow these constants when they
  // change.
  if (tier != kClanMember && tier != kClanOfficer && tier != kClanMaster) {
    return BadRequest("field 'crew_tier' must be 1, 9 or 10");
  }
  const ClanOutcome outcome = c.store.ChangeTier(c.uid, crew, tier);
  if (outcome != ClanOutcome::Ok) return Outcome(outcome);
  // Both rows are read back after the change, so the answer shows the tiers as stored and not as
  // asked for.
  return Ok(Json{{"myClanMemberInfo", MemberJson(c.store.ClanMember(c.uid))},
                 {"crewClanMemberInfo", MemberJson(c.store.ClanMember(crew))}});
}

Answer Attendance(const Call& c) {
  Reader r{c.body, {}};
  int exp = 0;
  // A negative amount is refused, so a check-in cannot take experience away.
  if (!r.Int("exp", exp, 0, kMaxExpPerCall)) return BadRequest(r.error);
  ClanExpChange change;
  const ClanOutcome outcome = c.store.ClanAttendance(c.uid, exp, c.now, change);
  // Refusals return here because ExpResult reads the store; passed to Outcome as data, it would be
  // built even for a refusal.
  if (outcome != ClanOutcome::Ok) return Outcome(outcome);
  return Ok(ExpResult(c, change));
}

Answer Purchases(const Call& c) {
  Reader r{c.body, {}};
  ClanPurchase p;
  // pid and reward_id may be any int, while exp and reward_count must not be negative. The store
  // is not touched until all five fields have passed.
  if (!r.Int("pid", p.pid) || !r.Int("exp", p.exp, 0, kMaxExpPerCall) || !r.Text("reward_type", p.reward_type) ||
      !r.Int("reward_id", p.reward_id) || !r.Int("reward_count", p.reward_count, 0)) {
    return BadRequest(r.error);
  }
  ClanExpChange change;
  const ClanOutcome outcome = c.store.ClanPurchaseMade(c.uid, p, c.now, change);
  if (outcome != ClanOutcome::Ok) return Outcome(outcome);
  return Ok(ExpResult(c, change));
}

Answer PostBoxList(const Call& c) {
  Reader r{c.body, {}};
  std::string country;
  if (!r.Text("country", country)) return BadRequest(r.error);
  // Checked separately so that a player without a clan gets a 404 and not an empty list.
  if (!c.store.ClanMember(c.uid)) return Outcome(ClanOutcome::NotInClan);
  Json list = Json::array();
  for (const Mail& m : c.store.ClanMailFor(c.uid, country, c.now)) list.push_back(MailJson(m));
  return Ok(Json{{"list", std::move(list)}});
}

Answer PostBoxReward(const Call& c) {
  Reader r{c.body, {}};
  int postId = 0;
  if (!r.Int("post_id", postId)) return BadRequest(r.error);
  // Whatever stops the claim, the client gets the same 404, "no such clan mail to claim".
  if (!c.store.ClaimClanMail(c.uid, postId, c.now)) return Outcome(ClanOutcome::NoSuchMail);
  return Ok(Json{{"post_id", postId}});
}

// The handlers are local to this namespace, so a row here is their only way out: a new endpoint
// needs both its function and its row.
const Endpoint kClanEndpoints[] = {
    {"clan/myinfo", true, MyInfo},
    {"clan/create", true, Create},
    {"clan/list", true, List},
    {"clan/request/join", true, RequestJoin},
    {"clan/permit/join", true, PermitJoin},
    {"clan/request/cancel", true, CancelRequest},
    {"clan/request/list", true, RequestList},
    {"clan/request/accept", true, AcceptRequest},
    {"clan/banish", true, BanishMember},
    {"clan/crews", true, Crews},
    {"clan/leave", true, Leave},
    {"clan/crews/info", true, CrewInfo},
    {"clan/modify", true, Modify},
    {"clan/crews/tier", true, Tier},
    {"clan/attendance", true, Attendance},
    {"clan/postbox/list", true, PostBoxList},
    {"clan/postbox/reward", true, PostBoxReward},
    {"clan/purchases", true, Purchases},
};

}  // namespace

const Endpoint* FindClanEndpoint(std::string_view path) {
  for (const Endpoint& e : kClanEndpoints) {
    // The whole path has to match, so "clan/crews" does not catch "clan/crews/info" and the order
    // of the rows does not matter. The pointer goes into a static table and stays valid for the
    // whole run; an unknown path gives nullptr.
    if (e.path == path) return &e;
  }
  return nullptr;
}

}  // namespace kelvaris::devserver
