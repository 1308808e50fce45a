// The interstitial and banner adapters over the scripted SDK, frame by frame.
#include "sdk/MediatedInterstitial.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/SceneObject.h"
#include "engine/core/Settings.h"
#include "engine/core/Time.h"
#include "engine/services/AdMediation.h"
#include "sdk/ADMediationInfo.h"
#include "sdk/MediatedBanner.h"
#include "testing/GameTest.h"

namespace {

using engine::SceneObject;
using engine::services::ScriptedAdMediation;
using engine::services::ScriptedResult;
using Zandrel::ADMediationInfo;
using Zandrel::MediatedBanner;
using Zandrel::MediatedInterstitial;

// Runs the adapters against the scripted SDK, with I1 and I2 as the interstitials and BN as the
// banner. Each report is stored as text together with its frame number, so comparing the reports
// checks their order and their frame at once.
class MediatedAdsTest : public kelvaris::testing::GameTest {
 protected:
  MediatedAdsTest()
      : GameTest({.settings = [](engine::Settings& s) {
          s.Set("sdk.ADMediationInfo._androidAdUnitAdult",
                nlohmann::json{{"_bannerId", "BN"}, {"_interstitialIds", {"I1", "I2"}}});
          // A load answers in the next frame. The 0.175 s lies halfway between the third and
          // fourth 0.05 s frames, so rounding cannot move the close to another frame.
          s.Set("services.ads.unit", nlohmann::json{{"load_s", 0.0}, {"hidden_s", 0.175}});
        }}) {
    // Done in the constructor, so the group's units are settled before a test adds an adapter.
    ADMediationInfo::Instance().Init(nullptr);
  }

  MediatedInterstitial* MakeInterstitial() {
    auto* ad = SceneObject::Create("AdManager")->AddComponent<MediatedInterstitial>();
    ad->OnStartCallback.Add([this](const std::string& n, engine::DateTime) { reports.push_back(Note("start", n)); });
    ad->OnClickCallback.Add([this](const std::string& n, engine::DateTime) { reports.push_back(Note("click", n)); });
    ad->OnResultCallback.Add([this](bool ok, const std::string& n, engine::DateTime) {
      reports.push_back(Note(ok ? "success" : "failure", n));
    });
    return ad;
  }
  // Stamps the frame in which the callback runs, for example "start MediationC:I1@12", so a report
  // that comes one frame late gives a different string.
  static std::string Note(const char* what, const std::string& network) {
    return std::string(what) + " " + network + "@" + std::to_string(engine::Time::frameCount());
  }
  // Builds the expected text for the current frame, so it must be called before further frames
  // run.
  std::string At(const char* what, const char* network) const {
    return std::string(what) + " " + network + "@" + std::to_string(engine::Time::frameCount());
  }
  ScriptedAdMediation& sdk() { return *ScriptedAdMediation::Current(); }

  std::vector<std::string> reports;
};

TEST_F(MediatedAdsTest, AnInterstitialShowsTheFirstLoadedUnitAndIsIgnoredWhileBusy) {
  sdk().script.unit.hiddenSeconds = -1.0;  // the test closes it
  MediatedInterstitial* ad = MakeInterstitial();
  ad->RequestAD();
  // The loads answer in this frame; without it Show would find no unit and start the wait instead.
  Frames(1);
  ad->Show();
  EXPECT_EQ(sdk().Count("ShowInterstitial", "I1"), 1);
  Frames(1);  // displayed; the start is reported at that frame's end
  ASSERT_TRUE(ad->IsShowing());
  // Kept in a variable because the same call after more frames would carry a later frame number.
  const std::string start = At("start", "MediationC:I1");
  EXPECT_EQ(reports, std::vector<std::string>{start});
  ad->Show();  // busy
  EXPECT_EQ(sdk().Count("ShowInterstitial"), 1);

  // Both events are raised between frames. The hidden event ends the showing state at once, while
  // its report waits for the next frame's end.
  sdk().InterstitialClicked.Invoke("I1");
  sdk().InterstitialHidden.Invoke("I1");
  EXPECT_FALSE(ad->IsShowing());
  EXPECT_EQ(reports.size(), 1u);  // the rest at the end of the frame
  // Counted after the hidden event, so the extra load below must come from the frame that follows
  // and not from inside the event.
  const int loads = sdk().Count("LoadInterstitial", "I1");
  Frames(1);
  EXPECT_EQ(reports, (std::vector<std::string>{start, At("click", "MediationC:I1"), At("success", "MediationC:I1")}));
  EXPECT_EQ(sdk().Count("LoadInterstitial", "I1"), loads + 1);
}

TEST_F(MediatedAdsTest, AUnitLoadingDuringTheWaitIsShownAtThatFramesEnd) {
  // Shorter than the 8 s limit, so the wait ends through a load and not by running out.
  sdk().script.unit.loadSeconds = 3.0;
  MediatedInterstitial* ad = MakeInterstitial();
  ad->Show();  // nothing loaded: loads, then waits up to 8 s
  EXPECT_TRUE(ad->_waitingObject.Running());
  int loadedFrame = -1;
  // Both I1 and I2 load; the check keeps the frame of the first one.
  sdk().InterstitialLoaded.Add([&](const std::string&) {
    if (loadedFrame < 0) loadedFrame = engine::Time::frameCount();
  });
  // Stops in the very frame of the load, so the checks below see what that frame did. The cap of
  // 100 frames, 5 s, keeps a load that does not come from hanging the test.
  for (int i = 0; i < 100 && loadedFrame < 0; ++i) {
    ad->Show();  // waiting: nothing
    Frames(1);
  }
  ASSERT_GT(loadedFrame, 0);
  EXPECT_EQ(sdk().Count("ShowInterstitial", "I1"), 1);  // in the frame of the load
  EXPECT_FALSE(ad->_waitingObject.Running());
  EXPECT_NEAR(engine::Time::realtimeSinceStartup(), 3.0, 0.2);
}

TEST_F(MediatedAdsTest, AFailedInterstitialDisplayEndsAsAFailureAtTheFrameEndAndReloads) {
  sdk().script.unit.displayFails = true;
  MediatedInterstitial* ad = MakeInterstitial();
  ad->RequestAD();
  Frames(1);
  ad->Show();
  // Taken after Show but before the SDK's failure answer, so the added load can only follow from
  // the failure.
  const int loads = sdk().Count("LoadInterstitial", "I1");
  Frames(1);
  // The whole list is compared, so a start report for the failed display would break the test.
  EXPECT_EQ(reports, std::vector<std::string>{At("failure", "MediationC:I1")});
  EXPECT_FALSE(ad->IsShowing());
  EXPECT_EQ(sdk().Count("LoadInterstitial", "I1"), loads + 1);
}

TEST_F(MediatedAdsTest, ABannerRetriesEveryTwoSecondsWithOnePairOfHandlersAndReportsAClickAtOnce) {
  sdk().script.bannerLoadFails = true;
  sdk().script.bannerLoadSeconds = 0.0;
  auto* banner = SceneObject::Create("AdManager")->AddComponent<MediatedBanner>();
  std::vector<std::string> clicks;
  banner->OnClickCallback.Add([&clicks](const std::string& n, engine::DateTime) { clicks.push_back(n); });
  banner->CreateBanner(Zandrel::BannerSize::_728x90, Zandrel::BannerPosition::Top);
  // Top was asked for, yet the place that reaches the SDK is the bottom centre.
  EXPECT_EQ(sdk().lastBannerPlace, engine::services::AdBannerPlace::BottomCenter);
  // Five failures, each retried 2 s of real time later.
  for (int i = 0; i < 300 && sdk().Count("CreateBanner", "BN") < 6; ++i) Frames(1);
  // The first attempt plus five retries.
  EXPECT_EQ(sdk().Count("CreateBanner", "BN"), 6);
  // Each round costs the 2 s pause and one frame for the failure to arrive: with 0.05 s frames, 5
  // * 2.05 = 10.25 s.
  EXPECT_NEAR(engine::Time::realtimeSinceStartup(), 5 * (2.0 + kFrame), 0.3);
  sdk().script.bannerLoadFails = false;  // the sixth still fails; its retry loads
  // 120 frames are 6 s, room for more than one retry; a count of exactly seven shows that a
  // successful load ends the retries.
  Frames(120);
  EXPECT_EQ(sdk().Count("CreateBanner", "BN"), 7);
  // Seven creations must leave one handler per event; a handler added on each retry would report
  // one click several times.
  EXPECT_EQ(sdk().BannerLoadFailed.Count(), 1u);
  EXPECT_EQ(sdk().BannerClicked.Count(), 1u);

  // No frame runs before the check, so the click has to be reported inside the event.
  sdk().BannerClicked.Invoke("BN");
  EXPECT_EQ(clicks, std::vector<std::string>{"MediationC:BN"});
  banner->Show(true);
  EXPECT_TRUE(sdk().banners.at("BN"));
  banner->SetAdFree();
  // The banner is hidden but still known to the SDK, since at() would throw for a missing entry.
  EXPECT_FALSE(sdk().banners.at("BN"));
}

}  // namespace
