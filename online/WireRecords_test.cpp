// The JSON form of every game-server record: exact keys in declaration order, and a read of that
// text writing the same text again.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "data/player/BattleData.h"
#include "engine/core/Engine.h"
#include "online/AuthLoginRecords.h"
#include "online/ConfigRecords.h"
#include "online/LobbyRecords.h"
#include "online/LogRecords.h"
#include "online/NickNameRecords.h"
#include "online/PaymentRecords.h"
#include "online/PostBoxRecords.h"
#include "online/RankingRecords.h"
#include "online/SaveRecords.h"
#include "online/TimeRecords.h"
#include "online/VersionRecords.h"
#include "online/WireJson.h"

using engine::serial::Json;

namespace {

// Settings for an engine whose request envelopes can be predicted: the tests expect device.id back
// as "d" and a number made from app.version as "v".
engine::Settings AppSettings(const char* version) {
  engine::Settings s;
  s.Set("app.version", version);
  s.Set("device.id", "dev-1");
  return s;
}

// A case carries finished strings, so the test loop can compare records of unrelated types in one
// vector. Both comparisons are left to the test; building a case checks nothing.
struct WireCase {
  std::string name;
  std::string written;
  std::string expected;
  std::string rewritten;  // after reading `written` back
};

// Writes the record, reads that text into a default-made T and writes it once more. T therefore
// needs a default constructor, and a field lost or changed by the read shows up as a difference
// between the two texts.
template <class T>
WireCase Case(std::string name, const T& record, std::string expected) {
  WireCase c{std::move(name), WireJson::Write(record), std::move(expected), {}};
  T back;
  auto status = WireJson::Read(c.written, back);
  // A failed read puts its message where the second text would be, so the round-trip comparison
  // fails and prints the reason.
  c.rewritten = status ? WireJson::Write(back) : "read failed: " + status.message();
  return c;
}

// The envelope of a request made with uid 7 under app version "1.2.345", without its braces. Env
// closes it, so the text passed to Env has to start with a comma, or be empty for a bare envelope.
constexpr const char* kEnvelope = R"("uid":7,"v":1234,"p":"android","d":"dev-1")";
std::string Env(const std::string& rest) { return std::string("{") + kEnvelope + rest + "}"; }

// A ranking entry whose build travels as JSON text inside a string field, not as a nested object.
// Fields left unset, such as server and wRate, are there to show that defaults are written too.
RankInfo SampleRankInfo() {
  RankUserInfo build;
  build.heroIdx = 2;
  build.wingIdx = 1;
  build.rbLv = 3;
  build.items = {Json::parse(R"({"_idx":4,"_lv":9})")};
  build.heroes = {1, 3};
  RankInfo info;
  info.uid = 7;
  info.lv = 25;
  info.userInfo = WireJson::Write(build);
  info.rankUserInfo = build;  // not serialised
  return info;
}

// What SampleRankInfo must give. The quotes inside userInfo are escaped because it is a string,
// wRate keeps its ".0" as a floating-point value, and the lists never filled appear as [].
constexpr const char* kRankInfoText =
    R"({"uid":7,"server":0,"lv":25,"wRate":0.0,"userInfo":"{\"heroIdx\":2,\"wingIdx\":1,\"level\":0,\"rbLv\":3,)"
    R"(\"items\":[{\"_idx\":4,\"_lv\":9}],\"pets\":[],\"skills\":[],\"relics\":[],\"heroes\":[1,3]}"})";

// Builds the cases for what the game sends. It has to run while an engine with version "1.2.345"
// exists, because the envelope values are expected to match that engine's settings.
std::vector<WireCase> RequestCases() {
  std::vector<WireCase> cases;
  // The default constructor leaves uid at 0, so the envelope is spelled out here instead of coming
  // from Env, which has uid 7.
  cases.push_back(Case("InfoRequest", InfoRequest{}, R"({"uid":0,"v":1234,"p":"android","d":"dev-1"})"));
  cases.push_back(Case("RequestBase", RequestBase(7), Env("")));
  {
    AuthLoginRequest r;
    r.auth_id = "g-1";
    r.auth_platform = "guest";
    cases.push_back(Case("AuthLoginRequest", r,
                         R"({"uid":0,"v":1234,"p":"android","d":"dev-1","auth_id":"g-1","auth_platform":"guest"})"));
  }
  {
    NickNameRequest r(7);
    r.nickname = "Rook \"the\" 한";
    cases.push_back(Case("NickNameRequest", r, Env(R"(,"nickname":"Rook \"the\" 한")")));
  }
  {
    UpdateWeeklyRankingRequest r(7);
    r.key = "STG_RANKING_1";
    r.score = 120;
    r.update = 1;
    r.data = SampleRankInfo();
    cases.push_back(Case("UpdateWeeklyRankingRequest", r,
                         Env(std::string(R"(,"key":"STG_RANKING_1","score":120,"update":1,"week":0,"data":)") +
                             kRankInfoText)));
    // An entry that was never set is written as null; the key is not dropped.
    UpdateWeeklyRankingRequest none(7);
    none.key = "STG_RANKING_1";
    cases.push_back(Case("UpdateWeeklyRankingRequest without entry", none,
                         Env(R"(,"key":"STG_RANKING_1","score":0,"update":0,"week":0,"data":null)")));
  }
  {
    PaymentRequest r(7);
    r.product_id = "kelvaris_gem_1_100";
    r.order_id = "GPA.1";
    r.currency_price = "1.99";
    r.currency_code = "USD";
    // The receipt is JSON itself but is sent as a string, so its quotes are escaped and its
    // content is not parsed.
    r.receipt = R"({"Store":"x"})";
    cases.push_back(Case("PaymentRequest", r,
                         Env(R"(,"product_id":"kelvaris_gem_1_100","order_id":"GPA.1","currency_price":"1.99",)"
                             R"("currency_code":"USD","receipt":"{\"Store\":\"x\"}")")));
  }
  {
    PostBoxRequest r(7);
    r.country = "EN";
    cases.push_back(Case("PostBoxRequest", r, Env(R"(,"country":"EN")")));
    PostBoxRewardRequest reward(7);
    reward.post_id = 31;
    cases.push_back(Case("PostBoxRewardRequest", reward, Env(R"(,"post_id":31)")));
  }
  {
    // The save requests carry uid alone from the envelope: v, p and d are absent from the expected
    // text, which is why Env is not used here.
    SaveDataRequest<Json> part(7);
    part.category = "user";
    // 6.38e10 is a floating-point value and is written as 63800000000.0. The ".0" keeps it
    // floating-point when the text is read back, so the second text matches the first.
    part.data = Json::parse(R"({"level":3,"lastSaveTime":6.38e10})");
    cases.push_back(Case("SaveDataRequest", part,
                         R"({"uid":7,"category":"user","data":{"level":3,"lastSaveTime":63800000000.0}})"));
    SavePurchaseRequest purchases(7);
    purchases.category = "purchases";
    // The constructor takes id, time and receipt; sid is not among them and is written as 0.
    purchases.data = {PurchaseData("kelvaris_gem_1_100", "2024-05-01 10:00:00", "r-1")};
    cases.push_back(Case("SavePurchaseRequest", purchases,
                         R"({"uid":7,"category":"purchases","data":[{"id":"kelvaris_gem_1_100","sid":0,)"
                         R"("time":"2024-05-01 10:00:00","receipt":"r-1"}]})"));
  }
  {
    CustomPackLogRequest r(7);
    r.pack_type = "grow";
    r.level = 2;
    // Five billion does not fit in 32 bits, so this fails if coin is ever narrowed. The jewel
    // below covers a negative amount.
    r.coin = 5000000000LL;
    r.jewel = -1;
    r.crown = 3;
    r.card = {4, 5};
    cases.push_back(Case("CustomPackLogRequest", r,
                         Env(R"(,"pack_type":"grow","level":2,"coin":5000000000,"jewel":-1,"crown":3,"card":[4,5])")));
    OpenPackLogRequest open(7);
    open.category = "gem";
    open.logs.cid = "c";
    open.logs.loc = "shop";
    // The rewards are free-form JSON values, and their keys are expected in the order in which
    // they were parsed.
    open.logs.rewards = {Json::parse(R"({"reward_type":2,"reward_key":0,"count":5,"isNew":false})")};
    cases.push_back(Case("OpenPackLogRequest", open,
                         Env(R"(,"category":"gem","logs":{"cid":"c","loc":"shop","rewards":[{"reward_type":2,)"
                             R"("reward_key":0,"count":5,"isNew":false}]})")));
    TutorialLogRequest tutorial(7);
    tutorial.step = 4;
    tutorial.value = {1};
    cases.push_back(Case("TutorialLogRequest", tutorial, Env(R"(,"step":4,"value":[1])")));
  }
  {
    // This request has no envelope at all: its own two fields are the whole text.
    ScoreRequest score;
    score.nickname = "Rook";
    score.score = 9;
    cases.push_back(Case("ScoreRequest", score, R"({"nickname":"Rook","score":9})"));
    SearchDailyRankingRequest daily(7);
    daily.key = "d";
    cases.push_back(Case("SearchDailyRankingRequest", daily, Env(R"(,"key":"d")")));
    SearchWeeklyRankingRequest weekly(7);
    weekly.key = "w";
    cases.push_back(Case("SearchWeeklyRankingRequest", weekly, Env(R"(,"key":"w")")));
    ServerAndNameRequest name(7);
    name.nickname = "Rook";
    name.region = "EU";
    cases.push_back(Case("ServerAndNameRequest", name, Env(R"(,"nickname":"Rook","region":"EU")")));
  }
  return cases;
}

// Builds the cases for what the server answers. The game only reads these records in play, but
// writing them here pins their key names and order in the same way as for requests.
std::vector<WireCase> AnswerCases() {
  std::vector<WireCase> cases;
  {
    TimeInfoResponse r;
    r.code = 200;
    r.msg = "ok";
    // The number needs more than 32 bits, so it also checks the width of serverTime.
    r.data = TimeInfo{1717000000123LL};
    cases.push_back(Case("TimeInfoResponse", r, R"({"code":200,"msg":"ok","data":{"serverTime":1717000000123}})"));
  }
  {
    VersionInfoResponse r;
    r.code = 200;
    // Filled by position, in declaration order: status 5, spec_version 2, app_version 1001,
    // language_version 3. Moving a field in VersionInfo shifts these values as well as the keys of
    // the text.
    r.data = VersionInfo{5, 2, 1001, 3, "banned", 20240601};
    cases.push_back(Case("VersionInfoResponse", r,
                         R"({"code":200,"msg":"","data":{"status":5,"spec_version":2,"app_version":1001,)"
                         R"("language_version":3,"isBannedMsg":"banned","isBannedExpired":20240601}})"));
  }
  {
    ConfigResponse r;
    r.code = 200;
    ConfigData row;
    row.id = 1;
    row.key = "storage_max";
    row.value = "250";
    row.type = "int";
    // The expected text still has "250" as the value, so whatever this call prepares must stay out
    // of the written fields.
    row.EncryptValue();  // not serialised
    r.data = ServerConfig{{row}};
    cases.push_back(Case("ConfigResponse", r,
                         R"({"code":200,"msg":"","data":{"config":[{"id":1,"key":"storage_max","value":"250",)"
                         R"("filter":"","type":"int"}]}})"));
  }
  {
    AuthLoginResponse r;
    r.code = 200;
    r.data = AuthLoginInfo{1, 0, 1001, 0, 0, "t0k", 20240501};
    cases.push_back(Case("AuthLoginResponse", r,
                         R"({"code":200,"msg":"","data":{"isNew":1,"isNickname":0,"uid":1001,"isBanned":0,)"
                         R"("isRegion":0,"token":"t0k","joined_day":20240501}})"));
  }
  {
    LobbyInfoResponse r;
    r.code = 200;
    // Only battle and purchases are filled. The other parts must come out as null, each in its
    // place, so the text shows the full list of parts and their order.
    UserServerData user;
    user.battle = std::make_shared<BattleData>();
    user.battle->_wave = 40;
    user.battle->forceChanged = true;
    user.purchases = std::vector<PurchaseData>{PurchaseData("p", "t", "r")};
    r.data = LobbyInfo{user, "Rook", 2892, 1};
    cases.push_back(Case("LobbyInfoResponse", r,
                         R"({"code":200,"msg":"","data":{"UserData":{"user":null,)"
                         R"("battle":{"_wave":40,"_bestWave":0,"_sceondBestWave":0,"lastSaveTime":0.0,)"
                         R"("forceChanged":true},"skill":null,"item":null,"relics":null,"pet":null,"time":null,)"
                         R"("purchases":[{"id":"p","sid":0,"time":"t","receipt":"r"}],"comp":null},)"
                         R"("nickname":"Rook","weekNumber":2892,"existsPost":1}})"));
    // With no saved data the whole UserData is null, which differs from the case above, where
    // UserData is an object with null parts.
    LobbyInfoResponse fresh;
    fresh.code = 200;
    fresh.data = LobbyInfo{std::nullopt, "", 2892, 0};
    cases.push_back(Case("LobbyInfoResponse of a new player", fresh,
                         R"({"code":200,"msg":"","data":{"UserData":null,"nickname":"","weekNumber":2892,)"
                         R"("existsPost":0}})"));
  }
  {
    EmptyResponse r;
    r.code = 70000;
    r.msg = "duplicated";
    cases.push_back(Case("EmptyResponse", r, R"({"code":70000,"msg":"duplicated"})"));
    NickNameResponse n;
    n.code = 409;
    cases.push_back(Case("NickNameResponse", n, R"({"code":409,"msg":""})"));
    ServerAndNameResponse s;
    // Nothing is set, so this shows the defaults of the base: code 0 and an empty msg.
    cases.push_back(Case("ServerAndNameResponse", s, R"({"code":0,"msg":""})"));
  }
  {
    WeeklyRankingResponse r;
    r.code = 200;
    WeeklyRankingInfo info;
    // The player's own row has no entry and writes "data":null, while the row in rankings below
    // carries a full one. Both forms of the same type are covered in one answer.
    info.myInfo = UserRankingInfo{0, "guest_1002", 0, std::nullopt};
    info.weekNumber = 2892;
    info.totalUserCount = 1;
    info.rankings = {UserRankingInfo{1, "Rook", 120, SampleRankInfo()}};
    r.data = info;
    cases.push_back(Case("WeeklyRankingResponse", r,
                         std::string(R"({"code":200,"msg":"","data":{"myInfo":{"rank":0,"nickName":"guest_1002",)"
                                     R"("score":0,"data":null},"weekNumber":2892,"totalUserCount":1,)"
                                     R"("rankings":[{"rank":1,"nickName":"Rook","score":120,"data":)") +
                             kRankInfoText + "}]}}"));
  }
  {
    PostBoxResponse r;
    r.code = 200;
    PostBoxData mail;
    mail.post_id = 31;
    mail.reward_type = "SKILL_4";
    mail.title = "Welcome";
    // Markup in a text passes through unchanged: neither the angle brackets nor the slash is
    // escaped.
    mail.desc = "<color=#fff>hi</color>";
    mail.reward_count = 30;
    mail.rewardCount = 30;  // not serialised
    r.data = PostBoxInfo{{mail}};
    cases.push_back(Case("PostBoxResponse", r,
                         R"({"code":200,"msg":"","data":{"list":[{"post_id":31,"sender_uid":0,"sender_nickname":"",)"
                         R"("reward_type":"SKILL_4","reward_id":0,"title":"Welcome","desc":"<color=#fff>hi</color>",)"
                         R"("reward_count":30,"expire_time":0,"tab":0}]}})"));
    PostBoxRewardResponse reward;
    reward.code = 200;
    reward.data = PostBoxReward{31};
    cases.push_back(Case("PostBoxRewardResponse", reward, R"({"code":200,"msg":"","data":{"post_id":31}})"));
  }
  return cases;
}

TEST(WireRecordsTest, EveryRecordWritesItsFieldsInOrderAndReadsBack) {
  // The engine has to exist before the cases are built, since the requests take their version and
  // device from it.
  engine::Engine eng(AppSettings("1.2.345"));
  for (const auto& cases : {RequestCases(), AnswerCases()}) {
    for (const WireCase& c : cases) {
      // The first check compares with the hand-written text, the second with the record's own
      // output. A wrong key fails only the first; a value lost in reading fails the second.
      EXPECT_EQ(c.written, c.expected) << c.name;
      EXPECT_EQ(c.rewritten, c.written) << c.name;
    }
  }
}

TEST(WireRecordsTest, EnvelopeTakesTheAppVersionAsANumber) {
  // The rows fit major * 1000 + minor * 100 + the first two digits of the third part: "1.2.345"
  // gives 1000 + 200 + 34 = 1234 and "1.2.3" gives 1203. A version without exactly three parts
  // gives 0. Inside this test the struct hides the Case template above.
  struct Case {
    const char* version;
    int32_t v;
  } cases[] = {{"1.2.345", 1234}, {"1.2.3", 1203}, {"2.0.05", 2005}, {"1.2", 0}, {"1.2.3.4", 0}};
  for (const auto& c : cases) {
    // A new engine for each row, made before the request, so that every row is read from its own
    // settings.
    engine::Engine eng(AppSettings(c.version));
    RequestBase r;
    EXPECT_EQ(r.v, c.v) << c.version;
    EXPECT_EQ(r.uid, 0);
    EXPECT_EQ(r.p, "android");
    EXPECT_EQ(r.d, "dev-1");
    EXPECT_EQ(RequestBase(42).uid, 42);
  }
}

TEST(WireRecordsTest, SaveListWritesEachPartWithItsOwnFields) {
  engine::Engine eng(AppSettings("1.2.345"));
  // The parts are shared pointers to two different request types in one list, so each has to be
  // written by its real type and not by the type the list holds.
  auto user = std::make_shared<SaveDataRequest<Json>>(7);
  user->category = "user";
  user->data = Json::parse(R"({"level":3})");
  auto purchases = std::make_shared<SavePurchaseRequest>(7);
  purchases->category = "purchases";
  SaveDataListRequest list(7);
  list.data_list = {user, purchases};

  const std::string text = WireJson::Write(list);
  // The outer request has the full envelope, the parts inside have only uid. The purchases were
  // never filled and give an empty list, not null.
  EXPECT_EQ(text, Env(R"(,"data_list":[{"uid":7,"category":"user","data":{"level":3}},)"
                      R"({"uid":7,"category":"purchases","data":[]}])"));
  // Written through a pointer to a base as well, and the same every time.
  const InfoBase& asBase = list;
  // Here Write sees only InfoBase and still takes the ToJsonValue branch, so equal text shows that
  // the call reaches the derived record.
  EXPECT_EQ(WireJson::Write(asBase), text);
  EXPECT_EQ(WireJson::Write(list), text);
}

TEST(WireRecordsTest, ReadingIsForgivingAboutKeysButNotAboutShape) {
  // Keys in another case, missing keys and unknown keys.
  VersionInfoResponse version;
  // The unknown keys hold an array and an object, so skipping has to work for nested values, both
  // at the top and inside data.
  ASSERT_TRUE(WireJson::Read(R"({"CODE":200,"data":{"Status":3,"SPEC_VERSION":4,"extra":[1,2]},"more":{}})", version));
  EXPECT_EQ(version.code, 200);
  EXPECT_EQ(version.msg, "");
  // An ASSERT, because the lines below dereference data.
  ASSERT_TRUE(version.data);
  EXPECT_EQ(version.data->status, 3);
  EXPECT_EQ(version.data->spec_version, 4);
  EXPECT_EQ(version.data->language_version, 0);

  // An exact key wins over one that differs only in case.
  AuthLoginResponse login;
  // "UID" stands first in the text, so a reader that took the first match ignoring case would
  // return 1.
  ASSERT_TRUE(WireJson::Read(R"({"data":{"UID":1,"uid":2}})", login));
  EXPECT_EQ(login.data->uid, 2);

  // An absent or null data is a null payload; a ranking build embedded as an object keeps its text.
  TimeInfoResponse time;
  ASSERT_TRUE(WireJson::Read(R"({"code":500})", time));
  EXPECT_FALSE(time.data);
  ASSERT_TRUE(WireJson::Read(R"({"code":500,"data":null})", time));
  EXPECT_FALSE(time.data);
  UserRankingInfo row;
  // The build arrives as an object here, where SampleRankInfo has it as a string. It must end up
  // in userInfo as compact text either way.
  ASSERT_TRUE(WireJson::Read(R"({"data":{"userInfo":{"heroIdx":2}}})", row));
  EXPECT_EQ(row.data->userInfo, R"({"heroIdx":2})");

  // Not JSON, not an object, a field of the wrong type: failures that leave the record alone.
  for (const char* bad : {"", "<html>", "[1]", R"({"code":"abc"})", R"({"data":{"serverTime":1.5}})",
                          R"({"data":{"serverTime":99999999999999999999}})", R"({"data":"x"})"}) {
    // A new record for every text, with a code that differs from the default, so a reset would
    // show as well as a partial write. The last number in the list is beyond the range of int64_t,
    // and 1.5 is not a whole number.
    TimeInfoResponse kept;
    kept.code = 1;
    EXPECT_FALSE(WireJson::Read(bad, kept)) << bad;
    EXPECT_EQ(kept.code, 1) << bad;
  }
}

}  // namespace
