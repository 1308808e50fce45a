// The knife fan: its tilt, the blades one after another, their fade and sparks, and a restart.
#include "battle/effects/AssassinKnifeBlades.h"

#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "framework/Util.h"
#include "testing/FxStage.h"

namespace {

using engine::Vector3;
using kelvaris::testing::FxStage;

class KnifeBladesTest : public ::testing::Test {
 protected:
  KnifeBladesTest() {
    // One copy made up front: its creation enable draws its tilt before the test scripts the draws.
    stage.Template("FX_AssassinKnifeBlades", AssassinKnifeBlades::Build, 1);
  }
  AssassinKnifeBlades* Spawn() {
    stage.scene.random().ScriptInts({42});
    engine::SceneObject* obj = kelvaris::Util::StartFX({1, 2, 0}, Vector3::one(), "FX_AssassinKnifeBlades", 1, nullptr);
    return obj->GetComponent<AssassinKnifeBlades>();
  }
  static void ExpectHidden(const AssassinKnifeBlades& fan) {
    for (size_t i = 0; i < fan._tsList.size(); ++i) {
      EXPECT_EQ(fan._sprList[i]->color(), engine::Color(0, 0, 0, 0)) << i;
      EXPECT_FALSE(fan._goHitFx[i]->activeSelf()) << i;
      EXPECT_FALSE(fan._trailList[i]->enabled()) << i;
    }
  }

  FxStage stage;
};

TEST_F(KnifeBladesTest, BladesFlyOutOneAfterAnotherFadeAndShowTheirSparks) {
  AssassinKnifeBlades* fan = Spawn();
  ASSERT_EQ(fan->_tsList.size(), 6u);
  const Vector3 tilt = fan->_tsRoot->localEulerAngles();
  EXPECT_NEAR(tilt.x, 60.0f, 1e-3f);
  EXPECT_NEAR(tilt.z, 42.0f, 1e-3f);
  ExpectHidden(*fan);

  // Blade i leaves i × _delay2 s after the enable (spread out here to tell them apart) and reaches y 3 in
  // 0.15 s, linearly.
  fan->gameObject()->SetActive(false);
  fan->_delay2 = 0.05f;
  fan->gameObject()->SetActive(true);
  stage.Run(0.12f, 0.01f);
  for (size_t i = 0; i < 6; ++i) {
    const bool out = i <= 2;
    EXPECT_EQ(fan->_trailList[i]->enabled(), out) << i;
    EXPECT_EQ(fan->_sprList[i]->color().a, out ? 1.0f : 0.0f) << i;
  }
  EXPECT_GT(fan->_tsList[0]->localPosition().y, fan->_tsList[2]->localPosition().y);
  EXPECT_GT(fan->_tsList[2]->localPosition().y, 0.5f - 1e-4f);

  stage.Run(0.45f, 0.01f);
  for (size_t i = 0; i < 6; ++i) {
    EXPECT_EQ(fan->_tsList[i]->localPosition(), Vector3(0, 3, 0)) << i;
    EXPECT_EQ(fan->_sprList[i]->color(), engine::Color(0, 0, 0, 0)) << i;
    EXPECT_TRUE(fan->_goHitFx[i]->activeSelf()) << i;
  }
  // Its template's timed return.
  stage.Run(0.6f);
  EXPECT_FALSE(fan->gameObject()->activeSelf());
}

TEST_F(KnifeBladesTest, AnEnableBeforeTheBladesLandedStartsOver) {
  AssassinKnifeBlades* fan = Spawn();
  stage.Run(0.1f, 0.01f);
  stage.scene.random().ScriptInts({7});
  fan->gameObject()->SetActive(false);
  fan->gameObject()->SetActive(true);
  EXPECT_NEAR(fan->_tsRoot->localEulerAngles().z, 7.0f, 1e-3f);
  ExpectHidden(*fan);
  // The first run's tweens are gone: no spark shows before the new blades land.
  stage.Run(0.14f, 0.01f);
  for (size_t i = 0; i < 6; ++i) EXPECT_FALSE(fan->_goHitFx[i]->activeSelf()) << i;
  stage.Run(0.3f, 0.01f);
  for (size_t i = 0; i < 6; ++i) EXPECT_TRUE(fan->_goHitFx[i]->activeSelf()) << i;
}

}  // namespace
