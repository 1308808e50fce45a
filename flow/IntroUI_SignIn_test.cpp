// The intro's sign-in against the development server and its legacy server: the stored provider id
// and the buttons, the ban notice, failed lobby answers, players new to both servers, moved accounts
// and their correction, the conversion, and a legacy server that is down.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "data/player/MNData.h"
#include "engine/core/Application.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Settings.h"
#include "engine/services/GamesService.h"
#include "engine/ui/Text.h"
#include "framework/LocalPrefsEx.h"
#include "framework/Pref.h"
#include "framework/Preference.h"
#include "framework/LanguageManager.h"
#include "sdk/GamesServiceProvider.h"
#include "testing/IntroTest.h"
#include "testing/engine/UiDriver.h"
#include "ui_kit/ToastPop.h"

namespace {

using engine::SceneObject;
using kelvaris::devserver::Json;
namespace ui = kelvaris::testing::ui;

// Both are full paths, because the conversion test compares them with r.path for equality; the
// same strings also select the route to fail and the requests to count.
constexpr const char* kLegacyLogin = "/kelvaris_legacy/auth/login";
constexpr const char* kLegacyData = "/kelvaris_legacy/data/getUserData";

// An empty reference, or one whose object is gone, counts as hidden, so the checks can run while a
// scene is being replaced.
bool Shown(const engine::Ref<SceneObject>& obj) { return obj && obj->activeSelf(); }

// The sign-in steps shared by the tests below. The helpers look the intro up anew on each call,
// since a launch or a restart replaces it and a kept pointer would go stale.
class IntroSignInTest : public kelvaris::testing::IntroTest {
 protected:
  IntroSignInTest() = default;
  // Lets a derived fixture hand its settings to the base, so they are in place before a test body
  // runs.
  explicit IntroSignInTest(Options extra) : IntroTest(std::move(extra)) {}

  static std::string DeviceId() { return engine::SystemInfo::deviceUniqueIdentifier(); }
  static bool Ready() { return Intro() && Shown(Intro()->startButtonObj); }
  static bool ButtonsUp() { return Intro() && Shown(Intro()->guestLoginButtonObj); }

  // A launch up to the sign-in buttons, then the guest button; steps until `done`.
  void GuestLaunch(const std::function<bool()>& done) {
    // This relies on a stored guest id not signing in by itself: the buttons come up again on
    // later launches too. A failed assertion leaves this helper, not the calling test, which then
    // goes on without the wait for `done`.
    Launch();
    Pump([] { return ButtonsUp(); });
    Frames(6);  // the loading popup has gone
    ASSERT_TRUE(ui::Click("IntroCanvas/BtnGuest"));
    Pump(done);
  }
  // A first launch as guest that ends at the start button; the game server's uid.
  int NewGuest() {
    GuestLaunch(Ready);
    // 0 stands for "no such user", so callers check for a uid above 0 before they use it.
    return server.FindUid("guest", DeviceId()).value_or(0);
  }
  // Changes the server's user record; with force it wins the next merge.
  void EditServerUser(int uid, const std::function<void(Json&)>& edit, bool force = true) {
    Settle();  // an upload still on its way would replace the edit
    // A user without a saved part is edited as an empty object. The rest of the record is written
    // back as it was, so an edit need only name the fields it changes.
    Json user = Json::parse(server.SavePart(uid, "user").value_or("{}"));
    edit(user);
    ASSERT_TRUE(server.PutSavePart(uid, "user", user.dump()));
    // Force matters after a guest launch: the device holds its own copy of the user, and the
    // edited fields would otherwise not be sure to reach the game.
    ASSERT_TRUE(server.SetForceChanged(uid, "user", force));
  }
  static ToastPop* Toast() { return engine::FindObjectOfType<ToastPop>(); }
};

TEST_F(IntroSignInTest, WithoutAStoredIdTheButtonsComeAndAGuestSignInClearsTheSocialId) {
  Launch();
  Pump([] { return ButtonsUp(); });
  Frames(6);
  EXPECT_TRUE(Shown(Intro()->googleLoginButtonObj));
  EXPECT_FALSE(Shown(Intro()->appleLoginButtonObj));
  EXPECT_EQ(Intro()->guideText->text(), "");
  EXPECT_EQ(Intro()->guestBtnText->text(), "Play as Guest");
  // Without a stored provider id the games service must not even be asked; the sign-in waits for a
  // button.
  EXPECT_EQ(engine::services::ScriptedGamesService::Current()->authenticateCalls, 0);

  ASSERT_TRUE(ui::Click("IntroCanvas/BtnGuest"));
  Pump(Ready);
  EXPECT_EQ(Preference::LoadPreference(Pref::GUEST_ID, ""), DeviceId());
  EXPECT_EQ(Preference::LoadPreference(Pref::SOCIAL_ID, ""), "");
  EXPECT_FALSE(ButtonsUp());
  EXPECT_FALSE(Shown(Intro()->googleLoginButtonObj));
  EXPECT_TRUE(server.FindUid("guest", DeviceId()));
  // The label has grown since start-up, which leaves it at "APP VER. 1.0.0"; the lobby step adds
  // the server name and the spec version.
  EXPECT_EQ(Intro()->versionText->text(), "APP VER. 1.0.0 REAL / SPEC VER. 1");
}

class IntroProviderTest : public IntroSignInTest {
 protected:
  IntroProviderTest()
      : IntroSignInTest({.settings = [](engine::Settings& s) {
          // This is the id the provider reports. IntroSignInTest leaves it unset, and the test of
          // the five-second wait depends on that.
          s.Set(Zandrel::GamesServiceProvider::kUserIdSetting, "games-7");
        }}) {}
};

TEST_F(IntroProviderTest, AStoredSocialIdSignsInWithTheProviderWithoutButtons) {
  // With both ids stored, the provider id decides and the stale guest id has to be cleared by the
  // sign-in.
  Preference::SavePreference(Pref::GUEST_ID, "old-guest");
  Preference::SavePreference(Pref::SOCIAL_ID, "games-7");
  bool buttons = false;
  Launch();
  // The buttons are sampled at each check of the wait, before the result is returned; a look at
  // the end alone would miss buttons that came up briefly and were hidden again.
  Pump([&] {
    buttons = buttons || ButtonsUp();
    return Ready();
  });
  EXPECT_FALSE(buttons);
  EXPECT_TRUE(server.FindUid("google", "games-7"));
  // The fallback differs from the expected value, so a missing key fails too: the old id must have
  // been overwritten.
  EXPECT_EQ(Preference::LoadPreference(Pref::GUEST_ID, "-"), "");
  EXPECT_EQ(Preference::LoadPreference(Pref::SOCIAL_ID, ""), "games-7");
}

TEST_F(IntroSignInTest, AProviderWithoutAnIdWithinFiveSecondsEndsInTheBox) {
  Preference::SavePreference(Pref::SOCIAL_ID, "games-7");
  Launch();
  // The sign-in starts with the stored settings, under the loading popup.
  Pump([] { return MNData::ins && MNData::ins->GetConfig(ConfigType::user_level_max); });
  // 90 frames of 0.05 s make 4.5 s, and the limit of five seconds falls about ten frames later. A
  // box before that point would mean the wait was cut short.
  Frames(90);  // 4.5 s of the wait
  EXPECT_TRUE(Boxes().empty());
  WaitForBox();
  EXPECT_EQ(Boxes()[0]->messageText->text(), "Please try again.");
  EXPECT_FALSE(LoadingPop::instance);
  // Without a provider id there is nothing to authenticate, so the game server must not be asked.
  EXPECT_EQ(server.RequestCount("auth/login"), 0u);
}

TEST_F(IntroSignInTest, ABanShowsTheNoticeAndStoresNoIds) {
  const int uid = NewGuest();
  ASSERT_GT(uid, 0);
  ASSERT_TRUE(server.SetBanned(uid, true));
  // Replaces the device id that NewGuest left behind. If a banned sign-in stored its id, the value
  // would change back and the check below would see it.
  Preference::SavePreference(Pref::GUEST_ID, "before");

  // "Contact us" goes first because its round checks that no quit was requested, and the "OKAY"
  // round requests one.
  for (bool contact : {true, false}) {
    SCOPED_TRACE(contact ? "contact us" : "okay");
    GuestLaunch([] { return !Boxes().empty(); });
    Frames(6);
    ASSERT_EQ(Boxes().size(), 1u);
    MessagePop* box = Boxes()[0];
    EXPECT_EQ(box->messageText->text(), "Your account has been suspended.");
    EXPECT_EQ(box->button1Text->text(), "OKAY");
    EXPECT_EQ(box->button2Text->text(), "Contact us");
    EXPECT_FALSE(box->canBackgroundClose);
    EXPECT_EQ(Preference::LoadPreference(Pref::GUEST_ID, ""), "before");
    EXPECT_TRUE(ButtonsUp());
    EXPECT_EQ(server.RequestCount("users/lobby"), 1u);  // the first launch's only
    if (contact) {
      // The list may already hold addresses from earlier steps, so the growth by one is checked,
      // not the total.
      const size_t opened = engine::Application::openedUrls().size();
      box->OnClickButton2();
      ASSERT_EQ(engine::Application::openedUrls().size(), opened + 1);
      const std::string& mail = engine::Application::openedUrls().back();
      EXPECT_EQ(mail.rfind("mailto:", 0), 0u) << mail;
      // The mail text is percent-encoded: for uid 12 the search is for "UID%20%3A%2012%0A", which
      // reads "UID : 12" and a line break. The closing %0A keeps uid 12 from matching 123.
      EXPECT_NE(mail.find("UID%20%3A%20" + std::to_string(uid) + "%0A"), std::string::npos) << mail;
      EXPECT_FALSE(engine::Application::quitRequested());
    } else {
      box->OnClickButton1();
      EXPECT_TRUE(engine::Application::quitRequested());
    }
  }
}

TEST_F(IntroSignInTest, AFailedLobbyAnswerShowsTheBoxAndUploadsNothing) {
  struct Case {
    const char* name;
    std::function<void(kelvaris::devserver::DevServer&)> fault;
  };
  // Each case breaks one condition of a good answer: the HTTP status, the presence of data, and
  // the answer's own code, which here comes with data.
  const Case cases[] = {
      {"HTTP 500", [](auto& s) { s.FailWithStatus("users/lobby", 500, "", 1); }},
      {"no data", [](auto& s) { s.AnswerCode("users/lobby", 200, nullptr, 1); }},
      {"code 401", [](auto& s) { s.AnswerCode("users/lobby", 401, Json::object(), 1); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.fault(server);
    // Drops the requests of the previous round so that the counts below belong to this launch; the
    // fault just set stays in force.
    server.ClearRequests();
    GuestLaunch([] { return !Boxes().empty(); });
    Frames(6);
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0]->messageText->text(), "Please try again.");
    // Without lobby data no merge has taken place, so an upload could put unmerged device data
    // over the server's copy.
    EXPECT_EQ(server.RequestCount("users/data/save"), 0u);
    EXPECT_EQ(server.RequestCount(kLegacyLogin), 0u);
    EXPECT_FALSE(Ready());
  }
}

TEST_F(IntroSignInTest, APlayerWithoutALegacyAccountStartsAndIsAskedAgainNextTime) {
  const int uid = NewGuest();
  ASSERT_GT(uid, 0);
  // reStoneErrRw without isMigrated is the mark of a player who has no legacy account. The test
  // with the legacy server down builds on this pair.
  EXPECT_TRUE(MNData::ins->userData.reStoneErrRw);
  EXPECT_FALSE(MNData::ins->userData.isMigrated);
  EXPECT_EQ(MNData::ins->oriUserData->uid, uid);
  EXPECT_EQ(server.RequestCount(kLegacyLogin), 1u);
  // The legacy sign-in found no account, so the records are not requested.
  EXPECT_EQ(server.RequestCount(kLegacyData), 0u);

  GuestLaunch(Ready);
  // The count runs on from the first launch: one request there and one here. The mark alone does
  // not spare the legacy sign-in; the next test shows that isMigrated has to be set as well.
  EXPECT_EQ(server.RequestCount(kLegacyLogin), 2u);
  EXPECT_TRUE(MNData::ins->userData.reStoneErrRw);
}

TEST_F(IntroSignInTest, MovedAccountsStartAtOnceOnceTheirStonesAreCorrected) {
  const int uid = NewGuest();
  ASSERT_GT(uid, 0);

  // Moved and corrected: no legacy request.
  EditServerUser(uid, [](Json& u) {
    u["isMigrated"] = true;
    u["reStoneErrRw"] = true;
  });
  // NewGuest has already made one legacy sign-in, which would spoil the expected count of 0.
  server.ClearRequests();
  GuestLaunch(Ready);
  EXPECT_EQ(server.RequestCount(kLegacyLogin), 0u);

  // Moved without the correction: the stones of the legacy best wave of the cycle, once.
  server.AddLegacyAccount("guest", DeviceId(), Json::parse(R"({"battleData":{"_sceondBestWave":1234}})"));
  EditServerUser(uid, [](Json& u) {
    u["isMigrated"] = true;
    u["reStoneErrRw"] = false;
    u["rebirthStone"] = 10;
  });
  GuestLaunch(Ready);
  // Worked out after the launch, when the game's data is loaded. It uses the game's own
  // GetRebirthCnt, so the test checks that the result for wave 1234 is added once to the 10
  // stones, not the formula behind it.
  const int64_t stones = 10 + MNData::ins->GetRebirthCnt(1234);
  EXPECT_EQ(MNData::ins->userData.rebirthStone, stones);
  EXPECT_TRUE(MNData::ins->userData.reStoneErrRw);
  ASSERT_TRUE(server.SetForceChanged(uid, "user", false));  // the device copy wins from now on
  server.ClearRequests();
  GuestLaunch(Ready);
  // An unchanged total shows that the correction is not added a second time.
  EXPECT_EQ(MNData::ins->userData.rebirthStone, stones);
  EXPECT_EQ(server.RequestCount(kLegacyLogin), 0u);

  // Without a battle record the correction stops without a word.
  server.AddLegacyAccount("guest", DeviceId(), Json::object());
  EditServerUser(uid, [](Json& u) {
    u["isMigrated"] = true;
    u["reStoneErrRw"] = false;
  });
  // The start button never comes here, so the wait ends at the records request. The count starts
  // at 0, since the launch before made no legacy request after the clearing.
  GuestLaunch([&] { return server.RequestCount(kLegacyData) > 0; });
  Settle();
  Frames(20);
  EXPECT_FALSE(Ready());
  EXPECT_TRUE(Boxes().empty());
  EXPECT_EQ(Toast(), nullptr);
}

TEST_F(IntroSignInTest, ALegacyAccountIsConvertedWithItsTokenKeptOutOfTheLog) {
  const int legacyUid = server.AddLegacyAccount(
      "guest", DeviceId(),
      Json::parse(R"({"userData":{"_level":35,"_lastSaveTime":6.3e10},"battleData":{"_wave":120,"_bestWave":150}})"));
  GuestLaunch(Ready);
  EXPECT_EQ(MNData::ins->userData.level, 35);
  EXPECT_TRUE(MNData::ins->userData.isMigrated);
  EXPECT_EQ(LocalPrefsEx::getInt("CONVERT_DATA_CHANGE_NAME", 0), 1);

  std::optional<kelvaris::devserver::DevServer::LoggedRequest> login, records;
  // The two requests are copied out of the server's log; should a path occur more than once, the
  // last one counts.
  for (const auto& r : server.requests()) {
    if (r.path == kLegacyLogin) login = r;
    if (r.path == kLegacyData) records = r;
  }
  ASSERT_TRUE(login && records);
  // The body is compared as text, so the order of the fields and the quoted version "1" are part
  // of what is checked.
  EXPECT_EQ(login->body, R"({"p":"android","v":"1","d":")" + DeviceId() + R"(","auth_platform":"guest","auth_id":")" +
                             DeviceId() + R"("})");
  const std::string token = Json::parse(login->answer)["data"]["token"].get<std::string>();
  // An empty string is found in any text, so the log check at the end means something only with a
  // real token.
  ASSERT_FALSE(token.empty());
  // The uid is the legacy server's, not the game server's, and the token travels both in the body
  // and in the Authorization header.
  EXPECT_EQ(records->body, R"({"uid":)" + std::to_string(legacyUid) + R"(,"token":")" + token + R"("})");
  EXPECT_EQ(records->Header("Authorization"), "Bearer " + token);
  for (const auto& e : log.entries()) EXPECT_EQ(e.text.find(token), std::string::npos) << e.text;
}

TEST_F(IntroSignInTest, AFailedConversionRestartsWithoutAMessage) {
  server.AddLegacyAccount("guest", DeviceId(), Json::parse(R"({"userData":{"_level":35,"_lastSaveTime":6.3e10}})"));
  // Given without a count, this fault lasts until ClearFault; it makes the save of the converted
  // data fail.
  server.FailWithStatus("users/data/save", 500);
  Launch();
  Pump([] { return ButtonsUp(); });
  Frames(6);
  engine::Ref<IntroUI> first(Intro());
  ASSERT_TRUE(ui::Click("IntroCanvas/BtnGuest"));
  // No box or toast announces this failure, so the log line is the signal to wait for, and its
  // text must match the game's exactly.
  Pump([&] { return log.Contains("데이터 변환 실패."); });
  server.ClearFault("users/data/save");
  Frames(4);
  // The reference turns false once its intro is destroyed, which proves the restart.
  EXPECT_FALSE(first);
  EXPECT_TRUE(Boxes().empty());
  EXPECT_FALSE(Ready());
}

TEST_F(IntroSignInTest, ALegacyServerThatIsDownStopsOnlyPlayersItMayKnow) {
  // The first launch records a player with no legacy account (reStoneErrRw without isMigrated).
  NewGuest();
  // Stays in force for both launches below, so the stored marks alone make the difference between
  // them.
  server.FailWithStatus(kLegacyLogin, 500);
  GuestLaunch(Ready);
  EXPECT_EQ(Toast(), nullptr);

  // Anyone else: the notice and no start button.
  const int uid = server.FindUid("guest", DeviceId()).value_or(0);
  // isMigrated is already false, so clearing this mark leaves a player about whom nothing is
  // known. The forced edit has to beat the true still held on the device, or the launch would go
  // through like the previous one.
  EditServerUser(uid, [](Json& u) { u["reStoneErrRw"] = false; });
  GuestLaunch([] { return Toast() != nullptr; });
  ASSERT_NE(Toast(), nullptr);
  EXPECT_EQ(Toast()->messageText->text(), LanguageManager::Instance()->GetText(800191));
  // Leaves time for a late start button or box to show up before their absence is checked.
  Frames(20);
  EXPECT_FALSE(Ready());
  EXPECT_TRUE(Boxes().empty());
}

}  // namespace
