// The engine's HTTP client (libcurl) against the development server: what the game's transport meets.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/net/HttpClient.h"
#include "engine/net/NetworkVerifier.h"
#include "tools/devserver/DevServer.h"
#include "tools/devserver/Json.h"

using kelvaris::devserver::DevServer;
using kelvaris::devserver::Json;
using namespace engine;
using namespace engine::net;

namespace {

// Each test gets a fresh server and its own engine. Requests run on the test's thread: Run steps
// the engine by hand until the answer is in, so no game loop is needed.
class EngineClientTest : public ::testing::Test {
 protected:
  // The body limit is 64 * 1024 = 65536 bytes. The 300-item save in the first test fits under it,
  // and the 70000-character pad goes over it.
  static DevServer::Options Options() {
    DevServer::Options o;
    o.settings.contentDir = std::string(KELVARIS_SOURCE_DIR) + "/content";
    o.settings.maxBodyBytes = 64 * 1024;
    return o;
  }

  // The server outlives the engine, so the client closes its connections first.
  DevServer server{Options()};
  Engine eng;
  // Bound from eng while the fixture is built, so it has to stay declared after eng.
  HttpClient& client = eng.System<HttpClient>();

  // A failed ASSERT in SetUp keeps the test body from running against a server that never started.
  void SetUp() override { ASSERT_TRUE(server.running()) << server.error(); }

  // Steps the engine by one 60 Hz frame per pass and sleeps 1 ms between passes. The 5 second
  // limit on the steady clock turns a request that never ends into a failure instead of a hang.
  HttpResult Run(HttpRequest request) {
    HttpHandle h = client.Send(std::move(request));
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!h.IsDone() && std::chrono::steady_clock::now() < end) {
      eng.Step(1.0f / 60.0f);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // ASSERT needs a function returning void, so this is an EXPECT and the result is read even
    // after the wait ran out.
    EXPECT_TRUE(h.IsDone());
    return h.result();
  }

  // The endpoint is appended as it stands, so callers pass it without a leading slash. A null
  // token sends no bearer token, which the 401 check below relies on.
  HttpResult Post(const std::string& endpoint, const Json& body, const std::string* token = nullptr) {
    HttpRequest r = HttpRequest::PostJson(server.BaseUrl() + endpoint, body.dump());
    if (token) r.Bearer(*token);
    return Run(std::move(r));
  }
};

TEST_F(EngineClientTest, SignInSaveLobbyAndContentOverCurl) {
  HttpResult login = Post("auth/login", Json{{"uid", 0}, {"auth_id", "curl-device"}, {"auth_platform", "guest"}});
  ASSERT_TRUE(login.Succeeded()) << login.error;
  const Json data = Json::parse(login.body).at("data");
  const std::string token = data.at("token");

  // A save of a realistic size (curl asks to continue before sending it).
  Json items = Json::array();
  // The times are multiples of 1.25, which a double holds exactly (i = 299 gives 373.75), so the
  // rows can be compared for equality after the round trip.
  for (int i = 0; i < 300; ++i) items.push_back(Json{{"_idx", i}, {"_lv", i % 7}, {"_grade", 2}, {"lastSaveTime", 1.25 * i}});
  const Json save = {{"uid", 0}, {"data_list", Json::array({Json{{"uid", 0}, {"category", "item"}, {"data", {{"_itemType0", items}}}}})}};
  HttpResult saved = Post("users/data/save", save, &token);
  ASSERT_TRUE(saved.Succeeded()) << saved.error << " " << saved.body;
  EXPECT_EQ(Json::parse(saved.body).at("code"), 200);

  HttpResult lobby = Post("users/lobby", Json{{"uid", data.at("uid")}}, &token);
  ASSERT_TRUE(lobby.Succeeded());
  EXPECT_EQ(Json::parse(lobby.body).at("data").at("UserData").at("item").at("_itemType0"), items);

  // The content path lies outside the game calls' base URL, so this builds its address with Url
  // and goes through Run directly.
  HttpResult spec = Run(HttpRequest::Get(server.Url("/kelvaris-ss/prod/kelvaris-ss-spec-1.json")));
  EXPECT_EQ(spec.status, 200);
  EXPECT_TRUE(Json::accept(spec.body));

  // Over the limit, without a token, and a dropped connection, as the client sees them.
  const Json huge = {{"data_list", Json::array({Json{{"category", "comp"}, {"data", {{"pad", std::string(70000, 'x')}}}}})}};
  HttpResult tooLarge = Post("users/data/save", huge, &token);
  EXPECT_EQ(tooLarge.status, 413);
  // The refusal is itself an envelope, and its code repeats the HTTP status.
  EXPECT_EQ(Json::parse(tooLarge.body, nullptr, false).value("code", 0), 413);
  EXPECT_EQ(Post("users/lobby", Json::object()).status, 401);
  // The count of 1 spends the fault on the next version call. With no answer at all the client
  // reports status 0 and a network error.
  server.DropConnection("version", 1);
  HttpResult dropped = Post("version", Json::object());
  EXPECT_TRUE(dropped.networkError);
  EXPECT_EQ(dropped.status, 0);
  // A delay past the client's time-out.
  eng.settings().Set("net.total_timeout_s", 0.3);
  // 10 is past the client's 0.3 second limit and past Run's 5 seconds too, so a client that
  // ignored its time-out would also fail in Run.
  server.Delay("config", 10.0, 1);
  HttpResult late = Post("config", Json::object());
  EXPECT_TRUE(late.networkError);
  EXPECT_EQ(late.failure, HttpFailure::Timeout) << late.error;
}

TEST_F(EngineClientTest, TheNetworkVerifierSeesAVerifiedNetwork) {
  // The address has to be in the settings before the component exists, so that its probe goes to
  // this server.
  eng.settings().Set(NetworkVerifier::kUrlSetting, server.NetVerifyUrl());
  auto* verifier = SceneObject::Create("Verifier")->AddComponent<NetworkVerifier>();
  eng.Step(1.0f / 60.0f);
  // One step is enough to start the probe but not to settle it. The loop below then steps until
  // probing() ends, with the same 5 second limit as Run.
  EXPECT_EQ(verifier->status(), NetVerifyStatus::Pending);
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (verifier->probing() && std::chrono::steady_clock::now() < end) {
    eng.Step(1.0f / 60.0f);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_EQ(verifier->status(), NetVerifyStatus::Verified);
  // The probe address answers other methods with 405, so only the verifier's own kind of request
  // gets the good answer.
  EXPECT_EQ(Run(HttpRequest::PostJson(server.NetVerifyUrl(), "{}")).status, 405);
}

}  // namespace
