// The arena HUD: its canvas off from the first frame, Show / Hide, the count-in object, and the layout
// and status bars a match's Sync binds.
#include "online/CvsPvp.h"

#include <gtest/gtest.h>

#include <memory>

#include "battle/units/AIEntity.h"
#include "battle/units/HeroEntity.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "flow/MNGame.h"
#include "online/PvpController.h"
#include "online/UIPvpStatusBar.h"
#include "testing/BattleScene.h"

namespace {

using kelvaris::testing::BattleScene;

// Gives the stage a hero before each test, since Sync binds bar 0 to the stage's hero whatever the
// mode.
class CvsPvpTest : public ::testing::Test {
 protected:
  CvsPvpTest() {
    hero = BattleScene::AddUnit<HeroEntity>(eTeamType::My, eUnitType::Hero);
    scene.game->_heroEntity = hero;
  }
  // Replaces the stage's controller, so a reference from an earlier call should not be used after
  // the next one. Opponents are enrolled in creation order, which is the order the bars are
  // checked in.
  PvpController& Match(eStageType type, int32_t opponents) {
    scene.game->pvpController = std::make_shared<PvpController>(type);
    PvpController& match = *scene.game->pvpController;
    for (int32_t i = 0; i < opponents; ++i) {
      match.EnrollEntity(BattleScene::AddUnit<AIEntity>(eTeamType::AI, eUnitType::Hero));
    }
    return match;
  }

  BattleScene scene;
  HeroEntity* hero = nullptr;
};

TEST_F(CvsPvpTest, CanvasShowHideAndCounter) {
  CvsPvp* hud = CvsPvp::Build();
  EXPECT_EQ(&CvsPvp::Instance(), hud);
  ASSERT_NE(hud->Cvs(), nullptr);
  // Has to be read before the step: Build leaves the canvas enabled and only Start turns it off.
  EXPECT_TRUE(hud->Cvs()->enabled());
  scene.Step();
  EXPECT_FALSE(hud->Cvs()->enabled()) << "off from its first frame";
  // Switches the whole object off so that the next lines prove Show reactivates it, not just the
  // canvas.
  hud->gameObject()->SetActive(false);
  EXPECT_EQ(hud->Show(), hud);
  EXPECT_TRUE(hud->gameObject()->activeSelf());
  EXPECT_TRUE(hud->Cvs()->enabled());
  EXPECT_EQ(hud->Hide(), hud);
  EXPECT_FALSE(hud->Cvs()->enabled());
  EXPECT_TRUE(hud->gameObject()->activeSelf());
  hud->ShowCounter();
  EXPECT_TRUE(hud->counterUI->activeSelf());
  hud->HideCounter();
  EXPECT_FALSE(hud->counterUI->activeSelf());
}

TEST_F(CvsPvpTest, SyncBindsTheLayoutOfTheMode) {
  CvsPvp* hud = CvsPvp::Build();
  // The stage has no controller yet, so this call takes the early return and binds nothing.
  hud->Sync();
  EXPECT_TRUE(scene.log().Contains("no match to show"));

  const struct {
    eStageType type;
    int32_t opponents;
    bool royale;
  } rows[] = {{eStageType::PVPRoom, 1, false}, {eStageType::PVPRoomMulti, 3, true}, {eStageType::Training, 0, false}};
  // One HUD serves all rows, so the training row also proves that the one-against-one root comes
  // back on after the battle royale.
  for (const auto& row : rows) {
    SCOPED_TRACE(static_cast<int>(row.type));
    PvpController& match = Match(row.type, row.opponents);
    hud->Sync();
    EXPECT_EQ(hud->oneOnOneUIRoot->activeSelf(), !row.royale);
    EXPECT_EQ(hud->battleRoyaleUIRoot->activeSelf(), row.royale);
    const auto& bars = row.royale ? hud->battleRoyalePvpUIs : hud->oneOnOnePvpUIs;
    // Asserted rather than expected, because the lines below index into the bars: three opponents
    // and the hero need four.
    ASSERT_EQ(bars.size(), row.royale ? 4u : 2u);
    EXPECT_EQ(bars[0]->_entity.get(), hero);
    for (int32_t i = 0; i < row.opponents; ++i) {
      EXPECT_EQ(bars[static_cast<size_t>(i) + 1]->_entity.get(), match.GetEntities()[static_cast<size_t>(i)].get());
    }
  }
}

}  // namespace
