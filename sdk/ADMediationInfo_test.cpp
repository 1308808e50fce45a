// The mediation settings record: the SDK started with the key, the group picked at every Init by the age
// gate, one ready handler, and secrets kept out of the log.
#include "sdk/ADMediationInfo.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Settings.h"
#include "engine/services/AdMediation.h"
#include "engine/services/Services.h"
#include "sdk/FamilyPolicyInfo.h"
#include "testing/GameTest.h"

namespace {

using engine::services::ScriptedAdMediation;
using Zandrel::ADMediationInfo;
using Zandrel::FamilyPolicyInfo;
using Zandrel::MediationType;
using Strings = std::vector<std::string>;

// Gives the engine a settings record with both Android groups and scripts the ad SDK, so that no
// real one is started.
class ADMediationInfoTest : public kelvaris::testing::GameTest {
 protected:
  ADMediationInfoTest()
      : GameTest({.settings = [](engine::Settings& s) {
          // The groups differ in every id and in how many units they list, so a mix-up shows.
          // One-element lists use json::array, because some compilers take braces around a single
          // value as the value itself.
          s.Set("sdk.ADMediationInfo",
                nlohmann::json{{"_sdkKey", "sdk-key-0001"},
                               {"_androidAdUnitMiner",
                                {{"_bannerId", "kid-banner"},
                                 {"_interstitialIds", nlohmann::json::array({"kid-int"})},
                                 {"_rewardedAdIds", {"kid-rv-1", "kid-rv-2"}}}},
                               {"_androidAdUnitAdult",
                                {{"_bannerId", "adult-banner"},
                                 {"_interstitialIds", {"adult-int-1", "adult-int-2"}},
                                 {"_rewardedAdIds", nlohmann::json::array({"adult-rv"})}}},
                               {"_loadWaitingLimitTime", 6.5}});
          // Leaves one frame between Initialize and the ready report, so a test can look at the
          // state in between.
          s.Set("services.ads.init_frames", 1);
        }}) {}

  ScriptedAdMediation& sdk() { return *ScriptedAdMediation::Current(); }
};

// The units are already loaded at this point; the getters are empty only because Init has not yet
// picked a group.
TEST_F(ADMediationInfoTest, BeforeInitEveryIdIsEmptyAndTheRecordHoldsItsSettings) {
  ADMediationInfo& info = ADMediationInfo::Instance();
  EXPECT_EQ(&info, &ADMediationInfo::Instance());
  EXPECT_EQ(info.GetBannerID(), "");
  EXPECT_TRUE(info.GetInterstitialID().empty());
  EXPECT_TRUE(info.GetRewardID().empty());
  EXPECT_FLOAT_EQ(info.GetLoadWaitingLimitTime(), 6.5f);
  EXPECT_EQ(info._androidAdUnitMiner._rewardedAdIds, (Strings{"kid-rv-1", "kid-rv-2"}));
}

TEST_F(ADMediationInfoTest, AnUnsetLimitIsEightSeconds) {
  eng.settings().Set("sdk.ADMediationInfo._loadWaitingLimitTime", nullptr);
  // Constructed directly and never loaded, so it shows the member's own default.
  ADMediationInfo fresh;
  EXPECT_FLOAT_EQ(fresh.GetLoadWaitingLimitTime(), 8.0f);
}

TEST_F(ADMediationInfoTest, InitStartsTheSdkAndPicksTheGroupAgainEachTime) {
  ADMediationInfo& info = ADMediationInfo::Instance();
  // With the policy enabled, the age of 9 saved next makes the player a COPPA user, which selects
  // the minors' group.
  FamilyPolicyInfo::Instance().EnabledFamilyPolicy = true;
  FamilyPolicyInfo::SaveUserAge(9);

  std::vector<MediationType> ready;
  info.Init([&ready](MediationType kind) { ready.push_back(kind); });
  EXPECT_EQ(sdk().sdkKey, "sdk-key-0001");
  // The key has to be set before the SDK starts. The recorded call carries an empty argument, so
  // the key itself is checked through sdkKey above.
  EXPECT_EQ(sdk().calls, (std::vector<ScriptedAdMediation::Call>{{"SetSdkKey", ""}, {"Initialize", ""}}));
  // The ids can be read before the SDK is ready, since Init picks the group itself and does not
  // wait for the report.
  EXPECT_EQ(info.GetRewardID(), (Strings{"kid-rv-1", "kid-rv-2"}));
  EXPECT_EQ(info.GetBannerID(), "kid-banner");
  EXPECT_TRUE(ready.empty());
  Frames(1);
  EXPECT_EQ(ready, std::vector<MediationType>{MediationType::MediationC});

  // Saving an age does not switch the group by itself; the Init that follows does.
  FamilyPolicyInfo::SaveUserAge(30);
  info.Init([&ready](MediationType kind) { ready.push_back(kind); });
  EXPECT_EQ(info.GetRewardID(), Strings{"adult-rv"});
  EXPECT_EQ(info.GetInterstitialID(), (Strings{"adult-int-1", "adult-int-2"}));
  Frames(3);
  // One handler however often Init ran: the second action once, the first not again.
  EXPECT_EQ(ready.size(), 2u);
  // Two Initialize calls but a single handler: the second Init found the same SDK already
  // attached.
  EXPECT_EQ(sdk().Initialized.Count(), 1u);
  EXPECT_EQ(sdk().Count("Initialize"), 2);

  // Searches the whole log of both Init calls, with ids from each group and the key.
  for (const auto& entry : log.entries()) {
    for (const char* secret : {"sdk-key-0001", "kid-rv-1", "adult-rv", "kid-banner"}) {
      EXPECT_EQ(entry.text.find(secret), std::string::npos) << entry.text;
    }
  }
}

TEST_F(ADMediationInfoTest, TheKeyAndIdsAreRedactedFromTheLog) {
  // A null action is accepted, as OnCompletedInit tests it before calling. Instance loads the
  // record here, before the message that mentions its values is logged.
  ADMediationInfo::Instance().Init(nullptr);
  Debug::Log("showing adult-rv with sdk-key-0001");
  // Stops the test here if the log is empty, because back() on an empty container is undefined.
  ASSERT_FALSE(log.entries().empty());
  const std::string& last = log.entries().back().text;
  EXPECT_EQ(last.find("adult-rv"), std::string::npos) << last;
  EXPECT_EQ(last.find("sdk-key-0001"), std::string::npos) << last;
}

}  // namespace
