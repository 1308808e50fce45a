// The scripted sign-in services: answers by frames in the network phase, the games service's id after
// its answer, a sign-out voiding a pending answer, and the defaults from the settings.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Settings.h"
#include "engine/services/AdvertisingIdService.h"
#include "engine/services/GamesService.h"
#include "engine/services/ScriptedAnswers.h"
#include "engine/services/Services.h"
#include "engine/services/TrackingService.h"

namespace {

using namespace engine::services;

// Checks the order within a frame, the order across frames, and the two special delays, 0 and
// negative.
TEST(ScriptedAnswers, AnswersComeInTheirFrameInSchedulingOrderAndNegativeNever) {
  engine::Engine eng;
  ScriptedAnswers& answers = ScriptedAnswers::Current();
  std::vector<std::string> seen;
  // On a new engine the count is 0, so this is due at 2, the next one at 1 and the third at 2.
  // Delivery is by due frame first and then by scheduling order: a, b, c.
  answers.After(2, [&] { seen.push_back("b"); });
  answers.After(1, [&] { seen.push_back("a"); });
  answers.After(2, [&] {
    seen.push_back("c");
    // This runs while the count is 2, so d is due at 3 and must not join the batch being
    // delivered.
    answers.After(1, [&] { seen.push_back("d"); });  // from inside an answer: the next frame
  });
  // Dropped at once and never stored, which is why pending can be 0 at the end.
  answers.After(-1, [&] { seen.push_back("never"); });
  answers.After(0, [&] { seen.push_back("now"); });
  EXPECT_EQ(seen, std::vector<std::string>{"now"});
  eng.Step(0.05f);
  EXPECT_EQ(seen, (std::vector<std::string>{"now", "a"}));
  eng.Step(0.05f);
  EXPECT_EQ(seen, (std::vector<std::string>{"now", "a", "b", "c"}));
  eng.Step(0.05f);
  EXPECT_EQ(seen, (std::vector<std::string>{"now", "a", "b", "c", "d"}));
  EXPECT_EQ(answers.pending(), 0u);
}

// Follows three sign-ins through one service: one that succeeds, one voided by a sign-out, and one
// that is never answered.
TEST(ScriptedGamesService, TheIdFollowsTheAnswerAndASignOutVoidsAPendingOne) {
  engine::Settings settings;
  // The id delay counts from the answer, not from the call: the answer comes in step 1 and the id
  // in step 1 + 2 = 3.
  settings.Set("services.games_service.answer_frames", 1);
  settings.Set("services.games_service.id_frames", 2);
  settings.Set(ScriptedGamesService::kUserIdSetting, "games-9");
  settings.Set("services.games_service.id_token", "token-9");
  engine::Engine eng(std::move(settings));
  GamesService& games = Services::Current().Get<GamesService>();
  ScriptedGamesService* scripted = ScriptedGamesService::Current();
  // The cast pointer and the interface must be the same object, or the counters and the script
  // below would belong to another service.
  ASSERT_EQ(scripted, &games);

  std::vector<bool> results;
  games.Authenticate([&](bool ok) { results.push_back(ok); });
  EXPECT_TRUE(results.empty());
  eng.Step(0.05f);
  EXPECT_EQ(results, std::vector<bool>{true});
  EXPECT_TRUE(games.IsAuthenticated());
  EXPECT_EQ(games.IdToken(), "token-9");
  // Being authenticated and having the token does not yet mean having the user id; callers must
  // cope with the gap.
  EXPECT_EQ(games.UserId(), "");
  eng.Step(0.05f);
  EXPECT_EQ(games.UserId(), "");
  eng.Step(0.05f);
  EXPECT_EQ(games.UserId(), "games-9");

  games.Authenticate([&](bool ok) { results.push_back(ok); });
  // Signs out while the second answer is still pending. The callback is still called in the next
  // step, but with false.
  games.SignOut();
  eng.Step(0.05f);
  EXPECT_EQ(results, (std::vector<bool>{true, false}));
  EXPECT_FALSE(games.IsAuthenticated());
  EXPECT_EQ(games.UserId(), "");
  EXPECT_EQ(scripted->authenticateCalls, 2);
  EXPECT_EQ(scripted->signOutCalls, 1);

  // The script is changed on the live service and applies to the next request.
  scripted->script.result = ScriptedResult::None;
  games.Authenticate([&](bool ok) { results.push_back(ok); });
  // Ten steps are well past the 1 + 2 frames a successful sign-in needs, so a late answer would
  // show up in the count.
  for (int i = 0; i < 10; ++i) eng.Step(0.05f);
  EXPECT_EQ(results.size(), 2u);
  EXPECT_EQ(ParseScriptedResult("FAILURE"), ScriptedResult::Failure);
  EXPECT_EQ(ParseScriptedResult("maybe"), ScriptedResult::Success);
}

// Leaves answer_frames at its default of 1, so the request is unanswered until one step has run.
TEST(ScriptedServices, TheAdvertisingIdAnswersAFrameLaterAndTheTrackingStatusComesFromTheSettings) {
  engine::Settings settings;
  settings.Set("services.advertising_id.id", "ad-1");
  settings.Set("services.tracking.status", "denied");
  engine::Engine eng(std::move(settings));
  std::optional<AdvertisingIdAnswer> answer;
  Services::Current().Get<AdvertisingIdService>().Request([&](const AdvertisingIdAnswer& a) { answer = a; });
  EXPECT_FALSE(answer);
  eng.Step(0.05f);
  // ASSERT stops the test here when no answer came, since the lines below dereference the
  // optional.
  ASSERT_TRUE(answer);
  EXPECT_EQ(answer->id, "ad-1");
  // tracking_enabled was not set, so this checks its default of true.
  EXPECT_TRUE(answer->trackingEnabled);
  EXPECT_EQ(Services::Current().Get<TrackingService>().Status(), TrackingStatus::Denied);
  EXPECT_EQ(ParseTrackingStatus("authorized"), TrackingStatus::Authorized);
  EXPECT_EQ(ParseTrackingStatus("yes"), std::nullopt);
}

}  // namespace
