// The game's analytics emitter over the scripted attribution and social services: the launch funnel
// (its waves, once per installation, the studio progress of steps 1..12, the wave limits, a new user's
// second event), the one-time events, the arena count, the per-entry attributes and the guards.
#include "sdk/MNAppEvent.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

#include "data/player/MNData.h"
#include "data/player/SSSkillData.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/net/FakeHttpBackend.h"
#include "engine/services/Social.h"
#include "framework/LocalPrefsEx.h"
#include "sdk/AppEventManager.h"
#include "testing/AppEvents.h"
#include "testing/GameTest.h"

namespace {

using engine::services::ScriptedSocial;
using engine::services::Social;
using kelvaris::testing::Attr;
using kelvaris::testing::SentEvents;

// Runs the emitter with a local player and reads back what left it. SentEvents gives the
// attribution copies with attributes as text, there as soon as an operation returns; the social
// copies and the studio requests need frames to pass first.
class MNAppEventTest : public kelvaris::testing::GameTest {
 protected:
  MNAppEventTest() : GameTest({.player = Player::Local}) {
    // The hub with the social service up, so events also arrive typed and in order.
    Zandrel::AppEventManager::Instance().Init(nullptr);
    events = NewEmitter();
    // Fixed values for the common block, each different, so a mixed-up attribute shows.
    data->userData.level = 7;
    data->battleData.wave = 12;
    data->userData.gold = 1500;
    data->userData.jewel = 30;
    data->userData.playTime = 65.9f;
  }

  static MNAppEvent* NewEmitter() { return engine::SceneObject::Create("MNAppEvent")->AddComponent<MNAppEvent>(); }

  // The funnel steps' names sent so far, oldest first.
  static std::vector<std::string> FunnelSteps(const char* name = "LAUNCH_FUNNEL") {
    std::vector<std::string> steps;
    for (const auto& e : SentEvents(name)) steps.push_back(Attr(e, "STEP"));
    return steps;
  }
  // The steps reported to the studio analytics service.
  std::vector<int> StudioProgress() {
    std::vector<int> steps;
    for (const auto& r : fixture.fake().requests()) {
      if (r.url.find("/index.php") == std::string::npos) continue;
      // Parsing without exceptions turns a body that is not JSON into a discarded value, which
      // fails is_object, so such requests are skipped.
      const auto body = nlohmann::json::parse(r.body, nullptr, false);
      if (body.is_object() && body.value("event_name", "") == "progress") steps.push_back(body["event_params"]["step"]);
    }
    return steps;
  }
  // The typed copies the social service got (sent at the end of the frame).
  static std::vector<ScriptedSocial::Event> SocialEvents(const std::string& name) {
    std::vector<ScriptedSocial::Event> out;
    for (const auto& e : ScriptedSocial::Current()->events) {
      if (e.name == name) out.push_back(e);
    }
    return out;
  }
  // Keeps the order in which the parameters come, which the checks on attribute order rely on.
  static std::vector<std::string> Names(const Social::Parameters& parameters) {
    std::vector<std::string> names;
    for (const auto& [name, value] : parameters) names.push_back(name);
    return names;
  }

  MNAppEvent* events = nullptr;
};

TEST_F(MNAppEventTest, TheFunnelFollowsTheBestWaveOncePerInstallation) {
  // Waves 1 to 60 touch all fifteen milestones, the last at 55. StartEvent is not called, so step
  // 0 is missing and the steps begin at 1.
  for (int32_t wave = 1; wave <= 60; ++wave) {
    data->battleData.bestWave = wave;
    events->WaveCheck();
  }
  // Lets the social copies and the studio requests go out.
  Frames(2);
  const std::vector<std::string> want = {"02. Wave2",  "03. Wave3",  "04. Wave4",  "05. Wave5",  "06. Wave10",
                                         "07. Wave20", "08. Wave30", "09. Wave40", "10. Wave50", "11. Wave60",
                                         "12. Wave70", "13. Wave80", "14. Wave90", "15. Wave100", "16. Wave200"};
  EXPECT_EQ(FunnelSteps(), want);
  // The progress stops at kLastStudioProgressStep, while steps 13 to 15 still go out as events.
  EXPECT_EQ(StudioProgress(), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
  EXPECT_EQ(LocalPrefsEx::getInt("LAUNCH_FUNNEL", -1), 15);
  EXPECT_TRUE(FunnelSteps("INITIAL_LAUNCH_FUNNEL").empty()) << "not a new user";

  // The common block, in order, after the step name.
  const auto sent = SocialEvents("LAUNCH_FUNNEL");
  ASSERT_EQ(sent.size(), 15u);
  const std::vector<std::string> names = Names(sent[0].parameters);
  // Guards the iterator range below; parameters after the first seven are left open.
  ASSERT_GE(names.size(), 7u);
  const std::vector<std::string> head(names.begin(), names.begin() + 7);
  EXPECT_EQ(head, (std::vector<std::string>{"STEP", "USER_LEVEL", "EQ_HRO_IDX", "PLAYER_BEST_WAVE", "GOLD", "JEWEL",
                                            "PLAY_TIME"}));
  const auto first = SentEvents("LAUNCH_FUNNEL")[0];
  EXPECT_EQ(Attr(first, "USER_LEVEL"), "7");
  // The best wave was 2 when this step was sent, so 12 comes from battleData.wave.
  EXPECT_EQ(Attr(first, "PLAYER_BEST_WAVE"), "12") << "the current wave";
  EXPECT_EQ(Attr(first, "GOLD"), "1500");
  EXPECT_EQ(Attr(first, "PLAY_TIME"), "01:05") << "whole seconds";

  // A second run on the same installation sends none of them again.
  engine::Object::DestroyImmediate(events->gameObject());
  // The emitter is a fresh object but the preferences are the same; the stored 15 stops every
  // step.
  events = NewEmitter();
  for (int32_t wave = 1; wave <= 60; ++wave) {
    data->battleData.bestWave = wave;
    events->WaveCheck();
  }
  EXPECT_EQ(FunnelSteps().size(), 15u);
}

TEST_F(MNAppEventTest, WaveLimitsAndSkippedMilestones) {
  // A jump over wave 2 skips step 1; the next milestone still comes.
  data->battleData.bestWave = 3;
  // 3 is no milestone, so nothing is sent; 5 is the second table entry and gives step 2.
  events->WaveCheck();
  data->battleData.bestWave = 5;
  events->WaveCheck();
  EXPECT_EQ(FunnelSteps(), std::vector<std::string>{"03. Wave3"});
  // A lower step after a higher one is handled already.
  events->LAUNCH_FUNNEL(1);
  EXPECT_EQ(FunnelSteps().size(), 1u);

  // Above best wave 140 a step is stored, not sent.
  data->battleData.bestWave = 141;
  // 5 is above the stored 2, so it is stored, and the limit then stops it before both the studio
  // progress and the event: the progress list below still holds 2 alone.
  events->LAUNCH_FUNNEL(5);
  EXPECT_EQ(LocalPrefsEx::getInt("LAUNCH_FUNNEL", -1), 5);
  EXPECT_EQ(FunnelSteps().size(), 1u);
  Frames(2);
  EXPECT_EQ(StudioProgress(), std::vector<int>{2});

  // Above 200 the wave check does nothing at all; a step outside 0..15 is refused.
  data->battleData.bestWave = 201;
  events->WaveCheck();
  // Step 15 is the last; 16 is refused before anything is stored, so 5 remains.
  events->LAUNCH_FUNNEL(16);
  EXPECT_EQ(LocalPrefsEx::getInt("LAUNCH_FUNNEL", -1), 5);
}

TEST_F(MNAppEventTest, StartEventWaitsForTheDataAndTimesTheStepsInRealTime) {
  data->_isNewUser = true;
  // Only the global reference is cleared; data still points at the player, which the test uses
  // again once the reference is back.
  auto saved = MNData::ins;
  MNData::ins = nullptr;
  EXPECT_EQ(events->GetAppEventTime(), -1.0f);
  events->StartEvent();
  Frames(3);
  EXPECT_TRUE(FunnelSteps().empty());
  EXPECT_EQ(events->GetAppEventTime(), -1.0f) << "the timer waits too";
  MNData::ins = saved;
  // One frame is enough for the waiting routine to see the data, start the timer and send step 0.
  Frames(1);
  EXPECT_EQ(FunnelSteps(), std::vector<std::string>{"01. DataLoaded"});
  EXPECT_EQ(FunnelSteps("INITIAL_LAUNCH_FUNNEL"), std::vector<std::string>{"01. DataLoaded"});

  // Real time, whatever the game's time scale; both events of a step carry the same value, then it restarts.
  engine::Time::SetTimeScale(0.0f);
  Frames(10, 0.1f);
  const float waited = events->GetAppEventTime();
  // Ten frames of 0.1 s make 1.0; the tolerance leaves room for one frame more or less.
  EXPECT_NEAR(waited, 1.0f, 0.11f);
  data->battleData.bestWave = 2;
  events->WaveCheck();
  // The restart happens inside WaveCheck, so waited had to be read before it to compare with the
  // value the events carry.
  EXPECT_EQ(events->GetAppEventTime(), 0.0f);
  Frames(1, 0.1f);
  const auto funnel = SocialEvents("LAUNCH_FUNNEL");
  const auto initial = SocialEvents("INITIAL_LAUNCH_FUNNEL");
  ASSERT_EQ(funnel.size(), 2u);
  ASSERT_EQ(initial.size(), 2u);
  // Entry 0 is step 0 from the data's arrival; entry 1 is the wave step that carries the wait.
  EXPECT_EQ(funnel[1].valueToSum, initial[1].valueToSum);
  EXPECT_NEAR(funnel[1].valueToSum, waited, 1e-4f);
  EXPECT_EQ(Names(funnel[1].parameters), Names(initial[1].parameters));
  engine::Time::SetTimeScale(1.0f);
}

TEST_F(MNAppEventTest, OneTimeEventsAndTheArenaCount) {
  for (int i = 0; i < 3; ++i) {
    // The wave rises with each round, so 25 in HERO_FIRST_DIE shows that it came from the first
    // death.
    events->HeroDie(25 + i, "Gold");
    events->MaxLevelComplete();
    events->FirstAutoSkillBtnClick();
    events->HeroChangeBtnClick();
    events->FirstHeroBuy(4);
  }
  ASSERT_EQ(SentEvents("HERO_DIE").size(), 3u);
  const auto firstDie = SentEvents("HERO_FIRST_DIE");
  ASSERT_EQ(firstDie.size(), 1u);
  EXPECT_EQ(Attr(firstDie[0], "STAGE_TYPE"), "Gold");
  EXPECT_EQ(Attr(firstDie[0], "DIE_WAVE"), "25");
  for (const char* once : {"MAX_LEVEL_COMPLETE", "FIRST_AUTO_BTN_CLICK", "HERO_CHANGE_BTN_CLICK", "FIRST_HERO_BUY"}) {
    EXPECT_EQ(SentEvents(once).size(), 1u) << once;
    EXPECT_EQ(LocalPrefsEx::getInt(once, 0), 1) << once;
  }
  EXPECT_EQ(Attr(SentEvents("FIRST_HERO_BUY")[0], "_BUY_HERO_IDX"), "4");

  // A fresh device: the start counts the match first, the end carries the same count.
  events->PVP_START("TICKET", "PvP", 3);
  events->PVP_END("WIN", "PvP", 3);
  const auto start = SentEvents("PVP_START");
  const auto end = SentEvents("PVP_END");
  ASSERT_EQ(start.size(), 1u);
  ASSERT_EQ(end.size(), 1u);
  EXPECT_EQ(Attr(start[0], "_PVP_PLAY_TOTAL_CNT"), "1");
  EXPECT_EQ(Attr(end[0], "_PVP_PLAY_TOTAL_CNT"), "1");
  EXPECT_EQ(Attr(start[0], "_CONSUME_TYPE"), "TICKET");
  EXPECT_EQ(Attr(end[0], "_RESULT"), "WIN");
  EXPECT_EQ(Attr(end[0], "_TIER_IDX"), "3");
  // Only starts raise the count: the end in between left it at 1, so this one is 2.
  events->PVP_START("JEWEL", "PvP", 3);
  EXPECT_EQ(Attr(SentEvents("PVP_START")[1], "_PVP_PLAY_TOTAL_CNT"), "2");
}

TEST_F(MNAppEventTest, PerEntryAttributesSkipNullEntries) {
  auto skill = [](int32_t idx, int32_t lv, int32_t cnt) {
    auto s = std::make_shared<SSSkillData>();
    s->idx = idx;
    s->lv = lv;
    s->cnt = cnt;
    return s;
  };
  events->SetSkill({skill(10, 3, 4), nullptr, nullptr, skill(13, 5, 6)});
  Frames(1);
  const auto sent = SocialEvents("SKILL_SELECT");
  ASSERT_EQ(sent.size(), 1u);
  std::vector<std::string> entries;
  for (const std::string& n : Names(sent[0].parameters)) {
    // rfind from position 0 is a starts-with test; it leaves the common block out.
    if (n.rfind("_SKILL_", 0) == 0) entries.push_back(n);
  }
  // The two nulls use up positions 1 and 2, so the second skill keeps suffix 3.
  EXPECT_EQ(entries, (std::vector<std::string>{"_SKILL_IDX_0", "_SKILL_LEVEL_0", "_SKILL_CNT_0", "_SKILL_SLOT_IDX_0",
                                               "_SKILL_IDX_3", "_SKILL_LEVEL_3", "_SKILL_CNT_3",
                                               "_SKILL_SLOT_IDX_3"}));
  const auto attr = SentEvents("SKILL_SELECT")[0];
  EXPECT_EQ(Attr(attr, "_SKILL_IDX_3"), "13");
  EXPECT_EQ(Attr(attr, "_SKILL_LEVEL_3"), "5");
  EXPECT_EQ(Attr(attr, "_SKILL_CNT_3"), "6");
}

TEST_F(MNAppEventTest, TheTrackingAnswerIsSentWhenItChanges) {
  const std::string key = "IDFA_CVR" + std::to_string(data->GetUid());
  events->IDFAConversionRate(false);  // the same as the default
  EXPECT_TRUE(SentEvents("IDFA_CVR").empty());
  // An unchanged answer writes nothing either, so the key is still absent.
  EXPECT_FALSE(plain->HasKey(key));
  events->IDFAConversionRate(true);
  events->IDFAConversionRate(true);
  events->IDFAConversionRate(false);
  const auto sent = SentEvents("IDFA_CVR");
  // Three calls after the first, two changes: the second true matches the stored 1 and is dropped.
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(Attr(sent[0], "RESULT"), "1");
  EXPECT_EQ(Attr(sent[1], "RESULT"), "0");
  EXPECT_EQ(Attr(sent[1], "UID"), std::to_string(data->GetUid()));
  // Default -1 tells a stored 0 from a missing key.
  EXPECT_EQ(LocalPrefsEx::getInt(key, -1), 0);
}

TEST_F(MNAppEventTest, WithoutPlayerDataNothingIsSent) {
  auto saved = MNData::ins;
  MNData::ins = nullptr;
  // Counting all attribution events, not one name, also catches an event sent under another name.
  const size_t before = engine::services::ScriptedAttribution::Current()->events.size();
  events->PVP_START("TICKET", "PvP", 1);
  EXPECT_EQ(log.Count("MNAppEvent::PVP_START: no player data"), 1);
  events->PVP_END("LOSE", "PvP", 1);
  events->IDFAConversionRate(true);
  events->LobbyMoveBug();
  events->HeroDie(3, "None");
  // 20000 would pass milestones 1 and 2 if there were data.
  events->SetBestWave(20000);
  events->WaveCheck();
  EXPECT_EQ(engine::services::ScriptedAttribution::Current()->events.size(), before);
  // The arena count is untouched because PVP_START checks the data before raising it.
  EXPECT_EQ(LocalPrefsEx::getInt("PVP_PLAY_TOTAL_CNT", 0), 0);
  MNData::ins = saved;
}

TEST_F(MNAppEventTest, ABestWaveSendsTheStageClearMilestonesItPassedFirst) {
  // 29999 is above 9999 and 19999 but not above 29999, so it passes milestones 1 and 2; 30000 adds
  // milestone 3, and the first two are not sent a second time.
  events->SetBestWave(29999);
  events->SetBestWave(30000);
  std::vector<std::string> names;
  for (const auto& e : engine::services::ScriptedAttribution::Current()->events) {
    if (e.name.rfind("STAGE_CLEAR_", 0) == 0 || e.name == "SET_WAVE") names.push_back(e.name);
  }
  EXPECT_EQ(names, (std::vector<std::string>{"STAGE_CLEAR_1", "STAGE_CLEAR_2", "SET_WAVE", "STAGE_CLEAR_3",
                                             "SET_WAVE"}));
}

}  // namespace
