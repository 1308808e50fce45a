// The camera follower: a fixed fraction of the remaining distance per late frame.
#include "battle/feedback/Follower.h"

#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "testing/BattleScene.h"

namespace {

using kelvaris::testing::BattleScene;

struct Rig {
  Follower* follower;
  engine::SceneObject* hero;
  engine::Transform* cam() const { return follower->transform(); }
};

// Puts the hero at (10, 5, 0) and the camera at (0, 0, -10), so the expected positions below are
// fractions of 10 and 5.
Rig MakeRig(bool posX, engine::Vector3 offset = {}) {
  engine::SceneObject* hero = engine::SceneObject::Create("Hero");
  hero->transform()->SetPosition({10, 5, 0});
  engine::SceneObject* cam = engine::SceneObject::Create("Camera");
  cam->transform()->SetPosition({0, 0, -10});
  // The object stays inactive until the fields are set, because Awake reads _camera and Init reads
  // playerObject.
  cam->SetActive(false);
  auto* follower = cam->AddComponent<Follower>();
  follower->playerObject = hero;
  follower->offSet = offset;
  follower->_posX = posX;
  follower->_camera = true;
  cam->SetActive(true);
  return {follower, hero};
}

TEST(FollowerTest, EasesByAFifthPerFrameAndStopsOnTheObject) {
  BattleScene scene;
  Rig rig = MakeRig(false);
  EXPECT_EQ(Follower::insatance.get(), rig.follower);
  scene.Step();
  // A fifth of (10, 5) is (2, 1); z keeps its -10.
  EXPECT_EQ(rig.cam()->position(), engine::Vector3(2, 1, -10));
  scene.Step();
  // The remaining distance is now (8, 4), and a fifth of it adds (1.6, 0.8).
  EXPECT_EQ(rig.cam()->position(), engine::Vector3(3.6f, 1.8f, -10));

  // Matches the hero in x and y while z still differs, which shows that z plays no part in the
  // comparison.
  rig.cam()->SetPosition({10, 5, -10});
  scene.Step();
  EXPECT_EQ(rig.cam()->position(), engine::Vector3(10, 5, -10)) << "sits on the object: no move";

  // Switched off, placed at the origin, switched on: eases back from there.
  rig.follower->SetEnabled(false);
  // z is 0 from here on, and the follower keeps it, hence the 0 in the positions expected below.
  rig.cam()->SetPosition({0, 0, 0});
  scene.Step();
  EXPECT_EQ(rig.cam()->position(), engine::Vector3(0, 0, 0));
  rig.follower->SetEnabled(true);
  scene.Step();
  EXPECT_EQ(rig.cam()->position(), engine::Vector3(2, 1, 0));

  // This clears the follower's own flag while the component stays enabled, the second way to halt
  // it.
  rig.follower->SetUpdate(false);
  scene.Step();
  EXPECT_EQ(rig.cam()->position(), engine::Vector3(2, 1, 0));
}

TEST(FollowerTest, OffsetAndXOnly) {
  BattleScene scene;
  Rig offset = MakeRig(false, {0, 2, 0});
  Rig xOnly = MakeRig(true);
  scene.Step();
  // The goal is y 5 + 2 = 7, and a fifth of 7 is 1.4.
  EXPECT_EQ(offset.cam()->position(), engine::Vector3(2, 1.4f, -10)) << "toward the object plus the offset";
  EXPECT_EQ(xOnly.cam()->position(), engine::Vector3(2, 0, -10));
  for (int i = 0; i < 50; ++i) scene.Step();
  EXPECT_EQ(xOnly.cam()->position().y, 0.0f) << "y never changes";
  // After 51 frames the gap is 7 times 0.8 to the power 51, about 0.00008, well inside the
  // tolerance.
  EXPECT_NEAR(offset.cam()->position().y, 7.0f, 1e-3f) << "keeps easing toward hero + offset";

  // Without a tracked object the follower stays idle.
  engine::SceneObject* cam = engine::SceneObject::Create("Idle");
  cam->transform()->SetPosition({1, 1, 1});
  auto* idle = cam->AddComponent<Follower>();
  scene.Step();
  // Init returns before setting _update when playerObject is null.
  EXPECT_FALSE(idle->_update);
  EXPECT_EQ(cam->transform()->position(), engine::Vector3(1, 1, 1));
}

}  // namespace
