/*
 * Drives the shine inside a lobby scene and samples the light's position and colour at chosen
 * times: during the delay, partway through the first pass, and across the jump back to the start.
 */
#include "screens/UILightMaskFx.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Color.h"
#include "engine/ui/Image.h"
#include "screens/CvsInven.h"
#include "testing/LobbyTest.h"

namespace {

using UILightMaskFxTest = kelvaris::testing::LobbyTest;

TEST_F(UILightMaskFxTest, TheLightWaitsThenSweepsAndFadesOverAndOver) {
  engine::SceneObject* root = engine::SceneObject::CreateUI("Shine", lobby.menu()->gameObject());
  // Kept inactive while the fields are filled in, so that Start finds the light and both positions
  // when the object is switched on.
  root->SetActive(false);
  auto* fx = root->AddComponent<UILightMaskFx>();
  engine::SceneObject* light = engine::SceneObject::CreateUI("Light", root);
  fx->_tsLight = light->transform();
  fx->_imgLight = light->AddComponent<engine::ui::Image>();
  // Half-transparent red, so the later check for full red and green can only pass if the
  // sequence's start callback painted it white.
  fx->_imgLight->SetColor(engine::Color(1, 0, 0, 0.5f));
  fx->_startPos = engine::Vector3(-100, 0, 0);
  fx->_endPos = engine::Vector3(100, 0, 0);
  // Away from _startPos, so reading -100 afterwards proves that Start moved it.
  light->transform()->SetLocalPosition(engine::Vector3(7, 7, 0));
  root->SetActive(true);

  lobby.Frames(1);
  EXPECT_EQ(light->transform()->localPosition().x, -100.0f);
  lobby.Seconds(0.9f);
  EXPECT_EQ(light->transform()->localPosition().x, -100.0f) << "still in its delay";
  // Started: opaque white, then moving and fading.
  lobby.Seconds(0.35f);
  const float x = light->transform()->localPosition().x;
  EXPECT_GT(x, -100.0f);
  EXPECT_LT(fx->_imgLight->color().a, 1.0f);
  EXPECT_EQ(fx->_imgLight->color().r, 1.0f);
  EXPECT_EQ(fx->_imgLight->color().g, 1.0f);
  // The loop lasts the longer of the move and the fade (1.2 s) and starts again from the start.
  float lowest = 1.0f;
  bool restarted = false;
  float previous = light->transform()->localPosition().x;
  for (int f = 0; f < 40; ++f) {
    lobby.Frames(1);
    lowest = std::min(lowest, fx->_imgLight->color().a);
    const float now = light->transform()->localPosition().x;
    // Within a pass x only grows from -100 towards 100, so a drop means a new pass.
    if (now < previous) restarted = true;
    previous = now;
  }
  EXPECT_TRUE(restarted);
  EXPECT_NEAR(lowest, 0.3f, 0.05f);
}

}  // namespace
