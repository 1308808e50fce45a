// The experience popup and the menu canvas's experience grant that shows it.
#include "battle/feedback/ExpGetPop.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "data/player/MNData.h"
#include "data/spec/LanguageMetaData.h"
#include "data/spec/SpecDataManager.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "online/ConfigRecords.h"
#include "screens/CvsInven.h"
#include "testing/GameTest.h"
#include "testing/SavingData.h"

namespace {

using kelvaris::testing::SavingData;

// Builds the menu canvas around a fresh player whose data object counts its saves, so the tests
// can check popup, experience and saving together.
class ExpGetPopTest : public kelvaris::testing::GameTest {
 protected:
  ExpGetPopTest()
      : GameTest({.spec = Spec::Sample,
                  .player = Player::New,
                  .languageManager = true,
                  .popups = true,
                  .makeData = SavingData::Make}) {
    // This record supplies the title the first test expects; without it there would be no "EXP"
    // entry to look up.
    spec->SetServerLanguageData({LanguageMetaData{800303, "local_414", "EXP"}});
    ConfigData cap;
    cap.key = "user_level_max";
    cap.value = "100";
    data->SetConfig({cap});
    ExpGetPop::RegisterPrefab();
    inven = engine::SceneObject::CreateUI("CvsInven")->AddComponent<CvsInven>();
  }
  // The time scale is global, so the pause test must not leave it at 0 for later tests, even when
  // one of its assertions stops it early.
  ~ExpGetPopTest() override { engine::Time::SetTimeScale(1.0f); }

  static std::vector<ExpGetPop*> Popups() { return engine::FindObjectsOfType<ExpGetPop>(); }
  SavingData& saving() { return static_cast<SavingData&>(*data); }

  CvsInven* inven = nullptr;
};

TEST_F(ExpGetPopTest, ShowsTitleAndAmountAndClosesItselfTwoSecondsLater) {
  ExpGetPop* pop = ExpGetPop::ShowPop(150);
  ASSERT_NE(pop, nullptr);
  // The popup destroys itself, so the end is checked through a Ref that turns false; the raw
  // pointer must not be used by then.
  const engine::Ref<ExpGetPop> ref(pop);
  EXPECT_EQ(pop->titleText->text(), "EXP");
  EXPECT_EQ(pop->expAmountText->text(), "x150");
  EXPECT_TRUE(pop->Showing());

  Frames(39);  // 1.95 s
  EXPECT_TRUE(pop->Showing());
  // 41 frames of 0.05 s make 2.05 s, just past the two seconds.
  Frames(2);
  EXPECT_FALSE(pop->Showing());
  Frames(4);  // the hide animation, then the popup destroys itself
  EXPECT_FALSE(ref);
}

TEST_F(ExpGetPopTest, StaysOpenWhileTheGameIsPaused) {
  const engine::Ref<ExpGetPop> pop(ExpGetPop::ShowPop(20));
  engine::Time::SetTimeScale(0.0f);
  // 100 frames would be 5 s at normal speed, so staying open shows that the countdown follows
  // scaled time.
  Frames(100);
  ASSERT_TRUE(pop);
  EXPECT_TRUE(pop->Showing());
  engine::Time::SetTimeScale(1.0f);
  // 2.25 s of running time covers the full two seconds and the hide animation.
  Frames(45);
  EXPECT_FALSE(pop);
}

TEST_F(ExpGetPopTest, GetExpShowsAddsAndSavesOnlyPositiveAmounts) {
  const int32_t level = data->userData.level;
  const int64_t exp = data->userData.exp;
  ASSERT_GT(data->GetNeedExp(), 2 * 6);  // no level-up in between

  // Zero and negative amounts must leave no trace: no popup, no change of experience and no save.
  for (int32_t nothing : {0, -3}) inven->GetExp(nothing);
  EXPECT_TRUE(Popups().empty());
  EXPECT_EQ(data->userData.exp, exp);
  EXPECT_EQ(saving().saves, 0);

  inven->GetExp(6);
  inven->GetExp(6);
  // Two gains: two popups.
  ASSERT_EQ(Popups().size(), 2u);
  for (ExpGetPop* pop : Popups()) EXPECT_EQ(pop->expAmountText->text(), "x6");
  EXPECT_EQ(data->userData.level, level);
  EXPECT_EQ(data->userData.exp, exp + 12);
  // The gains are not batched: two calls give two saves.
  EXPECT_EQ(saving().saves, 2);
  Frames(45);
  EXPECT_TRUE(Popups().empty());
}

}  // namespace
