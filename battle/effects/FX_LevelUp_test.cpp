// The level-up banner of the menu canvas: shown by CvsInven::ShowLevelUp, letters one after another,
// off by itself, restarted by an enable.
#include "battle/effects/FX_LevelUp.h"

#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"
#include "screens/CvsInven.h"
#include "testing/FxStage.h"

namespace {

using engine::Vector3;
using kelvaris::testing::FxStage;

struct LevelUpStage {
  explicit LevelUpStage(const std::string& letters) {
    banner = FX_LevelUp::Build(stage.scene.inven->gameObject(), letters);
    stage.scene.inven->_goLevelUp = banner->gameObject();
  }
  // Seconds from now until the banner switches itself off.
  double UntilOff() {
    const double start = stage.Now();
    EXPECT_TRUE(stage.RunUntil([&] { return !banner->gameObject()->activeSelf(); }, 6.0f, 0.01f));
    return stage.Now() - start;
  }
  FxStage stage;
  FX_LevelUp* banner = nullptr;
};

TEST(LevelUpBanner, ShownByTheMenuAndOffAfterItsLetters) {
  // n letters: off at 2 (n - 1) × 0.15 + 2.1 s.
  struct Case {
    const char* letters;
    double off;
  };
  for (const Case& c : {Case{"L", 2.1}, Case{"LEVELUP", 3.9}}) {
    LevelUpStage s(c.letters);
    EXPECT_FALSE(s.banner->gameObject()->activeSelf());
    s.stage.scene.inven->ShowLevelUp();
    ASSERT_TRUE(s.banner->gameObject()->activeSelf());
    for (const auto& node : s.banner->_tsTextList) {
      EXPECT_FALSE(node->gameObject()->activeSelf());
      EXPECT_EQ(node->localScale(), Vector3::zero());
    }
    EXPECT_NEAR(s.UntilOff(), c.off, 0.025) << c.letters;
  }
}

TEST(LevelUpBanner, LettersAppearOneAfterAnotherAndAnEnableRestarts) {
  LevelUpStage s("LEVEL");
  s.stage.scene.inven->ShowLevelUp();
  s.stage.Run(0.2f, 0.01f);
  const auto& nodes = s.banner->_tsTextList;
  EXPECT_TRUE(nodes[0]->gameObject()->activeSelf());
  EXPECT_NEAR(nodes[0]->localScale().x, 1.2f, 1e-4f);
  EXPECT_TRUE(nodes[1]->gameObject()->activeSelf());
  EXPECT_FALSE(nodes[2]->gameObject()->activeSelf());

  // Asked again while it shows: it goes on as it was.
  s.stage.Run(1.0f, 0.01f);
  s.stage.scene.inven->ShowLevelUp();
  EXPECT_TRUE(nodes[4]->gameObject()->activeSelf());

  // Off and on again: from the first letter, the full time again.
  s.banner->gameObject()->SetActive(false);
  s.stage.scene.inven->ShowLevelUp();
  EXPECT_FALSE(nodes[0]->gameObject()->activeSelf());
  EXPECT_NEAR(s.UntilOff(), 2 * 4 * 0.15 + 2.1, 0.025);
  for (const auto& text : s.banner->_txtMeshList) EXPECT_EQ(text->color().a, 0.0f);
}

}  // namespace
