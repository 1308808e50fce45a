// The rolling slash: the field that travels with the caster, its speed-up, its end and its cancel.
#include "battle/effects/FX_RollSlash.h"

#include <gtest/gtest.h>

#include "battle/effects/FxCommon.h"
#include "battle/units/HitInfo.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "framework/MNObjectPool.h"
#include "testing/FxStage.h"

namespace {

using engine::Vector3;
using kelvaris::testing::FxStage;
using kelvaris::testing::HitProbe;

constexpr FxHitStyle kBlowStyle{FxHitStyles::kGrey, 90};

class RollSlashTest : public ::testing::Test {
 protected:
  RollSlashTest() {
    stage.Template("FX_RollSlash", FX_RollSlash::Build);
    caster = stage.Frozen(eTeamType::My, {0, 0, 0});
    caster->_stats._damage = 1000;
    inside = stage.Frozen(eTeamType::Enemy, {3, 0, 0});
    outside = stage.Frozen(eTeamType::Enemy, {20, 0, 0});
  }
  // Taken as the enhanced blow takes it: popped inactive, set up with a copy of the blow's hit.
  FX_RollSlash* Start(Entity* owner) {
    engine::SceneObject* obj = stage.scene.objectPool->PopFromPool("FX_RollSlash");
    auto* slash = obj->GetComponent<FX_RollSlash>();
    const HitInfo hit = caster ? FxCommon::MakeHit(*caster, kBlowStyle, 1.0f) : HitInfo{};
    slash->Init(owner, hit, 5.0f);
    return slash;
  }
  float Extra() const { return caster->_stats._addMoveSpeed; }

  FxStage stage;
  HitProbe* caster = nullptr;
  HitProbe* inside = nullptr;
  HitProbe* outside = nullptr;
};

TEST_F(RollSlashTest, FollowsTheCasterHitsAroundItAndSpeedsItUpWhileItHasATarget) {
  caster->_target = inside;
  const size_t freeAreas = stage.FreeCopies("ColliderAttack");
  FX_RollSlash* slash = Start(caster);
  EXPECT_TRUE(slash->gameObject()->activeSelf());
  EXPECT_TRUE(caster->_isEnhanceSkillPlaying);
  EXPECT_EQ(slash->transform()->localScale(), Vector3(1.5f, 1.5f, 1.5f));
  EXPECT_EQ(slash->transform()->position(), caster->GetCenterPosition());

  stage.Run(1.0f);
  EXPECT_FLOAT_EQ(Extra(), 10.0f);
  // Re-hit every 0.05 s after its last hit, each with the blow's style.
  EXPECT_GE(inside->hits.size(), 12u);
  EXPECT_EQ(inside->hits[0].hit._fontSize, 90);
  EXPECT_EQ(inside->hits[0].hit.Damage(), 1000);
  EXPECT_TRUE(outside->hits.empty());
  EXPECT_GE(stage.Sounds("kv_sfx_ingame_ultraskill_slash_1"), 12);

  // It travels with the caster, and turns toward the target.
  caster->transform()->SetPosition({2, 1, 0});
  stage.Run(0.04f);
  EXPECT_EQ(slash->transform()->position(), caster->GetCenterPosition());
  const float toTarget = FxCommon::ZAngleToward(caster->GetCenterPosition(), inside->GetCenterPosition());
  EXPECT_NEAR(slash->_tsRotationRoot->localEulerAngles().z, toTarget, 1e-3f);

  // Without a target it stays put and leaves the speed as it was.
  caster->_target = nullptr;
  caster->transform()->SetPosition({-1, 0, 0});
  stage.Run(0.1f);
  EXPECT_EQ(slash->transform()->position(), Vector3(2, 1, 0));
  EXPECT_FLOAT_EQ(Extra(), 10.0f);

  // The end at 5 s: speed 0 even without a target, the flag cleared, both objects back in their pools.
  stage.Run(3.9f);
  EXPECT_FALSE(slash->gameObject()->activeSelf());
  EXPECT_FLOAT_EQ(Extra(), 0.0f);
  EXPECT_FALSE(caster->_isEnhanceSkillPlaying);
  EXPECT_EQ(stage.FreeCopies("ColliderAttack"), freeAreas + 1);
  const size_t hits = inside->hits.size();
  stage.Run(0.5f);
  EXPECT_EQ(inside->hits.size(), hits);
}

TEST_F(RollSlashTest, TheCleanUpEndsItOnceAndAnEndedFieldLeavesLaterFlagsAlone) {
  caster->_target = inside;
  FX_RollSlash* slash = Start(caster);
  stage.Run(0.5f);
  const size_t freeFields = stage.FreeCopies("FX_RollSlash");
  // The caster's clean-up: deactivated first, then cancelled.
  slash->gameObject()->SetActive(false);
  slash->RemoveObject();
  EXPECT_FALSE(caster->_isEnhanceSkillPlaying);
  EXPECT_FLOAT_EQ(Extra(), 0.0f);
  EXPECT_EQ(stage.FreeCopies("FX_RollSlash"), freeFields + 1);
  const size_t hits = inside->hits.size();
  stage.Run(0.5f);
  EXPECT_EQ(inside->hits.size(), hits) << "its area attack went back with it";

  // A later enhanced skill's flag survives a repeated cancel and the first life's end time.
  caster->_isEnhanceSkillPlaying = true;
  slash->RemoveObject();
  stage.Run(5.0f);
  EXPECT_TRUE(caster->_isEnhanceSkillPlaying);
  EXPECT_EQ(stage.FreeCopies("FX_RollSlash"), freeFields + 1);
}

TEST_F(RollSlashTest, WithoutACasterItGoesBackAtOnce) {
  const size_t freeFields = stage.FreeCopies("FX_RollSlash");
  const size_t freeAreas = stage.FreeCopies("ColliderAttack");
  FX_RollSlash* slash = Start(nullptr);
  EXPECT_FALSE(slash->gameObject()->activeSelf());
  EXPECT_EQ(stage.FreeCopies("FX_RollSlash"), freeFields + 1);
  EXPECT_EQ(stage.FreeCopies("ColliderAttack"), freeAreas);
  stage.Run(0.5f);
  EXPECT_TRUE(inside->hits.empty());
}

}  // namespace
