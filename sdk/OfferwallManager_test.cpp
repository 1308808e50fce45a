// The offer wall over the scripted offer-wall SDK: the connection, the privacy flags, requests and their
// answers, the user id per request, and the balance poll on game time.
#include "sdk/OfferwallManager.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/Settings.h"
#include "engine/core/Time.h"
#include "engine/services/Offerwall.h"
#include "online/NetworkManager.h"
#include "engine/core/Object.h"
#include "testing/GameTest.h"

namespace {

using engine::services::ScriptedOfferwall;
using engine::services::ScriptedResult;

// Long and uniform, so finding it in the log could hardly be chance.
const std::string kKey(60, 'k');

class OfferwallManagerTest : public kelvaris::testing::GameTest {
 protected:
  // The player is signed in, so the manager has a user id to send, 4321 in the checks below.
  OfferwallManagerTest()
      : GameTest({.player = Player::SignedIn, .settings = [](engine::Settings& s) {
                    s.Set("sdk.OfferwallManager.AndroidRealKey", kKey);
                    s.Set("sdk.OfferwallManager.offerwallId", "wall_main");
                  }}) {}

  // The manager after its first frame; connected one frame later unless the script says otherwise.
  OfferwallManager* Start(int frames = 2) {
    auto* wall = engine::SceneObject::Create("OfferwallManager")->AddComponent<OfferwallManager>();
    Frames(frames);
    return wall;
  }
  ScriptedOfferwall& sdk() { return *ScriptedOfferwall::Current(); }

  std::vector<bool> answers;
  // All recorded answers go to one list in order, so each check states every answer given so far,
  // not just the newest.
  std::function<void(bool)> Record() {
    return [this](bool shown) { answers.push_back(shown); };
  }
};

TEST_F(OfferwallManagerTest, BeforeTheConnectionOrAfterItFailedEveryRequestIsFalseAtOnce) {
  // After one frame Start has sent the connection request, but its answer is still a frame away.
  OfferwallManager* wall = Start(1);
  EXPECT_EQ(OfferwallManager::ins.get(), wall);
  EXPECT_EQ(sdk().appKey, kKey);
  EXPECT_FALSE(wall->IsConnected());
  wall->ShowOfferwall(Record());
  // No frame has run since the call, so the refusal came from inside ShowOfferwall.
  EXPECT_EQ(answers, std::vector<bool>{false});

  // Destroys at once, so OnDestroy has already cleared ins for the next check and the second
  // manager starts alone.
  engine::Object::DestroyImmediate(wall->gameObject());
  EXPECT_EQ(OfferwallManager::ins.get(), nullptr);
  sdk().script.connect = ScriptedResult::Failure;
  // Five frames leave time for a retry to show up; the two connections counted below are one for
  // each manager.
  wall = Start(5);
  EXPECT_FALSE(wall->IsConnected());
  EXPECT_EQ(sdk().Count("Connect"), 2);  // no retry
  wall->ShowOfferwall(Record());
  EXPECT_EQ(answers, (std::vector<bool>{false, false}));
  EXPECT_EQ(sdk().Count("RequestContent"), 0);
  // The app key must not reach the log, whether the connection succeeds or fails.
  EXPECT_FALSE(log.Contains(kKey));
}

TEST_F(OfferwallManagerTest, AConnectedWallSetsThePrivacyFlagsAndShowsOnlyItsOwnPlacementWithContent) {
  OfferwallManager* wall = Start();
  ASSERT_TRUE(wall->IsConnected());
  EXPECT_EQ(sdk().subjectToGDPR, true);
  EXPECT_EQ(sdk().userConsent, "0");
  EXPECT_EQ(sdk().belowConsentAge, true);
  EXPECT_EQ(sdk().usPrivacy, "1YYY");
  EXPECT_NE(wall->offerwallPlacement, 0);
  // Sent once, by the connection itself; no request has been made yet.
  EXPECT_EQ(sdk().userIds, std::vector<std::string>{"4321"});

  wall->ShowOfferwall(Record());
  // The answer list is still empty here although the wall is open, because true is held back until
  // the dismissal one frame later.
  Frames(1);  // content shown
  EXPECT_EQ(sdk().Count("ShowContent"), 1);
  EXPECT_TRUE(answers.empty());
  Frames(1);  // dismissed
  EXPECT_EQ(answers, std::vector<bool>{true});

  // Three refusals follow, each by its own cause: another placement's name, no content, and a
  // failed request. Each adds one false, and ShowContent stays at 1.
  sdk().script.placementName = "wall_other";
  wall->ShowOfferwall(Record());
  Frames(1);
  sdk().script.placementName.clear();
  sdk().script.content = false;
  wall->ShowOfferwall(Record());
  Frames(1);
  sdk().script.request = ScriptedResult::Failure;
  wall->ShowOfferwall(Record());
  Frames(1);
  EXPECT_EQ(answers, (std::vector<bool>{true, false, false, false}));
  EXPECT_EQ(sdk().Count("ShowContent"), 1);

  // Purchases and rewards are acknowledged, earned currency only shows the SDK's alert.
  sdk().PurchaseRequested.Invoke(wall->offerwallPlacement, 7);
  sdk().RewardRequested.Invoke(wall->offerwallPlacement, 8);
  sdk().CurrencyEarned.Invoke("coins", 50.0f);
  // The request numbers are handed back unchanged and in order, which is how the SDK knows what
  // was completed.
  EXPECT_EQ(sdk().completedRequests, (std::vector<int32_t>{7, 8}));
  ASSERT_EQ(sdk().alerts.size(), 1u);
  EXPECT_EQ(sdk().alerts[0].second, 50.0f);
}

TEST_F(OfferwallManagerTest, TwoRequestsGiveEveryAnswerToTheLaterFinishAndResendTheUserId) {
  OfferwallManager* wall = Start();
  std::vector<bool> first;
  wall->ShowOfferwall([&first](bool shown) { first.push_back(shown); });
  // Changed between the two requests, so the id sent with the second shows that it is read anew
  // each time.
  nm->uid = 99;  // signed in again meanwhile
  wall->ShowOfferwall(Record());
  // Two frames cover showing and dismissal; the third would reveal a surplus answer.
  Frames(3);
  EXPECT_TRUE(first.empty());
  EXPECT_EQ(answers, (std::vector<bool>{true, true}));
  // One id from the connection, then one from each request.
  EXPECT_EQ(sdk().userIds, (std::vector<std::string>{"4321", "4321", "99"}));
}

TEST_F(OfferwallManagerTest, TheBalanceIsAskedEveryThreeSecondsOfGameTimeWhileConnected) {
  sdk().script.connect = ScriptedResult::None;
  // 80 frames are 4 s, longer than the poll interval, so a poll that ignored the connection would
  // be caught.
  OfferwallManager* wall = Start(80);
  EXPECT_EQ(sdk().Count("RequestCurrencyBalance"), 0);  // never connected
  // Raised by hand between frames. The ticker is still 0 here, since Update does not count before
  // the connection.
  sdk().ConnectSucceeded.Invoke();
  ASSERT_TRUE(wall->IsConnected());
  Frames(59);  // 2.95 s
  EXPECT_EQ(sdk().Count("RequestCurrencyBalance"), 0);
  // The comparison is strict and 60 frames of 0.05 s add up to roughly 3 s, so rounding may delay
  // the poll to frame 61; two frames cover both cases.
  Frames(2);  // past 3 s
  EXPECT_EQ(sdk().Count("RequestCurrencyBalance"), 1);
  // 200 frames would be 10 s of game time; at scale 0 they add nothing to the ticker.
  engine::Time::SetTimeScale(0.0f);
  Frames(200);
  EXPECT_EQ(sdk().Count("RequestCurrencyBalance"), 1);
  engine::Time::SetTimeScale(1.0f);
  // 61 frames make 3.05 s, enough for a second poll even if the ticker was reset in the last frame
  // before the pause, and too short for a third.
  Frames(61);
  EXPECT_EQ(sdk().Count("RequestCurrencyBalance"), 2);
}

}  // namespace
