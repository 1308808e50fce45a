// The purchase and rewarded-ad entries every lobby screen goes through.
#include "screens/LobbyRequests.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/player/MNData.h"
#include "engine/core/SceneObject.h"
#include "screens/PopupShop.h"
#include "testing/LobbyTest.h"

namespace {

using Zandrel::RewardedAdResult;
namespace screens = kelvaris::screens;

// Keeps a shop popup alive in the lobby, because the purchase flow refreshes it and its
// iapRefreshes list records the result of each refresh.
class LobbyRequestsTest : public kelvaris::testing::LobbyTest {
 protected:
  LobbyRequestsTest() { shop = engine::SceneObject::CreateUI("PopupShop")->AddComponent<PopupShop>(); }
  PopupShop* shop = nullptr;
};

// CompletePurchase returns false since no purchase is pending, which shows that the store was not
// asked at all.
TEST_F(LobbyRequestsTest, AnEmptyProductIdIsRefusedBeforeTheBlocker) {
  bool called = false;
  screens::BuyProduct("", [&](bool, const std::string&) { called = true; });
  EXPECT_FALSE(lobby.BlockerShown());
  EXPECT_TRUE(lobby.pendingPurchases().empty());
  EXPECT_FALSE(lobby.CompletePurchase(true));
  EXPECT_FALSE(called);
  EXPECT_TRUE(log.Contains("without a product id"));
}

// Runs a success and a failure through the same steps, since both must refresh the shop and drop
// the blocker before the callback runs. The checks inside the callback prove that order; the ones
// after CompletePurchase could not.
TEST_F(LobbyRequestsTest, TheCommonGrantAndRefreshRunBeforeTheScreensCallback) {
  struct Case {
    bool ok;
  } cases[] = {{true}, {false}};
  for (const Case& c : cases) {
    // Cleared for each case, so a size of 1 means one refresh for this purchase and not one left
    // from the case before.
    shop->iapRefreshes.clear();
    std::vector<std::string> seen;
    screens::BuyProduct("kelvaris_gem_1_100", [&](bool ok, const std::string& pid) {
      // By now the store flow has refreshed the shop and dropped the blocker.
      EXPECT_EQ(shop->iapRefreshes.size(), 1u);
      EXPECT_FALSE(lobby.BlockerShown());
      seen.push_back((ok ? "ok " : "failed ") + pid);
    });
    EXPECT_TRUE(lobby.BlockerShown()) << c.ok;
    EXPECT_EQ(lobby.pendingPurchases(), std::vector<std::string>{"kelvaris_gem_1_100"});
    EXPECT_TRUE(seen.empty());
    ASSERT_TRUE(lobby.CompletePurchase(c.ok));
    EXPECT_EQ(seen, std::vector<std::string>{(c.ok ? "ok " : "failed ") + std::string("kelvaris_gem_1_100")});
    ASSERT_EQ(shop->iapRefreshes.size(), 1u);
    EXPECT_EQ(shop->iapRefreshes[0].rst, c.ok);
    EXPECT_FALSE(lobby.BlockerShown());
    EXPECT_TRUE(lobby.pendingPurchases().empty());
  }
  EXPECT_EQ(data.GetPayCnt(), 1);  // only the success counts
}

// The answer is scripted for 1 second. At 0.5 the blocker is still up and no answer has come; at
// 1.1 the callback has run once with the scripted result, and the blocker was already down when it
// did.
TEST_F(LobbyRequestsTest, ARewardedAdHoldsTheBlockerUntilItsAnswer) {
  for (RewardedAdResult scripted : {RewardedAdResult::Received, RewardedAdResult::Reserve, RewardedAdResult::Failed}) {
    // Empties the request and float logs, so the checks below see this round's ad alone.
    lobby.ClearLogs();
    lobby.ScriptAd(scripted, 1.0f);
    std::vector<RewardedAdResult> answers;
    screens::RequestRewardedAd("shop_free_gem", [&](RewardedAdResult r) {
      EXPECT_FALSE(lobby.BlockerShown());
      answers.push_back(r);
    });
    EXPECT_EQ(lobby.adRequests(), std::vector<std::string>{"shop_free_gem"});
    lobby.Seconds(0.5f);
    EXPECT_TRUE(lobby.BlockerShown());
    EXPECT_TRUE(answers.empty());
    lobby.Seconds(0.6f);
    EXPECT_EQ(answers, std::vector<RewardedAdResult>{scripted});
    EXPECT_FALSE(lobby.BlockerShown());
    // The answer ended the time-out: nothing floats later.
    lobby.Seconds(5.0f);
    EXPECT_TRUE(lobby.floats().empty());
  }
}

// No ad is scripted, so the service stays silent. The checks at 4.9 and 5.1 seconds place the
// time-out between them; it shows Ad_load_fail and leaves the callback uncalled, so a screen must
// not wait for it to clean up.
TEST_F(LobbyRequestsTest, WithNoAnswerTheTimeOutDropsTheBlockerAndSaysSo) {
  bool answered = false;
  screens::RequestRewardedAd("shop_free_pet", [&](RewardedAdResult) { answered = true; });
  lobby.Seconds(4.9f);
  EXPECT_TRUE(lobby.BlockerShown());
  lobby.Seconds(0.2f);
  EXPECT_FALSE(lobby.BlockerShown());
  EXPECT_EQ(lobby.floats(), std::vector<std::string>{"Ad_load_fail"});
  EXPECT_FALSE(answered);
}

}  // namespace
