// Answers the clock sync must not take, the device-clock offset of ServerTime, and nullable wire
// strings: a null token sends no header, a null language writes "country" as null.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/time/Clock.h"
#include "framework/LanguageManager.h"
#include "online/AuthLoginRecords.h"
#include "online/LobbyRecords.h"
#include "online/NetworkManager.h"
#include "online/PostBoxRecords.h"
#include "online/ServerTime.h"
#include "online/WireJson.h"
#include "tools/devserver/DevServer.h"
#include "ui_kit/LoadingPop.h"
#include "ui_kit/StockPopups.h"

using kelvaris::devserver::DevServer;
using Json = kelvaris::devserver::Json;

namespace {

constexpr int64_t kServerNow = 1735689600;  // 2025-01-01 00:00:00 UTC

// Runs a real NetworkManager against a local server whose clock stands 100 s behind the device
// clock, so a correct sync has one known result, a gapSecond of -100. Each test gets a new server
// and engine; the static fields are reset by the constructor.
class ServerClockTest : public ::testing::Test {
 protected:
  static DevServer::Options Options() {
    DevServer::Options o;
    o.settings.contentDir = std::string(KELVARIS_SOURCE_DIR) + "/content";
    return o;
  }
  engine::Settings ClientSettings() const {
    engine::Settings s;
    s.Set("store.backend", "memory");
    s.Set("device.language", "English");
    s.Set("net.total_timeout_s", 2.0);
    s.Set("net.server_url", server.BaseUrl());
    return s;
  }

  // Members are built in this order and destroyed in reverse: the server comes first, because
  // ClientSettings asks it for its address, and the engine follows the scoped clocks, so it starts
  // on the fixed device time.
  DevServer server{Options()};
  engine::ScopedClocks clocks{engine::DateTime::FromUnixSeconds(kServerNow + 100)};
  engine::LogCapture log;
  engine::Engine eng{ClientSettings()};
  NetworkManager* nm = nullptr;

  // Static state outlives a fixture, so the clock offset, the popup state and the loading popup of
  // an earlier test are cleared before the components are added.
  ServerClockTest() {
    NetworkManager::gapSecond = 0;
    UEPopup::popupCount = 0;
    UEPopup::popupUniqueIndex = 0;
    UEPopup::popupStack.clear();
    LoadingPop::instance = nullptr;
    RegisterStockPopups();
    engine::SceneManager::Register("Intro", [] {});
    server.SetNow(kServerNow);
    engine::SceneObject* root = engine::SceneObject::Create("DontDestroyObject");
    engine::SceneObject::DontDestroyOnLoad(root);
    root->AddComponent<LanguageManager>();
    nm = root->AddComponent<NetworkManager>();
  }
  ~ServerClockTest() override { NetworkManager::gapSecond = 0; }

  // Checked here and not in the constructor, because a fatal assertion in SetUp keeps the test
  // body from running.
  void SetUp() override { ASSERT_TRUE(server.running()) << server.error(); }

  // A turn advances the engine by 0.05 s but sleeps just 1 ms, so waits counted in engine time
  // pass quickly while the server still gets real time to answer. The limit is 10 s of real time.
  // done is called again after the loop, so it must be repeatable.
  void Pump(const std::function<bool()>& done) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done() && std::chrono::steady_clock::now() < end) {
      eng.Step(0.05f);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_TRUE(done()) << "timed out";
  }
  // Searches from the newest entry, since one test asks the same endpoint several times. With no
  // match it records a failure and returns an empty request, so the test fails even where the
  // caller's own check would pass on it.
  DevServer::LoggedRequest Last(std::string_view endpoint) {
    const auto all = server.requests();
    for (auto it = all.rbegin(); it != all.rend(); ++it) {
      if (it->path == std::string(DevServer::kBasePath) + std::string(endpoint)) return *it;
    }
    ADD_FAILURE() << "no request to " << endpoint;
    return {};
  }
};

TEST_F(ServerClockTest, ATimeAnswerWithoutAPositiveStampIsAFailedTry) {
  const struct {
    const char* name;
    Json data;
  } cases[] = {
      {"no serverTime", Json::object()},
      {"zero", Json{{"serverTime", 0}}},
      {"negative", Json{{"serverTime", -5}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    server.ClearRequests();
    server.AnswerCode("time", 200, c.data);
    bool synced = false;
    nm->UpdateServerTime(true, [&] { synced = true; });
    // The count alone could reach five before the client has dealt with the last answer, so the
    // wait also needs the loading popup to be gone.
    Pump([&] { return server.RequestCount("time") == 5 && !LoadingPop::instance; });
    for (int i = 0; i < 60; ++i) eng.Step(0.05f);  // 3 s more: no sixth try
    EXPECT_EQ(server.RequestCount("time"), 5u);
    EXPECT_FALSE(synced);
    EXPECT_EQ(NetworkManager::gapSecond, 0);  // never 1970
    // Taken as a time, a stamp of 0 would give a gap of 0 - 1735689700 = -1735689700 seconds.
    EXPECT_GT(NetworkManager::UtcNow().Year(), 2000);
  }

  // A real stamp still sets the clock.
  server.ClearFaults();
  bool synced = false;
  nm->UpdateServerTime(true, [&] { synced = true; });
  Pump([&] { return synced; });
  // Server minus device: 1735689600 - 1735689700 = -100.
  EXPECT_EQ(NetworkManager::gapSecond, -100);
}

TEST_F(ServerClockTest, ServerTimeKeepsTheOffsetOfTheLastStampInLocalTime) {
  // Two hours ahead of UTC, a missed local conversion becomes visible: kServerNow is midnight in
  // UTC and must come out as 02:00.
  engine::Clocks::SetLocalOffset(engine::TimeSpan(2, 0, 0));
  auto* st = engine::SceneObject::Create("ServerTime")->AddComponent<ServerTime>();
  EXPECT_EQ(ServerTime::instance.get(), st);

  const engine::DateTime local = ServerTime::UnixTimeStampToDateTime(static_cast<double>(kServerNow));
  EXPECT_EQ(local.Ticks(), engine::DateTime(2025, 1, 1, 2, 0, 0).Ticks());
  EXPECT_TRUE(log.Contains("================TEST"));

  // The unbiased clock (local) against a stamp 30 s behind the device.
  const engine::TimeSpan expected = engine::Clocks::UnbiasedNow() -
                                    engine::DateTime::UnixEpoch().AddSeconds(kServerNow + 70.0).ToLocalTime();
  st->OnTimeReceived(static_cast<double>(kServerNow + 70));
  EXPECT_EQ(st->_timeStamp, static_cast<double>(kServerNow + 70));
  EXPECT_EQ(ServerTime::serverTime.Ticks(), expected.Ticks());
  EXPECT_EQ(st->_serverTime.Ticks(), expected.Ticks());
  EXPECT_TRUE(log.Contains(" =============================+TEST"));
  // The offline start still reads the server-corrected clock.
  EXPECT_EQ(ServerTime::GetTimeNow().Ticks(), NetworkManager::UtcNow().Ticks());
  // The offset is static and would otherwise carry over into later tests.
  ServerTime::serverTime = engine::TimeSpan::Zero();
}

TEST_F(ServerClockTest, NullWireStringsStayNull) {
  // Before sign-in, and after a sign-in whose answer carried no token: no Authorization header.
  bool done = false;
  nm->LobbyInfo([&](NetworkState, std::optional<::LobbyInfo>) { done = true; });
  Pump([&] { return done; });
  EXPECT_FALSE(Last("users/lobby").HasHeader("Authorization"));

  server.AnswerCode("auth/login", 200, Json{{"uid", 5}, {"token", nullptr}, {"joined_day", 1}});
  done = false;
  // A fatal assertion in here leaves just the lambda: without info, done stays false and the Pump
  // below reports a timeout.
  nm->AuthLogin("device-1", "guest", [&](NetworkState state, std::optional<AuthLoginInfo> info) {
    EXPECT_EQ(state, NetworkState::NORMAL);
    ASSERT_TRUE(info);
    EXPECT_FALSE(info->token);
    done = true;
  });
  Pump([&] { return done; });
  EXPECT_FALSE(nm->token);
  done = false;
  nm->LobbyInfo([&](NetworkState, std::optional<::LobbyInfo>) { done = true; });
  Pump([&] { return done; });
  EXPECT_FALSE(Last("users/lobby").HasHeader("Authorization"));

  // An empty token is still a token.
  nm->token = "";
  done = false;
  nm->LobbyInfo([&](NetworkState, std::optional<::LobbyInfo>) { done = true; });
  Pump([&] { return done; });
  // With position 0, rfind can match at the start alone, so this is a prefix test; what follows
  // the word for an empty token is left open.
  EXPECT_EQ(Last("users/lobby").Header("Authorization").rfind("Bearer", 0), 0u);

  // No player record (so no language): "country" is written as null.
  nm->token.reset();
  done = false;
  nm->GetPostBox([&](NetworkState, std::optional<PostBoxInfo>) { done = true; });
  Pump([&] { return done; });
  const Json body = Json::parse(Last("postbox/list").body);
  // A key left out and a key written as null differ on the wire, so presence is checked before the
  // value.
  ASSERT_TRUE(body.contains("country"));
  EXPECT_TRUE(body["country"].is_null());
  PostBoxRequest withLanguage(5);
  withLanguage.country = "KR";
  EXPECT_NE(WireJson::Write(withLanguage).find(R"("country":"KR")"), std::string::npos);
}

}  // namespace
