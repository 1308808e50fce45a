// The game-server client against the development server: clock, time sync, resume re-check,
// start-up calls, the save upload and the data endpoints.
#include "online/NetworkManager.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "data/player/MNData.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/net/Reachability.h"
#include "engine/serial/Json.h"
#include "engine/time/Clock.h"
#include "framework/LanguageManager.h"
#include "framework/Preference.h"
#include "online/AuthLoginRecords.h"
#include "online/LobbyRecords.h"
#include "online/PostBoxRecords.h"
#include "online/RankingRecords.h"
#include "online/ServerTime.h"
#include "testing/GameTest.h"
#include "testing/engine/UiDriver.h"
#include "tools/devserver/DevServer.h"
#include "ui_kit/LoadingPop.h"
#include "ui_kit/MessagePop.h"

using kelvaris::devserver::DevServer;
using kelvaris::testing::UiDriver;
using Json = engine::serial::Json;

namespace {

// Twenty of these frames make one second of engine time, so a wait written as Frames(60) covers 3
// s however fast the machine runs.
constexpr float kFrame = 0.05f;
constexpr int64_t kServerNow = kelvaris::testing::GameFixture::kNow;  // 2025-01-01 00:00:00 UTC

// The persistent root is built here, not by the fixture: a full restart destroys it and the case builds
// it again.
class NetworkManagerTest : public kelvaris::testing::GameTest {
 protected:
  NetworkManagerTest()
      : GameTest({.backend = Backend::DevServer, .popups = true, .settings = [](engine::Settings& s) {
                    s.Set("app.version", "1.2.345");
                    s.Set("device.language", "English");
                    s.Set("framework.market_url", "https://store.example.com/kelvaris");
                  }}) {
    // The gap is static and outlives the fixture, so it is cleared here and again in the
    // destructor; a value left by one case would shift the clock of the next.
    NetworkManager::gapSecond = 0;
    // The first scene is only a counter here. A case tells that the scene was loaded again by
    // comparing introBuilds before and after.
    engine::SceneManager::Register("Intro", [this] { ++introBuilds; });
    Boot();
  }
  ~NetworkManagerTest() override { NetworkManager::gapSecond = 0; }

  DevServer& server = fixture.server();
  int introBuilds = 0;

  // The persistent root with the two managers that live on it.
  void Boot() {
    engine::SceneObject* root = engine::SceneObject::Create("DontDestroyObject");
    engine::SceneObject::DontDestroyOnLoad(root);
    root->AddComponent<LanguageManager>();
    // A full restart destroys the object behind nm, so nm must not be used after one until Boot
    // has run again.
    nm = root->AddComponent<NetworkManager>();
  }

  // Frames with a millisecond's sleep between, for the server's threads.
  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      eng.Step(kFrame);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }
  // Every request of the path has its answer.
  bool Answered(std::string_view endpoint, size_t count) {
    // Counts the logged requests whose status is no longer 0 and passes as soon as count of them
    // are reached; further requests still waiting do not hold it back. The logged path carries the
    // base path, so it is put in front of the endpoint before comparing.
    size_t done = 0;
    for (const auto& r : server.requests()) {
      if (r.path == std::string(DevServer::kBasePath) + std::string(endpoint) && r.status != 0) ++done;
    }
    return done >= count;
  }

  // The message boxes that are up (not hiding).
  std::vector<MessagePop*> ShownBoxes() {
    std::vector<MessagePop*> out;
    eng.ForEachObject(
        [&](engine::SceneObject& o) {
          // A closed box can stay in the scene for a while, so objects waiting for destruction and
          // boxes that have finished hiding are left out. Without this the size checks would count
          // boxes the player has already dismissed.
          if (auto* pop = o.GetComponent<MessagePop>(); pop && !o.IsDestroyPending() && !pop->CompleteHide()) {
            out.push_back(pop);
          }
        },
        false);
    return out;
  }
  std::string BoxText(MessagePop* pop) { return UiDriver(pop->gameObject()).Text("Body/Message"); }

  // Logs in through the real call and pumps frames until the callback has run, which also keeps
  // the captured local alive for it. The closing assert leaves only this helper, not the calling
  // case, when no uid has arrived.
  void SignIn(const std::string& authId = "device-1") {
    bool done = false;
    nm->AuthLogin(authId, "guest", [&](NetworkState state, std::optional<AuthLoginInfo>) {
      EXPECT_EQ(state, NetworkState::NORMAL);
      done = true;
    });
    Pump([&] { return done; });
    ASSERT_GT(nm->uid, 0);
  }
  const DevServer::LoggedRequest LastRequest(std::string_view endpoint) {
    // The search runs backwards over its own copy of the log, so the newest match wins and
    // requests arriving meanwhile cannot disturb the iterators. With no match the case is marked
    // failed but goes on with an empty request.
    const auto all = server.requests();
    for (auto it = all.rbegin(); it != all.rend(); ++it) {
      if (it->path == std::string(DevServer::kBasePath) + std::string(endpoint)) return *it;
    }
    ADD_FAILURE() << "no request to " << endpoint;
    return {};
  }
  bool Logged(const std::string& text) {
    for (const auto& e : log.entries()) {
      if (e.text.find(text) != std::string::npos) return true;
    }
    return false;
  }
};

// ---- Clock

TEST_F(NetworkManagerTest, SyncWithADeviceClockAheadKeepsTheFractionOfASecond) {
  const engine::DateTime server0 = engine::DateTime::FromUnixSeconds(kServerNow);
  // A tick is 100 ns, so 307,000,000 ticks put the device 30.7 s ahead. The gap holds whole
  // seconds and becomes -30, which leaves 30.7 - 30 = 0.7 s, the 7,000,000 ticks checked below. A
  // gap rounded to -31 would put the clock behind the server instead.
  clocks.utc().Set(server0.AddTicks(307'000'000));  // 30.7 s
  EXPECT_EQ(NetworkManager::UtcNow().Ticks(), engine::Clocks::UtcNow().Ticks());  // before any sync

  bool synced = false;
  nm->UpdateServerTime(true, [&] { synced = true; });
  // No frame has run yet, so the loading cover has to be up by the time the call returns; it must
  // be gone once the completion has been reported.
  EXPECT_TRUE(LoadingPop::instance);
  Pump([&] { return synced; });
  EXPECT_EQ(NetworkManager::gapSecond, -30);
  EXPECT_EQ((NetworkManager::UtcNow().Ticks() - server0.Ticks()), 7'000'000);  // 0.7 s ahead of the server
  EXPECT_EQ(ServerTime::GetTimeNow().Ticks(), NetworkManager::UtcNow().Ticks());
  EXPECT_FALSE(LoadingPop::instance);
  EXPECT_EQ(server.RequestCount("time"), 1u);
  EXPECT_EQ(LastRequest("time").body, "{}");
}

TEST_F(NetworkManagerTest, ClockGettersAtMidnightAndNewYear) {
  NetworkManager::gapSecond = 0;
  const engine::DateTime midnight(2025, 1, 1);
  // A tenth of a second before midnight is still 31 December 2024, so the date number, written as
  // year, month and day, is 20241231. Moving the clock on by that tenth must raise the day count
  // by exactly one.
  clocks.utc().Set(midnight.AddSeconds(-0.1));
  const int64_t daysBefore = NetworkManager::NowDays();
  EXPECT_EQ(NetworkManager::DateNumber(), 20241231);
  clocks.utc().Set(midnight);
  EXPECT_EQ(NetworkManager::NowDays(), daysBefore + 1);
  // The day number is the whole days in the tick count, an integer division, so it changes exactly
  // at midnight UTC.
  EXPECT_EQ(NetworkManager::NowDays(), midnight.Ticks() / engine::TimeSpan::TicksPerDay);
  EXPECT_EQ(NetworkManager::DateNumber(), 20250101);
  EXPECT_DOUBLE_EQ(NetworkManager::NowSeconds() * 1000.0, NetworkManager::NowMilliseconds());
  EXPECT_DOUBLE_EQ(NetworkManager::ServerNowSeconds(), static_cast<double>(kServerNow));
  EXPECT_EQ(NetworkManager::Tommorrow().Ticks(), engine::DateTime(2025, 1, 2).Ticks());
  EXPECT_EQ(NetworkManager::TimeFromServerTime(kServerNow).Ticks(), midnight.Ticks());

  NetworkManager::gapSecond = 3600;  // the server runs an hour ahead
  // The device again shows 23:59:59.9 on 31 December, but with 3600 s added the game's clock reads
  // 00:59:59.9 on 1 January. The date must therefore come from the corrected time and not from the
  // device.
  clocks.utc().Set(midnight.AddSeconds(-0.1));
  EXPECT_EQ(NetworkManager::DateNumber(), 20250101);
}

// ---- Time sync

TEST_F(NetworkManagerTest, FiveFailedSyncsThenTheMessageWhoseCloseReloadsTheFirstScene) {
  // No count is given, so the failure holds for every try; the calls further down that pass a
  // count fail only that many times.
  server.FailWithStatus("time", 500);
  bool completed = false;
  nm->UpdateServerTime(true, [&] { completed = true; });
  Pump([&] { return !ShownBoxes().empty(); });
  Frames(60);  // 3 s more: no sixth try
  EXPECT_EQ(server.RequestCount("time"), 5u);
  // A sync that gives up does not call its completion. The message box is the only way on, so a
  // caller must not wait for the callback to learn of a failure.
  EXPECT_FALSE(completed);
  EXPECT_FALSE(LoadingPop::instance);
  ASSERT_EQ(ShownBoxes().size(), 1u);

  MessagePop* box = ShownBoxes().front();
  EXPECT_EQ(UiDriver(box->gameObject()).Text("Body/Title"), "MESSAGE");
  // Only the close button is offered, and closing it is what loads the first scene again. This is
  // the lighter reload: the managers survive it, unlike the full restart after a new data version.
  EXPECT_FALSE(UiDriver(box->gameObject()).IsShown("Body/Button1"));
  EXPECT_TRUE(UiDriver(box->gameObject()).Click("Body/BtnClose"));
  Pump([&] { return introBuilds == 1; });
  EXPECT_TRUE(NetworkManager::Instance());  // the persistent root stays
  EXPECT_EQ(NetworkManager::Instance().get(), nm);
}

TEST_F(NetworkManagerTest, TwoSyncsAtOnceEachCountTheirOwnFiveTries) {
  server.FailWithStatus("time", 503);
  nm->UpdateServerTime(true, nullptr);
  // Waits until the first sync has two failed tries behind it, so that the second starts in the
  // middle of the retries. With a counter shared between them the total would fall short of 5 + 5
  // = 10 requests, and the two boxes would not both be earned.
  Pump([&] { return Answered("time", 2); });
  nm->UpdateServerTime(true, nullptr);  // the resume's sync while the start-up one retries
  Pump([&] { return ShownBoxes().size() == 2; });
  Frames(80);
  EXPECT_EQ(server.RequestCount("time"), 10u);
  EXPECT_EQ(ShownBoxes().size(), 2u);

  // One sync that succeeds on its third try beside one that fails throughout.
  server.ClearRequests();
  // Only the next two requests fail, so the third try succeeds and the log, emptied just above,
  // holds 2 + 1 = 3 requests.
  server.FailWithStatus("time", 503, {}, 2);
  bool synced = false;
  nm->UpdateServerTime(true, [&] { synced = true; });
  Pump([&] { return synced; });
  EXPECT_EQ(server.RequestCount("time"), 3u);
}

// ---- Resume re-check

TEST_F(NetworkManagerTest, ResumeRechecksTheVersions) {
  // One row is one resume. The status picks the expected reaction in the switch below, and a row
  // without text ends before it, so the default branch is reached only by the new data version,
  // whose status is 0.
  struct Case {
    const char* name;
    int status;
    int specVersion;  // the server's; the device holds 1
    const char* text;  // null: no message
  } cases[] = {
      {"unchanged", 0, 1, nullptr},
      {"new spec", 0, 2, "Restart to apply the new data version."},
      {"update", 1, 1, "A new version has been released. Please update."},
      {"maintenance", 3, 1, "Sorry. The server is currently being checked."},
      {"suspended", 5, 1, "Your account has been suspended."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Both stored versions and the application's records are put back for each row, because the
    // rows share one fixture and an earlier reaction would otherwise show up in a later check.
    // With the language version equal on both sides, only the status or the data version can raise
    // a message.
    Preference::SavePreference(Pref::SPEC_VERSION, 1);
    Preference::SavePreference(Pref::LAN_VERSION, 1);
    server.SetStatus(c.status);
    server.SetSpecVersion(c.specVersion);
    server.SetLanguageVersion(1);
    server.ClearRequests();
    eng.app().quitRequested = false;
    eng.app().openedUrls.clear();
    // The counter keeps growing over the rows, so the restart is checked against its value at the
    // start of this one.
    const int builds = introBuilds;

    // Going to pause and back is what sets off the check; nothing here calls the manager directly.
    // Each resume costs exactly one time request.
    eng.SetPaused(true);
    eng.SetPaused(false);
    Settle();
    EXPECT_EQ(server.RequestCount("time"), 1u);
    std::vector<MessagePop*> boxes = ShownBoxes();
    if (!c.text) {
      EXPECT_TRUE(boxes.empty());
      continue;
    }
    ASSERT_EQ(boxes.size(), 1u);
    UiDriver ui(boxes.front()->gameObject());
    EXPECT_EQ(BoxText(boxes.front()), c.text);
    // There is no close button, so the player cannot pass the message without taking its action.
    EXPECT_FALSE(ui.IsShown("Body/BtnClose"));
    EXPECT_EQ(ui.Text("Body/Button1"), "OKAY");
    EXPECT_TRUE(ui.Click("Body/Button1"));
    Frames(20);
    EXPECT_TRUE(ShownBoxes().empty());
    switch (c.status) {
      case 1:
        EXPECT_EQ(eng.app().openedUrls, std::vector<std::string>{"https://store.example.com/kelvaris"});
        EXPECT_EQ(NetworkManager::Instance().get(), nm);
        break;
      case 3:
      case 5:
        EXPECT_TRUE(eng.app().quitRequested);
        break;
      default:  // the full restart: the persistent root is gone and the first scene loads again
        EXPECT_FALSE(NetworkManager::Instance());
        EXPECT_FALSE(LanguageManager::Instance());
        EXPECT_EQ(introBuilds, builds + 1);
        // The following rows need a manager to receive the resume, and nm still points at the
        // destroyed one until this call.
        Boot();
        break;
    }
  }
}

// ---- Start-up calls

TEST_F(NetworkManagerTest, ContentAddressesFollowLanguageAndVersion) {
  Preference::SavePreference(Pref::LANGUAGE, static_cast<int32_t>(Language::KR));
  // The running language manager was made before the preference was saved, so the root is
  // destroyed with both managers and built anew to pick up the saved language.
  engine::Object::DestroyImmediate(nm->gameObject());
  Boot();
  ASSERT_EQ(LanguageManager::Instance()->Language(), Language::KR);
  // NEED_LOGIN serves as the mark for "no answer yet" here and in the cases below. That works
  // because no operation reports it; if one ever did, these waits would not see its answer.
  NetworkState state = NetworkState::NEED_LOGIN;
  std::optional<std::string> text;
  auto record = [&](NetworkState s, std::optional<std::string> t) {
    state = s;
    text = std::move(t);
  };
  nm->GetLanguageData(12, record);
  Pump([&] { return state != NetworkState::NEED_LOGIN; });
  EXPECT_EQ(state, NetworkState::ERROR);  // the server has no such file
  // The language file's name holds the language and then the version, as in KR-12. The data file
  // below has "spec" in the language's place, so it is the same for every language.
  EXPECT_EQ(server.requests().back().path, "/kelvaris-ss/prod/kelvaris-ss-KR-12.json");

  state = NetworkState::NEED_LOGIN;
  nm->GetSpecData(7, record);
  Pump([&] { return state != NetworkState::NEED_LOGIN; });
  EXPECT_EQ(server.requests().back().path, "/kelvaris-ss/prod/kelvaris-ss-spec-7.json");

  state = NetworkState::NEED_LOGIN;
  nm->GetSpecData(1, record);
  Pump([&] { return state != NetworkState::NEED_LOGIN; });
  EXPECT_EQ(state, NetworkState::NORMAL);
  ASSERT_TRUE(text);
  EXPECT_TRUE(Json::accept(*text));
  EXPECT_FALSE(server.requests().back().HasHeader("Authorization"));
}

TEST_F(NetworkManagerTest, AuthLoginStoresTheIdentityOnlyWithData) {
  struct Case {
    const char* name;
    const char* authId;
    std::function<void()> arrange;
    NetworkState state;
    bool stored;
    int banned;
  } cases[] = {
      {"no data", "device-1", [&] { server.AnswerCode("auth/login", 200, nullptr, 1); }, NetworkState::ERROR, false, 0},
      {"code 500 with data", "device-1",
       [&] {
         server.AnswerCode("auth/login", 500,
                           Json{{"isNew", 0}, {"isNickname", 0}, {"uid", 4242}, {"isBanned", 0}, {"isRegion", 0},
                                {"token", "tok-from-500"}, {"joined_day", 20240101}},
                           1);
       },
       NetworkState::NORMAL, true, 0},
      {"banned", "banned-1",
       [&] {
         // An account must exist before it can be banned, so this signs in once, bans that uid and
         // then wipes the identity. The login under test therefore has to store uid and token
         // afresh, and a ban is reported in the data while the state stays NORMAL.
         SignIn("banned-1");
         server.SetBanned(nm->uid, true);
         nm->uid = 0;
         nm->token.reset();
       },
       NetworkState::NORMAL, true, 1},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.arrange();
    bool done = false;
    NetworkState state = NetworkState::NEED_LOGIN;
    std::optional<AuthLoginInfo> info;
    nm->AuthLogin(c.authId, "guest", [&](NetworkState s, std::optional<AuthLoginInfo> i) {
      // The identity is in place before the callback runs.
      if (i) {
        EXPECT_EQ(nm->uid, i->uid);
      }
      state = s;
      info = std::move(i);
      done = true;
    });
    Pump([&] { return done; });
    EXPECT_EQ(state, c.state);
    EXPECT_EQ(info.has_value(), c.stored);
    if (!c.stored) {
      EXPECT_EQ(nm->uid, 0);
      EXPECT_FALSE(nm->token);
      continue;
    }
    EXPECT_EQ(NetworkManager::UID(), info->uid);
    EXPECT_EQ(NetworkManager::TOKEN(), info->token.value_or(""));
    EXPECT_EQ(info->isBanned, c.banned);
    // The token never reaches a log line.
    log.Clear();
    Debug::LogError("sent with " + info->token.value_or(""));
    EXPECT_FALSE(Logged(info->token.value_or("")));
  }
  EXPECT_EQ(nm->dayOfJoin, 20250101);  // the account was made on the server's 2025-01-01
}

TEST_F(NetworkManagerTest, LobbyBeforeSignInGoesWithoutTokenAndAfterWithIt) {
  NetworkState state = NetworkState::NEED_LOGIN;
  std::optional<LobbyInfo> lobby;
  auto record = [&](NetworkState s, std::optional<LobbyInfo> l) {
    state = s;
    lobby = std::move(l);
  };
  nm->LobbyInfo(record);
  Pump([&] { return state != NetworkState::NEED_LOGIN; });
  EXPECT_EQ(state, NetworkState::ERROR);  // 401
  DevServer::LoggedRequest before = LastRequest("users/lobby");
  EXPECT_FALSE(before.HasHeader("Authorization"));
  // Without a sign-in the request is still sent, with uid 0 and no token, and it is the server
  // that turns it down.
  EXPECT_EQ(Json::parse(before.body).at("uid"), 0);

  SignIn();
  state = NetworkState::NEED_LOGIN;
  nm->LobbyInfo(record);
  Pump([&] { return state != NetworkState::NEED_LOGIN; });
  EXPECT_EQ(state, NetworkState::NORMAL);
  ASSERT_TRUE(lobby);
  EXPECT_FALSE(lobby->UserData);  // nothing saved yet
  EXPECT_EQ(LastRequest("users/lobby").Header("Authorization"), "Bearer " + *nm->token);
  EXPECT_EQ(Json::parse(LastRequest("users/lobby").body).at("uid"), nm->uid);
}

// ---- Save upload

TEST_F(NetworkManagerTest, SaveSendsWhatTheServerHasNotAcceptedYet) {
  SignIn();
  // Builds new records on each call with only the nickname varying, so an upload is recognised as
  // a duplicate by its content and not by the objects passed in.
  auto parts = [&](const char* nick) {
    NewUserData user;
    user.nickName = nick;
    std::vector<PurchaseData> purchases{PurchaseData("kelvaris_gem_1_100", "t", "r")};
    return std::vector<std::shared_ptr<InfoBase>>{nm->GetUserRequest(user), nm->GetPurchaseRequest(purchases)};
  };
  // The rows are a sequence, each relying on what the one before left behind. "Rook" is accepted,
  // so the same body again is DUPLICATED and stays on the device. "Knight" fails with 503 and
  // "Bishop" finds no network, so neither counts as accepted and both go out when repeated. The
  // same holds for "Queen": code 70000 arrives as NORMAL with that code, yet the body is sent
  // again afterwards. Reordering or removing a row changes what the later ones prove.
  struct Step {
    const char* name;
    std::function<void()> arrange;
    const char* nick;
    NetworkState state;
    int32_t code;
    bool sent;
  } steps[] = {
      {"first", [] {}, "Rook", NetworkState::NORMAL, 200, true},
      {"identical after success", [] {}, "Rook", NetworkState::DUPLICATED, 0, false},
      {"case only", [] {}, "rook", NetworkState::NORMAL, 200, true},
      {"503", [&] { server.FailWithStatus("users/data/save", 503, {}, 1); }, "Knight", NetworkState::ERROR, 503, true},
      {"re-send after the failure", [] {}, "Knight", NetworkState::NORMAL, 200, true},
      {"offline", [&] { eng.System<engine::net::Reachability>().SetReachable(false); }, "Bishop", NetworkState::ERROR,
       0, false},
      {"back online", [&] { eng.System<engine::net::Reachability>().SetReachable(true); }, "Bishop",
       NetworkState::NORMAL, 200, true},
      {"another device", [&] { server.OverrideCode("users/data/save", 70000, 1); }, "Queen", NetworkState::NORMAL,
       70000, true},
      {"refused body again", [] {}, "Queen", NetworkState::NORMAL, 200, true},
  };
  for (Step& s : steps) {
    SCOPED_TRACE(s.name);
    s.arrange();
    const size_t before = server.RequestCount("users/data/save");
    bool done = false;
    NetworkState state = NetworkState::NEED_LOGIN;
    // Starts at -1 because 0 is a real result here, the code given when nothing was sent.
    int32_t code = -1;
    nm->SaveDataAll(parts(s.nick), [&](NetworkState st, int32_t c) {
      state = st;
      code = c;
      done = true;
    });
    if (!s.sent) {
      // When nothing is sent the callback runs before SaveDataAll returns, so a caller must have
      // its own state ready before making the call.
      EXPECT_TRUE(done);  // answered inside the call
    }
    Pump([&] { return done; });
    EXPECT_EQ(state, s.state);
    EXPECT_EQ(code, s.code);
    EXPECT_EQ(server.RequestCount("users/data/save"), before + (s.sent ? 1 : 0));
  }

  const DevServer::LoggedRequest last = LastRequest("users/data/save");
  EXPECT_EQ(last.Header("Authorization"), "Bearer " + *nm->token);
  const Json body = Json::parse(last.body);
  EXPECT_EQ(body.at("uid"), nm->uid);
  ASSERT_EQ(body.at("data_list").size(), 2u);
  EXPECT_EQ(body.at("data_list")[0].at("uid"), nm->uid);
  EXPECT_EQ(body.at("data_list")[0].at("category"), "user");
  EXPECT_EQ(body.at("data_list")[1].at("category"), "purchases");
  EXPECT_FALSE(body.at("data_list")[0].contains("v"));
  // Both sides are parsed before they are compared, so the order of keys and the spacing of the
  // stored text do not matter.
  EXPECT_EQ(Json::parse(server.SavePart(nm->uid, "user").value_or("null")), body.at("data_list")[0].at("data"));
}

TEST_F(NetworkManagerTest, PartsBuiltBeforeSignInCarryUidZero) {
  // The names pair with the parts below by index, so both lists must keep the same order and
  // length.
  const char* categories[] = {"user", "battle", "skill", "item", "relics", "pet", "time", "purchases", "comp"};
  std::vector<std::shared_ptr<InfoBase>> parts = {
      nm->GetUserRequest({}),  nm->GetBattleRequest({}), nm->GetSkillRequest({}),
      nm->GetItemRequest({}),  nm->GetRelicsRequest({}), nm->GetPetRequest({}),
      nm->GetTimeRequest({}),  nm->GetPurchaseRequest({}), nm->GetCompensationEnhanceData({})};
  for (size_t i = 0; i < parts.size(); ++i) {
    const Json json = parts[i]->ToJsonValue();
    EXPECT_EQ(json.at("uid"), 0);
    EXPECT_EQ(json.at("category"), categories[i]);
  }
  // A builder takes the uid held at the moment it is called. Parts meant for upload therefore have
  // to be built after the sign-in.
  nm->uid = 55;
  EXPECT_EQ(nm->GetPetRequest({})->uid, 55);
}

// ---- Data endpoints

TEST_F(NetworkManagerTest, DataEndpointsMapTheirAnswers) {
  SignIn();

  // Nickname: accepted, refused (code 400), offline.
  struct NickCase {
    const char* nick;
    bool offline;
    NetworkState state;
    bool ok;
  } nicks[] = {{"Rook", false, NetworkState::NORMAL, true},
               {"has space", false, NetworkState::NORMAL, false},
               {"Rook", true, NetworkState::ERROR, false}};
  for (const NickCase& c : nicks) {
    SCOPED_TRACE(c.nick);
    eng.System<engine::net::Reachability>().SetReachable(!c.offline);
    bool done = false;
    NetworkState state = NetworkState::NEED_LOGIN;
    // Starts as the opposite of the expected value, so a callback that does not set it fails the
    // check.
    bool ok = !c.ok;
    nm->ChangeNickName(c.nick, [&](NetworkState s, bool o) {
      state = s;
      ok = o;
      done = true;
    });
    Pump([&] { return done; });
    EXPECT_EQ(state, c.state);
    EXPECT_EQ(ok, c.ok);
  }
  // The last row leaves the network switched off, and everything below needs it.
  eng.System<engine::net::Reachability>().SetReachable(true);

  // Ranking without an entry: update 0, data null; the list comes back.
  {
    bool done = false;
    NetworkState state = NetworkState::NEED_LOGIN;
    std::optional<WeeklyRankingInfo> info;
    nm->UpdateWeeklyRanking("STG_RANKING_1", 40, std::nullopt, [&](NetworkState s, std::optional<WeeklyRankingInfo> i) {
      state = s;
      info = std::move(i);
      done = true;
    });
    Pump([&] { return done; });
    EXPECT_EQ(state, NetworkState::NORMAL);
    ASSERT_TRUE(info);
    // The name is still "Rook", so neither the refused name nor the offline attempt changed the
    // account.
    EXPECT_EQ(info->myInfo.nickName, "Rook");
    const Json body = Json::parse(LastRequest("rankings/weekly").body);
    EXPECT_EQ(body.at("update"), 0);
    EXPECT_TRUE(body.at("data").is_null());
    EXPECT_EQ(body.at("key"), "STG_RANKING_1");
  }

  // Post box: reward_count copied into rewardCount; a claim; a second claim refused (code 404).
  kelvaris::devserver::Mail mail;
  mail.reward_type = "JEWEL";
  mail.reward_count = 30;
  const int postId = server.AddMail(mail);
  ASSERT_GT(postId, 0);
  {
    bool done = false;
    std::optional<PostBoxInfo> box;
    nm->GetPostBox([&](NetworkState s, std::optional<PostBoxInfo> b) {
      EXPECT_EQ(s, NetworkState::NORMAL);
      box = std::move(b);
      done = true;
    });
    Pump([&] { return done; });
    ASSERT_TRUE(box);
    ASSERT_EQ(box->list.size(), 1u);
    EXPECT_EQ(box->list[0].rewardCount, 30);
  }
  // The same mail is claimed twice. The first claim returns the reward, and the second must give
  // ERROR and no reward, so that one mail cannot pay out twice.
  for (NetworkState expected : {NetworkState::NORMAL, NetworkState::ERROR}) {
    bool done = false;
    NetworkState state = NetworkState::NEED_LOGIN;
    std::optional<PostBoxReward> reward;
    nm->GetPostBoxReward(postId, [&](NetworkState s, std::optional<PostBoxReward> r) {
      state = s;
      reward = std::move(r);
      done = true;
    });
    Pump([&] { return done; });
    EXPECT_EQ(state, expected);
    EXPECT_EQ(reward.has_value(), expected == NetworkState::NORMAL);
    if (reward) {
      EXPECT_EQ(reward->post_id, postId);
    }
  }

  // Payment: no callback, recorded, and the receipt is in no log line, also when the report fails.
  const std::string receipt = "receipt-7f3a9c-secret";
  log.Clear();
  nm->ReportPayment("kelvaris_gem_1_100", "order-1", "1.99", "USD", receipt);
  // There is no callback to wait for, so the server's own log is watched. The first report must
  // have its answer before the failure is set up, or it could be the one that fails.
  Pump([&] { return Answered("payment", 1); });
  // The failure is set up with the receipt itself, so a log line that quoted it from the failed
  // exchange would be caught below.
  server.FailWithStatus("payment", 500, receipt);
  nm->ReportPayment("kelvaris_gem_1_100", "order-2", "1.99", "USD", receipt);
  Settle();
  const auto payments = server.Payments(nm->uid);
  // Two reports were made, but only the accepted one is on record.
  ASSERT_EQ(payments.size(), 1u);
  EXPECT_EQ(payments[0].receipt, receipt);
  EXPECT_FALSE(Logged(receipt));
  EXPECT_FALSE(Logged(*nm->token));
}

}  // namespace
