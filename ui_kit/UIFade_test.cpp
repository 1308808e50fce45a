/*
 * Checks panel behaviour by stepping a fresh engine by hand in each test. The fade table sends
 * open and close requests 0.1 s apart, samples alpha in mid-fade, then lets the fade run out and
 * checks the final state. The other tests cover a panel without a canvas group, a confirm popup
 * clicked through its canvas path, and a raycast filter under an inactive parent.
 */
#include "ui_kit/UIFade.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "testing/engine/UiBuild.h"
#include "testing/engine/UiDriver.h"
#include "ui_kit/IgnoreUiRaycastWhenInactive.h"
#include "ui_kit/PopupQuestion.h"

using engine::SceneObject;
using engine::ui::CanvasGroup;
using kelvaris::testing::MakeRect;

namespace {

constexpr float kDt = 0.05f;

// Adding 0.5 rounds to the nearest whole step, so a quotient just under a whole number loses none:
// 0.1 s gives 2 steps and 0.25 s gives 5.
void Advance(engine::Engine& eng, float seconds) {
  for (int i = 0, n = static_cast<int>(seconds / kDt + 0.5f); i < n; ++i) eng.Step(kDt);
}

TEST(UIFade, RequestsInEveryState) {
  enum Start { Closed, Open };
  struct Case {
    const char* name;
    Start start;
    std::vector<bool> requests;  // 0.1 s apart
    float timeScale;
    float alphaAfter01;  // 0.1 s after the last request, on the library's default out-quad ease
    bool activeAtEnd;
  };
  // After 0.1 s of a 0.25 s fade the progress is 0.4, and out-quad gives 1 - 0.6 * 0.6 = 0.64.
  // Opening from 0 therefore reads 0.64, and closing from 1 reads 0.36. A close that interrupts an
  // opening starts at 0.64 and reads 0.64 * 0.36, about 0.23.
  const Case cases[] = {
      {"open an open panel blinks", Open, {true}, 1.0f, 0.64f, true},
      {"close a closed panel stays inactive", Closed, {false}, 1.0f, 0.36f, false},
      {"close then open never deactivates", Open, {false, true}, 1.0f, 0.64f, true},
      {"open then close fades from the alpha reached", Closed, {true, false}, 1.0f, 0.64f * 0.36f, false},
      {"opens on real time when paused", Closed, {true}, 0.0f, 0.64f, true},
      {"open a closed panel", Closed, {true}, 1.0f, 0.64f, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::Engine eng;
    // With scale 0 the fade can advance only because its tween ignores the time scale.
    engine::Time::SetTimeScale(c.timeScale);
    auto* canvas = SceneObject::CreateUI("Canvas");
    canvas->AddComponent<engine::ui::Canvas>();
    SceneObject* panel = MakeRect("Panel", canvas, {200, 200});
    auto* cg = panel->AddComponent<CanvasGroup>();
    auto* fade = panel->AddComponent<UIFade>();
    panel->SetActive(c.start == Open);
    for (size_t i = 0; i < c.requests.size(); ++i) {
      fade->SetActiveFx(c.requests[i]);
      Advance(eng, 0.1f);
      if (i + 1 < c.requests.size()) {
        // Between requests the panel is still active even when closing, because 0.1 s is short of
        // the full fade.
        EXPECT_TRUE(panel->activeSelf());
      }
    }
    EXPECT_NEAR(cg->alpha(), c.alphaAfter01, 0.03f);
    // With the 0.1 s already run this makes 0.35 s, past the end of the 0.25 s fade, so a close
    // has run its completion.
    Advance(eng, 0.25f);
    EXPECT_EQ(panel->activeSelf(), c.activeAtEnd);
    EXPECT_FLOAT_EQ(cg->alpha(), 1.0f) << "a closed panel is left at alpha 1";
    // The scale is set through a static call, so it is put back before the next case.
    engine::Time::SetTimeScale(1.0f);
  }
}

TEST(UIFade, WithoutCanvasGroupSwitchesAtOnce) {
  engine::Engine eng;
  SceneObject* panel = SceneObject::CreateUI("Panel");
  auto* fade = panel->AddComponent<UIFade>();
  fade->SetActiveFx(false);
  // No step is run: without a group the request acts on the object inside the call itself.
  EXPECT_FALSE(panel->activeSelf());
  fade->SetActiveFx(true);
  EXPECT_TRUE(panel->activeSelf());
  EXPECT_EQ(fade->FadeId(), "UPGRADE_FADE" + std::to_string(fade->GetInstanceID()));
}

TEST(PopupQuestion, ConfirmRunsTheActionAndClosesThePanelEveryTime) {
  engine::Engine eng;
  auto* canvas = SceneObject::CreateUI("Canvas");
  canvas->AddComponent<engine::ui::Canvas>();
  SceneObject* panel = MakeRect("Question", canvas, {400, 400});
  auto* question = panel->AddComponent<PopupQuestion>();
  SceneObject* ok = MakeRect("BtnOk", panel, {100, 50});
  ok->AddComponent<engine::ui::Image>();
  engine::Ref<PopupQuestion> ref(question);
  ok->AddComponent<engine::ui::Button>()->onClick.Add([ref] {
    if (auto* q = ref.get()) q->OnClickBtn();
  });
  int confirmed = 0;
  question->OnClickConfirm = [&] { ++confirmed; };
  // The second round shows that the action is still set after the first confirm and that a
  // reopened panel can be clicked again.
  for (int i = 0; i < 2; ++i) {
    panel->SetActive(true);
    EXPECT_TRUE(kelvaris::testing::ui::Click("Canvas/Question/BtnOk"));
    EXPECT_FALSE(panel->activeSelf());
  }
  EXPECT_EQ(confirmed, 2);
}

TEST(IgnoreUiRaycastWhenInactive, AcceptsOnlyWhileActiveInHierarchy) {
  engine::Engine eng;
  SceneObject* parent = SceneObject::CreateUI("Parent");
  SceneObject* element = SceneObject::CreateUI("Element", parent);
  auto* filter = element->AddComponent<IgnoreUiRaycastWhenInactive>();
  EXPECT_TRUE(filter->IsRaycastLocationValid({}, nullptr));
  // Only the parent is switched off; the element's own flag is untouched, so a filter that looked
  // at that flag alone would still accept.
  parent->SetActive(false);
  EXPECT_FALSE(filter->IsRaycastLocationValid({}, nullptr));
}

}  // namespace
