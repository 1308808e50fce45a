// The game fixture stands up what each option names, and nothing leaks into the next case.
#include "testing/GameFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "data/player/MNData.h"
#include "data/spec/SpecDataManager.h"
#include "engine/core/Engine.h"
#include "engine/net/FakeHttpBackend.h"
#include "engine/net/Reachability.h"
#include "engine/store/MemoryStore.h"
#include "online/NetworkManager.h"
#include "tools/devserver/DevServer.h"

namespace kelvaris::testing {
namespace {

using Player = GameFixture::Player;

// Each block ends its fixture before the next one starts, because MNData::ins and IsDataLoaded are
// static and two live fixtures would share them.
TEST(GameFixtureTest, EachPlayerOptionBuildsItsPlayer) {
  {
    GameFixture game;
    EXPECT_EQ(game.nm(), nullptr);
    EXPECT_EQ(game.data(), nullptr);
    EXPECT_EQ(game.spec(), nullptr);
  }
  {
    GameFixture game({.player = Player::SignedIn, .uid = 99});
    EXPECT_EQ(game.nm()->uid, 99);
    EXPECT_EQ(game.nm()->GetApiURL("users/data/save"), game.ApiUrl("users/data/save"));
    // Signing in sets the uid and token but loads no records.
    EXPECT_FALSE(MNData::IsDataLoaded);
  }
  {
    GameFixture game({.spec = GameFixture::Spec::Sample, .player = Player::New});
    EXPECT_TRUE(game.spec()->IsDataLoaded());
    EXPECT_TRUE(MNData::IsDataLoaded);
    EXPECT_EQ(MNData::ins.get(), game.data());
  }
  // Checked outside the block, after the fixture's destructor has cleared the flag.
  EXPECT_FALSE(MNData::IsDataLoaded);
  {
    GameFixture game({.player = Player::MidGame, .offline = true});
    EXPECT_EQ(game.data()->userData.level, 180);
    EXPECT_FALSE(game.eng().System<engine::net::Reachability>().reachable());
    // The local save has to reach the secure store even with the network off.
    game.data()->SaveUserDataLocal();
    game.Frames(1);
    EXPECT_FALSE(game.secure()->writes().empty());
  }
}

TEST(GameFixtureTest, TheDevelopmentServerSignsAGuestIn) {
  GameFixture game({.backend = GameFixture::Backend::DevServer, .player = Player::SignedIn});
  ASSERT_TRUE(game.serverRunning());
  EXPECT_GT(game.nm()->uid, 0);
  // Exactly one login: the one the fixture's constructor sent.
  EXPECT_EQ(game.server().RequestCount("auth/login"), 1u);
}

TEST(GameFixtureTest, SettleWaitsForTheAnswerTheClientTakesAndForASaveRetry) {
  GameFixture game({.backend = GameFixture::Backend::DevServer, .player = Player::New});
  ASSERT_TRUE(game.serverRunning());
  devserver::DevServer& server = game.server();
  struct Case {
    const char* name;
    std::function<void()> arrange;
    // Saves the server should see: the held-back one is sent once, the refused one a second time.
    size_t sent;
  };
  const Case cases[] = {
      {"an answer held back", [&] { server.Delay("users/data/save", 0.3, 1); }, 1},
      // The retry waits 0.5 s of frames, longer than the quiet frames that follow an answer.
      {"a server error, then a retry", [&] { server.FailWithStatus("users/data/save", 503, {}, 1); }, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Drops the requests counted so far, so the setup and the previous case do not add to this
    // one.
    server.ClearRequests();
    c.arrange();
    ++game.data()->userData.gold;  // a new text, so it is sent
    // Stays empty until the callback runs, which tells a save still waiting from one that failed.
    std::optional<bool> result;
    game.data()->SaveData(DataType::User, [&](bool ok) { result = ok; });
    // At 0.05 s a frame the 0.5 s retry wait is 10 frames, while Settle asks for only 5 quiet
    // ones. Without its look at saveRetryCount it would return before the second request, with
    // result still empty.
    EXPECT_TRUE(game.Settle());
    EXPECT_EQ(result, std::optional<bool>(true));
    EXPECT_EQ(server.RequestCount("users/data/save"), c.sent);
  }
}

}  // namespace
}  // namespace kelvaris::testing
