// The rewarded adapter over the scripted SDK, frame by frame: which unit shows, the load wait, load
// retries, and when the outcome, the blocker and the reload come.
#include "sdk/MediatedReward.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/SceneObject.h"
#include "engine/core/Settings.h"
#include "engine/core/Time.h"
#include "engine/services/AdMediation.h"
#include "flow/CvsLoading.h"
#include "sdk/ADMediationInfo.h"
#include "testing/GameTest.h"

namespace {

using engine::SceneObject;
using engine::services::ScriptedAdMediation;
using engine::services::ScriptedResult;
using Zandrel::ADMediationInfo;
using Zandrel::MediatedReward;

struct Outcome {
  bool success;
  std::string item;
  double amount;
  std::string network;
  int frame;
};

class MediatedRewardTest : public kelvaris::testing::GameTest {
 protected:
  explicit MediatedRewardTest(std::vector<std::string> units = {"A", "B"})
      : GameTest({.settings = [units](engine::Settings& s) {
          s.Set("sdk.ADMediationInfo._androidAdUnitAdult._rewardedAdIds", units);
          // Loads answer in the next frame; the video pays and closes 0.175 s after it shows.
          s.Set("services.ads.unit", nlohmann::json{{"load_s", 0.0}, {"reward_s", 0.175}, {"hidden_s", 0.175}});
        }}) {
    SceneObject* obj = SceneObject::Create("CvsLoading");
    obj->SetActive(false);
    blocker = obj->AddComponent<CvsLoading>();
    blocker->_goRoot = obj;
    obj->SetActive(true);  // wakes the blocker, which hides itself
    ADMediationInfo::Instance().Init(nullptr);
  }

  void SetUp() override {
    GameTest::SetUp();
    adapter = SceneObject::Create("AdManager")->AddComponent<MediatedReward>();
    adapter->OnStartCallback.Add([this](const std::string& network, engine::DateTime) { starts.push_back(network); });
    adapter->OnResultCallback.Add([this](bool ok, const std::string& item, double amount, const std::string& network,
                                         engine::DateTime) {
      outcomes.push_back({ok, item, amount, network, engine::Time::frameCount()});
    });
  }

  ScriptedAdMediation& sdk() { return *ScriptedAdMediation::Current(); }
  bool BlockerShown() const { return blocker->gameObject()->activeSelf(); }

  CvsLoading* blocker = nullptr;
  MediatedReward* adapter = nullptr;
  std::vector<std::string> starts;
  std::vector<Outcome> outcomes;
};

TEST_F(MediatedRewardTest, TheFirstLoadedUnitInListOrderShows) {
  sdk().script.units["A"].load = ScriptedResult::None;
  adapter->RequestAD();
  Frames(1);
  EXPECT_TRUE(adapter->IsLoaded());
  EXPECT_TRUE(adapter->Show());
  EXPECT_EQ(starts, std::vector<std::string>{"MediationC:B"});  // reported inside Show
  EXPECT_TRUE(adapter->IsShowing());
  EXPECT_FALSE(adapter->Show());  // busy
  EXPECT_EQ(sdk().Count("ShowRewarded"), 1);
  EXPECT_EQ(adapter->GetLastShownAdUid(), "");

  MediatedReward* second = SceneObject::Create("Other")->AddComponent<MediatedReward>();
  sdk().script.units.clear();
  second->RequestAD();
  Frames(1);
  second->OnStartCallback.Add([this](const std::string& network, engine::DateTime) { starts.push_back(network); });
  EXPECT_TRUE(second->Show());
  EXPECT_EQ(starts.back(), "MediationC:A");
}

class MediatedRewardNoUnitsTest : public MediatedRewardTest {
 protected:
  MediatedRewardNoUnitsTest() : MediatedRewardTest(std::vector<std::string>{}) {}
};

TEST_F(MediatedRewardNoUnitsTest, WithoutUnitsEveryIdleShowStartsTheWaitAndNothingShows) {
  EXPECT_FALSE(adapter->IsLoaded());
  for (int round = 0; round < 2; ++round) {
    EXPECT_FALSE(adapter->Show());
    EXPECT_TRUE(adapter->_waitingObject.Running());
    EXPECT_FALSE(adapter->Show());  // refused while waiting
    Frames(45);                     // a little over 2 s of real time
    EXPECT_FALSE(adapter->_waitingObject.Running());
  }
  EXPECT_EQ(sdk().Count("ShowRewarded"), 0);
  EXPECT_EQ(sdk().Count("LoadRewarded"), 0);
  EXPECT_TRUE(starts.empty());
}

TEST_F(MediatedRewardTest, AUnitIsAskedFiveTimesInARowThenLeftUntilTheNextRequest) {
  sdk().script.units["A"].load = ScriptedResult::Failure;
  adapter->RequestAD();
  Frames(10);
  EXPECT_EQ(sdk().Count("LoadRewarded", "A"), 5);
  EXPECT_EQ(sdk().Count("LoadRewarded", "B"), 1);
  adapter->RequestAD();  // B is loaded and not asked again
  Frames(10);
  EXPECT_EQ(sdk().Count("LoadRewarded", "A"), 10);
  EXPECT_EQ(sdk().Count("LoadRewarded", "B"), 1);

  // Results for a unit of another group are ignored.
  sdk().RewardedLoadFailed.Invoke("Z", 3);
  sdk().RewardedLoaded.Invoke("Z");
  EXPECT_EQ(sdk().Count("LoadRewarded", "Z"), 0);
  EXPECT_EQ(adapter->_loadedTable.count("Z"), 0u);
}

TEST_F(MediatedRewardTest, AShowDuringTheLoadWaitIsRefusedEvenOnceAUnitLoaded) {
  EXPECT_FALSE(adapter->Show());  // nothing loaded: the wait asks for both units
  EXPECT_EQ(sdk().Count("LoadRewarded"), 2);
  // A requester in the frame of the load, before the wait's end-of-frame check.
  std::vector<bool> answers;
  sdk().RewardedLoaded.Add([&](const std::string&) { answers.push_back(adapter->Show()); });
  Frames(1);
  EXPECT_EQ(answers, (std::vector<bool>{false, false}));
  EXPECT_TRUE(adapter->IsLoaded());
  // The wait saw the load at that frame's end and ended without showing.
  EXPECT_FALSE(adapter->_waitingObject.Running());
  EXPECT_EQ(sdk().Count("ShowRewarded"), 0);
  EXPECT_EQ(sdk().Count("LoadRewarded"), 2);
  EXPECT_TRUE(adapter->Show());
}

TEST_F(MediatedRewardTest, AWaitThatFindsNothingAsksOnceMoreAfterTwoSeconds) {
  sdk().script.unit.load = ScriptedResult::None;
  EXPECT_FALSE(adapter->Show());
  Frames(38);
  EXPECT_TRUE(adapter->_waitingObject.Running());
  EXPECT_EQ(sdk().Count("LoadRewarded"), 2);
  Frames(4);
  EXPECT_FALSE(adapter->_waitingObject.Running());
  EXPECT_EQ(sdk().Count("LoadRewarded"), 4);
}

TEST_F(MediatedRewardTest, ARewardAndACloseInOneFrameGiveOneSuccessThenTheCloseStepTwoFramesLater) {
  adapter->RequestAD();
  Frames(1);
  CvsLoading::SetActive(true);
  ASSERT_TRUE(adapter->Show());
  Frames(1);  // displayed
  EXPECT_FALSE(BlockerShown());
  CvsLoading::SetActive(true);  // raised again: the close step must drop it
  int rewardFrame = -1;
  sdk().RewardedReceived.Add(
      [&](const std::string&, const engine::services::AdReward&) { rewardFrame = engine::Time::frameCount(); });
  for (int i = 0; i < 20 && rewardFrame < 0; ++i) Frames(1);
  ASSERT_EQ(outcomes.size(), 1u);
  EXPECT_TRUE(outcomes[0].success);
  EXPECT_EQ(outcomes[0].frame, rewardFrame);  // at the end of the reward's frame
  EXPECT_EQ(outcomes[0].item, "");            // whatever the SDK granted
  EXPECT_EQ(outcomes[0].amount, 0.0);
  EXPECT_EQ(outcomes[0].network, "MediationC:A");
  EXPECT_FALSE(adapter->IsShowing());
  const int loadsBefore = sdk().Count("LoadRewarded");
  Frames(1);
  EXPECT_TRUE(BlockerShown());
  Frames(1);  // the second frame after the close's
  EXPECT_FALSE(BlockerShown());
  EXPECT_EQ(sdk().Count("LoadRewarded", "A"), 2);
  EXPECT_EQ(sdk().Count("LoadRewarded"), loadsBefore + 1);  // B was still loaded
  Frames(5);
  EXPECT_EQ(outcomes.size(), 1u);
}

TEST_F(MediatedRewardTest, AFailedDisplayReportsFailureAtTheFrameEndThenDropsTheBlockerAndReloads) {
  sdk().script.unit.displayFails = true;
  adapter->RequestAD();
  Frames(1);
  ASSERT_TRUE(adapter->Show());
  CvsLoading::SetActive(true);
  Frames(1);
  ASSERT_EQ(outcomes.size(), 1u);
  EXPECT_FALSE(outcomes[0].success);
  EXPECT_EQ(outcomes[0].frame, engine::Time::frameCount());
  EXPECT_FALSE(adapter->IsShowing());
  EXPECT_FALSE(BlockerShown());
  EXPECT_EQ(sdk().Count("LoadRewarded", "A"), 2);
}

}  // namespace
