// The blossom strike: its charge, five field-wide strikes a second apart, its return and its cancel.
#include "battle/effects/FX_BlossomSlash.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "framework/MNObjectPool.h"
#include "framework/Util.h"
#include "testing/FxStage.h"

namespace {

using engine::Vector3;
using kelvaris::testing::FxStage;
using kelvaris::testing::HitProbe;

class BlossomSlashTest : public ::testing::Test {
 protected:
  BlossomSlashTest() {
    stage.Template("FX_BlossomSlash", FX_BlossomSlash::Build);
    caster = stage.Frozen(eTeamType::My, {0, 0, 0});
    caster->_stats._damage = 1000;
    follower = engine::SceneObject::Create("Follower");
    follower->transform()->SetPosition({4, 2, 0});
  }
  // Spawned as the cast spawns it: under the camera follower, at its origin.
  FX_BlossomSlash* Spawn(float factor) {
    engine::SceneObject* obj = kelvaris::Util::StartFX({}, Vector3::one(), "FX_BlossomSlash", 1, follower);
    auto* fx = obj->GetComponent<FX_BlossomSlash>();
    fx->Init(caster, factor);
    return fx;
  }

  FxStage stage;
  HitProbe* caster = nullptr;
  engine::SceneObject* follower = nullptr;
};

TEST_F(BlossomSlashTest, FiveStrikesOverTheWholeFieldThenBackToThePool) {
  // Far apart on both sides: the strike is centred on the world origin, not on the caster.
  HitProbe* near = stage.Frozen(eTeamType::Enemy, {3, 0, 0});
  HitProbe* far = stage.Frozen(eTeamType::Enemy, {-60, 40, 0});
  HitProbe* friendUnit = stage.Frozen(eTeamType::My, {2, 0, 0});
  const double start = stage.Now();
  FX_BlossomSlash* fx = Spawn(1.5f);
  EXPECT_EQ(stage.Sounds("kv_sfx_ingame_skill_sakura_strike_1"), 1);

  stage.Run(2.2f);
  EXPECT_TRUE(near->hits.empty());
  EXPECT_EQ(fx->transform()->parent(), follower->transform());
  stage.Run(0.2f);
  // Detached at the charge's end, where the follower held it.
  EXPECT_EQ(fx->transform()->parent(), nullptr);
  EXPECT_EQ(fx->transform()->position(), Vector3(4, 2, 0));

  stage.Run(4.5f);
  for (HitProbe* unit : {near, far}) {
    ASSERT_EQ(unit->hits.size(), 5u);
    for (size_t i = 0; i < 5; ++i) {
      // Each strike's area attack hits 0.05 s after the strike.
      EXPECT_NEAR(unit->hits[i].time - start, 2.35 + static_cast<double>(i), 0.03) << i;
      const HitInfo& hit = unit->hits[i].hit;
      EXPECT_EQ(hit.Damage(), 1500);
      EXPECT_FALSE(hit._isCritical);
      EXPECT_EQ(hit._fontSize, 100);
      EXPECT_EQ(hit._fontColor, engine::Color(1.0f, 59.0f / 255.0f, 227.0f / 255.0f, 1.0f));
    }
  }
  EXPECT_TRUE(friendUnit->hits.empty());
  EXPECT_EQ(stage.Sounds("kv_sfx_ingame_skill_sakura_strike_2"), 5);
  EXPECT_EQ(stage.shakes(), 5);

  EXPECT_TRUE(fx->gameObject()->activeSelf());
  const size_t free = stage.FreeCopies("FX_BlossomSlash");
  stage.Run(0.4f);  // 7.3 s
  EXPECT_FALSE(fx->gameObject()->activeSelf());
  EXPECT_EQ(stage.FreeCopies("FX_BlossomSlash"), free + 1);
}

TEST_F(BlossomSlashTest, ACleanUpBeforeTheChargeEndsStrikesNothingAndReturnsIt) {
  HitProbe* orc = stage.Frozen(eTeamType::Enemy, {3, 0, 0});
  FX_BlossomSlash* fx = Spawn(1.0f);
  stage.Run(1.0f);
  const size_t free = stage.FreeCopies("FX_BlossomSlash");
  // The caster's clean-up: deactivated first, then cancelled; a second cancel changes nothing.
  fx->gameObject()->SetActive(false);
  fx->RemoveObject();
  fx->RemoveObject();
  EXPECT_EQ(stage.FreeCopies("FX_BlossomSlash"), free + 1);
  stage.Run(7.0f);
  EXPECT_TRUE(orc->hits.empty());
  EXPECT_EQ(stage.Sounds("kv_sfx_ingame_skill_sakura_strike_2"), 0);

  // Popped again, the copy runs a full life of its own.
  FX_BlossomSlash* again = Spawn(1.0f);
  ASSERT_EQ(again, fx);
  stage.Run(7.4f);
  EXPECT_EQ(orc->hits.size(), 5u);
  EXPECT_FALSE(again->gameObject()->activeSelf());
}

TEST_F(BlossomSlashTest, AStrikeWithoutItsCasterHitsNothing) {
  HitProbe* orc = stage.Frozen(eTeamType::Enemy, {3, 0, 0});
  FX_BlossomSlash* fx = Spawn(1.0f);
  caster->gameObject()->SetActive(false);
  engine::SceneObject::Destroy(caster->gameObject());
  stage.Run(7.4f);
  EXPECT_TRUE(orc->hits.empty());
  EXPECT_EQ(stage.Sounds("kv_sfx_ingame_skill_sakura_strike_2"), 5);
  EXPECT_FALSE(fx->gameObject()->activeSelf());
}

}  // namespace
