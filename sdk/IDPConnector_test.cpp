// The sign-in connector over the scripted games service: the start step, the guest, the id wait, the
// provider time-out and the providers' own answers.
#include "sdk/IDPConnector.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/services/Attribution.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Settings.h"
#include "engine/core/Time.h"
#include "engine/services/GamesService.h"
#include "engine/services/Services.h"
#include "engine/text/EnumNames.h"
#include "sdk/AppEventManager.h"
#include "sdk/GameCenter.h"
#include "sdk/GameClientInfo.h"
#include "sdk/GamesServiceProvider.h"
#include "sdk/Guest.h"
#include "testing/GameTest.h"

namespace {

using engine::services::ScriptedGamesService;
using engine::services::ScriptedResult;
using engine::services::Services;
using Zandrel::IDPConnector;
using Zandrel::IDPType;

// Frames of a quarter second: the wait's sums stay exact.
constexpr float kQuarter = 0.25f;

// Puts a scripted games service behind the connector, so that each test sets when and how the
// service answers and then steps the frames by hand.
class IDPConnectorTest : public kelvaris::testing::GameTest {
 protected:
  IDPConnectorTest()
      : GameTest({.settings = [](engine::Settings& s) {
          s.Set("device.id", "device-42");
          // Two seconds are eight frames of a quarter second, so the tests can run past the limit
          // in a few steps.
          s.Set(IDPConnector::kSignInTimeoutSetting, 2.0);
          s.Set("services.advertising_id.id", "ad-7");
        }}) {
    ScriptedGamesService::Script script;
    script.userId = "games-1";
    games = std::make_shared<ScriptedGamesService>(script);
    // The fixture keeps its own pointer to the registered service: tests change its script midway
    // and read its call counters.
    Services::Current().Use<engine::services::GamesService>(games);
  }

  // The connector with its start step run.
  IDPConnector& Started() {
    IDPConnector& connector = IDPConnector::Instance();
    // One frame is enough for the connector's Start to run, which creates and initialises the
    // games-service provider.
    Frames(1, kQuarter);
    return connector;
  }
  // A callback that records each answer.
  std::function<void(bool)> Record(std::vector<bool>& answers) {
    // The vector is captured by reference and has to outlive the connector's held callback.
    // Recording every answer, not just the last, lets a test notice a second report.
    return [&answers](bool success) { answers.push_back(success); };
  }
  static int32_t LoginEvents() { return engine::services::ScriptedAttribution::Current()->logins; }

  std::shared_ptr<ScriptedGamesService> games;
};

TEST_F(IDPConnectorTest, TheStartStepSetsTheGamesServiceUpAndStoresTheAdvertisingId) {
  IDPConnector& connector = IDPConnector::Instance();
  // Asking for the instance does not create a provider; that waits for the first frame or an early
  // sign-in.
  EXPECT_EQ(connector.IDP(), nullptr);
  Frames(1, kQuarter);  // the start step; the id answers a frame later
  ASSERT_NE(connector.IDP(), nullptr);
  EXPECT_EQ(connector.IDP()->GetIDPType(), IDPType::google);
  EXPECT_EQ(games->initCalls, 1);
#ifdef NDEBUG
  EXPECT_FALSE(games->debugLog);
#else
  EXPECT_TRUE(games->debugLog);
#endif
  EXPECT_EQ(Zandrel::GameClientInfo::Instance().ADID, "");
  Frames(1, kQuarter);
  EXPECT_EQ(Zandrel::GameClientInfo::Instance().ADID, "ad-7");
  // Further frames must not initialise the service a second time.
  Frames(3, kQuarter);
  EXPECT_EQ(games->initCalls, 1);
}

TEST_F(IDPConnectorTest, AGuestSignsInInsideTheCallThenTheLoginEventGoes) {
  IDPConnector& connector = Started();
  // Optional, so that a callback that never ran can be told from one that ran and saw zero events.
  std::optional<int32_t> eventsInCallback;
  bool answer = false;
  connector.ForceSignInGuest([&](bool success) {
    answer = success;
    eventsInCallback = LoginEvents();
  });
  ASSERT_TRUE(eventsInCallback);
  EXPECT_TRUE(answer);
  // Zero events inside the callback and one after the call pin the order: the id wait reports
  // first, then the login event goes out.
  EXPECT_EQ(*eventsInCallback, 0);
  EXPECT_EQ(LoginEvents(), 1);
  EXPECT_TRUE(connector.IsSignIn());
  EXPECT_EQ(connector.IDP()->GetIDPType(), IDPType::guest);
  EXPECT_EQ(connector.IDP()->GetUserID(), "device-42");
  // The guest never assigns its token, so it stays empty even after a successful sign-in.
  EXPECT_EQ(connector.IDP()->GetToken(), "");
  EXPECT_EQ(connector.IDP()->GetUserEmail(), Zandrel::Guest::kEmail);
  EXPECT_EQ(games->signOutCalls, 1);  // the games service went first
}

TEST_F(IDPConnectorTest, AGuestBeforeTheStartStepStaysCurrent) {
  IDPConnector& connector = IDPConnector::Instance();
  std::vector<bool> answers;
  // The guest is already in place when SignIn runs the start step, so that step creates no
  // games-service provider, and the service's init count stays zero below.
  connector.ForceSignInGuest(Record(answers));
  EXPECT_EQ(answers, std::vector<bool>{true});
  Frames(3, kQuarter);
  EXPECT_EQ(connector.IDP()->GetIDPType(), IDPType::guest);
  EXPECT_EQ(games->initCalls, 0);
  EXPECT_EQ(Zandrel::GameClientInfo::Instance().ADID, "ad-7");  // the start step ran all the same
}

TEST_F(IDPConnectorTest, ASignInBeforeTheStartStepRunsItFirst) {
  IDPConnector& connector = IDPConnector::Instance();
  std::vector<bool> answers;
  connector.SignIn(Record(answers));
  // No frame has passed: the script answers at once with an id, so the start step, the provider's
  // answer and the id wait all finish inside the call.
  EXPECT_EQ(answers, std::vector<bool>{true});
  EXPECT_EQ(games->initCalls, 1);
  EXPECT_EQ(games->authenticateCalls, 1);
  Frames(2, kQuarter);
  // The connector's own Start comes in these frames and finds the step already done.
  EXPECT_EQ(games->initCalls, 1);
  EXPECT_EQ(connector.IDP()->GetUserID(), "games-1");
}

TEST_F(IDPConnectorTest, TheIdWaitAnswersInTheFrameTheIdArrivesOrFalseAfterFiveSeconds) {
  struct Case {
    const char* name;
    int idFrames;  // -1: never
    int answerFrame;
    bool answer;
  };
  // The wait ends after 20 frames, since 20 × 0.25 s reaches the 5 s limit. The last two cases
  // therefore end in the same frame, and only the presence of the id decides between true and
  // false.
  for (const Case& c : {Case{"id at once", 0, 0, true}, Case{"id in frame 3", 3, 3, true},
                        Case{"id in frame 20", 20, 20, true}, Case{"no id", -1, 20, false}}) {
    SCOPED_TRACE(c.name);
    // The previous case destroyed its connector, so this is a new one whose provider has no user
    // id stored from before.
    IDPConnector& connector = Started();
    // The scripted service is shared by the cases, so it is signed out before the next id delay is
    // set.
    connector.SignOut();
    games->script.idFrames = c.idFrames;
    const int32_t eventsBefore = LoginEvents();
    std::vector<bool> answers;
    connector.SignIn(Record(answers));
    EXPECT_EQ(LoginEvents(), eventsBefore + 1);  // sent with the provider's answer
    // Stops at the first answer. For an id due in frame 3, frames 1 and 2 must pass without one;
    // an id known at once skips the loop altogether.
    for (int frame = 1; frame <= c.answerFrame && answers.empty(); ++frame) {
      Frames(1, kQuarter);
      if (frame < c.answerFrame) {
        EXPECT_TRUE(answers.empty()) << "frame " << frame;
      }
    }
    EXPECT_EQ(answers, std::vector<bool>{c.answer});
    EXPECT_EQ(connector.IsSignIn(), c.answer);
    // Thirty frames are 7.5 s, longer than both the id wait and the provider limit, so a repeated
    // report would show up here.
    Frames(30, kQuarter);
    EXPECT_EQ(answers.size(), 1u);
    engine::Object::DestroyImmediate(connector.gameObject());
  }
}

TEST_F(IDPConnectorTest, ASecondSignInWhileOneWaitsTakesTheCallback) {
  IDPConnector& connector = Started();
  games->script.idFrames = 4;
  std::vector<bool> first;
  std::vector<bool> second;
  connector.SignIn(Record(first));
  Frames(1, kQuarter);
  // The first sign-in has its provider answer and is still waiting for the id, so this call
  // replaces the callback that wait will use.
  connector.SignIn(Record(second));
  Frames(4, kQuarter);
  EXPECT_TRUE(first.empty());
  // The number of answers is left open because both waits report to the second callback; what
  // counts is that each one is true.
  EXPECT_FALSE(second.empty());
  for (bool answer : second) EXPECT_TRUE(answer);
}

TEST_F(IDPConnectorTest, AFailedProviderSignInAnswersFalseAndLogs) {
  IDPConnector& connector = Started();
  games->script.result = ScriptedResult::Failure;
  // Two frames are half a second, well inside the two-second limit, so the failure comes from the
  // provider and not from the watch.
  games->script.answerFrames = 2;
  std::vector<bool> answers;
  connector.SignIn(Record(answers));
  Frames(2, kQuarter);
  EXPECT_EQ(answers, std::vector<bool>{false});
  EXPECT_FALSE(connector.IsSignIn());
  // The provider and the connector each log their own line for the same failure.
  EXPECT_TRUE(log.Contains("Fail login."));
  EXPECT_TRUE(log.Contains("IDP login fail."));
  EXPECT_EQ(LoginEvents(), 0);
}

TEST_F(IDPConnectorTest, AProviderThatDoesNotAnswerInTimeGivesFalseAndItsLateAnswerIsDropped) {
  IDPConnector& connector = Started();
  games->script.answerFrames = 12;  // 3 s, past the 2 s of real time
  std::vector<bool> answers;
  connector.SignIn(Record(answers));
  // Seven frames make 1.75 s, just short of the limit; the eighth below reaches 2 s.
  Frames(7, kQuarter);
  EXPECT_TRUE(answers.empty());
  Frames(1, kQuarter);
  EXPECT_EQ(answers, std::vector<bool>{false});
  EXPECT_TRUE(log.Contains("did not answer"));
  // These frames run past the twelfth, when the provider's answer comes. Its attempt has been
  // erased by then, so it causes neither a second report nor a login event.
  Frames(10, kQuarter);
  EXPECT_EQ(answers.size(), 1u);
  EXPECT_EQ(LoginEvents(), 0);
  EXPECT_FALSE(connector.IsSignIn());

  // The scaled clock stopped does not hold the real-time limit.
  games->script.result = ScriptedResult::None;
  engine::Time::SetTimeScale(0.0f);
  connector.SignIn(Record(answers));
  // Eight frames again add up to 2 s of real time, although scaled time stands still. The second
  // false joins the first in the same vector.
  Frames(8, kQuarter);
  EXPECT_EQ(answers, (std::vector<bool>{false, false}));
  engine::Time::SetTimeScale(1.0f);
}

TEST_F(IDPConnectorTest, AConnectorDestroyedMidSignInReportsNothing) {
  IDPConnector& connector = Started();
  games->script.idFrames = 3;
  std::vector<bool> answers;
  connector.SignIn(Record(answers));
  // The provider has answered and the id is three frames away, so the connector goes while its id
  // wait is running.
  engine::Object::DestroyImmediate(connector.gameObject());
  Frames(12, kQuarter);
  EXPECT_TRUE(answers.empty());
}

TEST_F(IDPConnectorTest, TheGamesServiceProviderKeepsWhatItFetchedAndTheGameCentreIsApple) {
  games->script.idToken = "token-1";
  games->script.email = "player@example.com";
  Zandrel::GamesServiceProvider provider;
  // This empty result is not kept, which is why the same getter returns the real id after the
  // sign-in.
  EXPECT_EQ(provider.GetUserID(), "");  // not signed in yet
  std::vector<bool> answers;
  provider.SignIn(Record(answers));
  EXPECT_EQ(answers, std::vector<bool>{true});
  EXPECT_EQ(provider.GetToken(), "token-1");
  // The sign-in registered the token as a secret, so even a message that spells it out must not
  // show it in the log.
  Debug::Log("the token is token-1");
  EXPECT_FALSE(log.Contains("token-1"));
  EXPECT_EQ(provider.GetUserID(), "games-1");
  EXPECT_EQ(provider.GetUserEmail(), "player@example.com");
  // The service now has another id, but the provider goes on returning the one it stored.
  games->script.userId = "changed";
  EXPECT_EQ(provider.GetUserID(), "games-1");
  EXPECT_EQ(engine::text::EnumToString(provider.GetIDPType()), "google");

  // This provider also answers inside the call, but has no token to give.
  Zandrel::GameCenter centre;
  std::vector<bool> centreAnswers;
  centre.SignIn(Record(centreAnswers));
  EXPECT_EQ(centreAnswers, std::vector<bool>{true});
  EXPECT_EQ(engine::text::EnumToString(centre.GetIDPType()), "apple");
  EXPECT_EQ(centre.GetToken(), "");
}

// The strings come from the enum's member names, so renaming a member would change them; this test
// pins all four.
TEST(IDPType, TheNamesSentAreLowerCase) {
  EXPECT_EQ(engine::text::EnumToString(IDPType::guest), "guest");
  EXPECT_EQ(engine::text::EnumToString(IDPType::google), "google");
  EXPECT_EQ(engine::text::EnumToString(IDPType::apple), "apple");
  EXPECT_EQ(engine::text::EnumToString(IDPType::facebook), "facebook");
}

}  // namespace
