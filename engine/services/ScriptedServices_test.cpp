// The scripted outside analytics services: outcomes from the settings, the social start-up held and
// answered by a test, the mobile analytics check answered in a later frame (never by a replaced one).
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Settings.h"
#include "engine/services/MobileAnalytics.h"
#include "engine/services/Services.h"
#include "engine/services/Social.h"

namespace {

using engine::services::MobileAnalytics;
using engine::services::ScriptedMobileAnalytics;
using engine::services::ScriptedSocial;
using engine::services::Services;
using engine::services::Social;
using Status = MobileAnalytics::DependencyStatus;

// Both outcomes are set before the engine is built, because a default implementation is made on
// first Get and the social one reads its setting at that moment.
TEST(ScriptedServices, OutcomesComeFromTheSettings) {
  engine::Settings settings;
  settings.Set("services.social.init", false);
  settings.Set("services.mobile_analytics.available", false);
  engine::Engine eng(std::move(settings));
  std::vector<bool> results;
  // Nothing holds the start-up here, so Init answers inside the call and the result can be checked
  // without a step.
  Services::Current().Get<Social>().Init([&results](bool ok) { results.push_back(ok); });
  EXPECT_EQ(results, std::vector<bool>{false});
  EXPECT_FALSE(Services::Current().Get<Social>().IsInitialized());

  std::vector<Status> answers;
  Services::Current().Get<MobileAnalytics>().CheckDependencies([&answers](Status s) { answers.push_back(s); });
  EXPECT_TRUE(answers.empty());  // later
  eng.Step(0.02f);
  EXPECT_EQ(answers, std::vector<Status>{Status::UnavailableOther});
  // A second step shows that the answer is delivered once and not again in each frame.
  eng.Step(0.02f);
  EXPECT_EQ(answers.size(), 1u);
}

// Two callers wait on one held start-up; a single CompleteInit has to answer both and leave
// nothing queued.
TEST(ScriptedServices, AHeldSocialStartUpAnswersEveryCallerOnce) {
  engine::Engine eng;
  auto social = std::make_shared<ScriptedSocial>();
  social->holdInit = true;
  Services::Current().Use<Social>(social);
  int calls = 0;
  // A success adds 1 and a failure 100, so a total of 2 means two successes, while one of each
  // would give 101.
  social->Init([&calls](bool ok) { calls += ok ? 1 : 100; });
  social->Init([&calls](bool ok) { calls += ok ? 1 : 100; });
  EXPECT_EQ(calls, 0);
  EXPECT_FALSE(social->IsInitialized());
  EXPECT_TRUE(social->CompleteInit());
  EXPECT_EQ(calls, 2);
  EXPECT_TRUE(social->IsInitialized());
  // The queue was emptied by the first completion, so there is nobody left to answer.
  EXPECT_FALSE(social->CompleteInit());
}

// The check is asked of the default service, which is then replaced before the frame that would
// deliver its answer.
TEST(ScriptedServices, AReplacedMobileAnalyticsNeverAnswers) {
  engine::Engine eng;
  bool answered = false;
  ScriptedMobileAnalytics::Current()->CheckDependencies([&answered](Status) { answered = true; });
  // Use overwrites the slot, which drops the holder's reference to the service that was asked.
  Services::Current().Use<MobileAnalytics>(std::make_shared<ScriptedMobileAnalytics>(eng, Status::Available));
  eng.Step(0.02f);
  EXPECT_FALSE(answered);
}

}  // namespace
