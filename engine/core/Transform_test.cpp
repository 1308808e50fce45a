/*
 * Checks world values through a three-level chain, reparenting, Euler conversion and the UI
 * rectangle's position. Tests that create scene objects construct a local Engine first.
 */
#include "engine/core/Transform.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"

using namespace engine;

namespace {

void ExpectNear(Vector3 a, Vector3 b) {
  EXPECT_NEAR(a.x, b.x, 1e-4f);
  EXPECT_NEAR(a.y, b.y, 1e-4f);
  EXPECT_NEAR(a.z, b.z, 1e-4f);
}

TEST(TransformTest, WorldValuesThroughParents) {
  Engine eng;
  auto* root = SceneObject::Create("root");
  auto* mid = SceneObject::Create("mid", root);
  auto* leaf = SceneObject::Create("leaf", mid);
  root->transform()->SetLocalPosition({10, 0, 0});
  root->transform()->SetLocalEulerAngles({0, 0, 90});
  mid->transform()->SetLocalPosition({1, 0, 0});
  mid->transform()->SetLocalScale({2, 2, 1});
  // Mid scales this to (2, 2, 0) and adds its offset for (3, 2, 0); root turns that into (-2, 3,
  // 0) and adds 10 on x, giving (8, 3, 0).
  leaf->transform()->SetLocalPosition({1, 1, 0});

  // Root turns mid's offset (1, 0, 0) into (0, 1, 0), then adds its own (10, 0, 0).
  ExpectNear(mid->transform()->position(), {10, 1, 0});
  // leaf: scaled by 2 in mid, rotated 90 degrees by root.
  ExpectNear(leaf->transform()->position(), {8, 3, 0});
  EXPECT_NEAR(leaf->transform()->eulerAngles().z, 90.0f, 1e-3f);
  ExpectNear(leaf->transform()->lossyScale(), {2, 2, 1});

  // Undoing root gives (0, 10, 0), and undoing mid then stores (-0.5, 5, 0) as the local position.
  leaf->transform()->SetPosition({0, 0, 0});
  ExpectNear(leaf->transform()->position(), {0, 0, 0});
  ExpectNear(mid->transform()->InverseTransformPoint(mid->transform()->TransformPoint({3, -2, 0})), {3, -2, 0});
}

TEST(TransformTest, ReparentKeepsLocalUnlessAsked) {
  Engine eng;
  auto* a = SceneObject::Create("a");
  auto* b = SceneObject::Create("b");
  auto* c = SceneObject::Create("c");
  a->transform()->SetLocalPosition({5, 5, 0});
  c->transform()->SetLocalPosition({1, 2, 0});
  c->SetParent(a);
  ExpectNear(c->transform()->localPosition(), {1, 2, 0});
  ExpectNear(c->transform()->position(), {6, 7, 0});
  // b sits unrotated at the origin, so keeping the world position means the local one becomes (6,
  // 7, 0).
  c->SetParent(b, true);
  ExpectNear(c->transform()->position(), {6, 7, 0});
}

TEST(TransformTest, EulerRoundTripsBeyondFullTurns) {
  // Angles come back within one turn: 450 - 360 = 90 and -90 + 360 = 270.
  struct Case {
    Vector3 in;
    Vector3 out;
  } cases[] = {{{0, 0, 450}, {0, 0, 90}}, {{0, 0, -90}, {0, 0, 270}}, {{30, 0, 0}, {30, 0, 0}},
               {{10, 20, 30}, {10, 20, 30}}};
  for (const auto& c : cases) ExpectNear(Quaternion::Euler(c.in).eulerAngles(), c.out);
}

TEST(TransformTest, RectTransformAnchoredPositionIsLocalXY) {
  Engine eng;
  auto* ui = SceneObject::CreateUI("Panel");
  ASSERT_NE(ui->rectTransform(), nullptr);
  ui->rectTransform()->SetAnchoredPosition({12, -4});
  ExpectNear(ui->transform()->localPosition(), {12, -4, 0});
  EXPECT_EQ(SceneObject::Create("plain")->rectTransform(), nullptr);
}

}  // namespace
