// The ad rules: multiple-ad counting over the stored watch count, unregistered keys, the rule records.
#include "sdk/ADCondition.h"

#include <gtest/gtest.h>

#include <vector>

#include "testing/GameTest.h"

namespace {

using Zandrel::ADCondition;
using Zandrel::ADConditionValue;
using Zandrel::ADType;
using Zandrel::InterstitialApplyType;
using Zandrel::InterstitialType;
using Zandrel::MultipleAdType;
using Zandrel::ResponseInterstitialAdInfo;

// Google Test builds a new fixture for each test, so every test starts with unconfigured rules.
class ADConditionTest : public kelvaris::testing::GameTest {
 protected:
  ADCondition rules;
};

// Walks one key through two cycles of three and checks the stored count, the next ad's type and
// both counters at each step.
TEST_F(ADConditionTest, AMultipleAdKeyCountsItsCyclesFromTheStoredWatchCount) {
  struct Row {
    int32_t watched;
    ADType kind;
    int32_t shown;
    int32_t remaining;
  };
  // Counts 0 and 3 differ although both are multiples of 3: nothing watched shows 0 with 3 to go,
  // a finished cycle shows 3 with 0 to go.
  const std::vector<Row> rows = {
      {0, ADType::RewardedAdButNotPay, 0, 3}, {1, ADType::RewardedAdButNotPay, 1, 2},
      {2, ADType::RewardedAd, 2, 1},          {3, ADType::RewardedAdButNotPay, 3, 0},
      {4, ADType::RewardedAdButNotPay, 1, 2}, {5, ADType::RewardedAd, 2, 1},
  };
  rules.SetMultipleAdTye(MultipleAdType::AllReward);
  rules.AddMultipleAd("k", 3);
  rules.AddMultipleAd("k", 9);  // the first maximum stays
  for (const Row& row : rows) {
    SCOPED_TRACE(row.watched);
    EXPECT_EQ(plain->GetInt("AdKey_k", 0), row.watched);
    EXPECT_EQ(rules.GetTypeOfMultipleAd("k"), row.kind);
    EXPECT_EQ(rules.GetMulipleAdShowCount("k"), row.shown);
    EXPECT_EQ(rules.GetMultipleAdRemainCountFoReward("k"), row.remaining);
    // Moves the stored count on to the next row's watched value, so the rows must stay in order
    // and without gaps.
    rules.CompleteWatchingMultipleAd("k");
  }
  EXPECT_FALSE(plain->HasUnsavedChanges());  // each watch is flushed

  rules.SetMultipleAdTye(MultipleAdType::LastReward);
  // Written straight to the store: the rules keep no copy of the count, so the next question
  // already sees 0.
  plain->SetInt("AdKey_k", 0);
  EXPECT_EQ(rules.GetTypeOfMultipleAd("k"), ADType::Interstitial);
}

// Covers a key that was removed and one that was refused; both must behave like a key that was
// never added.
TEST_F(ADConditionTest, AnUnregisteredKeyIsUnknownLoggedAndNeverCounted) {
  rules.AddMultipleAd("gone", 2);
  rules.RemoveMultipleAd("gone");
  rules.AddMultipleAd("zero", 0);  // could never complete a cycle
  EXPECT_EQ(rules.GetTypeOfMultipleAd("gone"), ADType::Unknown);
  EXPECT_TRUE(log.Contains("Can't getting ad type that this multiple item is not registrated. key : gone"));
  rules.CompleteWatchingMultipleAd("gone");
  EXPECT_EQ(rules.GetMulipleAdShowCount("zero"), 0);
  EXPECT_EQ(rules.GetMultipleAdRemainCountFoReward("gone"), 0);
  // One from the completed watch and one from each of the two counters; the type query logs its
  // own longer message with the key in it.
  EXPECT_EQ(log.Count("This multiple item is not registrated."), 3);
  // The refused watch must return before it touches the store.
  EXPECT_FALSE(plain->HasKey("AdKey_gone"));
}

TEST_F(ADConditionTest, RuleRecordsSetTheFormatsAndTheLaterTriggerWins) {
  EXPECT_TRUE(rules.IsEnableBanner());
  EXPECT_FALSE(rules.IsEnableInterstitial());
  EXPECT_FALSE(rules.IsEnableMultipleAd());

  // Both records use condition 5, with thresholds 60 and 120, while their timing rules differ. So
  // one trigger must be replaced, and two apply rules must remain.
  std::vector<ResponseInterstitialAdInfo> infos(2);
  infos[0].apply = 1;
  infos[0].timing_apply = 2;
  infos[0].timing_value = 4;
  infos[0].condition = 5;
  infos[0].condition_value = 60;
  infos[1].timing_apply = 1;
  infos[1].timing_value = 30;
  infos[1].condition = 5;
  infos[1].condition_value = 120;
  rules.SetInterstitial(&infos);
  EXPECT_TRUE(rules.IsEnableInterstitial());
  // The timing numbers come as 2, then 1, so this shows list order and not order by enum value.
  EXPECT_EQ(rules.GetInterstitialApplies(),
            (std::vector<InterstitialApplyType>{InterstitialApplyType::AfterLaunchFewTimes,
                                                InterstitialApplyType::AfterFewSeconds}));
  EXPECT_EQ(rules.GetInterstitialApplyValue(InterstitialApplyType::AfterFewSeconds), 30.0f);
  EXPECT_EQ(rules.GetInterstitialApplyValue(InterstitialApplyType::RepeatAtLaunch), 0.0f);
  ADConditionValue value;
  EXPECT_TRUE(rules.TryGetInterstitialValue(InterstitialType::ReactiveApp, value));
  EXPECT_EQ(value.value1, 120.0f);
  EXPECT_FALSE(rules.HasInterstitialValue(InterstitialType::ReturnLobby));

  // An empty list is a valid record that wipes the rules, unlike the null passed at the end, which
  // changes nothing.
  std::vector<ResponseInterstitialAdInfo> none;
  rules.SetInterstitial(&none);
  EXPECT_FALSE(rules.IsEnableInterstitial());
  EXPECT_TRUE(rules.GetInterstitialApplies().empty());
  EXPECT_FALSE(rules.HasInterstitialValue(InterstitialType::ReactiveApp));

  Zandrel::ResponseAdInfo banner;
  banner.apply = 0;
  rules.SetBannerInfo(&banner);
  EXPECT_FALSE(rules.IsEnableBanner());
  Zandrel::ResponseContinuousAdInfo multiple;
  multiple.apply = 1;
  multiple.condition = 2;
  rules.SetMultipleAdInfo(&multiple);
  EXPECT_TRUE(rules.IsEnableMultipleAd());
  EXPECT_EQ(rules._multipleAdType, MultipleAdType::LastReward);

  // The flags now differ from their defaults, so the last two checks would notice a null that
  // reset them.
  rules.SetBannerInfo(nullptr);
  rules.SetMultipleAdInfo(nullptr);
  rules.SetInterstitial(nullptr);
  EXPECT_TRUE(log.Contains("ResponseAdInfo is null."));
  EXPECT_TRUE(log.Contains("ResponseContinuousAdInfo is null."));
  EXPECT_TRUE(log.Contains("ResponseInterstitialAdInfo is null."));
  EXPECT_FALSE(rules.IsEnableBanner());
  EXPECT_TRUE(rules.IsEnableMultipleAd());
}

}  // namespace
