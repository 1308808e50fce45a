// The development server's clan endpoints over loopback HTTP: tokens, body checks, who may do what,
// experience and levels, clan mail, and what leaving does to a clan.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tools/devserver/DevServer.h"
#include "tools/devserver/DevServerWire.h"
#include "tools/devserver/GameStore.h"

using kelvaris::devserver::DevServer;
using kelvaris::devserver::Json;
using kelvaris::devserver::Mail;
using kelvaris::testing::Envelope;
using kelvaris::testing::Player;
using kelvaris::testing::Result;
using kelvaris::testing::WithFields;
using kelvaris::testing::Wire;

namespace {

// The tests share the ClanServerTest fixture, which starts a new server for each of them with its
// clock pinned to kNow, so join dates, mail times and the once-a-day rule move only with SetNow.
// Requests go mostly through Call, which joins a test's fields to the player's envelope and sends
// the player's token. A refused action comes back as an envelope code under HTTP 200, while an
// unreadable body or a missing token sets the HTTP status too. Within a test the order of steps
// matters, since later ones build on the clan state left by earlier ones.
constexpr int64_t kNow = 1735689600;  // 2025-01-01 00:00:00 UTC

// Paths are relative to the server's base path. The token test walks this list and also asserts
// its length, so a new path means changing both.
const char* const kClanPaths[] = {
    "clan/myinfo",         "clan/create",         "clan/list",        "clan/request/join",   "clan/permit/join",
    "clan/request/cancel", "clan/request/list",   "clan/request/accept", "clan/banish",       "clan/crews",
    "clan/leave",          "clan/crews/info",     "clan/modify",      "clan/crews/tier",     "clan/attendance",
    "clan/postbox/list",   "clan/postbox/reward", "clan/purchases"};

// The defaults describe a public clan that takes members by request. Tests that want players to
// walk straight in pass "PERMIT", the type clan/permit/join accepts.
Json CreateBody(const std::string& name, const std::string& joinType = "APPROVAL") {
  return Json{{"clan_name", name}, {"is_public", "Y"},  {"join_type", joinType}, {"join_trophy", 0},
              {"preset", "p1"},    {"lang", "EN"},      {"region", nullptr},     {"description", ""},
              {"notice", ""}};
}

// The test framework builds a new fixture object for each test, so players, clan names and clock
// changes never carry over.
class ClanServerTest : public ::testing::Test {
 protected:
  // Member initializers run before this body, so the server already exists when its clock is set.
  ClanServerTest() { server.SetNow(kNow); }

  // A fatal failure in SetUp skips the test body, so no test runs against a server that failed to
  // start.
  void SetUp() override { ASSERT_TRUE(server.running()) << server.error(); }

  Result Call(const Player& p, std::string_view path, const Json& fields = Json::object()) {
    return wire.Post(path, WithFields(Envelope(p.uid), fields), p.token);
  }
  // Gives the envelope code alone; a 403 seen here normally arrives under HTTP 200, which tests
  // that care check through Call.
  int Code(const Player& p, std::string_view path, const Json& fields = Json::object()) {
    return Call(p, path, fields).code();
  }
  // 0 stands for "in no clan", read from the null clanInfo that clan/myinfo gives such a player.
  int ClanOf(const Player& p) {
    Result r = Call(p, "clan/myinfo");
    const Json& info = r.data().at("clanInfo");
    return info.is_null() ? 0 : info.at("clan_id").get<int>();
  }
  // p asks to join and the clan's master takes them in.
  void Admit(const Player& master, const Player& p, int clanId) {
    // The request id from the first answer is what the master accepts, so the two calls cannot be
    // swapped. A failed ASSERT returns from this helper only, and the calling test goes on.
    Result asked = Call(p, "clan/request/join", {{"clan_id", clanId}});
    ASSERT_EQ(asked.code(), 200) << asked.text;
    const int request = asked.data().at("request_id").get<int>();
    ASSERT_EQ(Code(master, "clan/request/accept", {{"request_id", request}, {"is_accepted", "Y"}}), 200);
  }
  // Keeps the order of the answer, and callers compare whole lists, so they also pin that order:
  // the master comes first.
  std::vector<std::pair<int, int>> Crews(const Player& p, int clanId) {
    std::vector<std::pair<int, int>> out;  // uid, tier
    Result r = Call(p, "clan/crews", {{"clan_id", clanId}});
    // ASSERT needs a void function, so failure is recorded here and an empty list returned, which
    // then fails the caller's comparison as well.
    EXPECT_EQ(r.code(), 200) << r.text;
    if (r.code() != 200) return out;
    for (const Json& m : r.data().at("clanCrews")) {
      out.emplace_back(m.at("uid").get<int>(), m.at("tier").get<int>());
    }
    return out;
  }

  // dataDir stays empty, so the records live in memory.
  DevServer server{[] {
    DevServer::Options o;
    o.settings.contentDir = std::string(KELVARIS_SOURCE_DIR) + "/content";
    return o;
  }()};
  // Has to stay below server: members are initialized in declaration order, and this one is built
  // from it.
  Wire wire{server};
};

TEST_F(ClanServerTest, EveryClanPathNeedsATokenAndMyInfoWithoutAClanIsNull) {
  ASSERT_EQ(std::size(kClanPaths), 18u);
  const Player p = wire.SignIn("device-a");
  for (const char* path : kClanPaths) {
    // The body is a valid envelope for a real player, so the missing token is the only ground for
    // the 401. The unknown token further down must fare no better.
    Result r = wire.PostText(path, Envelope(p.uid).dump());
    EXPECT_EQ(r.status, 401) << path;
    EXPECT_EQ(r.code(), 401) << path;
    EXPECT_EQ(wire.PostText(path, Envelope(p.uid).dump(), "Bearer not-a-token").status, 401) << path;
  }
  // Comparing the raw text also fixes the key order and requires both nulls to be written out.
  EXPECT_EQ(Call(p, "clan/myinfo").text, R"({"code":200,"msg":"ok","data":{"clanInfo":null,"clanMemberInfo":null}})");
  // The usual fault hooks hold for clan paths.
  server.AnswerCode("clan/myinfo", 404, nullptr, 1);
  // The fault was set for one request and is used up here, so the ClanOf call below reaches the
  // real endpoint.
  EXPECT_EQ(Code(p, "clan/myinfo"), 404);
  server.OverrideCode("clan/create", 500, 1);
  EXPECT_EQ(Code(p, "clan/create", CreateBody("Owls")), 500);
  EXPECT_NE(ClanOf(p), 0);  // the endpoint ran
}

// The player has no clan, and no clan or request exists, yet the rows expect 400 and not 404 or
// 403: the body is checked before the player's standing.
TEST_F(ClanServerTest, UnreadableBodiesAnswer400AndChangeNothing) {
  const Player p = wire.SignIn("device-a");
  struct Case {
    const char* path;
    Json fields;
    // Text the answer's msg must contain, namely the name of the offending field, so a 400 for
    // some other reason does not pass.
    const char* msgPart;
  };
  // Values of the wrong type are refused, not converted: "30" is no number and true is no "Y".
  // 4294967296 is 2^32, which would become 0 if cut to 32 bits, so it must be refused before
  // narrowing.
  const Case cases[] = {
      {"clan/create", WithFields(CreateBody("Owls"), {{"is_public", "yes"}}), "is_public"},
      {"clan/create", WithFields(CreateBody("Owls"), {{"is_public", true}}), "is_public"},
      {"clan/create", WithFields(CreateBody("Owls"), {{"join_type", "permit"}}), "join_type"},
      {"clan/create", WithFields(CreateBody("Owls"), {{"join_type", 1}}), "join_type"},
      {"clan/create", WithFields(CreateBody("Owls"), {{"lang", "Klingon"}}), "lang"},
      {"clan/create", WithFields(CreateBody("Owls"), {{"join_trophy", "30"}}), "join_trophy"},
      {"clan/create", WithFields(CreateBody("Owls"), {{"join_trophy", -1}}), "join_trophy"},
      {"clan/create", WithFields(CreateBody("Owls"), {{"region", 3}}), "region"},
      {"clan/create", WithFields(CreateBody(""), {}), "clan_name"},
      {"clan/create", WithFields(CreateBody(std::string(65, 'x')), {}), "clan_name"},
      {"clan/list", {{"filter_type", "name"}, {"filter_value", "Owl"}}, "filter_type"},
      {"clan/list", {{"filter_type", "clan_name"}, {"filter_value", 5}}, "filter_value"},
      {"clan/request/join", {{"clan_id", "1"}}, "clan_id"},
      {"clan/permit/join", {{"clan_id", 1.5}}, "clan_id"},
      {"clan/request/cancel", {{"request_id", 4294967296}}, "request_id"},
      {"clan/request/accept", {{"request_id", 1}, {"is_accepted", "y"}}, "is_accepted"},
      {"clan/request/accept", {{"request_id", 1}}, "is_accepted"},
      {"clan/banish", {{"crew_uid", "1001"}}, "crew_uid"},
      {"clan/crews", {{"clan_id", Json::array()}}, "clan_id"},
      {"clan/crews/info", {{"crew_uid", false}}, "crew_uid"},
      {"clan/modify", {{"clan_id", 1}, {"is_public", "N"}, {"join_type", "OPEN"}}, "join_type"},
      {"clan/crews/tier", {{"crew_uid", 1002}, {"crew_tier", 5}}, "crew_tier"},
      {"clan/crews/tier", {{"crew_uid", 1002}, {"crew_tier", "9"}}, "crew_tier"},
      {"clan/attendance", {{"exp", -5}}, "exp"},
      {"clan/attendance", {{"exp", 2000000}}, "exp"},
      {"clan/postbox/list", {{"country", 1}}, "country"},
      {"clan/postbox/reward", {{"post_id", "3"}}, "post_id"},
      {"clan/purchases", {{"pid", 1}, {"exp", 10}, {"reward_type", 7}}, "reward_type"},
      {"clan/purchases", {{"pid", 1}, {"exp", 10}, {"reward_count", -1}}, "reward_count"},
  };
  for (const Case& c : cases) {
    Result r = Call(p, c.path, c.fields);
    EXPECT_EQ(r.status, 400) << c.path << " " << c.fields.dump();
    EXPECT_EQ(r.code(), 400) << r.text;
    EXPECT_NE(r.body.value("msg", "").find(c.msgPart), std::string::npos) << r.text;
  }
  // Had one of the clan/create rows gone through, the player would now be in a clan.
  EXPECT_EQ(ClanOf(p), 0);
}

// The table holds the refusals and has to leave the clan untouched; the same actions by players of
// sufficient tier follow it. Tiers here are 10 for the master, 9 for an officer and 1 for a player
// just admitted.
TEST_F(ClanServerTest, OnlyTheRightPlayersMayRunAClan) {
  const Player master = wire.SignIn("master");
  const Player officer = wire.SignIn("officer");
  const Player member = wire.SignIn("member");
  const Player outsider = wire.SignIn("outsider");
  const Player rival = wire.SignIn("rival");
  ASSERT_EQ(Code(master, "clan/create", CreateBody("Owls")), 200);
  ASSERT_EQ(Code(rival, "clan/create", CreateBody("Crows")), 200);
  const int owls = ClanOf(master);
  const int crows = ClanOf(rival);
  Admit(master, officer, owls);
  Admit(master, member, owls);
  ASSERT_EQ(Code(master, "clan/crews/tier", {{"crew_uid", officer.uid}, {"crew_tier", 9}}), 200);
  // Left unanswered throughout the table: the accept and cancel rows refer to it, and it is what
  // makes the outsider's second join request a conflict.
  const int pending = Call(outsider, "clan/request/join", {{"clan_id", owls}}).data().at("request_id").get<int>();

  // Names the Owls' clan id even when the rival sends it, and carries no clan_name, so the name
  // must survive the change.
  const Json modify = {{"clan_id", owls}, {"is_public", "N"}, {"join_type", "PERMIT"}, {"join_trophy", 5},
                       {"preset", "p9"},  {"description", "d"}, {"notice", "n"}};
  struct Case {
    const char* what;
    const Player& who;
    const char* path;
    Json fields;
    int code;
  };
  // 403 means the target was found but the player may not do this. 404 means the request or member
  // is not to be found from where the player stands, as when another clan's master names it. 409
  // means a clash with the present state, such as already having a clan. The rival's modify gives
  // 403 because its body names the clan outright.
  const Case cases[] = {
      {"a member accepts", member, "clan/request/accept", {{"request_id", pending}, {"is_accepted", "Y"}}, 403},
      {"another clan's master accepts", rival, "clan/request/accept", {{"request_id", pending}, {"is_accepted", "Y"}}, 404},
      {"a player without a clan accepts", outsider, "clan/request/accept", {{"request_id", pending}, {"is_accepted", "N"}}, 404},
      {"a member banishes an officer", member, "clan/banish", {{"crew_uid", officer.uid}}, 403},
      {"an officer banishes the master", officer, "clan/banish", {{"crew_uid", master.uid}}, 403},
      {"a master banishes themself", master, "clan/banish", {{"crew_uid", master.uid}}, 403},
      {"another clan's master banishes", rival, "clan/banish", {{"crew_uid", member.uid}}, 404},
      {"a member modifies", member, "clan/modify", modify, 403},
      {"another clan's master modifies", rival, "clan/modify", modify, 403},
      {"a member changes a tier", member, "clan/crews/tier", {{"crew_uid", officer.uid}, {"crew_tier", 1}}, 403},
      {"an officer raises a member to officer", officer, "clan/crews/tier", {{"crew_uid", member.uid}, {"crew_tier", 9}}, 403},
      {"an officer lowers the master", officer, "clan/crews/tier", {{"crew_uid", master.uid}, {"crew_tier", 1}}, 403},
      {"another clan's master changes a tier", rival, "clan/crews/tier", {{"crew_uid", member.uid}, {"crew_tier", 9}}, 404},
      {"a player in a clan creates one", member, "clan/create", CreateBody("Larks"), 409},
      {"a player in a clan asks to join", member, "clan/request/join", {{"clan_id", crows}}, 409},
      {"a second pending request", outsider, "clan/request/join", {{"clan_id", crows}}, 409},
      {"a direct join of an approval clan", outsider, "clan/permit/join", {{"clan_id", crows}}, 403},
      {"a name taken ignoring case", outsider, "clan/create", CreateBody("oWLS"), 409},
      {"cancelling another's request", member, "clan/request/cancel", {{"request_id", pending}}, 404},
      {"a request list without a clan", outsider, "clan/request/list", Json::object(), 404},
      {"crews of no clan", outsider, "clan/crews", {{"clan_id", 999}}, 404},
  };
  // Each row relies on the ones before it having failed; one that succeeded would change the tiers
  // or the pending request for the rest.
  for (const Case& c : cases) {
    Result r = Call(c.who, c.path, c.fields);
    EXPECT_EQ(r.status, 200) << c.what;
    EXPECT_EQ(r.code(), c.code) << c.what << ": " << r.text;
  }
  // Nothing above changed the clan.
  EXPECT_EQ(Crews(master, owls), (std::vector<std::pair<int, int>>{{master.uid, 10}, {officer.uid, 9}, {member.uid, 1}}));
  // A modify that slipped through would have turned is_public to "N", and an accept would have
  // made the members four.
  Result owlsInfo = Call(master, "clan/myinfo");
  EXPECT_EQ(owlsInfo.data().at("clanInfo").at("is_public"), "Y");
  EXPECT_EQ(owlsInfo.data().at("clanInfo").at("members"), 3);

  // What the tiers do allow.
  EXPECT_EQ(Code(officer, "clan/modify", modify), 200);
  // Read by an ordinary member, so the officer's change is seen to reach the clan and not just the
  // officer's own answer.
  Result modified = Call(member, "clan/myinfo");
  EXPECT_EQ(modified.data().at("clanInfo").at("join_type"), "PERMIT");
  EXPECT_EQ(modified.data().at("clanInfo").at("clan_name"), "Owls");
  // "N" turns the outsider down, yet the answer is still 200, and the request is used up either
  // way.
  EXPECT_EQ(Code(officer, "clan/request/accept", {{"request_id", pending}, {"is_accepted", "N"}}), 200);
  EXPECT_EQ(Code(outsider, "clan/request/cancel", {{"request_id", pending}}), 404);  // already answered
  // Tier 9 may remove tier 1; the table showed that it may not remove tier 10.
  EXPECT_EQ(Code(officer, "clan/banish", {{"crew_uid", member.uid}}), 200);
  EXPECT_EQ(ClanOf(member), 0);
  EXPECT_EQ(Code(member, "clan/permit/join", {{"clan_id", owls}}), 200);  // the clan is open now
  // Giving tier 10 to another member hands over the clan, and the one answer reports both sides of
  // the swap.
  Result tier = Call(master, "clan/crews/tier", {{"crew_uid", officer.uid}, {"crew_tier", 10}});
  ASSERT_EQ(tier.code(), 200) << tier.text;
  EXPECT_EQ(tier.data().at("myClanMemberInfo").at("tier"), 9);  // a master who names another steps down
  EXPECT_EQ(tier.data().at("crewClanMemberInfo").at("tier"), 10);
}

// The experience figures form one running total, 60, 120, 120 and 2120, so a change to an early
// exp value alters the results expected later.
TEST_F(ClanServerTest, AttendanceAndPurchasesRaiseTheLevelAndClanMailIsClaimedOnce) {
  const Player a = wire.SignIn("device-a");
  const Player b = wire.SignIn("device-b");
  ASSERT_EQ(Code(a, "clan/create", CreateBody("Owls", "PERMIT")), 200);
  const int clan = ClanOf(a);
  ASSERT_EQ(Code(b, "clan/permit/join", {{"clan_id", clan}}), 200);

  // 60 points leave the clan at level 1, so is_levelUp is 0.
  Result first = Call(a, "clan/attendance", {{"exp", 60}});
  ASSERT_EQ(first.code(), 200) << first.text;
  EXPECT_EQ(first.data().at("clanResult"), (Json{{"is_levelUp", 0}, {"clan_exp", 60}, {"clan_level", 1}}));
  EXPECT_EQ(first.data().at("clanInfo").at("attendance"), 1);
  EXPECT_EQ(Code(a, "clan/attendance", {{"exp", 60}}), 409);  // once a day
  // The total becomes 60 + 60 = 120, not 180, which shows that the refused attendance added
  // nothing. It reaches level 2, where the clan holds 22 members.
  Result second = Call(b, "clan/attendance", {{"exp", 60}});
  EXPECT_EQ(second.data().at("clanResult"), (Json{{"is_levelUp", 1}, {"clan_exp", 120}, {"clan_level", 2}}));
  EXPECT_EQ(second.data().at("clanInfo").at("max_members"), 22);
  // kNow is midnight UTC, so adding 86400 seconds lands exactly on the next day. The attendance
  // with exp 0 is accepted and keeps the total at 120.
  server.SetNow(kNow + 86400);
  EXPECT_EQ(Code(a, "clan/attendance", {{"exp", 0}}), 200);  // a new day

  // A purchase with a reward leaves it as mail for the clan; each member claims it once.
  Result bought = Call(a, "clan/purchases",
                       {{"pid", 7}, {"exp", 2000}, {"reward_type", "JEWEL"}, {"reward_id", 0}, {"reward_count", 50}});
  ASSERT_EQ(bought.code(), 200) << bought.text;
  // 120 + 2000 = 2120 lifts the clan from level 2 to 7 in one go; is_levelUp is a flag and stays 1
  // rather than counting the five levels.
  EXPECT_EQ(bought.data().at("clanResult"), (Json{{"is_levelUp", 1}, {"clan_exp", 2120}, {"clan_level", 7}}));
  EXPECT_EQ(bought.data().at("clanInfo").at("existsPosts"), 1);
  Result list = Call(b, "clan/postbox/list", {{"country", "EN"}});
  ASSERT_EQ(list.data().at("list").size(), 1u) << list.text;
  const Json& mail = list.data().at("list")[0];
  // The buyer is the sender, though the mail goes to the whole clan, the buyer included.
  EXPECT_EQ(mail.at("sender_uid"), a.uid);
  EXPECT_EQ(mail.at("reward_type"), "JEWEL");
  EXPECT_EQ(mail.at("reward_count"), 50);
  const int post = mail.at("post_id").get<int>();
  EXPECT_EQ(Call(b, "clan/postbox/reward", {{"post_id", post}}).text,
            R"({"code":200,"msg":"ok","data":{"post_id":)" + std::to_string(post) + "}}");
  // Once claimed, the mail is gone for this member from both the claim and the list, while the
  // other member's claim below still succeeds.
  EXPECT_EQ(Code(b, "clan/postbox/reward", {{"post_id", post}}), 404);
  EXPECT_TRUE(Call(b, "clan/postbox/list", {{"country", "EN"}}).data().at("list").empty());
  EXPECT_EQ(Code(a, "clan/postbox/reward", {{"post_id", post}}), 200);

  // Mail sent before a member joined is not theirs; another clan cannot claim it.
  Mail korean;
  korean.reward_type = "GOLD";
  korean.reward_count = 5;
  korean.country = "KR";
  // Posted while the clock stands at kNow + 86400, after a joined and before late does.
  const int koreanPost = server.AddClanMail(clan, korean);
  const Player late = wire.SignIn("device-c");
  // The clock has to move before the join, so that the join falls a day after the mail. Signing in
  // before that does not count; the date of joining decides.
  server.SetNow(kNow + 2 * 86400);
  ASSERT_EQ(Code(late, "clan/permit/join", {{"clan_id", clan}}), 200);
  EXPECT_TRUE(Call(late, "clan/postbox/list", {{"country", "KR"}}).data().at("list").empty());
  EXPECT_EQ(Code(late, "clan/postbox/reward", {{"post_id", koreanPost}}), 404);
  // By now a has claimed the purchase mail, so an empty "EN" list shows that the "KR" mail is
  // filtered by country. The same player finds it under "KR".
  EXPECT_TRUE(Call(a, "clan/postbox/list", {{"country", "EN"}}).data().at("list").empty());
  EXPECT_EQ(Call(a, "clan/postbox/list", {{"country", "KR"}}).data().at("list").size(), 1u);
  const Player stranger = wire.SignIn("device-d");
  // A player without a clan gets 404 for the claim and for the list alike.
  EXPECT_EQ(Code(stranger, "clan/postbox/reward", {{"post_id", koreanPost}}), 404);
  EXPECT_EQ(Code(stranger, "clan/postbox/list", {{"country", "KR"}}), 404);
}

// Player b stays without a clan through the searches, then joins and outlasts the founder, so the
// closing steps depend on b being the only other member.
TEST_F(ClanServerTest, SearchDetailAndLeaving) {
  const Player a = wire.SignIn("device-a");
  const Player b = wire.SignIn("device-b");
  const Player c = wire.SignIn("device-c");
  ASSERT_EQ(Code(a, "users/nickname/save", {{"nickname", "Ash"}}), 200);
  ASSERT_EQ(Code(a, "clan/create", CreateBody("Night Owls", "PERMIT")), 200);
  // Private and "KR", so that searches by language or region would match it if private clans were
  // not left out.
  ASSERT_EQ(Code(c, "clan/create", WithFields(CreateBody("Hidden"), {{"is_public", "N"}, {"lang", "KR"}})), 200);
  const int owls = ClanOf(a);
  const int hidden = ClanOf(c);

  // Gives the names in answer order, and the checks compare whole lists, so an extra clan fails as
  // surely as a missing one.
  auto names = [&](const Json& filter) {
    std::vector<std::string> out;
    const Result r = Call(b, "clan/list", filter);
    for (const Json& clan : r.data().at("clanList")) out.push_back(clan.at("clan_name"));
    return out;
  };
  using Names = std::vector<std::string>;
  // The name filter finds part of a name and ignores case: "owl" matches "Night Owls".
  EXPECT_EQ(names({{"filter_type", "clan_name"}, {"filter_value", "owl"}}), Names{"Night Owls"});
  EXPECT_EQ(names({{"filter_type", "clan_name"}, {"filter_value", "%"}}), Names{});  // text, not a pattern
  EXPECT_EQ(names({{"filter_type", "lang"}, {"filter_value", "KR"}}), Names{});      // private clans stay hidden
  // The code is the clan id written as text, and looking it up does find a private clan.
  EXPECT_EQ(names({{"filter_type", "code"}, {"filter_value", std::to_string(hidden)}}), Names{"Hidden"});
  // CreateBody sends a null region, and an empty filter value matches it. "Hidden" has no region
  // either but is private, so it stays out.
  EXPECT_EQ(names({{"filter_type", "region"}, {"filter_value", ""}}), Names{"Night Owls"});

  // A pending request shows in the list answer.
  const int request = Call(b, "clan/request/join", {{"clan_id", hidden}}).data().at("request_id").get<int>();
  // The search is for the other clan, so the pending request is reported whatever the filter
  // finds. clanInfo stays null because asking does not make b a member.
  Result listed = Call(b, "clan/list", {{"filter_type", "code"}, {"filter_value", std::to_string(owls)}});
  EXPECT_EQ(listed.data().at("clanRequestInfo").at("id"), request);
  EXPECT_EQ(listed.data().at("clanRequestInfo").at("sander_uid"), b.uid);
  EXPECT_TRUE(listed.data().at("clanInfo").is_null());
  // Joining elsewhere ends it.
  ASSERT_EQ(Code(b, "clan/permit/join", {{"clan_id", owls}}), 200);
  // Asked by the master of "Hidden", whose list would still hold b's request if joining the other
  // clan had left it open.
  EXPECT_TRUE(Call(c, "clan/request/list").data().at("requestList").empty());

  // The nickname in this part differs from the one saved through users/nickname/save, so the
  // answer shows its sources: the name comes from the latter, the level 42 from the part.
  server.PutSavePart(a.uid, "user", R"({"nickName":"ignored","level":42,"lan":"EN"})");
  Result detail = Call(b, "clan/crews/info", {{"crew_uid", a.uid}});
  ASSERT_EQ(detail.code(), 200) << detail.text;
  EXPECT_EQ(detail.data().at("crewInfo").at("nickname"), "Ash");
  EXPECT_EQ(detail.data().at("crewInfo").at("level"), 42);
  // The date is a number made of year, month and day: kNow, 2025-01-01, gives 20250101.
  EXPECT_EQ(detail.data().at("crewInfo").at("join_date"), 20250101);
  EXPECT_EQ(detail.data().at("user").at("level"), 42);
  EXPECT_EQ(Code(b, "clan/crews/info", {{"crew_uid", 999999}}), 404);

  // The master leaves: the next in line leads; the last one out closes the clan and frees its name.
  ASSERT_EQ(Code(a, "clan/leave"), 200);
  // b joined at tier 1 and is raised to 10 by the master's leaving, without any call of its own.
  EXPECT_EQ(Crews(b, owls), (std::vector<std::pair<int, int>>{{b.uid, 10}}));
  EXPECT_EQ(Code(a, "clan/leave"), 404);
  ASSERT_EQ(Code(b, "clan/leave"), 200);
  // The clan id no longer resolves once the last member is out, so this is 404 and not an empty
  // list.
  EXPECT_EQ(Code(b, "clan/crews", {{"clan_id", owls}}), 404);
  // A name still in use would answer 409.
  EXPECT_EQ(Code(a, "clan/create", CreateBody("Night Owls")), 200);
}

}  // namespace
