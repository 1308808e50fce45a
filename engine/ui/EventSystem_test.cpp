/*
 * Checks which gestures reach a UI element and in what order its handlers hear of them. The
 * parametrised click test builds one button scene, lets each case alter it, then compares where
 * the click landed with how often the button fired. The drag tests attach components that append a
 * word per event to a shared log, so the whole sequence can be compared at once. The last test
 * feeds touches through the input system instead of the driver, so it has to step the engine
 * before anything is delivered. Objects are found by their path of names, so renaming one in a
 * scene breaks the lookups.
 */
#include "engine/ui/EventSystem.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RaycastFilter.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "testing/engine/UiBuild.h"
#include "testing/engine/UiDriver.h"

using namespace engine;
using namespace engine::ui;
using kelvaris::testing::MakeRect;
using kelvaris::testing::UiDriver;

namespace {

// Canvas (1080 x 1920 screen) > Frame (the whole screen) > a 200 x 100 button "Btn" at the centre
// that counts its clicks.
struct ButtonScene {
  SceneObject* canvas = nullptr;
  SceneObject* frame = nullptr;
  SceneObject* button = nullptr;
  Button* btn = nullptr;
  int clicks = 0;

  ButtonScene() {
    canvas = SceneObject::CreateUI("Canvas");
    canvas->AddComponent<Canvas>();
    frame = MakeRect("Frame", canvas, {1080, 1920});
    button = MakeRect("Btn", frame, {200, 100});
    button->AddComponent<Image>();
    btn = button->AddComponent<Button>();
    // The listener captures this, so the scene has to stay where it was built: a copy would still
    // count into the original.
    btn->onClick.Add([this] { ++clicks; });
    // The label is as large as the button and lies above it, so it can take the hit itself. The
    // click still gets to the Button because the handler search climbs from the hit object through
    // its parents.
    auto* label = MakeRect("Label", button, {200, 100});
    label->AddComponent<Text>()->SetText("OK");
  }
  // A panel over the button, later in the hierarchy.
  SceneObject* Cover(SceneObject* parent = nullptr) {
    // At 400 x 400 it hides the 200 x 100 button entirely. With no parent given it becomes the
    // canvas's last child, after Frame, and so lies on top.
    SceneObject* p = MakeRect("Cover", parent ? parent : canvas, {400, 400});
    p->AddComponent<Image>();
    return p;
  }
};

// The two results are separate because a press can land on the button's object without firing it:
// a disabled Button component gives landed true and clicks 0, while a covering panel gives false
// and 0.
struct ClickCase {
  const char* name;
  // Runs after the scene is built and before the click.
  std::function<void(ButtonScene&)> arrange;
  bool landed;
  int clicks;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case name in a
// failure instead of the raw bytes of the struct.
void PrintTo(const ClickCase& c, std::ostream* os) { *os << c.name; }

class ClickTest : public ::testing::TestWithParam<ClickCase> {};

TEST_P(ClickTest, ReachesTheButtonOnlyWhenItShould) {
  // Declared first so that it is destroyed last, after the scene struct and the driver.
  Engine eng;
  ButtonScene s;
  GetParam().arrange(s);
  UiDriver ui;
  // Both values are expectations rather than assertions, so one failing still reports the other.
  EXPECT_EQ(ui.Click("Canvas/Frame/Btn"), GetParam().landed);
  EXPECT_EQ(s.clicks, GetParam().clicks);
}

// Three groups of cases: a button that is hit but may not react (true, 0), a button that cannot be
// hit (false, 0), and obstacles that let the click through (true, 1). A cover with alpha 0 belongs
// to the second group: being invisible does not stop it from blocking.
INSTANTIATE_TEST_SUITE_P(
    Ui, ClickTest,
    ::testing::Values(
        ClickCase{"ActiveAndInteractable", [](ButtonScene&) {}, true, 1},
        ClickCase{"ThroughItsLabel", [](ButtonScene& s) { s.button->GetComponent<Image>()->SetRaycastTarget(false); },
                  true, 1},
        ClickCase{"Inactive", [](ButtonScene& s) { s.button->SetActive(false); }, false, 0},
        ClickCase{"InactiveParent", [](ButtonScene& s) { s.frame->SetActive(false); }, false, 0},
        ClickCase{"ComponentDisabled", [](ButtonScene& s) { s.btn->SetEnabled(false); }, true, 0},
        ClickCase{"NotInteractable", [](ButtonScene& s) { s.btn->SetInteractable(false); }, true, 0},
        ClickCase{"GroupNotInteractable",
                  [](ButtonScene& s) { s.canvas->AddComponent<CanvasGroup>()->SetInteractable(false); }, true, 0},
        ClickCase{"ChildGroupIgnoresNonInteractableParent",
                  [](ButtonScene& s) {
                    s.canvas->AddComponent<CanvasGroup>()->SetInteractable(false);
                    // The button's own group stops the search for parent groups, so the canvas's
                    // non-interactable setting no longer applies to it.
                    s.button->AddComponent<CanvasGroup>()->SetIgnoreParentGroups(true);
                  },
                  true, 1},
        ClickCase{"CoveredByPanel", [](ButtonScene& s) { s.Cover(); }, false, 0},
        ClickCase{"CoveredByBlockingGroup",
                  [](ButtonScene& s) { s.Cover()->AddComponent<CanvasGroup>()->SetAlpha(0.0f); }, false, 0},
        ClickCase{"ThroughNonBlockingGroup",
                  [](ButtonScene& s) { s.Cover()->AddComponent<CanvasGroup>()->SetBlocksRaycasts(false); }, true, 1},
        ClickCase{"ThroughCoverThatIsNoRaycastTarget",
                  [](ButtonScene& s) { s.Cover()->GetComponent<Image>()->SetRaycastTarget(false); }, true, 1},
        ClickCase{"CoverEarlierInHierarchy", [](ButtonScene& s) { s.Cover()->SetSiblingIndex(0); }, true, 1},
        ClickCase{"CoverInHigherSortingCanvas",
                  [](ButtonScene& s) {
                    // The cover's canvas has order 5 against 1 for the button's, so the cover is
                    // hit first although it is in another hierarchy.
                    auto* top = SceneObject::CreateUI("Top");
                    top->AddComponent<Canvas>()->sortingOrder = 5;
                    s.canvas->GetComponent<Canvas>()->sortingOrder = 1;
                    s.Cover(top);
                  },
                  false, 0},
        ClickCase{"CoverInLowerSortingCanvas",
                  [](ButtonScene& s) {
                    // Made after the button's canvas, yet order -1 puts it underneath: sorting
                    // order outweighs creation order.
                    auto* low = SceneObject::CreateUI("Low");
                    low->AddComponent<Canvas>()->sortingOrder = -1;
                    s.Cover(low);
                  },
                  true, 1},
        ClickCase{"CanvasDisabled", [](ButtonScene& s) { s.canvas->GetComponent<Canvas>()->SetEnabled(false); }, false,
                  0},
        ClickCase{"OutsideMask",
                  [](ButtonScene& s) {
                    // The mask shrinks to 100 x 100 and moves 300 to the right, covering x 250 to
                    // 350 from the centre. The button moves 300 back, so it is still at the screen
                    // centre (x -100 to 100) but wholly outside the mask.
                    s.frame->AddComponent<RectMask2D>();
                    s.frame->rectTransform()->SetSizeDelta({100, 100});
                    s.frame->rectTransform()->SetAnchoredPosition({300, 0});
                    s.button->rectTransform()->SetAnchoredPosition({-300, 0});
                  },
                  false, 0},
        ClickCase{"FilterRefuses",
                  [](ButtonScene& s) {
                    // The filter sits on the button's object and so also applies to the label
                    // below it. Otherwise the label would take the hit and the click would land,
                    // as in ThroughItsLabel.
                    s.button->AddComponent<RaycastFilter>()->accept = [](Vector2, render::Camera*) { return false; };
                  },
                  false, 0}));

// Records the pointer events an object receives.
class Recorder : public UIBehaviour,
                 public IPointerEnterHandler,
                 public IPointerExitHandler,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler,
                 public IInitializePotentialDragHandler,
                 public IBeginDragHandler,
                 public IDragHandler,
                 public IEndDragHandler {
 public:
  // Only the pointer is kept, so the vector has to outlive the component.
  explicit Recorder(std::vector<std::string>* log) : log_(log) {}
  void OnPointerEnter(PointerEventData&) override { log_->push_back("enter"); }
  void OnPointerExit(PointerEventData&) override { log_->push_back("exit"); }
  void OnPointerDown(PointerEventData&) override { log_->push_back("down"); }
  void OnPointerUp(PointerEventData&) override { log_->push_back("up"); }
  void OnPointerClick(PointerEventData&) override { log_->push_back("click"); }
  void OnInitializePotentialDrag(PointerEventData&) override { log_->push_back("potential"); }
  void OnBeginDrag(PointerEventData&) override { log_->push_back("begin"); }
  void OnDrag(PointerEventData&) override { log_->push_back("drag"); }
  void OnEndDrag(PointerEventData&) override { log_->push_back("end"); }

 private:
  std::vector<std::string>* log_;
};

// Only the press events: the drag goes on to the scroll view above.
class PressRecorder : public UIBehaviour,
                      public IPointerEnterHandler,
                      public IPointerExitHandler,
                      public IPointerDownHandler,
                      public IPointerUpHandler {
 public:
  explicit PressRecorder(std::vector<std::string>* log) : log_(log) {}
  void OnPointerEnter(PointerEventData&) override { log_->push_back("enter"); }
  void OnPointerExit(PointerEventData&) override { log_->push_back("exit"); }
  void OnPointerDown(PointerEventData&) override { log_->push_back("down"); }
  void OnPointerUp(PointerEventData&) override { log_->push_back("up"); }

 private:
  std::vector<std::string>* log_;
};

TEST(UiEvents, DragDeliversEventsInOrderAndLeavesWhenThePointerDoes) {
  // Declared before the engine, so it is destroyed after it and the recorder's pointer stays valid
  // during teardown.
  std::vector<std::string> log;
  Engine eng;
  auto* canvas = SceneObject::CreateUI("Canvas");
  canvas->AddComponent<Canvas>();
  auto* pad = MakeRect("Pad", canvas, {200, 200});
  pad->AddComponent<Image>();
  pad->AddComponent<Recorder>(&log);

  // 60 px steps upward: the pointer leaves the 200 px pad at the second step.
  EXPECT_TRUE(UiDriver().Drag("Canvas/Pad", {0, 0}, {0, 300}, 5));
  // Step 1 (60 px) passes the 10 px threshold while still inside the pad's half height of 100,
  // giving begin and drag. Step 2 (120 px) is outside, so exit comes before that step's drag.
  // Three more drags follow, five in all. The pad handles both press and drag, so its up waits for
  // the release, and no click follows because the pointer is no longer over it.
  EXPECT_EQ(log, (std::vector<std::string>{"enter", "down", "potential", "begin", "drag", "exit", "drag", "drag",
                                           "drag", "drag", "up", "end"}));

  log.clear();
  EXPECT_TRUE(UiDriver().Click("Canvas/Pad"));
  // Potential-drag is sent on every press, even for a tap that never begins a drag.
  EXPECT_EQ(log, (std::vector<std::string>{"enter", "down", "potential", "up", "click", "exit"}));
}

TEST(UiEvents, DragStartingOnAButtonScrollsItsViewAndCancelsTheClick) {
  std::vector<std::string> log;
  Engine eng;
  auto* canvas = SceneObject::CreateUI("Canvas");
  canvas->AddComponent<Canvas>();
  auto* view = MakeRect("View", canvas, {400, 400});
  view->AddComponent<Image>();
  auto* scroll = view->AddComponent<ScrollRect>();
  scroll->horizontal = false;
  scroll->movementType = MovementType::Clamped;
  auto* content = MakeRect("Content", view, {400, 1200});
  // Pivot and anchors at the top centre make an anchored y of 0 mean scrolled to the top, and a
  // growing y mean scrolled down.
  content->rectTransform()->SetPivot({0.5f, 1.0f});
  content->rectTransform()->SetAnchorMin({0.5f, 1.0f});
  content->rectTransform()->SetAnchorMax({0.5f, 1.0f});
  scroll->content = content->rectTransform();
  // Its centre is 200 below the content's top, which is the middle of the 400 high view while the
  // view is at the top.
  auto* item = MakeRect("Item", content, {400, 100}, {0, -200});
  item->rectTransform()->SetAnchorMin({0.5f, 1.0f});
  item->rectTransform()->SetAnchorMax({0.5f, 1.0f});
  item->AddComponent<Image>();
  int clicks = 0;
  item->AddComponent<Button>()->onClick.Add([&] { ++clicks; });
  item->AddComponent<PressRecorder>(&log);
  eng.Step(1.0f / 60);
  // 1 is the top of the content, 0 the bottom.
  EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1.0f);

  EXPECT_TRUE(UiDriver().Drag("Canvas/View/Content/Item", {0, 0}, {0, 150}, 3));
  EXPECT_EQ(clicks, 0);
  // The view follows the pointer from where the drag began (after the first 50 px step).
  EXPECT_FLOAT_EQ(content->rectTransform()->anchoredPosition().y, 100.0f);
  // The button took the press and let go of it when the view began to drag.
  EXPECT_EQ(log, (std::vector<std::string>{"enter", "down", "up", "exit"}));
  // The content can travel 1200 - 400 = 800, so 100 of it leaves 1 - 0.125 = 0.875.
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1.0f - 100.0f / 800.0f, 1e-5f);

  // A plain tap still clicks.
  EXPECT_TRUE(UiDriver().Click("Canvas/View/Content/Item"));
  // The item now sits 100 higher, still inside the view, and the cancelled press has left nothing
  // behind that blocks a new click.
  EXPECT_EQ(clicks, 1);
}

TEST(UiEvents, InjectedTouchesTapAcrossFrames) {
  Engine eng;
  ButtonScene s;
  // (540, 960) is the centre of the 1080 x 1920 screen, where the button lies. The touch begins
  // and ends before any frame has run.
  input::Input::BeginTouch(3, {540, 960});
  input::Input::EndTouch(3);
  eng.Step(1.0f / 60);
  // The first frame delivers only the press, so the button is held but not clicked, even though
  // the finger has already been lifted.
  EXPECT_EQ(s.clicks, 0);
  EXPECT_TRUE(s.btn->isPointerDown());
  EXPECT_TRUE(EventSystem::Current().IsPointerOverGameObject(3));
  eng.Step(1.0f / 60);
  // The release arrives one frame later and completes the click. After it, no pointer counts as
  // over the UI.
  EXPECT_EQ(s.clicks, 1);
  EXPECT_FALSE(EventSystem::Current().IsPointerOverGameObject());

  // A disabled event system delivers nothing.
  EventSystem::Current().enabled = false;
  EXPECT_FALSE(UiDriver().Click("Canvas/Frame/Btn"));
  // Still the one click from the touch above.
  EXPECT_EQ(s.clicks, 1);
}

}  // namespace
