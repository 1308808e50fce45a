/*
 * Steps an engine frame by frame and checks the tween components through the properties they
 * write: loops, time scale, stop and pause, curves, chained begins and the targets written to. The
 * fixture's helper creates objects inactive, so fields can be set before the components wake; a
 * case then activates the object and starts the play by hand or through playOnStart. Steps are kDt
 * long, so the expected values follow from start, end and duration.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/AnimationCurve.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "ui_kit/STweenAlpha.h"
#include "ui_kit/STweenColor.h"
#include "ui_kit/STweenGroup.h"
#include "ui_kit/STweenPositionZ.h"
#include "ui_kit/STweenRotate.h"
#include "ui_kit/STweenScale.h"
#include "ui_kit/STweenSizeX.h"

using namespace engine;
using LoopKind = SimpleTweener::TweenLoopType;

namespace {

// Half of a 0.2 s pass, so a linear 0-to-1 tween of that length reads 0.5 and then 1.0.
constexpr float kDt = 0.1f;

// Holds what the cases share: the engine, the canvas group made last and the log of completions.
class STweenTest : public ::testing::Test {
 protected:
  // An inactive UI object, so that the components can be set up before they wake.
  SceneObject* Inactive(const std::string& name) {
    SceneObject* o = SceneObject::CreateUI(name);
    o->SetActive(false);
    return o;
  }
  // A 0-to-1 alpha tween over 0.2 s on a canvas group.
  STweenAlpha* Alpha(SceneObject* o) {
    // Overwrites group, so a case with several objects must save the pointer before the next call.
    group = o->AddComponent<ui::CanvasGroup>();
    auto* a = o->AddComponent<STweenAlpha>();
    a->start = 0.0f;
    a->end = 1.0f;
    a->duration = 0.2f;
    // A count of 0 would loop without end and log no completion.
    a->loopCount = 1;
    // The frame number shows when the completion came, not just that it came.
    a->AddOnComplete([this] { log.push_back("done@" + std::to_string(Time::frameCount())); });
    return a;
  }
  // Returns the alpha after each frame, read from whichever group was made last.
  std::vector<float> Run(int frames) {
    std::vector<float> seen;
    for (int i = 0; i < frames; ++i) {
      eng.Step(kDt);
      seen.push_back(group->alpha());
    }
    return seen;
  }
  void ExpectSeries(const std::vector<float>& got, const std::vector<float>& want) {
    // A failed ASSERT leaves this helper at once, so the loop cannot index past the end of want.
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], want[i], 1e-5f) << "frame " << i + 1;
  }

  std::vector<std::string> log;  // outlives the engine
  // Destroyed before log, as members go in reverse order of declaration.
  Engine eng;
  ui::CanvasGroup* group = nullptr;
};

struct LoopCase {
  const char* name;
  LoopKind kind;
  int count;
  // Its length is also the number of frames the case steps.
  std::vector<float> alphas;  // frame by frame
  std::vector<std::string> log;
};
// gtest finds this by argument-dependent lookup and prints the name instead of the raw bytes.
void PrintTo(const LoopCase& c, std::ostream* os) { *os << c.name; }

class STweenLoops : public STweenTest, public ::testing::WithParamInterface<LoopCase> {};

TEST_P(STweenLoops, PlayOnEnableRunsItsPassesThenCompletesAFrameLater) {
  const LoopCase& c = GetParam();
  SceneObject* o = Inactive("A");
  STweenAlpha* a = Alpha(o);
  a->loopType = c.kind;
  a->loopCount = c.count;
  a->playOnStart = true;
  o->SetActive(true);
  // The start value is expected right after activation, before any step.
  EXPECT_EQ(group->alpha(), 0.0f);
  ExpectSeries(Run(static_cast<int>(c.alphas.size())), c.alphas);
  EXPECT_EQ(log, c.log);
}

// Once reaches 1.0 on frame 2 and its completion is read on frame 3. The endless case never shows
// 0.0, because the frame after 1.0 is already half way into the next pass. YoyoTwice moves for
// four frames, up and back down, and completes on the fifth.
INSTANTIATE_TEST_SUITE_P(
    All, STweenLoops,
    ::testing::Values(LoopCase{"Once", LoopKind::Default, 1, {0.5f, 1.0f, 1.0f, 1.0f}, {"done@3"}},
                      LoopCase{"EndlessAtZero", LoopKind::Default, 0, {0.5f, 1.0f, 0.5f, 1.0f, 0.5f, 1.0f}, {}},
                      LoopCase{"YoyoTwice", LoopKind::Yoyo, 2, {0.5f, 1.0f, 0.5f, 0.0f, 0.0f}, {"done@5"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(STweenTest, TimeScaleZeroHoldsOnlyScaledComponents) {
  SceneObject* o = Inactive("Real");
  STweenAlpha* real = Alpha(o);
  ui::CanvasGroup* realGroup = group;
  SceneObject* p = Inactive("Scaled");
  STweenAlpha* scaled = Alpha(p);
  // The other tween keeps its default, which the case expects to ignore the time scale.
  scaled->unscaledTime = false;
  o->SetActive(true);
  p->SetActive(true);
  real->Begin();
  scaled->Begin();
  Time::SetTimeScale(0.0f);
  for (int i = 0; i < 5; ++i) eng.Step(kDt);
  EXPECT_EQ(realGroup->alpha(), 1.0f);
  // group belongs to the scaled tween here, since its Alpha call came last.
  EXPECT_EQ(group->alpha(), 0.0f);
  EXPECT_TRUE(scaled->IsPlaying());
  Time::SetTimeScale(1.0f);
  // Two steps run the 0.2 s pass and the third reads its completion.
  for (int i = 0; i < 3; ++i) eng.Step(kDt);
  EXPECT_EQ(group->alpha(), 1.0f);
  EXPECT_FALSE(scaled->IsPlaying());
}

TEST_F(STweenTest, StopCompletesAtOnceAndDeactivationHoldsTheClock) {
  SceneObject* o = Inactive("A");
  STweenAlpha* a = Alpha(o);
  a->duration = 1.0f;
  o->SetActive(true);
  a->Stop();  // before the first play: nothing to complete
  EXPECT_TRUE(log.empty());

  a->PlayTween();
  Run(3);
  o->SetActive(false);
  // Steps taken while inactive do not count: alpha stays at 0.3, and the first active step brings
  // 0.4.
  for (int i = 0; i < 5; ++i) eng.Step(kDt);
  EXPECT_NEAR(group->alpha(), 0.3f, 1e-5f);
  o->SetActive(true);  // not set to play when enabled: goes on
  eng.Step(kDt);
  EXPECT_NEAR(group->alpha(), 0.4f, 1e-5f);
  EXPECT_NEAR(a->Value(), 0.4f, 1e-5f);

  a->SetInActiveOnComplete(true);
  // Completion happens inside the call: the listener has run and the object is inactive before
  // another step. Alpha stays at 0.4 and does not jump to the end.
  a->Stop();
  EXPECT_EQ(log.size(), 1u);
  EXPECT_FALSE(o->activeSelf());
  EXPECT_NEAR(group->alpha(), 0.4f, 1e-5f);
  a->Stop();  // once completed, again
  EXPECT_EQ(log.size(), 2u);

  // Enabled with play-on-enable: a fresh play from the start.
  a->playOnStart = true;
  a->SetInActiveOnComplete(false);
  o->SetActive(true);
  EXPECT_EQ(group->alpha(), 0.0f);
  eng.Step(kDt);
  // One step of a 1 s pass, so the clock began anew and did not go on from 0.4.
  EXPECT_NEAR(group->alpha(), 0.1f, 1e-5f);

  // Paused after the last pass, the completion waits for the resume.
  a->duration = 0.1f;
  // Replaces the running play without completing it, so the log still holds two entries below.
  a->PlayTween();
  // One step covers the whole 0.1 s pass; the next active step would complete it.
  eng.Step(kDt);
  a->Pause();
  for (int i = 0; i < 3; ++i) eng.Step(kDt);
  EXPECT_EQ(log.size(), 2u);
  a->Resume();
  eng.Step(kDt);
  EXPECT_EQ(log.size(), 3u);
}

TEST_F(STweenTest, CurvesMissingCurvesAndMissingRects) {
  LogCapture capture;
  SceneObject* o = Inactive("A");
  STweenAlpha* a = Alpha(o);
  a->duration = 1.0f;
  a->useCurve = true;
  o->SetActive(true);
  a->PlayTween();
  // Asking for a curve with none set gives one warning, and the play falls back to linear.
  EXPECT_EQ(capture.CountLevel(LogLevel::Warning), 1);
  Run(5);
  EXPECT_NEAR(group->alpha(), 0.5f, 1e-5f);  // linear
  a->animCurve = std::make_shared<AnimationCurve>(AnimationCurve::EaseInOut(0, 0, 1, 1));
  a->PlayTween();
  Run(5);
  EXPECT_NEAR(group->alpha(), 0.5f, 1e-5f);
  // Ease-in-out is also 0.5 at half time, so only this later reading tells it from linear: 3 *
  // 0.49 - 2 * 0.343 = 0.784, against 0.7.
  Run(2);
  EXPECT_NEAR(group->alpha(), 0.784f, 1e-4f);  // 3t^2 - 2t^3 at 0.7

  // A size component on an object without a rect transform logs each play, writes nothing, and still
  // completes.
  SceneObject* plain = SceneObject::Create("Plain");
  plain->SetActive(false);
  auto* size = plain->AddComponent<STweenSizeX>();
  size->duration = 0.2f;
  size->loopCount = 1;
  int done = 0;
  size->AddOnComplete([&] { ++done; });
  plain->SetActive(true);
  size->Begin();
  // Restarts the pass before a step is taken, so there are two errors but one completion.
  size->Begin();
  EXPECT_EQ(capture.Count("STWeenSizeX must with RectTransform component"), 2);
  for (int i = 0; i < 4; ++i) eng.Step(kDt);
  EXPECT_EQ(done, 1);

  SceneObject* ui = Inactive("Rect");
  auto* width = ui->AddComponent<STweenSizeX>();
  width->start = 10.0f;
  width->end = 30.0f;
  width->duration = 0.2f;
  ui->SetActive(true);
  width->Begin();
  eng.Step(kDt);
  // Half way from 10 to 30 is 20, and the height stays at 100.
  EXPECT_EQ(ui->rectTransform()->sizeDelta(), Vector2(20, 100));
}

TEST_F(STweenTest, BeginWithGroupsAndListeners) {
  SceneObject* o = Inactive("A");
  STweenAlpha* a = Alpha(o);
  ui::CanvasGroup* ga = group;
  SceneObject* p = Inactive("B");
  STweenAlpha* b = Alpha(p);
  ui::CanvasGroup* gb = group;
  b->delay = 0.1f;
  SceneObject* q = Inactive("C");
  STweenAlpha* c = Alpha(q);
  ui::CanvasGroup* gc = group;
  a->beginWith = {b, c};
  c->beginWith = {a};  // a chain that comes back: begun once
  for (SceneObject* x : {o, p, q}) x->SetActive(true);
  // Neither a start nor an end value, so the zeros below must come from the begin.
  for (ui::CanvasGroup* g : {ga, gb, gc}) g->SetAlpha(0.7f);
  a->Begin();
  EXPECT_EQ(ga->alpha(), 0.0f);
  EXPECT_EQ(gb->alpha(), 0.0f);
  eng.Step(kDt);
  EXPECT_NEAR(ga->alpha(), 0.5f, 1e-5f);
  // The 0.1 s delay uses up the whole first step, which leaves b at its start.
  EXPECT_EQ(gb->alpha(), 0.0f);  // its own delay
  EXPECT_NEAR(gc->alpha(), 0.5f, 1e-5f);

  STweenGroup* all = SceneObject::Create("G")->AddComponent<STweenGroup>();
  all->stweens = {b, c};
  // Takes c back from 0.5 to its start of 0.
  all->Restore();
  EXPECT_EQ(gb->alpha(), 0.0f);
  EXPECT_EQ(gc->alpha(), 0.0f);

  log.clear();
  std::vector<std::string> order;
  a->AddOnComplete([&] { order.push_back("added"); });
  // Replaces the listener added just above, so only this one runs.
  a->SetOnComplete([&] { order.push_back("set"); });
  a->Begin();
  for (int i = 0; i < 4; ++i) eng.Step(kDt);
  EXPECT_EQ(order, (std::vector<std::string>{"set"}));
}

TEST_F(STweenTest, TargetsOfTheComponents) {
  // A colour component played on its first enable finds its graphic before the first frame.
  SceneObject* o = Inactive("Img");
  auto* img = o->AddComponent<ui::Image>();
  img->SetColor(Color::white());
  auto* color = o->AddComponent<STweenColor>();
  color->start = Color(0, 0, 0, 0);
  color->end = Color(1, 0, 0, 1);
  color->duration = 0.2f;
  color->playOnStart = true;
  o->SetActive(true);
  // Activation starts the play but writes no colour; the first step does, half way from clear to
  // red.
  EXPECT_EQ(img->color(), Color::white());
  eng.Step(kDt);
  EXPECT_EQ(img->color(), Color(0.5f, 0, 0, 0.5f));

  // Alpha without a canvas group: the graphic's renderer alpha.
  auto* alpha = o->AddComponent<STweenAlpha>();
  alpha->start = 1.0f;
  alpha->end = 0.0f;
  alpha->duration = 0.2f;
  alpha->Begin();
  eng.Step(kDt);
  EXPECT_NEAR(img->rendererColor().a, 0.5f, 1e-5f);

  SceneObject* s = SceneObject::Create("Sprite");
  s->SetActive(false);
  auto* sprite = s->AddComponent<render::SpriteRenderer>();
  auto* tint = s->AddComponent<STweenColor>();
  tint->end = Color(0, 1, 0, 1);
  tint->duration = 0.1f;
  tint->playOnStart = true;
  auto* turn = s->AddComponent<STweenRotate>();
  turn->end = Vector3(0, 0, 360);
  turn->duration = 0.4f;
  auto* scale = s->AddComponent<STweenScale>();
  scale->start = Vector3(1, 1, 1);
  scale->end = Vector3(2, 2, 2);
  scale->duration = 0.1f;
  s->SetActive(true);
  turn->Begin();
  // The scale now runs from 2 to 1, so Begin is expected to write 2.
  scale->Swap();
  scale->Begin();
  EXPECT_EQ(s->transform()->localScale(), Vector3(2, 2, 2));
  eng.Step(kDt);
  EXPECT_EQ(sprite->color(), Color(0, 1, 0, 1));
  EXPECT_EQ(s->transform()->localScale(), Vector3(1, 1, 1));
  // One step is a quarter of the 0.4 s pass, and a quarter of 360 degrees is 90.
  EXPECT_EQ(s->transform()->localRotation(), Quaternion::Euler(0, 0, 90));
  eng.Step(kDt);
  eng.Step(kDt);
  EXPECT_EQ(s->transform()->localRotation(), Quaternion::Euler(0, 0, 270));  // on round, not back
  eng.Step(kDt);
  // At 360 degrees w is the cosine of 180, which is -1. That is the same rotation as w = 1, hence
  // the absolute value.
  EXPECT_NEAR(std::fabs(s->transform()->localRotation().w), 1.0f, 1e-6f);  // a full turn

  SceneObject* r = Inactive("Z");
  r->rectTransform()->SetLocalPosition({3, 4, 5});
  auto* z = r->AddComponent<STweenPositionZ>();
  z->start = 5.0f;
  z->end = -5.0f;
  z->duration = 0.2f;
  r->SetActive(true);
  z->Begin();
  eng.Step(kDt);
  // Half way from 5 to -5 is 0, while x and y keep 3 and 4.
  EXPECT_EQ(r->rectTransform()->localPosition(), Vector3(3, 4, 0));
}

}  // namespace
