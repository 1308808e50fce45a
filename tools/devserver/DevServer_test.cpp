// The development server over real loopback HTTP: envelope and error answers, tokens, the save and
// lobby round trip, content paths, faults, ranking, post box, nickname, payments and persistence.
#include "tools/devserver/DevServer.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "testing/engine/TempDir.h"
#include "tools/devserver/DevServerWire.h"
#include "tools/devserver/GameApi.h"

using kelvaris::devserver::DevServer;
using kelvaris::devserver::Json;
using kelvaris::devserver::Mail;
using kelvaris::devserver::ServerSettings;
using kelvaris::testing::TempDir;
using kelvaris::testing::Envelope;
using kelvaris::testing::Player;
using kelvaris::testing::Result;
using kelvaris::testing::WithFields;
using kelvaris::testing::Wire;

namespace {

// Used both to configure the server and to read the same files directly, so served bytes can be
// compared with those on disk.
const std::string kContentDir = std::string(KELVARIS_SOURCE_DIR) + "/content";

// Leaves dataDir at its default; the tests about stored files set it themselves.
DevServer::Options MemoryOptions() {
  DevServer::Options o;
  o.settings.contentDir = kContentDir;
  return o;
}

// Binary mode keeps line ends as they are, so the text can be compared byte for byte with an HTTP
// body. A file that cannot be opened reads as an empty string.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

Json SaveBody(int uid, const Json& parts) { return WithFields(Envelope(uid), Json{{"data_list", parts}}); }

// The uid here is separate from the one SaveBody puts in the envelope, so a test can name a
// foreign account in either place.
Json Part(int uid, const std::string& category, Json data) {
  return Json{{"uid", uid}, {"category", category}, {"data", std::move(data)}};
}

// lastSaveTime has a fraction of 1/8, which a double holds exactly. That lets the tests compare
// the dumped text after a save and a lobby call.
const Json kBattle = Json::parse(
    R"({"_wave":42,"_bestWave":77,"_sceondBestWave":12,"lastSaveTime":63842091234.125,"forceChanged":false})");

// userInfo is a string that contains JSON, not a nested object. The ranking test expects that
// string back unchanged.
Json RankInfo(int uid, int lv) {
  return Json{{"uid", uid}, {"server", 0}, {"lv", lv}, {"wRate", 0.0},
              {"userInfo", R"({"heroIdx":2,"wingIdx":1,"level":0,"rbLv":3,"items":[],"pets":[],"skills":[],"relics":[],"heroes":[2]})"}};
}

// Every test gets its own server, so accounts, faults and the request log do not carry over. wire
// takes its port from server and must follow it.
class DevServerTest : public ::testing::Test {
 protected:
  DevServer server{MemoryOptions()};
  Wire wire{server};

  void SetUp() override { ASSERT_TRUE(server.running()) << server.error(); }
};

TEST_F(DevServerTest, CallsWithoutTokenAnswerTheEnvelope) {
  // Setting the clock makes serverTime a known number, so the whole answer can be compared as
  // text.
  server.SetNow(1700000000);
  Result time = wire.PostText("time", "{}");
  EXPECT_EQ(time.status, 200);
  // Comparing text and not parsed JSON also fixes the order of the keys and the compact form
  // without spaces.
  EXPECT_EQ(time.text, R"({"code":200,"msg":"ok","data":{"serverTime":1700000000}})");

  Result version = wire.Post("version", Envelope(0));
  EXPECT_EQ(version.text,
            R"({"code":200,"msg":"ok","data":{"status":0,"spec_version":1,"app_version":1000,"language_version":1,)"
            R"("isBannedMsg":"","isBannedExpired":0}})");

  Result config = wire.Post("config", Envelope(0));
  ASSERT_EQ(config.code(), 200);
  std::map<std::string, std::string> rows;
  for (const Json& row : config.data().at("config")) {
    EXPECT_EQ(row.size(), 5u) << row.dump();  // id, key, value, filter, type
    rows[row.at("key").get<std::string>()] = row.at("value").get<std::string>();
  }
  // The size is checked before the lookups below, because operator[] on a map would add a missing
  // key.
  EXPECT_EQ(rows.size(), 4u);
  EXPECT_EQ(rows["user_level_max"], "100");
  EXPECT_TRUE(rows.count("ultra_enhance_max") && rows.count("ultra_enhance_material_count") && rows.count("storage_max"));

  // Hooks change what the version call says.
  server.SetStatus(3);
  server.SetSpecVersion(4);
  server.SetLanguageVersion(7);
  version = wire.Post("version", Envelope(0));
  EXPECT_EQ(version.data().at("status"), 3);
  EXPECT_EQ(version.data().at("spec_version"), 4);
  EXPECT_EQ(version.data().at("language_version"), 7);
  // version() is changed as a copy and handed back through SetVersion. The status returns to 0
  // first, since the 3 set above would hide the answer that depends on the app version.
  auto v = server.version();
  v.status = 0;
  v.min_app_version = 1100;
  server.SetVersion(v);
  // The minimum is inclusive: with min_app_version 1100, a client at 1099 gets status 1 and one at
  // 1100 gets 0.
  EXPECT_EQ(wire.Post("version", WithFields(Envelope(0), {{"v", 1099}})).data().at("status"), 1);
  EXPECT_EQ(wire.Post("version", WithFields(Envelope(0), {{"v", 1100}})).data().at("status"), 0);
}

TEST_F(DevServerTest, EveryTokenCallAnswers401WithoutAValidToken) {
  const Player p = wire.SignIn("device-a");
  // In order: no header, a scheme without a token, an unknown token, a real token under the wrong
  // scheme, and a real token with no scheme. The last two show that a valid token alone is not
  // enough.
  const std::optional<std::string> headers[] = {std::nullopt, "Bearer ", "Bearer not-a-token", "Basic " + p.token,
                                                p.token};
  for (const char* endpoint : {"users/lobby", "users/data/save", "users/nickname/save", "payment", "rankings/weekly",
                               "postbox/list", "postbox/reward"}) {
    for (const auto& header : headers) {
      // The body is the same in each call, so the header is the one thing that decides the answer.
      Result r = wire.PostText(endpoint, Envelope(p.uid).dump(), header);
      EXPECT_EQ(r.status, 401) << endpoint << " with " << header.value_or("(none)");
      EXPECT_EQ(r.code(), 401) << r.text;
      EXPECT_EQ(r.wwwAuthenticate, "Bearer");
    }
    // The scheme's letter case does not matter.
    Result ok = wire.PostText(endpoint, Envelope(p.uid).dump(), "bearer " + p.token);
    // Checks for "not 401" instead of 200, because the bare envelope lacks fields some endpoints
    // want, such as post_id, and may be refused for that.
    EXPECT_NE(ok.status, 401) << endpoint << ": " << ok.text;
  }
}

TEST_F(DevServerTest, MalformedRequestsGetClearErrorsAndTheServerGoesOn) {
  const Player p = wire.SignIn("device-a");
  // msgPart is a piece of the message that names the cause, so a case cannot pass by being refused
  // for another reason.
  struct Case {
    const char* endpoint;
    std::string body;
    int status;
    const char* msgPart;
  };
  // The save with 200000 opening brackets is never closed, yet the expected message is about depth
  // and not about bad JSON: nesting is cut off before the end of the text matters. It also expects
  // 400 and not 413, so the default body limit must lie above that size.
  const Case cases[] = {
      {"time", "{\"unterminated", 400, "not JSON"},
      {"version", "", 400, "not JSON"},
      {"config", "[1,2]", 400, "JSON object"},
      {"auth/login", R"({"auth_id":"x","auth_platform":"myspace"})", 400, "auth_platform"},
      {"auth/login", R"({"auth_id":"","auth_platform":"guest"})", 400, "auth_id"},
      {"users/data/save", R"({"data_list":{}})", 400, "data_list"},
      {"users/data/save", R"({"data_list":[{"category":"gold","data":{}}]})", 400, "gold"},
      {"users/data/save", R"({"data_list":[{"category":"purchases","data":{}}]})", 400, "array"},
      {"rankings/weekly", R"({"key":"STG_RANKING_1","score":"lots"})", 400, "score"},
      {"rankings/weekly", R"({"key":"STG_RANKING_1","score":5,"update":1,"data":null})", 400, "data"},
      {"postbox/reward", R"({"post_id":1e3})", 400, "post_id"},
      {"users/data/save", R"({"data_list":[{"category":"comp","data":{"x":)" + std::string(200000, '['), 400, "deeper"},
      {"nope", "{}", 404, "unknown endpoint"},
  };
  // The token goes along even where none is needed, so no case can end in a 401.
  for (const Case& c : cases) {
    Result r = wire.PostText(c.endpoint, c.body, "Bearer " + p.token);
    EXPECT_EQ(r.status, c.status) << c.endpoint << " " << c.body;
    // For these refusals the envelope's code equals the HTTP status, unlike a refused nickname,
    // which comes with HTTP 200.
    EXPECT_EQ(r.code(), c.status) << r.text;
    EXPECT_NE(r.body.value("msg", "").find(c.msgPart), std::string::npos) << r.text;
  }
  // A known endpoint asked with the wrong method gives 405, while a path outside the server's own
  // gives 404.
  EXPECT_EQ(wire.Get("/kelvaris_ss/time").status, 405);
  EXPECT_EQ(wire.Get("/elsewhere").status, 404);
  // A rejected save wrote nothing, not even its valid parts.
  wire.PostText("users/data/save",
                SaveBody(p.uid, Json::array({Part(p.uid, "battle", kBattle), Part(p.uid, "gold", Json::object())})).dump(),
                "Bearer " + p.token);
  EXPECT_FALSE(server.SavePart(p.uid, "battle"));
  EXPECT_EQ(wire.PostText("time", "{}").code(), 200);
}

// Builds its own server instead of using the fixture, because the limit has to be set before the
// server starts.
TEST(DevServerLimits, BodiesOverTheLimitAnswer413) {
  DevServer::Options o = MemoryOptions();
  o.settings.maxBodyBytes = 4096;
  DevServer server(o);
  ASSERT_TRUE(server.running());
  Wire wire(server);
  const Player p = wire.SignIn("device-a");

  // The pad alone is 5000 bytes against a limit of 4096. The 3000-byte pad further down stays
  // under it with the envelope included.
  const Json big = SaveBody(p.uid, Json::array({Part(p.uid, "comp", Json{{"pad", std::string(5000, 'x')}})}));
  Result r = wire.Post("users/data/save", big, p.token);
  EXPECT_EQ(r.status, 413);
  EXPECT_EQ(r.code(), 413);
  // The message names the configured limit.
  EXPECT_NE(r.text.find("4096"), std::string::npos) << r.text;
  EXPECT_FALSE(server.SavePart(p.uid, "comp"));
  // A refused request is logged too, with its final status, and the newest entry is the last.
  const auto log = server.requests();
  ASSERT_FALSE(log.empty());
  EXPECT_EQ(log.back().status, 413);

  const Json small = SaveBody(p.uid, Json::array({Part(p.uid, "comp", Json{{"pad", std::string(3000, 'x')}})}));
  EXPECT_EQ(wire.Post("users/data/save", small, p.token).code(), 200);
}

// Follows one account from its first sign-in through saving, reading back and signing in again.
// The steps build on each other: the stale-token checks need the second login, which needs the
// first account.
TEST_F(DevServerTest, SignInSaveAndLobbyRoundTripUnderTheTokensUid) {
  const Player a = wire.SignIn("device-a");
  EXPECT_GT(a.uid, 0);
  EXPECT_EQ(a.token.size(), 64u);
  EXPECT_EQ(server.FindUid("guest", "device-a"), a.uid);

  // A new account has no server record.
  Result lobby = wire.Post("users/lobby", Envelope(a.uid), a.token);
  ASSERT_EQ(lobby.code(), 200) << lobby.text;
  // Before the first save UserData itself is null. After it, UserData is an object in which the
  // parts not yet saved are null.
  EXPECT_TRUE(lobby.data().at("UserData").is_null());
  EXPECT_EQ(lobby.data().at("existsPost"), 0);

  // The body names another uid everywhere; the records land under the token's account.
  const int other = a.uid + 5;
  // totalDamage is 2^64 - 1, the largest unsigned 64-bit value. Reading it as a signed integer or
  // a double would change it, and the comparison with user below would fail.
  const Json user = Json::parse(R"({"uid":1,"nickName":"Ash","level":7,"totalDamage":18446744073709551615,"lastSaveTime":1.5})");
  const Json purchases = Json::parse(R"([{"id":"kelvaris_gem_1_100","sid":0,"time":"2024-01-02 03:04:05","receipt":"r"}])");
  Result save = wire.Post("users/data/save",
                          SaveBody(other, Json::array({Part(other, "user", user), Part(other, "battle", kBattle),
                                                       Part(other, "purchases", purchases)})),
                          a.token);
  EXPECT_EQ(save.text, R"({"code":200,"msg":"ok","data":null})");
  // Nothing was filed under the uid that the body claimed.
  EXPECT_FALSE(server.SavePart(other, "user"));

  lobby = wire.Post("users/lobby", Envelope(a.uid), a.token);
  const Json& data = lobby.data().at("UserData");
  std::vector<std::string> keys;
  for (auto it = data.begin(); it != data.end(); ++it) keys.push_back(it.key());
  // All nine categories appear in one fixed order, whether saved or not. The save sent just user,
  // battle and purchases, so the order does not come from the request.
  EXPECT_EQ(keys, (std::vector<std::string>{"user", "skill", "item", "battle", "relics", "pet", "time", "purchases",
                                            "comp"}));
  EXPECT_EQ(data.at("user"), user);
  // Compared as text, so the way numbers are written and the order of keys count as well.
  EXPECT_EQ(data.at("battle").dump(), kBattle.dump());
  EXPECT_EQ(data.at("purchases"), purchases);
  EXPECT_TRUE(data.at("skill").is_null());

  // The server's forceChanged reaches the lobby answer.
  ASSERT_TRUE(server.SetForceChanged(a.uid, "battle", true));
  // There is no pet record to mark, so the call reports false.
  EXPECT_FALSE(server.SetForceChanged(a.uid, "pet", true));
  lobby = wire.Post("users/lobby", Envelope(a.uid), a.token);
  EXPECT_EQ(lobby.data().at("UserData").at("battle").at("forceChanged"), true);

  // Signing in again finds the account and replaces its token: the old one may no longer save.
  Result again = wire.Post("auth/login", WithFields(Envelope(0), {{"auth_id", "device-a"}, {"auth_platform", "guest"}}));
  // The account is found by platform and id together; the same pair gives the same uid, with isNew
  // 0.
  EXPECT_EQ(again.data().at("uid"), a.uid);
  EXPECT_EQ(again.data().at("isNew"), 0);
  const std::string fresh = again.data().at("token").get<std::string>();
  EXPECT_NE(fresh, a.token);
  Result stale = wire.Post("users/data/save", SaveBody(a.uid, Json::array({Part(a.uid, "battle", kBattle)})), a.token);
  // A save with a replaced token answers HTTP 200 with code 70000, while the lobby call below gets
  // a plain 401 for the same token. Code that handles stale tokens has to keep the two cases
  // apart.
  EXPECT_EQ(stale.status, 200);
  EXPECT_EQ(stale.code(), 70000);
  EXPECT_EQ(wire.Post("users/lobby", Envelope(a.uid), a.token).status, 401);
  EXPECT_EQ(wire.Post("users/lobby", Envelope(a.uid), fresh).code(), 200);

  // The same id under another provider is another account.
  EXPECT_NE(wire.SignIn("device-a", "google").uid, a.uid);
}

TEST_F(DevServerTest, OnePlayersTokenNeverReachesAnothersRecords) {
  const Player a = wire.SignIn("device-a");
  const Player b = wire.SignIn("device-b");
  ASSERT_NE(a.uid, b.uid);
  ASSERT_EQ(wire.Post("users/data/save", SaveBody(a.uid, Json::array({Part(a.uid, "battle", kBattle)})), a.token).code(),
            200);

  // b writes with a's uid in every place the body has one.
  Json forged = kBattle;
  // One changed field is enough to tell whose write landed: 42 is a's record, 1 is b's.
  forged["_wave"] = 1;
  // The forged uid is ignored and not refused, so the save succeeds and lands in b's own records.
  ASSERT_EQ(wire.Post("users/data/save", SaveBody(a.uid, Json::array({Part(a.uid, "battle", forged)})), b.token).code(),
            200);
  // SavePart returns the stored JSON as optional text. The asserted saves above guarantee that
  // there is a value to dereference.
  EXPECT_EQ(Json::parse(*server.SavePart(a.uid, "battle")).at("_wave"), 42);
  EXPECT_EQ(Json::parse(*server.SavePart(b.uid, "battle")).at("_wave"), 1);

  // b's lobby, even when asking with a's uid, is b's.
  Result lobby = wire.Post("users/lobby", Envelope(a.uid), b.token);
  EXPECT_EQ(lobby.data().at("UserData").at("battle").at("_wave"), 1);
}

TEST_F(DevServerTest, ContentFilesAreServedAndEscapesRefused) {
  const Result spec = wire.Get("/kelvaris-ss/prod/kelvaris-ss-spec-1.json");
  EXPECT_EQ(spec.status, 200);
  EXPECT_EQ(spec.text, ReadFile(kContentDir + "/kelvaris-ss-spec-1.json"));
  EXPECT_EQ(wire.Get("/kelvaris-ss/prod/kelvaris-ss-KR-1.json").text, ReadFile(kContentDir + "/kelvaris-ss-KR-1.json"));
  // The pattern keeps {0} and {1} unfilled; in the served names those places hold the language and
  // the number, as in KR and 1.
  EXPECT_EQ(server.LanguageUrlPattern(), server.Url("/kelvaris-ss/prod/kelvaris-ss-{0}-{1}.json"));

  struct Case {
    const char* path;
    int status;
  };
  // A plain name that is not served gives 404, and README.md is one of those although it asks for
  // no other folder. Anything with "..", an encoded slash, a subfolder or an encoded zero byte
  // gives 403.
  const Case cases[] = {
      {"/kelvaris-ss/prod/kelvaris-ss-EN-1.json", 200},
      {"/kelvaris-ss/prod/kelvaris-ss-spec-2.json", 404},
      {"/kelvaris-ss/prod/README.md", 404},
      {"/kelvaris-ss/prod/../prod/kelvaris-ss-EN-1.json", 403},
      {"/kelvaris-ss/prod/..%2fREADME.md", 403},
      {"/kelvaris-ss/prod/%2e%2e%2f%2e%2e%2fCMakeLists.txt", 403},
      {"/kelvaris-ss/prod/sub/kelvaris-ss-EN-1.json", 403},
      {"/kelvaris-ss/prod/kelvaris-ss-EN-1.json%00.txt", 403},
  };
  for (const Case& c : cases) EXPECT_EQ(wire.Get(c.path).status, c.status) << c.path;
  // A game call whose endpoint climbs out of the base path does not reach the content files
  // either.
  EXPECT_EQ(wire.PostText("../kelvaris-ss/prod/kelvaris-ss-EN-1.json", "{}").status, 404);
}

// The faults come in two kinds: those that answer in place of the endpoint, leaving no trace in
// the records, and OverrideCode, which lets the endpoint run and changes just the code.
TEST_F(DevServerTest, FaultsReplaceAnswersAndTheLogRecordsRequests) {
  const Player p = wire.SignIn("device-a");

  server.FailWithStatus("version", 503, "down", 1);
  Result r = wire.Post("version", Envelope(0));
  EXPECT_EQ(r.status, 503);
  // The body is sent as given, without an envelope around it.
  EXPECT_EQ(r.text, "down");
  EXPECT_EQ(wire.Post("version", Envelope(0)).status, 200);  // used up after one

  server.AnswerCode("rankings/weekly", 500, Json{{"weekNumber", 3}});
  r = wire.Post("rankings/weekly", Json{{"key", "STG_RANKING_1"}}, p.token);
  // The injected code travels in a normal envelope, with the given data and the message
  // "injected".
  EXPECT_EQ(r.text, R"({"code":500,"msg":"injected","data":{"weekNumber":3}})");

  server.AnswerCode("users/data/save", 70000);
  r = wire.Post("users/data/save", SaveBody(p.uid, Json::array({Part(p.uid, "battle", kBattle)})), p.token);
  EXPECT_EQ(r.status, 200);
  EXPECT_EQ(r.code(), 70000);
  // The endpoint did not run, so the save was answered but not stored.
  EXPECT_FALSE(server.SavePart(p.uid, "battle"));

  // The endpoint still runs under an overridden code.
  server.OverrideCode("auth/login", 500, 1);
  r = wire.Post("auth/login", Json{{"auth_id", "device-b"}, {"auth_platform", "guest"}});
  EXPECT_EQ(r.code(), 500);
  // The account exists although the client was told 500, which is the case of a call that worked
  // but looked failed.
  EXPECT_EQ(r.data().at("uid"), *server.FindUid("guest", "device-b"));

  server.SendGarbage("config", 1);
  r = wire.Post("config", Envelope(0));
  EXPECT_EQ(r.status, 200);
  // Garbage arrives with HTTP 200, so the status does not reveal it and only parsing does.
  EXPECT_TRUE(r.body.is_discarded());

  server.DropConnection("time", 1);
  EXPECT_EQ(wire.PostText("time", "{}").status, 0);
  EXPECT_EQ(wire.PostText("time", "{}").status, 200);

  // A delay longer than the client waits: the client gives up; the server's destructor cuts it short.
  server.Delay("/kelvaris-ss/prod/kelvaris-ss-spec-1.json", 30.0);
  // The short time-out stays on this client, so the delayed request is the last one sent through
  // it.
  wire.SetReadTimeout(0.2);
  EXPECT_EQ(wire.Get("/kelvaris-ss/prod/kelvaris-ss-spec-1.json").status, 0);
  // The delay was set without a count, so it is cleared by hand.
  server.ClearFaults();

  // The dropped call counts as well, which makes two for time. Game calls are counted by endpoint
  // name and content files by full path.
  EXPECT_EQ(server.RequestCount("time"), 2u);
  EXPECT_EQ(server.RequestCount("/kelvaris-ss/prod/kelvaris-ss-spec-1.json"), 1u);
  const auto log = server.requests();
  const auto save = std::find_if(log.begin(), log.end(), [](const auto& e) { return e.path == "/kelvaris_ss/users/data/save"; });
  // Guards the dereferences below, since find_if returns end() when the log has no such entry.
  ASSERT_NE(save, log.end());
  EXPECT_EQ(save->method, "POST");
  // The lookup uses lower case although the header was sent as "Authorization".
  EXPECT_EQ(save->Header("authorization"), "Bearer " + p.token);
  EXPECT_EQ(Json::parse(save->body).at("data_list").size(), 1u);
  // The log holds the HTTP status, so the injected code 70000 shows up as 200.
  EXPECT_EQ(save->status, 200);
  server.ClearRequests();
  EXPECT_TRUE(server.requests().empty());
}

TEST_F(DevServerTest, WeeklyRankingListsStoredPlayersBestFirst) {
  server.SetNow(1700000000);
  const Player a = wire.SignIn("device-a");
  const Player b = wire.SignIn("device-b");
  const Player c = wire.SignIn("device-c");
  ASSERT_EQ(wire.Post("users/nickname/save", WithFields(Envelope(a.uid), {{"nickname", "Ash"}}), a.token).code(), 200);
  // b has no saved nickname: the name in b's user record shows.
  wire.Post("users/data/save", SaveBody(b.uid, Json::array({Part(b.uid, "user", Json{{"nickName", "Birch"}})})), b.token);

  // The token says who uploads, and forgedUid is what the uploaded data claims. b's upload names
  // a's uid to show that the claim has no effect.
  auto upload = [&](const Player& p, int score, int forgedUid) {
    return wire.Post("rankings/weekly",
                     WithFields(Envelope(p.uid), {{"key", "STG_RANKING_1"}, {"score", score}, {"update", 1}, {"week", 0},
                                                  {"data", RankInfo(forgedUid, 9)}}),
                     p.token);
  };
  ASSERT_EQ(upload(a, 50, a.uid).code(), 200);
  ASSERT_EQ(upload(b, 80, a.uid).code(), 200);
  ASSERT_EQ(upload(a, 40, a.uid).code(), 200);  // a lower score keeps the best one

  // c only looks.
  Result r = wire.Post("rankings/weekly",
                       WithFields(Envelope(c.uid), {{"key", "STG_RANKING_1"}, {"score", 0}, {"update", 0}, {"data", nullptr}}),
                       c.token);
  ASSERT_EQ(r.code(), 200) << r.text;
  const Json& info = r.data();
  EXPECT_EQ(info.at("weekNumber"), kelvaris::devserver::WeekNumber(1700000000));
  // c called with update 0 and is not counted: only a and b have stored scores.
  EXPECT_EQ(info.at("totalUserCount"), 2);
  ASSERT_EQ(info.at("rankings").size(), 2u);
  const Json& first = info.at("rankings")[0];
  EXPECT_EQ(first.at("rank"), 1);
  EXPECT_EQ(first.at("nickName"), "Birch");
  EXPECT_EQ(first.at("score"), 80);
  EXPECT_EQ(first.at("data").at("uid"), b.uid);  // never the uid b's body claimed
  // The userInfo string comes back unchanged, although the uid beside it was replaced.
  EXPECT_EQ(first.at("data").at("userInfo"), RankInfo(0, 9).at("userInfo"));
  const Json& second = info.at("rankings")[1];
  EXPECT_EQ(second.at("nickName"), "Ash");
  // a sent 50 and then 40, and the 50 stays.
  EXPECT_EQ(second.at("score"), 50);
  // A player without a stored score has rank 0 and null data. With no nickname saved, the name
  // falls back to "guest_" and the uid.
  EXPECT_EQ(info.at("myInfo"), (Json{{"rank", 0}, {"nickName", "guest_" + std::to_string(c.uid)}, {"score", 0}, {"data", nullptr}}));

  // A new week starts empty.
  server.SetNow(1700000000 + 7 * 86400);
  // 7 * 86400 seconds is a full week, so the clock lands in the next week whatever day it started
  // from. This call also leaves out score, update and data, which are optional for a mere look.
  r = wire.Post("rankings/weekly", WithFields(Envelope(a.uid), {{"key", "STG_RANKING_1"}}), a.token);
  EXPECT_EQ(r.data().at("totalUserCount"), 0);
  // The scores belong to a week; the nickname does not and is still there.
  EXPECT_EQ(r.data().at("myInfo").at("nickName"), "Ash");
}

TEST_F(DevServerTest, PostBoxListsAndClaimsEachPlayersMail) {
  server.SetNow(1700000000);
  const Player a = wire.SignIn("device-a");
  const Player b = wire.SignIn("device-b");
  // uid stays at its default here, which makes the mail one for everyone. The copies below change
  // a field or two each.
  Mail all;
  all.reward_type = "JEWEL";
  all.reward_count = 30;
  all.title = "For everyone";
  const int forAll = server.AddMail(all);
  Mail direct = all;
  direct.uid = a.uid;
  direct.reward_type = "HERO_3";
  const int forA = server.AddMail(direct);
  Mail expired = all;
  // The expiry equals the server's clock, and the list below leaves the mail out: mail has expired
  // once its expiry time is reached, not just when it has passed.
  expired.expire_time = 1700000000;
  server.AddMail(expired);
  Mail korean = all;
  korean.country = "KR";
  const int forKorean = server.AddMail(korean);

  EXPECT_EQ(wire.Post("users/lobby", Envelope(a.uid), a.token).data().at("existsPost"), 1);
  Result list = wire.Post("postbox/list", WithFields(Envelope(a.uid), {{"country", "EN"}}), a.token);
  ASSERT_EQ(list.code(), 200) << list.text;
  // Of the four mails two remain for a: the expired one and the one for KR are left out.
  ASSERT_EQ(list.data().at("list").size(), 2u);
  // The newest comes first, so a's own mail, added second, stands before the one for everyone. The
  // reference points into list, which has to stay alive.
  const Json& newest = list.data().at("list")[0];
  std::vector<std::string> keys;
  for (auto it = newest.begin(); it != newest.end(); ++it) keys.push_back(it.key());
  EXPECT_EQ(keys, (std::vector<std::string>{"post_id", "sender_uid", "sender_nickname", "reward_type", "reward_id", "title",
                                            "desc", "reward_count", "expire_time", "tab"}));
  EXPECT_EQ(newest.at("post_id"), forA);
  EXPECT_EQ(list.data().at("list")[1].at("reward_count"), 30);
  // The country is taken from each request and not remembered for the account, so the same player
  // now sees the Korean mail as well.
  EXPECT_EQ(wire.Post("postbox/list", WithFields(Envelope(a.uid), {{"country", "KR"}}), a.token).data().at("list").size(), 3u);

  // b cannot take a's mail; a claims once.
  EXPECT_EQ(wire.Post("postbox/reward", WithFields(Envelope(b.uid), {{"post_id", forA}}), b.token).code(), 404);
  Result claim = wire.Post("postbox/reward", WithFields(Envelope(a.uid), {{"post_id", forA}}), a.token);
  EXPECT_EQ(claim.text, R"({"code":200,"msg":"ok","data":{"post_id":)" + std::to_string(forA) + "}}");
  // Claimed mail answers 404, the same code b got for mail that is not its own.
  EXPECT_EQ(wire.Post("postbox/reward", WithFields(Envelope(a.uid), {{"post_id", forA}}), a.token).code(), 404);
  EXPECT_EQ(wire.Post("postbox/reward", WithFields(Envelope(a.uid), {{"post_id", forAll}}), a.token).code(), 200);
  // The claim names no country, so the filter applies to the list and not to the reward.
  EXPECT_EQ(wire.Post("postbox/reward", WithFields(Envelope(a.uid), {{"post_id", forKorean}}), a.token).code(), 200);
  // The expired mail was never claimed, yet existsPost is 0, so it does not count as waiting.
  EXPECT_EQ(wire.Post("users/lobby", Envelope(a.uid), a.token).data().at("existsPost"), 0);
  // Mail to everyone is claimed per player.
  EXPECT_EQ(wire.Post("postbox/list", WithFields(Envelope(b.uid), {{"country", "EN"}}), b.token).data().at("list").size(), 1u);
}

TEST_F(DevServerTest, NicknamesAreCheckedAndUniqueIgnoringCase) {
  const Player a = wire.SignIn("device-a");
  const Player b = wire.SignIn("device-b");
  auto save = [&](const Player& p, const std::string& name) {
    Result r = wire.Post("users/nickname/save", WithFields(Envelope(p.uid), {{"nickname", name}}), p.token);
    EXPECT_EQ(r.status, 200) << r.text;  // refusals are codes, so the client reads them as a refused name
    return r.code();
  };
  EXPECT_EQ(save(a, "Hawk"), 200);
  // The check for uniqueness has to leave out the player's own entry, or saving an unchanged name
  // would be refused as taken.
  EXPECT_EQ(save(a, "Hawk"), 200);  // one's own name again
  EXPECT_EQ(save(b, "hAWK"), 409);
  // "é" takes two bytes in UTF-8, so this name has 15 characters but 16 bytes. It passes, and the
  // next one with 16 characters does not: the limit counts characters.
  EXPECT_EQ(save(b, "Héron15chars-ab"), 200);  // 15 characters
  EXPECT_EQ(save(b, "Héron16chars-abc"), 400);
  EXPECT_EQ(save(b, "two words"), 400);
  EXPECT_EQ(save(b, ""), 400);
  // This is the form of the fallback names in the ranking, so a player may not pick one.
  EXPECT_EQ(save(b, "guest_1001"), 400);
  EXPECT_EQ(save(a, "Falcon"), 200);
  // Names are held only while in use: this works because a became Falcon one line earlier.
  EXPECT_EQ(save(b, "Hawk"), 200);  // a's old name is free again
  Result lobby = wire.Post("users/lobby", Envelope(b.uid), b.token);
  EXPECT_EQ(lobby.data().at("nickname"), "Hawk");
  Result login = wire.Post("auth/login", Json{{"auth_id", "device-b"}, {"auth_platform", "guest"}});
  // isNickname tells the client at sign-in that a name has already been saved.
  EXPECT_EQ(login.data().at("isNickname"), 1);
}

TEST_F(DevServerTest, PaymentsAndBansAreRecorded) {
  const Player p = wire.SignIn("device-a");
  const Json payment = WithFields(Envelope(p.uid), {{"product_id", "kelvaris_gem_1_100"}, {"order_id", "GPA.1"},
                                                    {"currency_price", "4.99"}, {"currency_code", "EUR"}, {"receipt", "r1"}});
  EXPECT_EQ(wire.Post("payment", payment, p.token).code(), 200);
  // The same report is accepted with 200 again, so a client that repeats it sees no error, while
  // the stored list stays at one entry.
  EXPECT_EQ(wire.Post("payment", payment, p.token).code(), 200);  // a repeated report is not counted twice
  const auto payments = server.Payments(p.uid);
  ASSERT_EQ(payments.size(), 1u);
  EXPECT_EQ(payments[0].product_id, "kelvaris_gem_1_100");
  // The price stays the text that was sent, so no rounding can creep in.
  EXPECT_EQ(payments[0].currency_price, "4.99");
  EXPECT_EQ(payments[0].receipt, "r1");

  ASSERT_TRUE(server.SetBanned(p.uid, true));
  Result login = wire.Post("auth/login", Json{{"auth_id", "device-a"}, {"auth_platform", "guest"}});
  EXPECT_EQ(login.data().at("isBanned"), 1);
  // A banned account still signs in and gets a token; the ban is reported by the flag alone.
  EXPECT_FALSE(login.data().at("token").get<std::string>().empty());
}

TEST(DevServerData, RecordsAndSeedSurviveARestart) {
  TempDir dir;
  std::string error;
  // Loads the settings file from the source tree, so a mistake in that file fails here as well.
  auto settings = ServerSettings::LoadFile(std::string(KELVARIS_SOURCE_DIR) + "/tools/devserver/devserver.settings.json", error);
  ASSERT_TRUE(settings) << error;
  DevServer::Options o;
  o.dataDir = dir.path();
  o.settings = *settings;

  // Declared outside the block, because the token from the first server is used against the
  // second.
  Player a;
  {
    // Lives only to the end of the block. It is destroyed before the second server opens the same
    // data folder, which is what stands in for a restart.
    DevServer server(o);
    ASSERT_TRUE(server.running()) << server.error();
    Wire wire(server);
    a = wire.SignIn("device-a");
    ASSERT_EQ(wire.Post("users/data/save", SaveBody(a.uid, Json::array({Part(a.uid, "battle", kBattle)})), a.token).code(), 200);
    // The shipped file serves the sample content and seeds a welcome mail and a ranked player.
    EXPECT_EQ(wire.Get("/kelvaris-ss/prod/kelvaris-ss-spec-1.json").status, 200);
    EXPECT_EQ(wire.Post("postbox/list", WithFields(Envelope(a.uid), {{"country", "EN"}}), a.token).data().at("list").size(), 1u);
    Result ranking = wire.Post("rankings/weekly", WithFields(Envelope(a.uid), {{"key", "STG_RANKING_1"}}), a.token);
    ASSERT_EQ(ranking.data().at("rankings").size(), 1u);
    EXPECT_EQ(ranking.data().at("rankings")[0].at("nickName"), "Rook");
  }
  // Same options and same folder, so what it knows of the account can only come from the stored
  // files.
  DevServer server(o);
  ASSERT_TRUE(server.running()) << server.error();
  Wire wire(server);
  // The token, the records and the account outlive the process; the seed went in once.
  Result lobby = wire.Post("users/lobby", Envelope(a.uid), a.token);
  ASSERT_EQ(lobby.code(), 200) << lobby.text;
  EXPECT_EQ(lobby.data().at("UserData").at("battle").dump(), kBattle.dump());
  // Still one mail and not two: starting again on an existing folder does not add the seed again.
  EXPECT_EQ(wire.Post("postbox/list", WithFields(Envelope(a.uid), {{"country", "EN"}}), a.token).data().at("list").size(), 1u);
  // Comes last because signing in replaces the token that the calls above depend on.
  EXPECT_EQ(wire.SignIn("device-a").uid, a.uid);
}

TEST(DevServerSettings, FileOverridesDefaultsAndKeepsEverySetting) {
  std::string error;
  auto s = ServerSettings::Parse(R"({"contentDir":"c","config":[{"id":9,"key":"storage_max","value":"300"}],
                                     "version":{"spec_version":3},
                                     "legacyAccounts":[{"auth_id":"old-1","userData":{"battleData":{}}}]})",
                                 "/base", error);
  ASSERT_TRUE(s) << error;
  ASSERT_EQ(s->legacyAccounts.size(), 1u);
  // The platform was left out of the entry and falls back to guest.
  EXPECT_EQ(s->legacyAccounts[0].auth_platform, "guest");
  EXPECT_TRUE(s->legacyAccounts[0].userData.contains("battleData"));
  // A relative contentDir is resolved against the base folder passed to Parse.
  EXPECT_EQ(s->contentDir, "/base/c");
  EXPECT_EQ(s->version.spec_version, 3);
  EXPECT_EQ(s->version.language_version, 1);
  // Config rows are merged by key. The file's storage_max replaces the default row in its place,
  // so there are still 4 rows and not 5.
  ASSERT_EQ(s->config.size(), 4u);
  EXPECT_EQ(s->config[2].key, "storage_max");
  EXPECT_EQ(s->config[2].value, "300");
  EXPECT_EQ(s->config[3].value, "100");

  // Each text breaks one rule: an unknown key (contentdir in lower case), a wrong type, a config
  // row without a key, a fractional count, an account without auth_id, userData as an array, a top
  // level that is no object, and text that is cut off.
  for (const char* bad : {R"({"contentdir":"c"})", R"({"version":{"status":"x"}})", R"({"config":[{"value":"1"}]})",
                          R"({"mail":[{"reward_count":1.5}]})", R"({"legacyAccounts":[{"userData":{}}]})",
                          R"({"legacyAccounts":[{"auth_id":"a","userData":[]}]})", "[]", "{"}) {
    EXPECT_FALSE(ServerSettings::Parse(bad, "", error)) << bad;
    EXPECT_FALSE(error.empty());
  }
  EXPECT_FALSE(ServerSettings::LoadFile("/nonexistent/devserver.settings.json", error));
}

TEST_F(DevServerTest, ThePolicyServiceAnswersItsSettingsToAFormWithBothIds) {
  // Wire posts JSON only, and this service takes a form, so the test uses its own client.
  httplib::Client client("127.0.0.1", server.port());
  const char* form = "application/x-www-form-urlencoded";
  auto answer = client.Post(DevServer::kFamilyPolicyPath, "studio_id=vy&app_id=kelvaris", form);
  ASSERT_TRUE(answer);
  EXPECT_EQ(answer->status, 200);
  EXPECT_EQ(answer->body, R"({"id":1,"app_name":"Kelvaris","popup_on_android":0,"popup_on_ios":0})");

  kelvaris::devserver::FamilyPolicySettings policy;
  // The other fields keep their defaults, so just the popup setting differs from the first answer.
  policy.popup_on_android = 1;
  server.SetFamilyPolicy(policy);
  answer = client.Post(DevServer::kFamilyPolicyPath, "studio_id=vy&app_id=kelvaris", form);
  ASSERT_TRUE(answer);
  EXPECT_EQ(Json::parse(answer->body).at("popup_on_android"), 1);

  // Both ids must be present and not empty: "studio_id=" is refused just like a missing field.
  for (const char* body : {"studio_id=vy", "app_id=kelvaris", "studio_id=&app_id=kelvaris", ""}) {
    answer = client.Post(DevServer::kFamilyPolicyPath, body, form);
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->status, 400) << body;
  }
  answer = client.Get(DevServer::kFamilyPolicyPath);
  ASSERT_TRUE(answer);
  EXPECT_EQ(answer->status, 405);

  std::string error;
  auto s = ServerSettings::Parse(R"({"familyPolicy":{"popup_on_android":1,"app_name":"K"}})", "", error);
  ASSERT_TRUE(s) << error;
  EXPECT_EQ(s->familyPolicy.popup_on_android, 1);
  EXPECT_EQ(s->familyPolicy.app_name, "K");
  // Fields that the file leaves out keep their defaults; unknown ones, as in the next check, make
  // the whole file fail.
  EXPECT_EQ(s->familyPolicy.id, 1);
  EXPECT_FALSE(ServerSettings::Parse(R"({"familyPolicy":{"popup":1}})", "", error));
  EXPECT_FALSE(ServerSettings::Parse(R"({"familyPolicy":[]})", "", error));
}

TEST(DevServerStart, AnUnusableDataDirIsReportedNotServed) {
  TempDir dir;
  // The temporary stream closes at the end of this statement, so the file is on disk before the
  // server starts.
  std::ofstream(dir.file("file")) << "x";
  DevServer::Options o = MemoryOptions();
  o.dataDir = dir.file("file");  // a file where the folder should be
  // The constructor does not throw on a bad folder. It leaves the server not running with a
  // message in error(), which is why other tests check running() first.
  DevServer server(o);
  EXPECT_FALSE(server.running());
  EXPECT_FALSE(server.error().empty());
  // Lookups can still be called on a server that did not start, and they find nothing.
  EXPECT_FALSE(server.FindUid("guest", "x"));
}

}  // namespace
