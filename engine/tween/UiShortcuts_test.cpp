/*
 * Runs each tween shortcut on a fresh element and reads the changed value back through the
 * component itself. A table supplies the cases: a case's start function builds the component,
 * starts a linear one-second tween and hands back a reader, and one parameterized test compares
 * that reader with the expected value at the start, halfway and at the end. Two further tests
 * cover elements that are destroyed during a tween, null elements, and a time scale of zero. Time
 * moves only through Engine::Step, so the results don't depend on the real clock.
 */
#include "engine/tween/UiShortcuts.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

using namespace engine;
using namespace engine::tween;

namespace {

// One shortcut on a fresh element: its start and end as seen through `read`, a linear 1 s tween.
struct ShortcutCase {
  const char* name;
  // Builds the element under `obj`, starts the tween, and answers the reader of the changed value.
  std::function<std::function<float()>(SceneObject* obj)> start;
  // The reading expected right after the tween is created, before any step; the halfway value is
  // worked out from this and the end value.
  float from;
  float to;
};
// gtest finds this by argument lookup and prints the case's name on a failure instead of the
// struct's raw bytes.
void PrintTo(const ShortcutCase& c, std::ostream* os) { *os << c.name; }

class UiShortcutTest : public ::testing::TestWithParam<ShortcutCase> {};

template <class C>
C* Add(SceneObject* obj) {
  return obj->AddComponent<C>();
}

const ShortcutCase kCases[] = {
    {"CanvasGroupAlpha",
     [](SceneObject* o) {
       auto* g = Add<ui::CanvasGroup>(o);
       FadeAlpha(g, 0.0f, 1.0f).SetEase(Ease::Linear);
       return std::function<float()>([g] { return g->alpha(); });
     },
     1.0f, 0.0f},
    {"ImageAlphaKeepsColour",
     [](SceneObject* o) {
       auto* img = Add<ui::Image>(o);
       img->SetColor({0.2f, 0.4f, 0.6f, 1.0f});
       FadeAlpha(img, 0.0f, 1.0f).SetEase(Ease::Linear);
       // Adds 100 when green is no longer 0.4, so a fade that disturbs the colour fails even if
       // its alpha is right.
       return std::function<float()>([img] { return img->color().a + (img->color().g == 0.4f ? 0.0f : 100.0f); });
     },
     1.0f, 0.0f},
    {"TextColour",
     [](SceneObject* o) {
       auto* t = Add<ui::Text>(o);
       // Black puts red at 0, which gives the fade to white the full range to cover.
       t->SetColor(Color::black());
       FadeColor(t, Color(1, 1, 1, 1), 1.0f).SetEase(Ease::Linear);
       return std::function<float()>([t] { return t->color().r; });
     },
     0.0f, 1.0f},
    {"SpriteAlpha",
     [](SceneObject* o) {
       auto* s = Add<render::SpriteRenderer>(o);
       // Stops at 0.5, so the halfway reading must be 1 + (0.5 - 1) * 0.5 = 0.75.
       FadeAlpha(s, 0.5f, 1.0f).SetEase(Ease::Linear);
       // Counts on a new sprite's red being 1; a fade that changes it adds 100 to the reading.
       return std::function<float()>([s] { return s->color().a + (s->color().r == 1.0f ? 0.0f : 100.0f); });
     },
     1.0f, 0.5f},
    {"SpriteColour",
     [](SceneObject* o) {
       auto* s = Add<render::SpriteRenderer>(o);
       FadeColor(s, Color(0, 0, 0, 0), 1.0f).SetEase(Ease::Linear);
       return std::function<float()>([s] { return s->color().b; });
     },
     1.0f, 0.0f},
    {"TextMeshAlpha",
     [](SceneObject* o) {
       auto* t = Add<render::TextMesh>(o);
       FadeAlpha(t, 0.0f, 1.0f).SetEase(Ease::Linear);
       return std::function<float()>([t] { return t->color().a; });
     },
     1.0f, 0.0f},
    {"FillAmount",
     [](SceneObject* o) {
       auto* img = Add<ui::Image>(o);
       // Emptied before the tween is created, because the shortcut starts from the value the
       // element holds.
       img->SetFillAmount(0.0f);
       FillAmount(img, 1.0f, 1.0f).SetEase(Ease::Linear);
       return std::function<float()>([img] { return img->fillAmount(); });
     },
     0.0f, 1.0f},
    {"SliderValue",
     [](SceneObject* o) {
       auto* s = Add<ui::Slider>(o);
       // Raised first so that the target of 10 lies within the slider's range; halfway the reading
       // must be 5.
       s->SetMaxValue(10.0f);
       SliderValue(s, 10.0f, 1.0f).SetEase(Ease::Linear);
       return std::function<float()>([s] { return s->value(); });
     },
     0.0f, 10.0f},
    {"ScrollVertical",
     [](SceneObject* o) {
       o->rectTransform()->SetSizeDelta({400, 400});
       auto* scroll = Add<ui::ScrollRect>(o);
       SceneObject* content = SceneObject::CreateUI("Content", o);
       // Content 1400 high in an element 400 high leaves 1000 units to scroll, so the normalized
       // position has a real distance to cover.
       content->rectTransform()->SetSizeDelta({400, 1400});
       scroll->content = content->rectTransform();
       scroll->SetVerticalNormalizedPosition(0.0f);
       VerticalNormalizedPosition(scroll, 1.0f, 1.0f).SetEase(Ease::Linear);
       return std::function<float()>([scroll] { return scroll->verticalNormalizedPosition(); });
     },
     0.0f, 1.0f},
    {"ScrollBothAxes",
     [](SceneObject* o) {
       o->rectTransform()->SetSizeDelta({400, 400});
       auto* scroll = Add<ui::ScrollRect>(o);
       SceneObject* content = SceneObject::CreateUI("Content", o);
       // Larger than the element on both axes, by 400 units each, so that both can scroll.
       content->rectTransform()->SetSizeDelta({800, 800});
       scroll->content = content->rectTransform();
       scroll->SetNormalizedPosition({1, 1});
       NormalizedPosition(scroll, {0, 0}, 1.0f).SetEase(Ease::Linear);
       // Only the horizontal axis is read back here; the vertical one has its own case above.
       return std::function<float()>([scroll] { return scroll->horizontalNormalizedPosition(); });
     },
     1.0f, 0.0f},
    {"SizeDelta",
     [](SceneObject* o) {
       RectTransform* r = o->rectTransform();
       // No size is set beforehand: the case relies on a new UI element being 100 wide, and
       // expects 200 halfway.
       SizeDelta(r, {300, 0}, 1.0f).SetEase(Ease::Linear);
       return std::function<float()>([r] { return r->sizeDelta().x; });
     },
     100.0f, 300.0f},
    {"SizeDeltaYKeepsWidth",
     [](SceneObject* o) {
       RectTransform* r = o->rectTransform();
       SizeDeltaY(r, 0.0f, 1.0f).SetEase(Ease::Linear);
       // A width other than 100 adds a million, far outside the tolerance, so the case also proves
       // that the other axis is left alone.
       return std::function<float()>([r] { return r->sizeDelta().y + (r->sizeDelta().x == 100.0f ? 0.0f : 1e6f); });
     },
     100.0f, 0.0f},
    {"AnchoredPosition",
     [](SceneObject* o) {
       RectTransform* r = o->rectTransform();
       AnchoredPosition(r, {0, -50}, 1.0f).SetEase(Ease::Linear);
       return std::function<float()>([r] { return r->anchoredPosition().y; });
     },
     0.0f, -50.0f},
    {"AnchoredPositionXKeepsY",
     [](SceneObject* o) {
       RectTransform* r = o->rectTransform();
       // A y other than zero, so that a tween which wrote zero to both axes would be noticed.
       r->SetAnchoredPosition({0, 7});
       AnchoredPositionX(r, 20.0f, 1.0f).SetEase(Ease::Linear);
       return std::function<float()>(
           [r] { return r->anchoredPosition().x + (r->anchoredPosition().y == 7.0f ? 0.0f : 1e6f); });
     },
     0.0f, 20.0f},
};

// Checks three moments of each case. Halfway matters as much as the ends: it shows that the value
// moves evenly and doesn't jump to its target.
TEST_P(UiShortcutTest, RunsFromTheElementsValueToTheEnd) {
  const ShortcutCase& c = GetParam();
  Engine eng;
  SceneObject* obj = SceneObject::CreateUI("E");
  std::function<float()> read = c.start(obj);
  EXPECT_NEAR(read(), c.from, 1e-5f);
  // Five steps of 0.1 s make half of the one-second tween. The halfway check allows 1e-4 rather
  // than 1e-5, as 0.1 has no exact float value and the steps add up their rounding.
  for (int i = 0; i < 5; ++i) eng.Step(0.1f);
  EXPECT_NEAR(read(), c.from + (c.to - c.from) * 0.5f, 1e-4f);
  for (int i = 0; i < 5; ++i) eng.Step(0.1f);
  EXPECT_NEAR(read(), c.to, 1e-5f);
}

// The case name becomes part of the test name, so it must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(All, UiShortcutTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Destroys one target with its whole object and another as a lone component, then checks that the
// tweens end without a further write or callback.
TEST(UiShortcutEnds, DestroyedElementStopsWithoutWriting) {
  std::vector<std::string> log;  // outlives the engine
  Engine eng;
  SceneObject* obj = SceneObject::CreateUI("E");
  auto* group = obj->AddComponent<ui::CanvasGroup>();
  auto* image = obj->AddComponent<ui::Image>();
  auto* slider = SceneObject::CreateUI("S")->AddComponent<ui::Slider>();
  slider->SetMaxValue(10.0f);
  int sliderWrites = 0;
  slider->onValueChanged.Add([&](float) { ++sliderWrites; });
  Tween a = FadeAlpha(group, 0.0f, 1.0f).OnComplete([&] { log.push_back("group done"); });
  Tween f = FillAmount(image, 0.0f, 1.0f).OnKill([&] { log.push_back("fill kill"); });
  Tween s = SliderValue(slider, 10.0f, 1.0f).OnComplete([&] { log.push_back("slider done"); });
  eng.Step(0.1f);
  const float alpha = group->alpha();
  const int writes = sliderWrites;
  // Proves that the slider was being written before the destruction; otherwise the equal counts
  // below would show nothing.
  EXPECT_GT(writes, 0);
  Object::DestroyImmediate(obj);
  Object::DestroyImmediate(slider);  // the component alone: its object stays
  // Twelve steps are 1.2 s, longer than the tweens last, so a tween still running would have
  // completed and logged by now.
  for (int i = 0; i < 12; ++i) eng.Step(0.1f);
  EXPECT_FALSE(a.IsActive());
  EXPECT_FALSE(f.IsActive());
  EXPECT_FALSE(s.IsActive());
  EXPECT_EQ(sliderWrites, writes);
  EXPECT_LT(alpha, 1.0f);
  // Neither OnComplete nor OnKill may run when the target is gone, so the log stays empty.
  EXPECT_TRUE(log.empty());

  // A null element gives an inactive tween.
  EXPECT_FALSE(FadeAlpha(static_cast<ui::CanvasGroup*>(nullptr), 0.0f, 1.0f).IsActive());
  // A bare nullptr will do here, while FadeAlpha accepts several component types and needs the
  // cast to choose one.
  EXPECT_FALSE(AnchoredPositionY(nullptr, 0.0f, 1.0f).IsActive());
}

// Two equal fades differ only in SetUpdate(true), which makes the second ignore the time scale.
TEST(UiShortcutEnds, UnscaledRunsAtTimeScaleZero) {
  Engine eng;
  SceneObject* obj = SceneObject::CreateUI("E");
  auto* scaled = obj->AddComponent<ui::CanvasGroup>();
  auto* real = SceneObject::CreateUI("R")->AddComponent<ui::CanvasGroup>();
  FadeAlpha(scaled, 0.0f, 0.5f).SetEase(Ease::Linear);
  FadeAlpha(real, 0.0f, 0.5f).SetEase(Ease::Linear).SetUpdate(true);
  Time::SetTimeScale(0.0f);
  // Five steps cover the full 0.5 s, so the unscaled fade is finished while the scaled one hasn't
  // moved.
  for (int i = 0; i < 5; ++i) eng.Step(0.1f);
  EXPECT_EQ(scaled->alpha(), 1.0f);
  EXPECT_EQ(real->alpha(), 0.0f);
  // With the scale back at 1, the held fade still needs its whole 0.5 s and ends after the five
  // steps below.
  Time::SetTimeScale(1.0f);
  for (int i = 0; i < 5; ++i) eng.Step(0.1f);
  EXPECT_EQ(scaled->alpha(), 0.0f);
}

}  // namespace
