/*
 * Checks the camera conversions against positions worked out by hand, on a real engine with a
 * fixed resolution. The orthographic test sends a table of points to the screen and back at two
 * view sizes, then narrows the viewport and disables the camera. The perspective test uses a
 * square screen and a right angle, so extents equal distance.
 */
#include "engine/render/Camera.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Screen.h"

using namespace engine;
using namespace engine::render;

namespace {

struct CameraCase {
  float size;
  Vector3 world;
  Vector3 screen;
};

TEST(RenderCamera, OrthographicConversionsAtTwoSizes) {
  Engine eng;
  Screen::SetResolution(1080, 1920);
  auto* o = SceneObject::Create("Main Camera");
  o->tag = "MainCamera";
  o->transform()->SetPosition({2, 1, -10});
  auto* cam = o->AddComponent<Camera>();
  ASSERT_EQ(Camera::main(), cam);
  // Half height = size; half width = size x 1080 / 1920.
  CameraCase cases[] = {
      {5.0f, {2, 1, 0}, {540, 960, 10}},
      {5.0f, {2 + 2.8125f, 6, 0}, {1080, 1920, 10}},
      {5.0f, {2 - 1.40625f, 1 - 2.5f, 5}, {270, 480, 15}},
      {10.0f, {2 + 2.8125f, 6, 0}, {810, 1440, 10}},
      {10.0f, {2 - 5.625f, 1 - 10, 0}, {0, 0, 10}},
  };
  // Third case: the half width is 2.8125, so the point lies half of that left of centre, at
  // viewport 0.25 and pixel 270. Its z is 5 - (-10) = 15.
  for (const auto& c : cases) {
    cam->orthographicSize = c.size;
    Vector3 s = cam->WorldToScreenPoint(c.world);
    EXPECT_NEAR(s.x, c.screen.x, 1e-3f);
    EXPECT_NEAR(s.y, c.screen.y, 1e-3f);
    EXPECT_NEAR(s.z, c.screen.z, 1e-4f);
    Vector3 back = cam->ScreenToWorldPoint(s);
    EXPECT_NEAR(back.x, c.world.x, 1e-4f);
    EXPECT_NEAR(back.y, c.world.y, 1e-4f);
  }

  // A viewport on the right half: its own aspect and pixel rectangle.
  cam->orthographicSize = 5.0f;
  cam->rect = {0.5f, 0.0f, 0.5f, 1.0f};
  EXPECT_EQ(cam->pixelRect(), Rect(540, 0, 540, 1920));
  Vector3 center = cam->WorldToScreenPoint({2, 1, 0});
  EXPECT_NEAR(center.x, 810.0f, 1e-3f);
  // The rect is now 540 x 1920 pixels, so the half width is 5 x 540 / 1920 = 1.40625, and this
  // offset lands exactly on the right edge.
  Vector3 vp = cam->WorldToViewportPoint({2 + 5 * 540.0f / 1920.0f, 1, 0});
  EXPECT_NEAR(vp.x, 1.0f, 1e-5f);

  // Disabled cameras are not main.
  cam->SetEnabled(false);
  EXPECT_EQ(Camera::main(), nullptr);
}

TEST(RenderCamera, PerspectiveWidensWithDistance) {
  Engine eng;
  Screen::SetResolution(1000, 1000);
  auto* cam = SceneObject::Create("Cam")->AddComponent<Camera>();
  cam->orthographic = false;
  cam->fieldOfView = 90.0f;  // half height = distance
  Vector3 s = cam->WorldToScreenPoint({4, 4, 4});
  EXPECT_NEAR(s.x, 1000.0f, 1e-2f);
  EXPECT_NEAR(s.y, 1000.0f, 1e-2f);
  // Screen x 0 is viewport 0, half a view left of centre; at distance 8 the half width is 8.
  Vector3 w = cam->ScreenToWorldPoint({0, 500, 8});
  EXPECT_NEAR(w.x, -8.0f, 1e-3f);
}

}  // namespace
