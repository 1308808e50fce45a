// The social login with its time-out, over the scripted games service and platform sign-in.
#include "sdk/GameSocialManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/SceneObject.h"
#include "engine/core/Settings.h"
#include "engine/services/GamesService.h"
#include "engine/services/PlatformSignInService.h"
#include "engine/services/Services.h"
#include "framework/Pref.h"
#include "framework/Preference.h"
#include "testing/GameTest.h"

namespace {

using engine::services::CredentialState;
using engine::services::ScriptedGamesService;
using engine::services::ScriptedPlatformSignInService;
using engine::services::ScriptedResult;
using engine::services::Services;

// The three values of one callback. An empty string and a null compare as different, which
// separates a login without a name from a failed one.
struct Answer {
  std::optional<std::string> id, name, kind;
  bool operator==(const Answer&) const = default;
};
const Answer kNone{};

class GameSocialManagerTest : public kelvaris::testing::GameTest {
 protected:
  // The platform is set before the manager exists, since LoginToSocial chooses its route by it.
  explicit GameSocialManagerTest(const char* platform = "Android")
      : GameTest({.settings = [platform](engine::Settings& s) { s.Set("app.platform", platform); }}) {
    ScriptedGamesService::Script gamesScript;
    gamesScript.userId = "games-1";
    gamesScript.userName = "Rook";
    games = std::make_shared<ScriptedGamesService>(gamesScript);
    // Both scripted services must be in place before the manager is created, because its Start
    // already calls Init on the games service.
    Services::Current().Use<engine::services::GamesService>(games);
    ScriptedPlatformSignInService::Script appleScript;
    appleScript.userId = "apple-1";
    appleScript.displayName = "Ada";
    apple = std::make_shared<ScriptedPlatformSignInService>(appleScript);
    Services::Current().Use<engine::services::PlatformSignInService>(apple);
    manager = engine::SceneObject::Create("GameSocialManager")->AddComponent<GameSocialManager>();
    // One frame lets Start run, which the initCalls check relies on.
    Frames(1);
  }

  // Appends each call rather than keeping the last, so a callback that ran twice would show in the
  // count.
  GameSocialManager::LoginCallback Record() {
    return [this](const auto& id, const auto& name, const auto& kind) { answers.push_back({id, name, kind}); };
  }

  std::shared_ptr<ScriptedGamesService> games;
  std::shared_ptr<ScriptedPlatformSignInService> apple;
  GameSocialManager* manager = nullptr;
  std::vector<Answer> answers;
};

TEST_F(GameSocialManagerTest, OnAndroidTheGamesServiceAnswersOnceWithinTheTimeOut) {
  EXPECT_EQ(games->initCalls, 1);
  EXPECT_FALSE(games->debugLog);
  EXPECT_EQ(manager->editorId, "a10001");
  EXPECT_EQ(manager->TIME_OUT_SEC, 60.0f);

  games->script.answerFrames = 2;
  manager->LoginToSocial(Record());
  Frames(2);
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_EQ(answers[0], (Answer{"games-1", "Rook", "google"}));

  manager->LoginToSocial(Record());  // already authenticated: at once
  // No frame has passed since the call, and authenticateCalls stays at 1, so the existing session
  // gave the answer.
  EXPECT_EQ(answers.size(), 2u);
  EXPECT_EQ(games->authenticateCalls, 1);

  // Ends the session; otherwise the next login would be answered from it and never meet the
  // scripted failure.
  manager->LogOut();
  games->script.result = ScriptedResult::Failure;
  manager->LoginToSocial(Record());
  Frames(2);
  ASSERT_EQ(answers.size(), 3u);
  EXPECT_EQ(answers[2], kNone);
  // 1300 frames of 0.05 s are 65 s, beyond the 60 s limit, so a time-out that had not been aborted
  // would have added a fourth answer.
  Frames(1300);  // past the time-out: nothing more
  EXPECT_EQ(answers.size(), 3u);
}

TEST_F(GameSocialManagerTest, AnAnswerAfterTheTimeOutIsDropped) {
  games->script.answerFrames = 1300;  // 65 s of 0.05 s frames
  manager->LoginToSocial(Record());
  // 60 s are 1200 frames. After 1199 (59.95 s) nothing has come, and two more frames pass the
  // limit.
  Frames(1199);
  EXPECT_TRUE(answers.empty());
  Frames(2);
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_EQ(answers[0], kNone);
  // Brings the total to 1321 frames, past the service's answer at 1300, which must not add a
  // second entry.
  Frames(120);
  EXPECT_EQ(answers.size(), 1u);
}

class GameSocialManagerIosTest : public GameSocialManagerTest {
 protected:
  GameSocialManagerIosTest() : GameSocialManagerTest("IPhonePlayer") {}
};

TEST_F(GameSocialManagerIosTest, AStoredAuthorisedIdAnswersElseTheSignInDialogStoresANewOne) {
  Preference::SavePreference(Pref::APPLE_ID, "apple-0");
  manager->LoginToSocial(Record());
  // The scripted credential check answers within the call, so no frames are needed.
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_EQ(answers[0], (Answer{"apple-0", "", "apple"}));
  EXPECT_EQ(apple->credentialQueries, std::vector<std::string>{"apple-0"});
  EXPECT_EQ(apple->signInCalls, 0);

  apple->script.credentialState = CredentialState::Revoked;
  // Filled beforehand so that the clearing of the social id can be seen below.
  Preference::SavePreference(Pref::SOCIAL_ID, "apple-0");
  manager->LoginToSocial(Record());
  ASSERT_EQ(answers.size(), 2u);
  EXPECT_EQ(answers[1], (Answer{"apple-1", "Ada", "apple"}));
  // The "-" default tells a stored empty value from a missing one.
  EXPECT_EQ(Preference::LoadPreference(Pref::SOCIAL_ID, "-"), "");
  EXPECT_EQ(Preference::LoadPreference(Pref::APPLE_ID, ""), "apple-1");

  apple->script.result = ScriptedResult::Failure;
  // Goes straight to the dialog without checking the stored id, and the scripted failure comes
  // back as three nulls.
  manager->LoginWithApple(Record());
  ASSERT_EQ(answers.size(), 3u);
  EXPECT_EQ(answers[2], kNone);
  // No login in this test, failed ones included, falls back to the games service.
  EXPECT_EQ(games->authenticateCalls, 0);
}

}  // namespace
