// The clan records: clans, their members with tiers, join requests, clan mail and clan purchases.
#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <limits>

#include "tools/devserver/GameStore.h"
#include "tools/devserver/Statement.h"

namespace kelvaris::devserver {

namespace {

// Stores and changes clan state in SQLite, and works out a clan's level and member limit from its
// experience total instead of storing them. Public methods take mutex_ first and then call helpers
// that receive the raw database handle; those helpers do not lock, so they must run with the mutex
// already held. Changes made of several steps open a Transaction, check the acting player's
// membership and tier inside it, write, and call Commit last, so an early return leaves without
// committing. Row readers depend on the column order of the SELECT text they are paired with.
struct ClanLevel {
  // Entries must stay in ascending order of this value, because ClanLevelFor keeps the last entry
  // whose threshold is reached.
  int64_t exp;  // total experience that reaches the level
  // A clan counts as full once its member count reaches this number, so level 1 takes a 20th
  // member but not a 21st.
  int maxMembers;
};
// Levels 1 to 10.
constexpr std::array<ClanLevel, 10> kClanLevels = {{{0, 20},
                                                    {100, 22},
                                                    {300, 24},
                                                    {600, 26},
                                                    {1000, 28},
                                                    {1500, 30},
                                                    {2100, 32},
                                                    {2800, 34},
                                                    {3600, 36},
                                                    {4500, 40}}};

// Number of the UTC day, rounded down on both sides of zero. 86399 gives day 0 and 86400 gives day
// 1. Plain division would also put -1 in day 0, so negative times are shifted first: (-1 - 86399)
// / 86400 = -1.
int64_t DayOf(int64_t now) { return now >= 0 ? now / 86400 : (now - 86399) / 86400; }

// The name other players see: the saved nickname, else the name in the player's user record.
constexpr const char* kNameOf = "COALESCE(a.nickname, NULLIF(json_extract(p.data, '$.nickName'), ''), 'guest_' || %)";

// Puts the column into the one % of kNameOf, so a player 42 without any name reads as guest_42.
// The result refers to aliases a and p, so the query must also include PlayerJoin for the same
// column. The column becomes SQL text and must be a fixed name from the code, not input.
std::string NameOf(const char* uidColumn) {
  std::string s = kNameOf;
  s.replace(s.find('%'), 1, uidColumn);
  return s;
}

// Left joins keep the row when the player has no account or no user part. Testing json_valid in
// the join condition makes a malformed record count as absent; otherwise json_extract would raise
// an error and fail the whole query.
std::string PlayerJoin(const char* uidColumn) {
  return std::string(" LEFT JOIN accounts a ON a.uid = ") + uidColumn + " LEFT JOIN parts p ON p.uid = " +
         uidColumn + " AND p.category = 'user' AND json_valid(p.data)";
}

// Built once and shared; callers append their own WHERE and ORDER BY. A missing level in the user
// record becomes 0. Adding or moving a column means changing the indexes in ReadMember as well.
const std::string& MemberSelect() {
  static const std::string kSql =
      "SELECT m.uid, m.clan_id, m.tier, CAST(COALESCE(json_extract(p.data, '$.level'), 0) AS INTEGER), m.exp, "
      "m.joined, " +
      NameOf("m.uid") + " FROM clan_members m" + PlayerJoin("m.uid");
  return kSql;
}

// Expects a statement made from MemberSelect that is standing on a row, since columns are read by
// position.
ClanMemberRow ReadMember(const Stmt& s) {
  ClanMemberRow m;
  m.uid = ToInt(s.Int(0));
  m.clan_id = ToInt(s.Int(1));
  m.tier = ToInt(s.Int(2));
  m.level = ToInt(s.Int(3));
  m.exp = ToInt(s.Int(4));
  m.joined = s.Int(5);
  m.nickname = s.Text(6);
  return m;
}

// Same pattern as MemberSelect, with the name looked up for the sender. Its six columns are read
// by position in ReadRequest.
const std::string& RequestSelect() {
  static const std::string kSql = "SELECT r.id, r.clan_id, r.sender_uid, r.status, r.created, " +
                                  NameOf("r.sender_uid") + " FROM clan_requests r" + PlayerJoin("r.sender_uid");
  return kSql;
}

// Needs a current row of a RequestSelect statement; the caller must have seen Next succeed.
ClanRequestRow ReadRequest(const Stmt& s) {
  ClanRequestRow r;
  r.id = ToInt(s.Int(0));
  r.clan_id = ToInt(s.Int(1));
  r.sender_uid = ToInt(s.Int(2));
  r.status = ToInt(s.Int(3));
  r.created = s.Int(4);
  r.nickname = s.Text(5);
  return r;
}

// ?1 the viewer, ?2 today's day number, ?3 now.
constexpr const char* kClanSelect = R"sql(
SELECT c.clan_id, c.clan_name, c.is_public, c.join_type, c.join_trophy, c.preset, c.lang, c.region,
       c.description, c.notice, c.exp, c.created,
       (SELECT COUNT(*) FROM clan_members m WHERE m.clan_id = c.clan_id),
       EXISTS (SELECT 1 FROM clan_members m WHERE m.clan_id = c.clan_id AND m.uid = ?1 AND m.attended_day = ?2),
       EXISTS (SELECT 1 FROM clan_mail x JOIN clan_members m ON m.uid = ?1 AND m.clan_id = x.clan_id
               WHERE x.clan_id = c.clan_id AND (x.uid = 0 OR x.uid = ?1) AND x.created >= m.joined
                 AND (x.expire_time = 0 OR x.expire_time > ?3)
                 AND NOT EXISTS (SELECT 1 FROM clan_claims k WHERE k.post_id = x.post_id AND k.uid = ?1))
FROM clans c
)sql";

// Reads a row of kClanSelect by position. Columns 0 to 11 come from the clan itself, 12 is the
// member count, and 13 and 14 are the flags that depend on the viewer.
ClanRow ReadClan(const Stmt& s) {
  ClanRow c;
  c.clan_id = ToInt(s.Int(0));
  c.settings.clan_name = s.Text(1);
  c.settings.is_public = s.Text(2);
  c.settings.join_type = s.Text(3);
  c.settings.join_trophy = ToInt(s.Int(4));
  c.settings.preset = s.Text(5);
  c.settings.lang = s.Text(6);
  // A NULL region stays an empty optional, which keeps "not set" distinct from an empty text.
  if (!s.IsNull(7)) c.settings.region = s.Text(7);
  c.settings.description = s.Text(8);
  c.settings.notice = s.Text(9);
  c.clan_exp = ToInt(s.Int(10));
  c.created = s.Int(11);
  c.members = ToInt(s.Int(12));
  c.attendance = s.Int(13) != 0 ? 1 : 0;
  c.existsPosts = s.Int(14) != 0 ? 1 : 0;
  // The level must be set before the member limit, which is looked up from it. An experience of
  // 350 gives level 3 and so 24 members.
  c.clan_level = ClanLevelFor(c.clan_exp);
  c.max_members = ClanMaxMembers(c.clan_level);
  return c;
}

// The viewer affects only the attendance and mail flags, not whether the clan is found, so callers
// also use this as an existence check. The added condition takes ?4 because kClanSelect already
// uses ?1 to ?3.
std::optional<ClanRow> ClanById(sqlite3* db, int clanId, int viewer, int64_t now) {
  Stmt s(db, (std::string(kClanSelect) + " WHERE c.clan_id = ?4").c_str());
  s.Bind(1, viewer).Bind(2, DayOf(now)).Bind(3, now).Bind(4, clanId);
  if (!s.Next()) return std::nullopt;
  return ReadClan(s);
}

// Looks up by uid alone and takes the first row, so the code treats a player as belonging to at
// most one clan. The join and founding paths keep to that by calling this before they add a
// member.
std::optional<ClanMemberRow> MemberOf(sqlite3* db, int uid) {
  Stmt s(db, (MemberSelect() + " WHERE m.uid = ?").c_str());
  s.Bind(1, uid);
  if (!s.Next()) return std::nullopt;
  return ReadMember(s);
}

int MemberCount(sqlite3* db, int clanId) {
  Stmt s(db, "SELECT COUNT(*) FROM clan_members WHERE clan_id = ?");
  s.Bind(1, clanId);
  return s.Next() ? ToInt(s.Int(0)) : 0;
}

// An unknown clan reads as 0 experience and 0 members and therefore as not full, so callers must
// establish that the clan exists first. With 350 experience the clan is level 3 and is full from
// 24 members on.
bool IsFull(sqlite3* db, int clanId) {
  Stmt s(db, "SELECT exp FROM clans WHERE clan_id = ?");
  s.Bind(1, clanId);
  const int64_t exp = s.Next() ? s.Int(0) : 0;
  return MemberCount(db, clanId) >= ClanMaxMembers(ClanLevelFor(exp));
}

// Joining, or founding a clan, ends every join request the player still waits on.
void AddMember(sqlite3* db, int uid, int clanId, int tier, int64_t now) {
  // Callers check beforehand that the player has no clan and, when joining an existing one, that
  // there is room; nothing here repeats those checks.
  Stmt(db, "INSERT INTO clan_members(uid, clan_id, tier, joined) VALUES(?, ?, ?, ?)")
      .Bind(1, uid)
      .Bind(2, clanId)
      .Bind(3, tier)
      .Bind(4, now)
      .Run();
  // Only pending rows change, so a request that was already marked accepted keeps that status.
  Stmt(db, "UPDATE clan_requests SET status = 3 WHERE sender_uid = ? AND status = 0").Bind(1, uid).Run();
}

// Adds experience to the clan and to the member's own account of it; the total stays within int.
ClanExpChange AddExp(sqlite3* db, const ClanMemberRow& member, int exp) {
  // Reads the old total first because the level-up answer compares the levels before and after.
  Stmt read(db, "SELECT exp FROM clans WHERE clan_id = ?");
  read.Bind(1, member.clan_id);
  const int64_t before = read.Next() ? read.Int(0) : 0;
  const int64_t cap = std::numeric_limits<int>::max();
  // The sum is made in 64 bits and then capped, so it cannot overflow int on the way. This also
  // makes the narrowing cast to clan_exp below fit at the upper end.
  const int64_t after = std::min<int64_t>(cap, before + exp);
  Stmt(db, "UPDATE clans SET exp = ? WHERE clan_id = ?").Bind(1, after).Bind(2, member.clan_id).Run();
  // The member's share is capped on its own, as it can differ from the clan total: the clan keeps
  // the experience of members who have left.
  Stmt(db, "UPDATE clan_members SET exp = MIN(?, exp + ?) WHERE uid = ?")
      .Bind(1, cap)
      .Bind(2, exp)
      .Bind(3, member.uid)
      .Run();
  ClanExpChange change;
  change.clan_exp = static_cast<int>(after);
  change.clan_level = ClanLevelFor(after);
  // Reports that a level was gained, not how many. Going from 90 to 110 passes the 100 threshold,
  // level 1 to 2, and gives 1; going from 110 to 120 stays in level 2 and gives 0.
  change.is_levelUp = change.clan_level > ClanLevelFor(before) ? 1 : 0;
  return change;
}

// Compares by rank, so the master (10) passes as well as officers (9).
bool Leads(const ClanMemberRow& m) { return m.tier >= kClanOfficer; }

}  // namespace

// Walks the whole table and keeps the last threshold reached: 99 gives level 1, 100 gives 2, and
// 4500 or more gives 10. A negative total reaches none and stays at level 1.
int ClanLevelFor(int64_t exp) {
  int level = 1;
  for (size_t i = 0; i < kClanLevels.size(); ++i) {
    if (exp >= kClanLevels[i].exp) level = static_cast<int>(i) + 1;
  }
  return level;
}

// Levels outside the table are clamped to its ends before indexing, so 0 answers 20 and 12 answers
// 40.
int ClanMaxMembers(int level) {
  const size_t i = static_cast<size_t>(std::clamp(level, 1, static_cast<int>(kClanLevels.size())) - 1);
  return kClanLevels[i].maxMembers;
}

// Makes the clan and its master in one transaction, so a clan is not committed without a member to
// lead it.
ClanOutcome GameStore::CreateClan(int uid, const ClanSettings& c, int64_t now, int& clanId) {
  std::lock_guard lock(mutex_);
  Transaction tx(*this);
  if (MemberOf(db_, uid)) return ClanOutcome::InClan;
  Stmt add(db_, R"sql(
INSERT INTO clans(clan_name, is_public, join_type, join_trophy, preset, lang, region, description, notice, created)
VALUES(?, ?, ?, ?, ?, ?, ?, ?, ?, ?))sql");
  add.Bind(1, c.clan_name)
      .Bind(2, c.is_public)
      .Bind(3, c.join_type)
      .Bind(4, c.join_trophy)
      .Bind(5, c.preset)
      .Bind(6, c.lang);
  // Region is the one optional setting, and an absent one is stored as NULL, which ReadClan turns
  // back into an empty optional.
  if (c.region) {
    add.Bind(7, *c.region);
  } else {
    add.BindNull(7);
  }
  add.Bind(8, c.description).Bind(9, c.notice).Bind(10, now);
  // SQLite's extended result codes keep the primary code in the low byte, so the mask catches each
  // kind of constraint failure. For example 2067, the unique violation, masks to 19, which is
  // SQLITE_CONSTRAINT. Any such failure of this insert is answered as a taken name.
  if ((add.Run() & 0xff) == SQLITE_CONSTRAINT) return ClanOutcome::NameTaken;
  // Must be read before AddMember, whose own insert can change the connection's last row id.
  clanId = ToInt(sqlite3_last_insert_rowid(db_));
  AddMember(db_, uid, clanId, kClanMaster, now);
  tx.Commit();
  return ClanOutcome::Ok;
}

std::optional<ClanRow> GameStore::Clan(int clanId, int viewer, int64_t now) {
  std::lock_guard lock(mutex_);
  return ClanById(db_, clanId, viewer, now);
}

std::optional<ClanMemberRow> GameStore::ClanMember(int uid) {
  std::lock_guard lock(mutex_);
  return MemberOf(db_, uid);
}

// The uid as last sort key gives members of equal tier and joining time a fixed order.
std::vector<ClanMemberRow> GameStore::ClanMembers(int clanId) {
  std::lock_guard lock(mutex_);
  std::vector<ClanMemberRow> out;
  Stmt s(db_, (MemberSelect() + " WHERE m.clan_id = ? ORDER BY m.tier DESC, m.joined, m.uid").c_str());
  s.Bind(1, clanId);
  while (s.Next()) out.push_back(ReadMember(s));
  return out;
}

// The filter only selects among fixed condition texts, while the searched value is bound as ?4. An
// unrecognised filter falls through to the name search. An empty region value lists public clans
// of every region.
std::vector<ClanRow> GameStore::FindClans(std::string_view filter, std::string_view value, int viewer, int64_t now,
                                          int limit) {
  std::lock_guard lock(mutex_);
  std::string where;
  if (filter == "code") {
    where = " WHERE CAST(c.clan_id AS TEXT) = ?4";
  } else if (filter == "lang") {
    where = " WHERE c.is_public = 'Y' AND c.lang = ?4";
  } else if (filter == "region") {
    where = " WHERE c.is_public = 'Y' AND (?4 = '' OR c.region = ?4)";
  } else {
    // instr on lower-cased text: the search text is data, never a pattern.
    where = " WHERE c.is_public = 'Y' AND instr(lower(c.clan_name), lower(?4)) > 0";
  }
  // Clans with the most experience come first, and the id settles ties so that the cut at the
  // limit is repeatable.
  Stmt s(db_, (std::string(kClanSelect) + where + " ORDER BY c.exp DESC, c.clan_id LIMIT ?5").c_str());
  s.Bind(1, viewer).Bind(2, DayOf(now)).Bind(3, now).Bind(4, value).Bind(5, limit);
  std::vector<ClanRow> out;
  while (s.Next()) out.push_back(ReadClan(s));
  return out;
}

std::optional<ClanRequestRow> GameStore::PendingClanRequest(int uid) {
  std::lock_guard lock(mutex_);
  Stmt s(db_, (RequestSelect() + " WHERE r.sender_uid = ? AND r.status = 0").c_str());
  s.Bind(1, uid);
  if (!s.Next()) return std::nullopt;
  return ReadRequest(s);
}

std::vector<ClanRequestRow> GameStore::ClanRequests(int clanId) {
  std::lock_guard lock(mutex_);
  std::vector<ClanRequestRow> out;
  Stmt s(db_, (RequestSelect() + " WHERE r.clan_id = ? AND r.status = 0 ORDER BY r.id").c_str());
  s.Bind(1, clanId);
  while (s.Next()) out.push_back(ReadRequest(s));
  return out;
}

// Membership, existence and room are checked in that order, since IsFull cannot tell an unknown
// clan from an empty one. requestId is written only when the request was inserted.
ClanOutcome GameStore::RequestToJoin(int uid, int clanId, int64_t now, int& requestId) {
  std::lock_guard lock(mutex_);
  Transaction tx(*this);
  if (MemberOf(db_, uid)) return ClanOutcome::InClan;
  if (!ClanById(db_, clanId, uid, now)) return ClanOutcome::NoSuchClan;
  if (IsFull(db_, clanId)) return ClanOutcome::Full;
  Stmt add(db_, "INSERT INTO clan_requests(clan_id, sender_uid, status, created) VALUES(?, ?, 0, ?)");
  // A constraint failure of the insert is how an already waiting request shows itself; there is no
  // separate query for it.
  if ((add.Bind(1, clanId).Bind(2, uid).Bind(3, now).Run() & 0xff) == SQLITE_CONSTRAINT) return ClanOutcome::Pending;
  requestId = ToInt(sqlite3_last_insert_rowid(db_));
  tx.Commit();
  return ClanOutcome::Ok;
}

// Joins at once without a request, which only a join_type of PERMIT allows. Any other value is
// answered as NotOpen, even when the clan is also full.
ClanOutcome GameStore::JoinOpenClan(int uid, int clanId, int64_t now) {
  std::lock_guard lock(mutex_);
  Transaction tx(*this);
  if (MemberOf(db_, uid)) return ClanOutcome::InClan;
  std::optional<ClanRow> clan = ClanById(db_, clanId, uid, now);
  if (!clan) return ClanOutcome::NoSuchClan;
  if (clan->settings.join_type != "PERMIT") return ClanOutcome::NotOpen;
  if (IsFull(db_, clanId)) return ClanOutcome::Full;
  AddMember(db_, uid, clanId, kClanMember, now);
  tx.Commit();
  return ClanOutcome::Ok;
}

ClanOutcome GameStore::CancelClanRequest(int uid, int requestId) {
  std::lock_guard lock(mutex_);
  // Ownership and pending status are part of the condition, so another player's request or one
  // already answered changes no row and comes back as NoSuchRequest.
  Stmt(db_, "UPDATE clan_requests SET status = 3 WHERE id = ? AND sender_uid = ? AND status = 0")
      .Bind(1, requestId)
      .Bind(2, uid)
      .Run();
  // The change count belongs to the connection, so it has to be read under the same lock, before
  // another statement runs.
  return sqlite3_changes(db_) > 0 ? ClanOutcome::Ok : ClanOutcome::NoSuchRequest;
}

ClanOutcome GameStore::AnswerClanRequest(int actor, int requestId, bool accept, int64_t now) {
  std::lock_guard lock(mutex_);
  Transaction tx(*this);
  std::optional<ClanMemberRow> me = MemberOf(db_, actor);
  if (!me) return ClanOutcome::NotInClan;
  if (!Leads(*me)) return ClanOutcome::NotAllowed;
  // Matching the leader's own clan here means a request to another clan looks the same as an
  // unknown one.
  Stmt find(db_, "SELECT sender_uid FROM clan_requests WHERE id = ? AND clan_id = ? AND status = 0");
  find.Bind(1, requestId).Bind(2, me->clan_id);
  if (!find.Next()) return ClanOutcome::NoSuchRequest;
  const int sender = ToInt(find.Int(0));
  if (accept && MemberOf(db_, sender)) {
    // Joining withdraws a request, so this only follows a lost update; the request is spent either way.
    Stmt(db_, "UPDATE clan_requests SET status = 3 WHERE id = ?").Bind(1, requestId).Run();
    tx.Commit();
    return ClanOutcome::InClan;
  }
  if (accept) {
    // Returns before the status is touched, so the request stays pending and can be accepted once
    // there is room.
    if (IsFull(db_, me->clan_id)) return ClanOutcome::Full;
    // Has to come before AddMember, which marks the sender's pending requests as withdrawn. In the
    // other order this request would pass through status 3 first.
    Stmt(db_, "UPDATE clan_requests SET status = 1 WHERE id = ?").Bind(1, requestId).Run();
    AddMember(db_, sender, me->clan_id, kClanMember, now);
  } else {
    Stmt(db_, "UPDATE clan_requests SET status = 2 WHERE id = ?").Bind(1, requestId).Run();
  }
  tx.Commit();
  return ClanOutcome::Ok;
}

ClanOutcome GameStore::Banish(int actor, int crew) {
  std::lock_guard lock(mutex_);
  Transaction tx(*this);
  std::optional<ClanMemberRow> me = MemberOf(db_, actor);
  if (!me) return ClanOutcome::NotInClan;
  std::optional<ClanMemberRow> them = MemberOf(db_, crew);
  if (!them || them->clan_id != me->clan_id) return ClanOutcome::NoSuchMember;
  // The strict tier comparison stops officers from removing each other or the master: 9 may remove
  // 1, but not 9 or 10.
  if (!Leads(*me) || crew == actor || them->tier >= me->tier) return ClanOutcome::NotAllowed;
  // The member's own experience goes with the row, while the clan's total is left as it is.
  Stmt(db_, "DELETE FROM clan_members WHERE uid = ?").Bind(1, crew).Run();
  tx.Commit();
  return ClanOutcome::Ok;
}

ClanOutcome GameStore::LeaveClan(int uid) {
  std::lock_guard lock(mutex_);
  Transaction tx(*this);
  std::optional<ClanMemberRow> me = MemberOf(db_, uid);
  if (!me) return ClanOutcome::NotInClan;
  // The row goes first, so that the count below and the choice of a successor no longer see the
  // leaving player.
  Stmt(db_, "DELETE FROM clan_members WHERE uid = ?").Bind(1, uid).Run();
  if (MemberCount(db_, me->clan_id) == 0) {
    // The last one out closes the clan; what waited on it goes with it.
    Stmt(db_, "UPDATE clan_requests SET status = 2 WHERE clan_id = ? AND status = 0").Bind(1, me->clan_id).Run();
    // Claims are found through the clan's mail rows, so they must be deleted before the mail is.
    Stmt(db_, "DELETE FROM clan_claims WHERE post_id IN (SELECT post_id FROM clan_mail WHERE clan_id = ?)")
        .Bind(1, me->clan_id)
        .Run();
    Stmt(db_, "DELETE FROM clan_mail WHERE clan_id = ?").Bind(1, me->clan_id).Run();
    Stmt(db_, "DELETE FROM clans WHERE clan_id = ?").Bind(1, me->clan_id).Run();
  } else if (me->tier == kClanMaster) {
    // Picks the highest remaining tier, then the earliest to join, then the lowest uid. With
    // officers who joined at 200 and 100, the one from 100 becomes master; without officers, the
    // longest-standing member does.
    Stmt(db_, R"sql(
UPDATE clan_members SET tier = ?1 WHERE uid =
  (SELECT uid FROM clan_members WHERE clan_id = ?2 ORDER BY tier DESC, joined, uid LIMIT 1))sql")
        .Bind(1, kClanMaster)
        .Bind(2, me->clan_id)
        .Run();
  }
  tx.Commit();
  return ClanOutcome::Ok;
}

// Writes all six columns from the given settings, so the caller must pass the current value of
// anything that is meant to stay. Leaders of another clan get NotAllowed, not NoSuchClan.
ClanOutcome GameStore::ModifyClan(int actor, int clanId, const ClanSettings& c) {
  std::lock_guard lock(mutex_);
  Transaction tx(*this);
  std::optional<ClanMemberRow> me = MemberOf(db_, actor);
  if (!me) return ClanOutcome::NotInClan;
  if (me->clan_id != clanId || !Leads(*me)) return ClanOutcome::NotAllowed;
  Stmt(db_, R"sql(
UPDATE clans SET is_public = ?, join_type = ?, join_trophy = ?, preset = ?, description = ?, notice = ?
WHERE clan_id = ?)sql")
      .Bind(1, c.is_public)
      .Bind(2, c.join_type)
      .Bind(3, c.join_trophy)
      .Bind(4, c.preset)
      .Bind(5, c.description)
      .Bind(6, c.notice)
      .Bind(7, clanId)
      .Run();
  tx.Commit();
  return ClanOutcome::Ok;
}

ClanOutcome GameStore::ChangeTier(int actor, int crew, int tier) {
  std::lock_guard lock(mutex_);
  Transaction tx(*this);
  std::optional<ClanMemberRow> me = MemberOf(db_, actor);
  if (!me) return ClanOutcome::NotInClan;
  std::optional<ClanMemberRow> them = MemberOf(db_, crew);
  if (!them || them->clan_id != me->clan_id) return ClanOutcome::NoSuchMember;
  // The one case where the new tier may equal the actor's own. An officer giving tier 9 fails the
  // test below because 9 >= 9, but a master giving 10 passes through this exception.
  const bool handOver = me->tier == kClanMaster && tier == kClanMaster;
  if (!Leads(*me) || crew == actor || them->tier >= me->tier || (tier >= me->tier && !handOver)) {
    return ClanOutcome::NotAllowed;
  }
  Stmt(db_, "UPDATE clan_members SET tier = ? WHERE uid = ?").Bind(1, tier).Bind(2, crew).Run();
  // Steps the old master down in the same transaction as the promotion, so the commit leaves the
  // clan with one master in place of the other.
  if (handOver) Stmt(db_, "UPDATE clan_members SET tier = ? WHERE uid = ?").Bind(1, kClanOfficer).Bind(2, actor).Run();
  tx.Commit();
  return ClanOutcome::Ok;
}

ClanOutcome GameStore::ClanAttendance(int uid, int exp, int64_t now, ClanExpChange& change) {
  std::lock_guard lock(mutex_);
  Transaction tx(*this);
  std::optional<ClanMemberRow> me = MemberOf(db_, uid);
  if (!me) return ClanOutcome::NotInClan;
  // The day test inside the update makes checking and marking one step. A check-in at 86399 stores
  // day 0, a second one on that day matches no row, and one at 86400 stores day 1.
  Stmt(db_, "UPDATE clan_members SET attended_day = ?1 WHERE uid = ?2 AND attended_day <> ?1")
      .Bind(1, DayOf(now))
      .Bind(2, uid)
      .Run();
  // Must be read before AddExp, whose updates would replace the count.
  if (sqlite3_changes(db_) == 0) return ClanOutcome::AlreadyAttended;
  change = AddExp(db_, *me, exp);
  tx.Commit();
  return ClanOutcome::Ok;
}

// The purchase record, the experience and the reward mail are committed together, so a failure
// partway does not leave only some of them.
ClanOutcome GameStore::ClanPurchaseMade(int uid, const ClanPurchase& p, int64_t now, ClanExpChange& change) {
  std::lock_guard lock(mutex_);
  Transaction tx(*this);
  std::optional<ClanMemberRow> me = MemberOf(db_, uid);
  if (!me) return ClanOutcome::NotInClan;
  Stmt(db_, R"sql(
INSERT INTO clan_purchases(uid, clan_id, pid, exp, reward_type, reward_id, reward_count, time)
VALUES(?, ?, ?, ?, ?, ?, ?, ?))sql")
      .Bind(1, uid)
      .Bind(2, me->clan_id)
      .Bind(3, p.pid)
      .Bind(4, p.exp)
      .Bind(5, p.reward_type)
      .Bind(6, p.reward_id)
      .Bind(7, p.reward_count)
      .Bind(8, now)
      .Run();
  change = AddExp(db_, *me, p.exp);
  // A purchase without a reward type or with a count of 0 still earns experience but sends no
  // mail.
  if (!p.reward_type.empty() && p.reward_count > 0) {
    // Inserted directly because AddClanMail would lock mutex_ a second time, which std::mutex does
    // not allow. The fixed values make it mail for the whole clan: uid 0, no expiry and no
    // country. The buyer is named as the sender and can claim it too.
    Stmt(db_, R"sql(
INSERT INTO clan_mail(clan_id, uid, sender_uid, sender_nickname, reward_type, reward_id, title, "desc", reward_count,
                      expire_time, tab, country, created)
VALUES(?, 0, ?, ?, ?, ?, '', '', ?, 0, 0, '', ?))sql")
        .Bind(1, me->clan_id)
        .Bind(2, uid)
        .Bind(3, me->nickname)
        .Bind(4, p.reward_type)
        .Bind(5, p.reward_id)
        .Bind(6, p.reward_count)
        .Bind(7, now)
        .Run();
  }
  tx.Commit();
  return ClanOutcome::Ok;
}

// A single insert, so it needs no Transaction. The lock still has to cover reading the row id,
// which would otherwise reflect another thread's insert.
int GameStore::AddClanMail(int clanId, const Mail& mail, int64_t now) {
  std::lock_guard lock(mutex_);
  Stmt s(db_, R"sql(
INSERT INTO clan_mail(clan_id, uid, sender_uid, sender_nickname, reward_type, reward_id, title, "desc", reward_count,
                      expire_time, tab, country, created)
VALUES(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?))sql");
  s.Bind(1, clanId)
      .Bind(2, mail.uid)
      .Bind(3, mail.sender_uid)
      .Bind(4, mail.sender_nickname)
      .Bind(5, mail.reward_type)
      .Bind(6, mail.reward_id)
      .Bind(7, mail.title)
      .Bind(8, mail.desc)
      .Bind(9, mail.reward_count)
      .Bind(10, mail.expire_time)
      .Bind(11, mail.tab)
      .Bind(12, mail.country)
      .Bind(13, now)
      .Run();
  return ToInt(sqlite3_last_insert_rowid(db_));
}

namespace {
// Clan mail open to member ?1 at time ?3: their clan's, sent since they joined, not expired, not claimed.
constexpr const char* kClanMailOpen =
    "JOIN clan_members m ON m.uid = ?1 AND m.clan_id = x.clan_id "
    "WHERE (x.uid = 0 OR x.uid = ?1) AND x.created >= m.joined AND (x.expire_time = 0 OR x.expire_time > ?3) "
    "AND NOT EXISTS (SELECT 1 FROM clan_claims k WHERE k.post_id = x.post_id AND k.uid = ?1)";
}  // namespace

// Mail sent in the very second of joining is included: for a member who joined at 1000, mail from
// 1000 shows and mail from 999 does not. Mail expires at its expire_time, not after it. Higher
// post ids come first.
std::vector<Mail> GameStore::ClanMailFor(int uid, std::string_view country, int64_t now) {
  std::lock_guard lock(mutex_);
  std::vector<Mail> out;
  Stmt s(db_, (std::string("SELECT x.post_id, x.uid, x.sender_uid, x.sender_nickname, x.reward_type, x.reward_id, "
                           "x.title, x.\"desc\", x.reward_count, x.expire_time, x.tab, x.country FROM clan_mail x ") +
               kClanMailOpen + " AND (x.country = '' OR x.country = ?2) ORDER BY x.post_id DESC")
                  .c_str());
  s.Bind(1, uid).Bind(2, country).Bind(3, now);
  while (s.Next()) {
    out.push_back(ReadMailRow(s));
  }
  return out;
}

// Repeats the conditions of the mail list inside the transaction, so a mail that was claimed or
// has expired since it was listed is refused. Claims are stored per player, which lets each member
// claim the same clan-wide mail once.
bool GameStore::ClaimClanMail(int uid, int postId, int64_t now) {
  std::lock_guard lock(mutex_);
  Transaction tx(*this);
  {
    // The inner block ends the life of the reading statement before the claim is written and
    // committed. Index 2 stays unbound because the country condition is not part of this query.
    Stmt s(db_, (std::string("SELECT 1 FROM clan_mail x ") + kClanMailOpen + " AND x.post_id = ?4").c_str());
    s.Bind(1, uid).Bind(3, now).Bind(4, postId);
    if (!s.Next()) return false;
  }
  Stmt(db_, "INSERT INTO clan_claims(post_id, uid, time) VALUES(?, ?, ?)").Bind(1, postId).Bind(2, uid).Bind(3, now).Run();
  tx.Commit();
  return true;
}

}  // namespace kelvaris::devserver
