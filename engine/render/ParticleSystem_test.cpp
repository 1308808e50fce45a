/*
 * Drives particle systems and a trail through Engine::Step and checks their state after a known
 * amount of time. The particle timing relies on steps of 0.125, which add up exactly in binary
 * floating point, so a system can be expected to stop on one particular step.
 */
#include "engine/render/ParticleSystem.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/TrailRenderer.h"

using namespace engine;
using namespace engine::render;

namespace {

TEST(RenderParticles, NonLoopingStopsAfterItsDurationAndRunsItsStopAction) {
  Engine eng;
  auto* fx = SceneObject::Create("Fx");
  // The object is inactive while its systems are set up, so playOnAwake acts on the finished
  // settings when it is activated.
  fx->SetActive(false);
  auto* ps = fx->AddComponent<ParticleSystem>();
  ps->main.loop = false;
  ps->main.duration = 0.5f;  // four steps of 0.125
  ps->main.stopAction = ParticleSystemStopAction::Disable;
  auto* child = SceneObject::Create("Sparks", fx)->AddComponent<ParticleSystem>();
  child->main.playOnAwake = false;
  fx->SetActive(true);  // plays on enable
  EXPECT_TRUE(ps->isPlaying());
  EXPECT_FALSE(child->isPlaying());

  for (int i = 0; i < 3; ++i) eng.Step(0.125f);
  EXPECT_TRUE(ps->isPlaying());
  EXPECT_FLOAT_EQ(ps->time(), 0.375f);
  eng.Step(0.125f);
  EXPECT_FALSE(ps->isPlaying());
  EXPECT_FALSE(fx->activeSelf());  // the Disable stop action

  // Play with children, then a looping child keeps playing after its parent's stop.
  ps->main.stopAction = ParticleSystemStopAction::None;
  fx->SetActive(true);  // plays again on enable
  child->main.loop = true;
  // Stopped alone first, so that the Play below starts parent and child together.
  ps->Stop(false);
  ps->Play();
  EXPECT_TRUE(child->isPlaying());
  ps->Stop(false);
  // Two seconds pass, well beyond the parent's 0.5; only the child was left playing.
  for (int i = 0; i < 120; ++i) eng.Step(1.0f / 60);
  EXPECT_TRUE(child->isPlaying());
  EXPECT_FALSE(ps->isPlaying());
  ps->Clear();
  EXPECT_EQ(child->clearCount(), 1);
  EXPECT_EQ(ps->clearCount(), 1);
}

TEST(RenderParticles, UnscaledSystemsRunAtTimeScaleZeroAndPauseHolds) {
  Engine eng;
  auto* a = SceneObject::Create("A")->AddComponent<ParticleSystem>();
  auto* b = SceneObject::Create("B")->AddComponent<ParticleSystem>();
  // Both systems are already playing here; Advance reads the settings on each step, so changing
  // them now still takes effect.
  for (auto* p : {a, b}) {
    p->main.loop = false;
    p->main.duration = 1.0f;
  }
  b->main.useUnscaledTime = true;
  Time::SetTimeScale(0.0f);
  // Eight steps make 1 second, the full duration: b ends on unscaled time while a has not moved.
  for (int i = 0; i < 8; ++i) eng.Step(0.125f);
  EXPECT_TRUE(a->isPlaying());
  EXPECT_FALSE(b->isPlaying());
  a->Pause();
  Time::SetTimeScale(1.0f);
  // 1.25 seconds would finish a if the pause did not hold its clock at 0.
  for (int i = 0; i < 10; ++i) eng.Step(0.125f);
  EXPECT_TRUE(a->isPaused());
  a->Play();
  // Resumed from 0, a reaches 0.875 after seven steps and 1.0 on the eighth, where it stops.
  for (int i = 0; i < 7; ++i) eng.Step(0.125f);
  EXPECT_TRUE(a->isPlaying());
  eng.Step(0.125f);
  EXPECT_TRUE(a->isStopped());
}

TEST(RenderTrail, KeepsPointsForItsTime) {
  Engine eng;
  auto* o = SceneObject::Create("Arrow");
  auto* trail = o->AddComponent<TrailRenderer>();
  trail->time = 0.1f;
  for (int i = 0; i < 10; ++i) {
    o->transform()->SetPosition({static_cast<float>(i), 0, 0});
    eng.Step(0.02f);
  }
  // Points younger than 0.1 s: the last five or six frames.
  EXPECT_GE(trail->positionCount(), 5);
  EXPECT_LE(trail->positionCount(), 6);
  EXPECT_EQ(trail->GetPosition(trail->positionCount() - 1), Vector3(9, 0, 0));
  // With no new points, 0.2 seconds are enough for the remaining ones to outlive the 0.1 second
  // limit.
  trail->emitting = false;
  for (int i = 0; i < 10; ++i) eng.Step(0.02f);
  EXPECT_EQ(trail->positionCount(), 0);
}

}  // namespace
