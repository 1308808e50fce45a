// The intro's start-up against the development server: the text and spec cache, the version statuses
// and failures, a download that does not read, the clock sync failing beside the chain, and the
// consent prompt.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "data/player/ConfigType.h"
#include "data/player/MNData.h"
#include "data/spec/SpecDataManager.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "flow/DontDestroyObject.h"
#include "flow/IntroUI.h"
#include "framework/AppRestart.h"
#include "framework/Language.h"
#include "framework/LanguageManager.h"
#include "framework/Pref.h"
#include "framework/Preference.h"
#include "sdk/AdManager.h"
#include "testing/IntroTest.h"
#include "testing/SampleContent.h"
#include "tools/devserver/DevServer.h"
#include "ui_kit/LoadingPop.h"
#include "ui_kit/MessagePop.h"

namespace {

using engine::Ref;
using engine::SceneObject;
using kelvaris::testing::ReadContent;

// The 1 before the extension matches the version the tests expect in SPEC_VERSION and LAN_VERSION
// after a download, and EN and KR match LAN_SAVE.
constexpr const char* kSpecFile = "/kelvaris-ss/prod/kelvaris-ss-spec-1.json";
constexpr const char* kEnglishFile = "/kelvaris-ss/prod/kelvaris-ss-EN-1.json";
constexpr const char* kKoreanFile = "/kelvaris-ss/prod/kelvaris-ss-KR-1.json";

// Adds the analytics view to the intro fixture. The tests launch repeatedly on the same stored
// preferences, so what one launch caches is there for the next.
class IntroStartUpTest : public kelvaris::testing::IntroTest {
 protected:
  // The studio analytics reports so far, sorted (posts run side by side): the event name, with the step
  // of a progress report.
  std::vector<std::string> Reports() const {
    std::vector<std::string> reports;
    for (const auto& e : server.AnalyticsEvents()) {
      // Only a progress report carries its parameters, so step 0 can be told from other steps
      // while the remaining events compare by name.
      reports.push_back(e.event_name == "progress" ? "progress " + e.params : e.event_name);
    }
    std::sort(reports.begin(), reports.end());
    return reports;
  }
};

TEST_F(IntroStartUpTest, TheFirstLaunchFillsTheCacheAndLaterLaunchesReadIt) {
  Launch();
  ReachSettings();
  // Counts requests since the start of the test, as nothing clears them here; the same 1 after the
  // second launch proves that the cache was read.
  EXPECT_EQ(Gets(kSpecFile), 1u);
  EXPECT_EQ(Gets(kEnglishFile), 1u);
  EXPECT_EQ(Preference::LoadPreference(Pref::SPEC_VERSION, 0), 1);
  EXPECT_EQ(Preference::LoadPreference(Pref::SPEC_DATA, ""), ReadContent("kelvaris-ss-spec-1.json"));
  EXPECT_EQ(Preference::LoadPreference(Pref::LAN_VERSION, 0), 1);
  EXPECT_EQ(Preference::LoadPreference(Pref::LAN_SAVE, ""), "EN");
  EXPECT_EQ(Preference::LoadPreference(Pref::LAN_DATA, ""), ReadContent("kelvaris-ss-EN-1.json"));
  EXPECT_TRUE(SpecDataManager::Instance()->IsDataLoaded());
  EXPECT_FALSE(LanguageManager::Instance()->GetText(800191).empty());
  EXPECT_EQ(Intro()->versionText->text(), "APP VER. 1.0.0");
  // The fixture's own start and this launch each start the client; the launch reports step 0.
  Pump([this] { return Reports().size() >= 3; });
  EXPECT_EQ(Reports(), (std::vector<std::string>{R"(progress {"step":0})", "user_engagement", "user_engagement"}));
  // Looks at the server's own list, in its order and not the sorted one; the wait above guarantees
  // that index 1 exists.
  EXPECT_EQ(server.AnalyticsEvents()[1].token, kelvaris::testing::GameFixture::kAppKey);
  EXPECT_TRUE(Boxes().empty());

  Launch();
  ReachSettings();
  EXPECT_EQ(Gets(kSpecFile), 1u);
  EXPECT_EQ(Gets(kEnglishFile), 1u);
  EXPECT_TRUE(SpecDataManager::Instance()->IsDataLoaded());
  EXPECT_FALSE(LanguageManager::Instance()->GetText(800191).empty());

  // Another language since: its texts only.
  Preference::SavePreference(Pref::LANGUAGE, static_cast<int32_t>(Language::KR));
  Launch();
  ReachSettings();
  // The text version is still 1, so the language saved with the texts, EN against KR, is what
  // triggers this download.
  EXPECT_EQ(Gets(kKoreanFile), 1u);
  EXPECT_EQ(Gets(kSpecFile), 1u);
  EXPECT_EQ(Preference::LoadPreference(Pref::LAN_SAVE, ""), "KR");
  EXPECT_EQ(Preference::LoadPreference(Pref::LAN_DATA, ""), ReadContent("kelvaris-ss-KR-1.json"));

  // A copy that is empty or does not read is fetched again.
  struct Broken {
    const char* name;
    Pref key;
    const char* value;
    const char* refetched;
  };
  const Broken cases[] = {
      {"empty tables", Pref::SPEC_DATA, "", kSpecFile},
      {"unreadable tables", Pref::SPEC_DATA, "{\"Skill\": [", kSpecFile},
      {"unreadable texts", Pref::LAN_DATA, "not json", kKoreanFile},
  };
  for (const Broken& c : cases) {
    SCOPED_TRACE(c.name);
    const size_t before = Gets(c.refetched);
    const size_t all = Gets(kSpecFile) + Gets(kKoreanFile);
    // The stored version and language stay valid, so the content alone can give the copy away.
    Preference::SavePreference(c.key, c.value);
    Launch();
    ReachSettings();
    EXPECT_EQ(Gets(c.refetched), before + 1);
    // The sum proves that the other file was left alone. Spec and Korean texts start at 1 download
    // each: the first case takes the sum from 2 to 3, the next to 4 and the texts to 5.
    EXPECT_EQ(Gets(kSpecFile) + Gets(kKoreanFile), all + 1);
    EXPECT_NE(Preference::LoadPreference(c.key, ""), c.value);
  }
}

TEST_F(IntroStartUpTest, TheVersionStatusStopsStartUpOrLetsItGoOn) {
  struct Case {
    int status;
    std::string (LanguageManager::*text)() const;  // null: start-up goes on
  };
  // Of these statuses, 1, 3 and 5 stop start-up, each with its own text; the others, 7 included,
  // let it go on.
  const Case cases[] = {
      {0, nullptr},
      {2, nullptr},
      {4, nullptr},
      {7, nullptr},
      {1, &LanguageManager::GetNeedUpdateText},
      {3, &LanguageManager::GetServerCheckText},
      {5, &LanguageManager::GetAccountLockedText},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.status);
    server.SetStatus(c.status);
    // Also resets the file counts, which is why 0 can be expected below although the first round
    // downloaded both files.
    server.ClearRequests();
    Launch();
    if (!c.text) {
      ReachSettings();
      EXPECT_TRUE(Boxes().empty());
      continue;
    }
    WaitForBox();
    Frames(40);  // nothing more follows
    std::vector<MessagePop*> boxes = Boxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0]->titleText->text(), "MESSAGE");
    // Calls the getter through the member pointer of the case, so the expected text comes from the
    // same language tables as the box.
    EXPECT_EQ(boxes[0]->messageText->text(), (LanguageManager::Instance().get()->*c.text)());
    EXPECT_EQ(boxes[0]->button1Text->text(), "OKAY");
    EXPECT_FALSE(boxes[0]->canBackgroundClose);
    EXPECT_FALSE(LoadingPop::instance);
    EXPECT_EQ(Gets(kSpecFile) + Gets(kEnglishFile), 0u);
    // The settings request follows the tables, so its absence shows that the chain really stopped,
    // even with both files already in the cache.
    EXPECT_EQ(server.RequestCount("config"), 0u);
  }
}

TEST_F(IntroStartUpTest, FailedVersionRequestsAreTriedThreeTimesThenTheBoxRestarts) {
  struct Case {
    const char* name;
    int failures;
    bool nullData;  // a successful answer without data
    bool box;
  };
  // The limit is three requests in all. Two failures still leave one for a good answer, while
  // three use it up, whether the connection drops or the answer merely lacks data.
  const Case cases[] = {
      {"two failures, then an answer", 2, false, false},
      {"three failures", 3, false, true},
      {"three answers without data", 3, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.nullData) {
      server.AnswerCode("version", 200, nullptr, c.failures);
    } else {
      server.DropConnection("version", c.failures);
    }
    server.ClearRequests();
    Launch();
    if (!c.box) {
      ReachSettings();
      EXPECT_EQ(server.RequestCount("version"), 3u);
      EXPECT_TRUE(Boxes().empty());
      continue;
    }
    WaitForBox();
    // 60 frames of 0.05 s are 3 s, well past the 1 s pause before a retry.
    Frames(60);  // no fourth request, no second box
    EXPECT_EQ(server.RequestCount("version"), 3u);
    std::vector<MessagePop*> boxes = Boxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0]->messageText->text(), "Please try again.");
    EXPECT_FALSE(boxes[0]->button1Object->activeSelf());
    EXPECT_FALSE(LoadingPop::instance);

    // References to the old intro and the old player data, taken before the close; both must turn
    // false, which tells a full restart from a mere reload of the scene.
    Ref<IntroUI> before(Intro());
    Ref<MNData> data = MNData::ins;
    boxes[0]->OnClickClose();
    Frames(10);
    EXPECT_FALSE(before);
    EXPECT_FALSE(data);  // the full restart: new managers
    ASSERT_NE(Intro(), nullptr);
    ReachSettings();  // the server answers again
  }
}

TEST_F(IntroStartUpTest, ADownloadThatDoesNotReadShowsTheBoxAndLeavesTheCache) {
  struct Case {
    const char* name;
    const char* file;
    bool texts;
  };
  const Case cases[] = {
      {"texts", kEnglishFile, true},
      {"tables", kSpecFile, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Version 0 differs from the server's 1, so both files have to be downloaded, and the old
    // contents serve as markers that a failed download must not touch.
    Preference::SavePreference(Pref::SPEC_VERSION, 0);
    Preference::SavePreference(Pref::SPEC_DATA, "old tables");
    Preference::SavePreference(Pref::LAN_VERSION, 0);
    Preference::SavePreference(Pref::LAN_DATA, "old texts");
    server.SendGarbage(c.file, 1);
    server.ClearRequests();
    Launch();
    WaitForBox();
    EXPECT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0]->messageText->text(), "Please try again.");
    EXPECT_EQ(server.RequestCount("config"), 0u);
    // The fallback of -1 keeps a missing key from passing as the stored 0.
    EXPECT_EQ(Preference::LoadPreference(Pref::SPEC_VERSION, -1), 0);
    EXPECT_EQ(Preference::LoadPreference(Pref::SPEC_DATA, ""), "old tables");
    // The texts are loaded before the tables. When the texts fail, their version stays 0; when the
    // tables fail, the texts have already been stored as version 1.
    EXPECT_EQ(Preference::LoadPreference(Pref::LAN_VERSION, -1), c.texts ? 0 : 1);
  }
}

TEST_F(IntroStartUpTest, TheClockSyncFailsBesideTheChainAndReloadsKeepingTheRoot) {
  server.FailWithStatus("time", 500);
  // The first version answer comes after the sync has given up and the scene has been reloaded.
  server.Delay("version", 1.0, 1);
  Launch();
  // Three lifetimes to compare: the intro goes with the scene, while the root object and the
  // player data must outlive the reload.
  Ref<IntroUI> first(Intro());
  Ref<SceneObject> root(DontDestroyObject::Instance()->gameObject());
  Ref<MNData> data = MNData::ins;
  WaitForBox();
  // The sync gives up after five failed requests, and the box waited for above is its own, not one
  // from the chain.
  EXPECT_EQ(server.RequestCount("time"), 5u);
  std::vector<MessagePop*> boxes = Boxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_NE(boxes[0]->messageText->text(), "Please try again.");
  EXPECT_EQ(boxes[0]->messageText->text(), kelvaris::app::Text(800191));
  // Unlike the boxes for a stopping version status, this one may be closed from the background.
  EXPECT_TRUE(boxes[0]->canBackgroundClose);

  // The reloaded intro syncs the clock again, so the fault has to go before the box is closed.
  server.ClearFault("time");
  boxes[0]->OnClickClose();
  Pump([&] { return !first; });
  EXPECT_TRUE(root);
  EXPECT_TRUE(data);  // the same managers
  ReachSettings();
  Settle();  // the first intro's late version answer reaches no one
  // One request from each intro. Had the late answer still driven the first intro's chain, the
  // settings below would have been requested twice.
  EXPECT_EQ(server.RequestCount("version"), 2u);
  EXPECT_EQ(Gets(kSpecFile), 1u);
  EXPECT_EQ(server.RequestCount("config"), 1u);
  EXPECT_TRUE(Boxes().empty());
}

TEST_F(IntroStartUpTest, ConsentIsAskedOnceAndStoredOnTheFrameAfterTheAnswer) {
  Launch();
  // Steps a single frame at a time, because the flag is cleared by the next frame's Update and a
  // larger step could pass over it.
  Pump([] { return Intro() && Intro()->canSaveIDFA; }, kFrame);
  // The answer has set the flag, but nothing is stored yet; the frame that follows does both the
  // saving and the clearing.
  EXPECT_FALSE(Preference::LoadPreference(Pref::SPLASH_IDFA_CHECK, false));
  Frames(1);
  EXPECT_FALSE(Intro()->canSaveIDFA);
  EXPECT_TRUE(Preference::LoadPreference(Pref::SPLASH_IDFA_CHECK, false));

  ReachSettings();
  Launch();
  bool askedAgain = false;
  // The flag is watched throughout the second launch, since it would be cleared again by the time
  // the settings are stored.
  Pump([&] {
    askedAgain = askedAgain || (Intro() && Intro()->canSaveIDFA);
    return SettingsStored();
  });
  Frames(2);
  EXPECT_FALSE(askedAgain);
}

}  // namespace
