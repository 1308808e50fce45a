// The scripted ad-mediation SDK: start-up after its frames, per-unit scripts from the settings, loads,
// shows and closes in the Network phase on real time, and handlers that leave with their holder.
#include "engine/services/AdMediation.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Settings.h"
#include "engine/services/Services.h"

namespace {

using engine::services::AdMediation;
using engine::services::AdMediationHandlers;
using engine::services::ScriptedAdMediation;
using engine::services::Services;

// Seconds per step. A delay of 0.075 s falls between one step (0.05) and two (0.10), so it ends on
// the second.
constexpr float kFrame = 0.05f;

// Every event of the SDK, in arrival order, with the frame it came in.
struct Recorder {
  explicit Recorder(AdMediation& sdk) : frame(0) {
    handlers.Attach(Services::Current().GetShared<AdMediation>());
    // The closure holds this recorder's address, so the recorder must stay in place while its
    // handlers are attached.
    auto note = [this](std::string what) { events.push_back(what + "@" + std::to_string(frame)); };
    handlers.Add(&AdMediation::Initialized, [note] { note("ready"); });
    handlers.Add(&AdMediation::RewardedLoaded, [note](const std::string& u) { note("loaded " + u); });
    handlers.Add(&AdMediation::RewardedLoadFailed,
                 [note](const std::string& u, int32_t c) { note("load failed " + u + " " + std::to_string(c)); });
    handlers.Add(&AdMediation::RewardedDisplayed, [note](const std::string& u) { note("displayed " + u); });
    handlers.Add(&AdMediation::RewardedClicked, [note](const std::string& u) { note("clicked " + u); });
    handlers.Add(&AdMediation::RewardedReceived,
                 [note](const std::string& u, const engine::services::AdReward&) { note("reward " + u); });
    handlers.Add(&AdMediation::RewardedHidden, [note](const std::string& u) { note("hidden " + u); });
    handlers.Add(&AdMediation::RewardedDisplayFailed,
                 [note](const std::string& u, int32_t) { note("display failed " + u); });
    handlers.Add(&AdMediation::InterstitialDisplayed, [note](const std::string& u) { note("i-displayed " + u); });
    handlers.Add(&AdMediation::InterstitialHidden, [note](const std::string& u) { note("i-hidden " + u); });
    handlers.Add(&AdMediation::BannerLoadFailed, [note](const std::string& u, int32_t) { note("b-failed " + u); });
    (void)sdk;
  }
  int frame;
  std::vector<std::string> events;
  // Being the last member, it is destroyed first, so the handlers are gone before the list they
  // write to.
  AdMediationHandlers handlers;
};

void Steps(engine::Engine& eng, Recorder& rec, int n) {
  for (int i = 0; i < n; ++i) {
    // Counted before the step, so an event raised during the first step is marked @1 and one
    // raised before any step @0. Calling eng.Step directly would put the numbers out of line.
    ++rec.frame;
    eng.Step(kFrame);
  }
}

TEST(ScriptedAdMediation, ScriptsComeFromTheSettingsPerUnit) {
  engine::Settings settings;
  settings.Set("services.ads.init_frames", 2);
  settings.Set("services.ads.unit", nlohmann::json{{"load_s", 0.0}, {"reward_s", 0.075}, {"hidden_s", 0.075}});
  // Both units inherit load_s 0.0 from the shared script, so their answers come in the same frame
  // as the one for "good".
  settings.Set("services.ads.units", nlohmann::json{{"bad", {{"load", "failure"}, {"error_code", 7}}},
                                                    {"dud", {{"display", "failure"}}}});
  // The settings must be filled in before this, because the default SDK reads its script from them
  // once, when it is made.
  engine::Engine eng(std::move(settings));
  auto* sdk = ScriptedAdMediation::Current();
  ASSERT_NE(sdk, nullptr);
  Recorder rec(*sdk);

  sdk->SetSdkKey("key-1");
  sdk->Initialize();
  EXPECT_FALSE(sdk->IsInitialized());
  Steps(eng, rec, 2);
  EXPECT_TRUE(sdk->IsInitialized());

  sdk->LoadRewarded("good");
  sdk->LoadRewarded("bad");
  sdk->LoadRewarded("dud");
  // The loads were requested after frame 2, so their answers come in frame 3, in the order of the
  // calls.
  Steps(eng, rec, 1);
  sdk->ShowRewarded("good");
  // Its load succeeded, so this failure comes from the display script and not from a missing ad.
  sdk->ShowRewarded("dud");
  sdk->ShowRewarded("good");  // its ad is used up
  // Runs frames 4 to 7. The last event is expected in frame 6, so the extra step would reveal a
  // late or repeated one.
  Steps(eng, rec, 4);

  // The reward and the close are both 0.075 s after the display: two frames later, reward first.
  EXPECT_EQ(rec.events, (std::vector<std::string>{"ready@2", "loaded good@3", "load failed bad 7@3", "loaded dud@3",
                                                  "displayed good@4", "display failed dud@4", "display failed good@4",
                                                  "reward good@6", "hidden good@6"}));
  EXPECT_EQ(sdk->sdkKey, "key-1");
  EXPECT_EQ(sdk->Count("LoadRewarded"), 3);
  EXPECT_EQ(sdk->Count("ShowRewarded", "good"), 2);
  // No click is left waiting: click_s keeps its default of -1, which schedules none.
  EXPECT_EQ(sdk->pending(), 0u);
}

TEST(ScriptedAdMediation, NothingArrivesInTheFrameOfTheCallAndAnUnansweredLoadStaysSilent) {
  engine::Engine eng;
  auto* sdk = ScriptedAdMediation::Current();
  Recorder rec(*sdk);
  // The script is read when Initialize is called, so changing it after construction still takes
  // effect.
  sdk->script.initFrames = 0;
  sdk->Initialize();
  EXPECT_EQ(rec.events, std::vector<std::string>{"ready@0"});  // inside the call

  sdk->script.unit.load = engine::services::ScriptedResult::None;
  sdk->LoadInterstitial("i");
  // This does not revive the request for "i": a load scripted as None queues nothing, so there is
  // no answer left to change.
  sdk->script.unit.load = engine::services::ScriptedResult::Success;
  sdk->script.unit.loadSeconds = 0.0;
  sdk->LoadInterstitial("j");
  Steps(eng, rec, 1);
  EXPECT_TRUE(sdk->HasLoadedInterstitial("j"));
  EXPECT_FALSE(sdk->HasLoadedInterstitial("i"));
  // Must be set before the show, which copies the unit's script at the call.
  sdk->script.unit.hiddenSeconds = 0.0;
  sdk->ShowInterstitial("j");
  Steps(eng, rec, 2);
  // The display answers in frame 2 and only then schedules the close, so a zero delay still lands
  // in frame 3. The load of "j" in frame 1 leaves no entry because Recorder has no handler for
  // InterstitialLoaded.
  EXPECT_EQ(rec.events, (std::vector<std::string>{"ready@0", "i-displayed j@2", "i-hidden j@3"}));
  EXPECT_FALSE(sdk->HasLoadedInterstitial("j"));
}

TEST(ScriptedAdMediation, BannersAreRecordedAndAFailedLoadIsReported) {
  engine::Engine eng;
  auto* sdk = ScriptedAdMediation::Current();
  Recorder rec(*sdk);
  sdk->CreateBanner("b", engine::services::AdBannerPlace::BottomCenter);
  sdk->ShowBanner("b");
  EXPECT_TRUE(sdk->banners.at("b"));
  sdk->HideBanner("b");
  EXPECT_FALSE(sdk->banners.at("b"));
  sdk->script.bannerLoadFails = true;
  sdk->script.bannerLoadSeconds = 0.0;
  // The same unit is created a second time, now with a failing script; a delay of zero brings the
  // event in the next frame.
  sdk->CreateBanner("b", engine::services::AdBannerPlace::BottomCenter);
  Steps(eng, rec, 1);
  // A single entry also shows that the first, successful creation raised no failure.
  EXPECT_EQ(rec.events, std::vector<std::string>{"b-failed b@1"});
  EXPECT_EQ(sdk->Count("CreateBanner", "b"), 2);
}

TEST(ScriptedAdMediation, HandlersLeaveWithTheirHolderAndNeverTouchAReplacedSdk) {
  engine::Engine eng;
  std::shared_ptr<AdMediation> first = Services::Current().GetShared<AdMediation>();
  int calls = 0;
  {
    AdMediationHandlers handlers;
    handlers.Attach(first);
    handlers.Add(&AdMediation::RewardedLoaded, [&calls](const std::string&) { ++calls; });
    // Raised directly on the event, so no load, script or engine step is involved.
    first->RewardedLoaded.Invoke("u");
    EXPECT_EQ(first->RewardedLoaded.Count(), 1u);
  }
  // Leaving the block destroyed the holder, which took its handler off an SDK that is still alive.
  EXPECT_EQ(first->RewardedLoaded.Count(), 0u);
  EXPECT_EQ(calls, 1);

  AdMediationHandlers handlers;
  handlers.Attach(first);
  handlers.Add(&AdMediation::RewardedLoaded, [&calls](const std::string&) { ++calls; });
  std::weak_ptr<AdMediation> gone = first;
  // Drops just the test's own reference; the installed service is released when Use replaces it on
  // the next line.
  first.reset();
  Services::Current().Use<AdMediation>(std::make_shared<ScriptedAdMediation>(eng));
  // Expiry proves that the attached handlers hold no owning reference, since one would have kept
  // the old SDK alive.
  EXPECT_TRUE(gone.expired());
  handlers.Clear();  // nothing to remove from: the SDK is gone
  EXPECT_TRUE(handlers.Empty());
}

}  // namespace
