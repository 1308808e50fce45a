// The blow's banner: letters popping with a shake each, the fade, the return, restarts and early ends.
#include "battle/effects/FX_AssassinBlow.h"

#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/TextMesh.h"
#include "framework/LocalPrefsEx.h"
#include "framework/Util.h"
#include "testing/FxStage.h"

namespace {

using engine::Vector3;
using kelvaris::testing::FxStage;

class AssassinBlowBannerTest : public ::testing::Test {
 protected:
  AssassinBlowBannerTest() {
    stage.Template("FX_AssassinBlow", FX_AssassinBlow::Build);
  }
  FX_AssassinBlow* Spawn() {
    engine::SceneObject* obj = kelvaris::Util::StartFX({0, 2, 0}, Vector3(1.2f, 1.2f, 1.2f), "FX_AssassinBlow", 1, nullptr);
    start = stage.Now();
    return obj->GetComponent<FX_AssassinBlow>();
  }
  // Seconds from the spawn until the banner is back in its pool.
  double UntilPooled(FX_AssassinBlow* banner) {
    EXPECT_TRUE(stage.RunUntil([&] { return !banner->gameObject()->activeSelf(); }, 5.0f, 0.01f));
    return stage.Now() - start;
  }

  FxStage stage;
  double start = 0.0;
};

TEST_F(AssassinBlowBannerTest, FourLettersPopWithAShakeEachAndTheBannerIsPooledAt2_75) {
  FX_AssassinBlow* banner = Spawn();
  ASSERT_EQ(banner->_txtMeshList.size(), 4u);
  EXPECT_EQ(banner->_txtMeshList[0]->text(), "一");
  EXPECT_EQ(banner->_txtMeshList[3]->text(), "殺");
  for (const auto& node : banner->_tsTextList) EXPECT_EQ(node->localScale(), Vector3::zero());

  stage.Run(0.2f, 0.01f);
  // Letter 0 has popped (0.4 down to 0.2 over 0.15 s), letter 1 is on its way, 2 and 3 wait.
  EXPECT_NEAR(banner->_tsTextList[0]->localScale().x, 0.2f, 1e-4f);
  EXPECT_GT(banner->_tsTextList[1]->localScale().x, 0.2f);
  EXPECT_EQ(banner->_tsTextList[2]->localScale(), Vector3::zero());

  const size_t free = stage.FreeCopies("FX_AssassinBlow");
  EXPECT_NEAR(UntilPooled(banner), 2.75, 0.025);
  EXPECT_EQ(stage.FreeCopies("FX_AssassinBlow"), free + 1);
  EXPECT_EQ(stage.shakes(), 4);
  for (const auto& text : banner->_txtMeshList) EXPECT_EQ(text->color().a, 0.0f);
}

TEST_F(AssassinBlowBannerTest, WithTheShakeSwitchedOffItStillRunsItsCourse) {
  LocalPrefsEx::setInt("CAMERA_SHAKE", 1);
  FX_AssassinBlow* banner = Spawn();
  EXPECT_NEAR(UntilPooled(banner), 2.75, 0.025);
  EXPECT_EQ(stage.shakes(), 0);
}

TEST_F(AssassinBlowBannerTest, AnEnableRestartsItAndAnEarlyDeactivationStillPoolsIt) {
  FX_AssassinBlow* banner = Spawn();
  stage.Run(1.0f, 0.01f);
  // Off and on again in one frame: a fresh run from the first letter.
  banner->gameObject()->SetActive(false);
  banner->gameObject()->SetActive(true);
  start = stage.Now();
  for (const auto& node : banner->_tsTextList) EXPECT_EQ(node->localScale(), Vector3::zero());
  stage.Run(0.05f, 0.01f);
  EXPECT_TRUE(banner->gameObject()->activeSelf());
  EXPECT_NEAR(UntilPooled(banner), 2.75, 0.025);

  // Popped again and switched off by something else halfway: back in the pool, nothing more runs.
  FX_AssassinBlow* again = Spawn();
  ASSERT_EQ(again, banner);
  stage.Run(0.37f, 0.01f);  // letter 2's shake has begun
  const size_t free = stage.FreeCopies("FX_AssassinBlow");
  const int shakes = stage.shakes();
  again->gameObject()->SetActive(false);
  stage.Run(0.05f, 0.01f);
  EXPECT_EQ(stage.FreeCopies("FX_AssassinBlow"), free + 1);
  stage.Run(3.0f, 0.01f);
  EXPECT_EQ(stage.shakes(), shakes);
  EXPECT_EQ(stage.FreeCopies("FX_AssassinBlow"), free + 1);
}

}  // namespace
