// The HP bar: fill by HP over maximum, sprite by team, hidden until the first redraw.
#include "battle/units/HpBar.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "battle/units/Entity.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "testing/BattleScene.h"

namespace {

using kelvaris::testing::BattleScene;

// Each row builds a new unit, enables it at full health, runs Init, then sets the row's HP and
// maximum and redraws.
TEST(HpBarTest, FillSpriteAndVisibility) {
  BattleScene scene;
  const struct {
    eTeamType team;
    int64_t hp;
    int64_t max;
    float fill;
    const char* sprite;
  } rows[] = {
      {eTeamType::My, 500, 1000, 0.5f, "hpbar_my"},
      {eTeamType::Enemy, 0, 1000, 0.0f, "hpbar_enemy"},
      {eTeamType::AI, -30, 1000, 0.0f, "hpbar_enemy"},
      {eTeamType::None, 1500, 1000, 1.5f, "hpbar_enemy"},  // wider than full
      {eTeamType::Enemy, 10, 0, 0.0f, "hpbar_enemy"},      // no maximum: empty
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(static_cast<int>(row.team));
    engine::SceneObject* root = engine::SceneObject::Create("Unit");
    BattleScene::BuildUnitParts(*root, {});
    // The object stays inactive while team and maximum are set, so the enable step already works
    // with them.
    root->SetActive(false);
    auto* unit = root->AddComponent<Entity>();
    unit->_teamType = row.team;
    // The row's own maximum is applied later, so every unit starts from 1000, even the one whose
    // row has a maximum of 0.
    unit->_stats._hpMax = 1000;
    root->SetActive(true);
    HpBar* bar = unit->_hpBar.get();
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->gameObject()->activeSelf()) << "the enable step redraws the bar";
    EXPECT_EQ(bar->_sprRender->spriteName(), row.sprite);
    // A full fill here shows that enabling starts the unit at its maximum HP.
    EXPECT_FLOAT_EQ(bar->_tsHpBar->localScale().x, 1.0f);
    bar->Init(unit);
    EXPECT_FALSE(bar->gameObject()->activeSelf()) << "hidden until the first redraw";

    // The numbers go straight into the stats, so the test calls RefreshHp itself.
    unit->_stats._hp = row.hp;
    unit->_stats._hpMax = row.max;
    bar->RefreshHp();
    EXPECT_TRUE(bar->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(bar->_tsHpBar->localScale().x, row.fill);
    // Only the width follows HP; the height stays at full scale.
    EXPECT_EQ(bar->_tsHpBar->localScale().y, 1.0f);
  }
}

TEST(HpBarTest, SetActiveHpBarSwitchesTheFirstChild) {
  BattleScene scene;
  auto* bar = engine::SceneObject::Create("HpBar")->AddComponent<HpBar>();
  // Created first, so it is child 0, the one SetActiveHpBar reaches. The second child has to stay
  // on throughout.
  engine::SceneObject* first = engine::SceneObject::Create("Back", bar->gameObject());
  engine::SceneObject* second = engine::SceneObject::Create("Fill", bar->gameObject());
  bar->SetActiveHpBar(false);
  EXPECT_FALSE(first->activeSelf());
  EXPECT_TRUE(second->activeSelf());
  bar->SetActiveHpBar(true);
  EXPECT_TRUE(first->activeSelf());
  auto* empty = engine::SceneObject::Create("Bare")->AddComponent<HpBar>();
  empty->SetActiveHpBar(false);  // no child: nothing
  empty->RefreshHp();            // no unit: only shown
  EXPECT_TRUE(empty->gameObject()->activeSelf());
}

}  // namespace
