/*
 * Steps the engine by hand through camera shakes and compares the camera's position with where it
 * started. The fixture supplies what a shake needs: MNGame to host the routine and MNTimer to hold
 * the in-game camera. One test follows a shake from delay to end, the other removes its
 * preconditions in turn and expects a still camera.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/random/Random.h"
#include "engine/render/Camera.h"
#include "engine/store/MemoryStore.h"
#include "flow/MNGame.h"
#include "flow/MNTimer.h"
#include "framework/LocalPrefsEx.h"
#include "framework/Util.h"
#include "testing/GameTest.h"

namespace {

using engine::SceneObject;
using engine::Vector3;
using kelvaris::Util;

class ShakeTest : public kelvaris::testing::GameTest {
 protected:
  ShakeTest() : GameTest({.seed = 7}) {
    SceneObject::Create("Game")->AddComponent<MNGame>();
    auto* timer = SceneObject::Create("Timer")->AddComponent<MNTimer>();
    SceneObject* cam = SceneObject::Create("CamInGame");
    cam->transform()->SetPosition(kOrigin);
    timer->_camInGame = cam->AddComponent<engine::render::Camera>();
    // With the time scale at 0, a shake that counted scaled time would never leave its delay.
    camera = cam->transform();
    // The delay and the duration run on real time.
    engine::Time::SetTimeScale(0.0f);
  }

  static constexpr Vector3 kOrigin{1.0f, 2.0f, -10.0f};
  engine::Transform* camera = nullptr;
};

TEST_F(ShakeTest, ShakesAfterItsDelayAndRestoresYAndZ) {
  // Lasts 0.2 s after a delay of 0.1 s, and moves the camera by at most 0.5 per axis and frame.
  Util::StartNewEarthQuake(0.2f, 0.1f, 0.5f);
  eng.Step(0.05f);
  EXPECT_EQ(camera->position(), kOrigin);  // still in its delay

  bool moved = false;
  for (int i = 0; i < 5; ++i) {
    eng.Step(0.05f);
    Vector3 p = camera->position();
    moved = moved || p.y != kOrigin.y;
    // Each y is drawn around the starting y and not around the last one, so the distance stays
    // within the factor however many frames pass. The small margin allows for float rounding.
    EXPECT_NEAR(p.y, kOrigin.y, 0.5f + 1e-6f);
    EXPECT_EQ(p.z, kOrigin.z);
  }
  EXPECT_TRUE(moved);
  // These steps bring the total to 0.45 s, past the 0.3 s of delay and shake, so the routine has
  // written y and z back.
  for (int i = 0; i < 3; ++i) eng.Step(0.05f);
  Vector3 end = camera->position();
  EXPECT_EQ(end.y, kOrigin.y);
  EXPECT_EQ(end.z, kOrigin.z);
  // x drifts from frame to frame (the camera follower sets it anew in a running stage) and stays put.
  eng.Step(0.05f);
  EXPECT_EQ(camera->position(), end);
}

TEST_F(ShakeTest, NothingWhileDisabledOrWithoutTheControllerOrItsCamera) {
  LocalPrefsEx::setInt("CAMERA_SHAKE", 1);
  Util::StartNewEarthQuake(0.2f, 0.0f, 0.5f);
  // Ten steps make 0.5 s, well beyond the 0.2 s a shake would last.
  for (int i = 0; i < 10; ++i) eng.Step(0.05f);
  EXPECT_EQ(camera->position(), kOrigin);

  // The setting is switched back on first, so that the missing camera is what stops this shake.
  LocalPrefsEx::setInt("CAMERA_SHAKE", 0);
  MNTimer::ins->_camInGame.reset();
  Util::StartNewEarthQuake(0.2f, 0.0f, 0.5f);
  for (int i = 0; i < 10; ++i) eng.Step(0.05f);
  EXPECT_EQ(camera->position(), kOrigin);

  engine::Object::DestroyImmediate(MNGame::ins->gameObject());
  Util::StartNewEarthQuake(0.2f, 0.0f, 0.5f);  // no controller to host it
  eng.Step(0.05f);
  EXPECT_EQ(camera->position(), kOrigin);
}

}  // namespace
