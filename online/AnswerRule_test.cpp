// The transport and the answer rules against the development server, with faults injected per path.
#include "online/AnswerRule.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include <nlohmann/json.hpp>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/serial/Json.h"
#include "online/AuthLoginRecords.h"
#include "online/ConfigRecords.h"
#include "online/LobbyRecords.h"
#include "online/NickNameRecords.h"
#include "online/PostBoxRecords.h"
#include "online/RESTfulApi.h"
#include "online/RankingRecords.h"
#include "online/SaveRecords.h"
#include "online/VersionRecords.h"
#include "tools/devserver/DevServer.h"
#include "testing/GameTest.h"

using kelvaris::devserver::DevServer;
using engine::serial::Json;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// An empty component that gives the request routines an object to run on.
class Host : public engine::Component {};

// What the transport's callback reported: the answer's body on success, or the failure text that
// TransportStatus reads. The defaults describe a failure without text, which is also what Post
// returns when no callback came.
struct Exchange {
  bool success = false;
  std::optional<std::string> text;
};

// "<state> <data|null> code=<code>", and " status=<n>" after a transport failure.
using Reader = std::function<std::string(const Exchange&)>;

// Hides the record type behind one function type, so cases that read different records fit in one
// table and compare as plain strings.
template <class R>
Reader ReadAs(AnswerRule rule, DataUse use = DataUse::PassedOn) {
  return [=](const Exchange& x) {
    R answer;
    NetworkState state = ReadAnswer(rule, x.success, x.text, answer, use);
    std::string out(engine::serial::EnumName(state));
    // A record whose data has no has_value() leaves this word out, which is why the save and
    // nickname cases expect "NORMAL code=200".
    if constexpr (requires { answer.data.has_value(); }) out += answer.data ? " data" : " null";
    // On ERROR ReadAnswer leaves the record at its defaults, so this prints 0 even when the server
    // sent another code: a sign-in answered with code 200 and null data reads "ERROR null code=0".
    out += " code=" + std::to_string(answer.code);
    if (!x.success) out += " status=" + std::to_string(TransportStatus(x.text));
    return out;
  };
}

// Runs requests against the development server. SetUp signs in as a guest before each test, so
// every test body starts with a valid uid and token, and Post turns the asynchronous transport
// into a plain call that returns an Exchange.
class AnswerRuleTest : public kelvaris::testing::GameTest {
 protected:
  AnswerRuleTest()
      : GameTest({.backend = Backend::DevServer, .settings = [](engine::Settings& s) {
                    s.Set("app.version", "1.2.345");
                    s.Set("net.total_timeout_s", 0.5);  // local answers take milliseconds
                  }}) {}

  DevServer& server = fixture.server();
  // Created after the base class, whose engine must exist before a scene object can be made.
  Host* host = engine::SceneObject::Create("NetworkManager")->AddComponent<Host>();
  int32_t uid = 0;
  std::string token;

  void SetUp() override {
    GameTest::SetUp();
    // A fatal assertion in the base SetUp returns from that function alone, so the failure has to
    // be checked here before the server is used.
    if (HasFatalFailure()) return;
    AuthLoginRequest login;
    login.auth_id = "device-1";
    login.auth_platform = "guest";
    AuthLoginResponse answer;
    // DataUse::Required makes a null data an ERROR, so once this assertion holds, data can be
    // dereferenced below without another check.
    ASSERT_EQ(Read(AnswerRule::TransportOnly, Post("auth/login", WireJson::Write(login)), answer, DataUse::Required),
              NetworkState::NORMAL);
    uid = answer.data->uid;
    // A missing token becomes an empty string, which the assertion below then reports.
    token = answer.data->token.value_or("");
    ASSERT_GT(uid, 0);
    ASSERT_FALSE(token.empty());
  }

  // Starts the request as a routine and steps the engine until the callback has stored a result. A
  // missing bearer and an empty one are passed on as different things.
  Exchange Post(const std::string& endpoint, const std::string& body, std::optional<std::string> bearer = {}) {
    // Shared with the callback, which holds its own reference: should it run after the wait below
    // has given up, it still writes to live memory.
    auto result = std::make_shared<std::optional<Exchange>>();
    host->StartRoutine(RESTfulApi::Post(server.BaseUrl() + endpoint, std::move(bearer), body,
                                        [result](bool ok, const std::optional<std::string>& text) {
                                          *result = Exchange{ok, text};
                                        }));
    // The limit is measured on the real clock and lies far above the transport's time-out of 0.5
    // s, so a request that times out still reports through its callback. The short sleep keeps the
    // loop from spinning.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!*result && std::chrono::steady_clock::now() < end) {
      eng.Step(kFrame);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // A fatal assertion cannot be used in a function that returns a value, so this records the
    // failure and the caller gets a failed Exchange.
    EXPECT_TRUE(*result) << endpoint << " never answered";
    return result->value_or(Exchange{});
  }
  template <class R>
  static NetworkState Read(AnswerRule rule, const Exchange& x, R& answer, DataUse use = DataUse::PassedOn) {
    return ReadAnswer(rule, x.success, x.text, answer, use);
  }
};

// Sends real requests, some with an injected fault, and checks what each rule makes of the answer.
// Code 500 shows the difference: for the version request under TransportOnly it is NORMAL even
// without data, for the ranking under Code200 it is ERROR even with data. Under CodePassedOn, a
// save answered with 70000 stays NORMAL and hands the code on.
TEST_F(AnswerRuleTest, EachRuleMapsTheServersAnswers) {
  const std::string envelope = WireJson::Write(RequestBase(uid));
  UpdateWeeklyRankingRequest ranking(uid);
  ranking.key = "STG_RANKING_1";
  ranking.score = 40;
  const std::string rankingBody = WireJson::Write(ranking);
  PostBoxRequest postBox(uid);
  postBox.country = "EN";
  PostBoxRewardRequest reward(uid);
  // No mail with this id is in the box of the account, so the server's refusal is tested without
  // an injected fault.
  reward.post_id = 999;
  auto part = std::make_shared<SaveDataRequest<Json>>(uid);
  part->category = "user";
  part->data = Json::parse(R"({"nickName":"Rook","lastSaveTime":1.5})");
  SaveDataListRequest save(uid);
  save.data_list = {part};
  const std::string saveBody = WireJson::Write(save);
  NickNameRequest nick(uid);
  nick.nickname = "Rook";
  const std::string nickBody = WireJson::Write(nick);
  const std::string version = WireJson::Write(InfoRequest{});

  // The letters are those of the rule table in AnswerRule.h.
  const auto A = AnswerRule::TransportOnly;
  const auto B = AnswerRule::Code200;
  const auto C = AnswerRule::CodePassedOn;
  struct Case {
    const char* name;
    const char* endpoint;
    std::string body;
    bool withToken;
    // Null for a request that the server answers undisturbed.
    std::function<void(DevServer&)> fault;
    Reader read;
    // In the format of Reader. A status part appears when the transport itself failed: HTTP 500
    // gives status=500, and a dropped or timed-out request gives status=0. An answer that arrived
    // but is not JSON has no status part.
    const char* expected;
  } cases[] = {
      {"version", "version", version, false, nullptr, ReadAs<VersionInfoResponse>(A), "NORMAL data code=200"},
      {"version, code 500 without data", "version", version, false,
       [](DevServer& s) { s.AnswerCode("version", 500, nullptr, 1); }, ReadAs<VersionInfoResponse>(A),
       "NORMAL null code=500"},
      {"version, HTTP 500", "version", version, false, [](DevServer& s) { s.FailWithStatus("version", 500, "{}", 1); },
       ReadAs<VersionInfoResponse>(A), "ERROR null code=0 status=500"},
      {"version, not JSON", "version", version, false, [](DevServer& s) { s.SendGarbage("version", 1); },
       ReadAs<VersionInfoResponse>(A), "ERROR null code=0"},
      {"version, dropped", "version", version, false, [](DevServer& s) { s.DropConnection("version", 1); },
       ReadAs<VersionInfoResponse>(A), "ERROR null code=0 status=0"},
      {"config", "config", WireJson::Write(RequestBase()), false, nullptr, ReadAs<ConfigResponse>(A),
       "NORMAL data code=200"},
      {"config, delayed past the time-out", "config", WireJson::Write(RequestBase()), false,
       [](DevServer& s) { s.Delay("config", 3.0, 1); }, ReadAs<ConfigResponse>(A), "ERROR null code=0 status=0"},
      {"sign-in, code 500 with full data", "auth/login", R"({"auth_id":"device-2","auth_platform":"guest"})", false,
       [](DevServer& s) { s.OverrideCode("auth/login", 500, 1); }, ReadAs<AuthLoginResponse>(A, DataUse::Required),
       "NORMAL data code=500"},
      {"sign-in, null data", "auth/login", R"({"auth_id":"device-3","auth_platform":"guest"})", false,
       [](DevServer& s) { s.AnswerCode("auth/login", 200, nullptr, 1); },
       ReadAs<AuthLoginResponse>(A, DataUse::Required), "ERROR null code=0"},
      {"lobby", "users/lobby", envelope, true, nullptr, ReadAs<LobbyInfoResponse>(A), "NORMAL data code=200"},
      {"lobby without token", "users/lobby", envelope, false, nullptr, ReadAs<LobbyInfoResponse>(A),
       "ERROR null code=0 status=401"},
      {"ranking", "rankings/weekly", rankingBody, true, nullptr, ReadAs<WeeklyRankingResponse>(B, DataUse::Required),
       "NORMAL data code=200"},
      {"ranking, code 500 with data", "rankings/weekly", rankingBody, true,
       [](DevServer& s) { s.OverrideCode("rankings/weekly", 500, 1); },
       ReadAs<WeeklyRankingResponse>(B, DataUse::Required), "ERROR null code=0"},
      {"ranking, code 200 with null data", "rankings/weekly", rankingBody, true,
       [](DevServer& s) { s.AnswerCode("rankings/weekly", 200, nullptr, 1); },
       ReadAs<WeeklyRankingResponse>(B, DataUse::Required), "ERROR null code=0"},
      {"post box", "postbox/list", WireJson::Write(postBox), true, nullptr,
       ReadAs<PostBoxResponse>(B, DataUse::Required), "NORMAL data code=200"},
      {"reward of a mail not in the box", "postbox/reward", WireJson::Write(reward), true, nullptr,
       ReadAs<PostBoxRewardResponse>(B, DataUse::Required), "ERROR null code=0"},
      {"save", "users/data/save", saveBody, true, nullptr, ReadAs<EmptyResponse>(C), "NORMAL code=200"},
      {"save, code 70000", "users/data/save", saveBody, true,
       [](DevServer& s) { s.OverrideCode("users/data/save", 70000, 1); }, ReadAs<EmptyResponse>(C),
       "NORMAL code=70000"},
      {"save, HTTP 503", "users/data/save", saveBody, true,
       [](DevServer& s) { s.FailWithStatus("users/data/save", 503, "busy", 1); }, ReadAs<EmptyResponse>(C),
       "ERROR code=0 status=503"},
      {"save, not JSON", "users/data/save", saveBody, true, [](DevServer& s) { s.SendGarbage("users/data/save", 1); },
       ReadAs<EmptyResponse>(C), "ERROR code=0"},
      {"nickname", "users/nickname/save", nickBody, true, nullptr, ReadAs<NickNameResponse>(C), "NORMAL code=200"},
      {"nickname refused", "users/nickname/save", R"({"nickname":"has space"})", true, nullptr,
       ReadAs<NickNameResponse>(C), "NORMAL code=400"},
  };
  for (const Case& c : cases) {
    if (c.fault) c.fault(server);
    // Without a token the bearer is absent, not empty; the lobby case relies on this to be refused
    // with 401.
    const Exchange x = Post(c.endpoint, c.body, c.withToken ? std::optional<std::string>(token) : std::nullopt);
    EXPECT_EQ(c.read(x), c.expected) << c.name;
    // Clears what is left of this case's fault, so that it cannot reach the next case on the same
    // endpoint.
    server.ClearFaults();
  }
  // Checks every captured entry, those of the failed requests included: the session token must not
  // appear in the log.
  for (const auto& e : log.entries()) EXPECT_EQ(e.text.find(token), std::string::npos) << e.text;
}

// An absent and an empty bearer are both refused with 401, but they differ on the wire: the first
// sends no Authorization header, the second sends one without a token.
TEST_F(AnswerRuleTest, BearerPresentAbsentOrEmpty) {
  const std::string body = WireJson::Write(RequestBase(uid));
  struct Case {
    std::optional<std::string> bearer;
    NetworkState state;
    const char* header;  // as the server logged it; null: none
  } cases[] = {{token, NetworkState::NORMAL, nullptr}, {std::nullopt, NetworkState::ERROR, nullptr},
               {"", NetworkState::ERROR, "Bearer"}};
  for (const auto& c : cases) {
    // The server has already logged the sign-in from SetUp and the earlier rounds; clearing them
    // makes requests[0] the one sent below.
    server.ClearRequests();
    LobbyInfoResponse answer;
    EXPECT_EQ(Read(AnswerRule::TransportOnly, Post("users/lobby", body, c.bearer), answer), c.state);
    auto requests = server.requests();
    // Fatal because the first element is read next. Exactly one entry also shows that a refused
    // request was not sent again.
    ASSERT_EQ(requests.size(), 1u);
    const auto& r = requests[0];
    EXPECT_EQ(r.HasHeader("Authorization"), c.bearer.has_value());
    if (c.bearer && !c.bearer->empty()) {
      EXPECT_EQ(r.Header("Authorization"), "Bearer " + token);
    }
    // An empty token still sends the header; the server's parser trims its trailing blank.
    if (c.header) {
      // Compares the six letters of the word alone, so the check holds with or without the blank.
      EXPECT_EQ(r.Header("Authorization").substr(0, 6), c.header);
    }
    EXPECT_EQ(r.Header("Content-Type"), "application/json");
    EXPECT_EQ(r.status, c.state == NetworkState::NORMAL ? 200 : 401);
  }
}

// Saves two parts of different types in one request and reads them back through the lobby, which
// shows that writing, storing and reading agree on names and number formats.
TEST_F(AnswerRuleTest, SavedPartsComeBackInTheLobby) {
  auto user = std::make_shared<SaveDataRequest<Json>>(uid);
  user->category = "user";
  // The numbers test precision: the gold lies just below the 32-bit limit of 2147483647, and the
  // time's quarter would be lost in a float.
  user->data = Json::parse(R"({"nickName":"Rook","gold":2100000000,"lastSaveTime":63850000000.25})");
  auto purchases = std::make_shared<SavePurchaseRequest>(uid);
  purchases->category = "purchases";
  purchases->data = {PurchaseData("kelvaris_gem_1_100", "2024-05-01 10:00:00", "r-1")};
  SaveDataListRequest save(uid);
  save.data_list = {user, purchases};
  EmptyResponse saved;
  ASSERT_EQ(Read(AnswerRule::CodePassedOn, Post("users/data/save", WireJson::Write(save), token), saved),
            NetworkState::NORMAL);
  // CodePassedOn gives NORMAL for any code, so the assertion above does not prove that the save
  // was accepted; the code has to be checked as well.
  EXPECT_EQ(saved.code, 200);

  LobbyInfoResponse lobby;
  ASSERT_EQ(Read(AnswerRule::TransportOnly, Post("users/lobby", WireJson::Write(RequestBase(uid)), token), lobby,
                 DataUse::Required),
            NetworkState::NORMAL);
  // The user data and its parts can each be missing, so every one is asserted before it is
  // dereferenced.
  ASSERT_TRUE(lobby.data->UserData);
  const UserServerData& data = *lobby.data->UserData;
  ASSERT_TRUE(data.user);
  EXPECT_EQ(data.user->nickName, "Rook");
  EXPECT_EQ(data.user->gold, 2100000000);
  EXPECT_DOUBLE_EQ(data.user->lastSaveTime, 63850000000.25);
  // No battle part was saved, so it must come back as absent and not as a record of defaults.
  EXPECT_FALSE(data.battle);
  ASSERT_TRUE(data.purchases);
  ASSERT_EQ(data.purchases->size(), 1u);
  EXPECT_EQ((*data.purchases)[0].id, "kelvaris_gem_1_100");
  EXPECT_EQ((*data.purchases)[0].receipt, "r-1");
  EXPECT_EQ(lobby.data->existsPost, 0);
}

// Feeds broken answers straight to ReadAnswer, without a server. Each must give ERROR and an empty
// record, and the log must not quote the text, since an answer can carry a session token.
TEST(AnswerRuleTextTest, MalformedAnswersAreEmptyAndLogNoneOfTheirText) {
  engine::LogCapture log;
  // In the first answer a good token stands before the bad uid, so a reader that filled the
  // caller's record in place could leave it half-filled.
  const char* answers[] = {
      R"({"code":200,"data":{"token":"tok-secret-9","uid":"x"}})",  // a field of the wrong type
      R"({"code":200,"data":{"token":"tok-secret-9")",              // cut short
      R"(["tok-secret-9"])",                                         // not an object
  };
  for (const char* text : answers) {
    AuthLoginResponse answer;
    // A leftover value from an earlier use; finding 0 afterwards shows that ReadAnswer resets the
    // record even when it fails.
    answer.code = 5;
    EXPECT_EQ(ReadAnswer(AnswerRule::TransportOnly, true, std::string(text), answer), NetworkState::ERROR) << text;
    EXPECT_EQ(answer.code, 0);
    EXPECT_FALSE(answer.data);
  }
  // One warning for each of the three answers.
  EXPECT_EQ(log.CountLevel(engine::LogLevel::Warning), 3);
  // The warning includes the parser's message, so this also holds that message to leaving out the
  // offending text.
  for (const auto& e : log.entries()) EXPECT_EQ(e.text.find("tok-secret-9"), std::string::npos) << e.text;

  EXPECT_EQ(TransportStatus(std::string("503")), 503);
  // A real "0", a missing text and a text that is no number all give 0, so callers cannot tell
  // them apart by the status.
  EXPECT_EQ(TransportStatus(std::string("0")), 0);
  EXPECT_EQ(TransportStatus(std::nullopt), 0);
  EXPECT_EQ(TransportStatus(std::string("n/a")), 0);
}

}  // namespace
