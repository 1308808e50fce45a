// The main job end to end: the intro, the guest sign-in, the lobby and the stage line against the in-process
// development server, the final pause with its full save, and a second launch on the same folders.
#include "app/Play.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/random/Random.h"
#include "engine/services/ChatClient.h"
#include "engine/time/Clock.h"
#include "engine/time/DateTime.h"
#include "engine/time/TimeSpan.h"
#include "online/ChatUI.h"
#include "testing/GameFixture.h"
#include "testing/engine/TempDir.h"
#include "tools/devserver/DevServer.h"

namespace {

using kelvaris::app::PlayOptions;
using kelvaris::app::PlaySession;
using kelvaris::devserver::DevServer;

constexpr const char* kAppKey = "3a9f1c7e5b2d4086a1c3e5f7092b4d6e";

class PlayTest : public ::testing::Test {
 protected:
  // The studio analytics reports, sorted: the event name, with the step of a progress report; a report
  // with another token reads "foreign".
  static std::vector<std::string> Reports(DevServer& server, const std::string& token) {
    std::vector<std::string> reports;
    for (const auto& e : server.AnalyticsEvents()) {
      if (e.token != token) {
        reports.push_back("foreign");
      } else {
        reports.push_back(e.event_name == "progress" ? "progress " + e.params : e.event_name);
      }
    }
    std::sort(reports.begin(), reports.end());
    return reports;
  }
  PlayOptions Options(double seconds) {
    PlayOptions o;
    o.seconds = seconds;
    o.contentDir = std::string(KELVARIS_SOURCE_DIR) + "/content";
    o.settings.Set("app.data_dir", dir.path());
    o.settings.Set("render.asset_list", o.contentDir + "/art.list");
    o.settings.Set("audio.clip_list", o.contentDir + "/sounds.list");
    o.settings.Set("net.total_timeout_s", 5.0);
    o.print = [this](std::string_view line) { lines.emplace_back(line); };
    o.onStep = [this](float dt) { clocks.Advance(engine::TimeSpan::FromSeconds(dt)); };
    o.onServer = [this](DevServer& server) {
      server.SetNow(clocks.utc().UtcNow().ToUnixSeconds());
      if (onServer) onServer(server);
    };
    return o;
  }
  std::string Output() const {
    std::string all;
    for (const auto& line : lines) all += line + "\n";
    return all;
  }
  void SetUp() override { kelvaris::testing::GameFixture::ResetPopups(); }
  void TearDown() override { kelvaris::testing::GameFixture::ResetPopups(); }

  kelvaris::testing::TempDir dir{"kelvaris-play"};
  engine::ScopedClocks clocks{engine::DateTime::FromUnixSeconds(kelvaris::testing::GameFixture::kNow)};
  engine::ScopedDefaultRandom random{7};
  std::function<void(DevServer&)> onServer;
  std::vector<std::string> lines;
};

TEST_F(PlayTest, ALaunchClearsStagesSavesEverythingAndTheNextLaunchContinues) {
  constexpr double kSeconds = 240.0;
  int uid = 0;
  int64_t saved = 0;
  {
    PlayOptions options = Options(kSeconds);
    options.settings.Set("sdk.AppEventManager.ZANDREL_AOS_KEY", kAppKey);
    PlaySession session(std::move(options));
    ASSERT_EQ(session.Run(), 0) << Output();
    const auto& m = session.summary();
    uid = m.uid;
    saved = m.savedStage;
    EXPECT_GT(uid, 0);
    EXPECT_GT(m.contentGets, 0) << "a cold cache downloads the spec and the texts";
    EXPECT_GT(m.bestStage, m.firstStage) << Output();
    EXPECT_GT(m.stagesCleared, 0);
    EXPECT_GT(m.goldEarned, 0);
    EXPECT_GT(m.localSaves, 0);
    EXPECT_GE(m.fullSavesAccepted, 1);
    // What the final pause sent: every part but the purchase completion.
    for (const char* category : {"user", "skill", "item", "battle", "relics", "pet", "time", "purchases"}) {
      EXPECT_TRUE(session.server()->SavePart(uid, category)) << category;
    }
    EXPECT_NE(Output().find("summary: uid"), std::string::npos);
    // The studio analytics service heard the start and the two launch steps, then the launch funnel's
    // steps 1 to 3 as the best wave reached 2, 5 and 8, all with the app key.
    EXPECT_EQ(Reports(*session.server(), kAppKey),
              (std::vector<std::string>{R"(progress {"step":0})", R"(progress {"step":1})", R"(progress {"step":1})",
                                        R"(progress {"step":2})", R"(progress {"step":3})", "user_engagement"}));
  }

  lines.clear();
  PlaySession again(Options(20.0));
  ASSERT_EQ(again.Run(), 0) << Output();
  // Without an app key in the settings, the run makes one of its own and hands it to the service (the
  // first run's reports are kept in the same folder).
  const auto reports = again.server()->AnalyticsEvents();
  ASSERT_EQ(reports.size(), 9u);
  ASSERT_TRUE(reports.back().token);
  EXPECT_EQ(reports.back().token->size(), 32u);
  EXPECT_NE(*reports.back().token, kAppKey);
  const auto own = Reports(*again.server(), *reports.back().token);
  // The funnel steps were handled on the first run: once per installation.
  EXPECT_EQ(std::count(own.begin(), own.end(), "foreign"), 6);
  EXPECT_EQ(again.summary().contentGets, 0) << "the cached spec and texts serve";
  EXPECT_EQ(again.summary().uid, uid);
  EXPECT_EQ(again.summary().firstStage, saved) << Output();
}

TEST_F(PlayTest, AVersionCheckThatFailsThreeTimesEndsTheRoadWithItsMessage) {
  onServer = [](DevServer& server) { server.FailWithStatus("version", 500); };
  PlaySession session(Options(120.0));
  EXPECT_EQ(session.Run(), 1);
  EXPECT_EQ(session.summary().stopReason.rfind("a message box: ", 0), 0u) << Output();
  EXPECT_NE(Output().find("the road stopped"), std::string::npos);
  EXPECT_EQ(session.server()->RequestCount("version"), 3u);
}

TEST_F(PlayTest, TheLobbyChatsOnTheBrokerPlayStartsAndAFailedStartOnlyWarns) {
  {
    PlaySession session(Options(60.0));
    ASSERT_TRUE(session.Start());
    // The broker answers on its own thread: frames until the chat has joined its channels (10 s at most).
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    auto joined = [] {
      ChatUI* chat = ChatUI::TryInstance();
      return chat && chat->chatClient && chat->chatClient->CanChat() && !chat->selectedChannelName.empty();
    };
    while (!joined() && std::chrono::steady_clock::now() < end) {
      session.Step();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(joined()) << Output();
    EXPECT_FALSE(ChatUI::TryInstance()->onDisconnectedRect->gameObject()->activeSelf());
  }

  // A folder too deep for the broker's socket: one warning, the chat's notice, and the road goes on.
  kelvaris::testing::TempDir deep{std::string(110, 'd')};
  engine::LogCapture log;
  PlayOptions o = Options(20.0);
  o.settings.Set("app.data_dir", deep.path());
  PlaySession session(o);
  EXPECT_EQ(session.Run(), 0) << Output();
  EXPECT_EQ(log.Count("the chat is offline"), 1);
  EXPECT_EQ(log.CountLevel(engine::LogLevel::Error), 0) << "the app id is play's own";
  ASSERT_NE(ChatUI::TryInstance(), nullptr);
  EXPECT_TRUE(ChatUI::TryInstance()->onDisconnectedRect->gameObject()->activeSelf());
}

}  // namespace
