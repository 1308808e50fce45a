/*
 * Drives three tabs in one group through simulated clicks and direct calls, and checks the order
 * of their events as well as the final state. Tabs builds the scene and records each event as
 * text; a test creates the Engine, builds, steps one frame so the group can settle, and only then
 * starts clicking.
 */
#include "engine/ui/Toggle.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/ToggleGroup.h"
#include "testing/engine/UiBuild.h"
#include "testing/engine/UiDriver.h"

using namespace engine;
using namespace engine::ui;
using kelvaris::testing::MakeRect;
using kelvaris::testing::UiDriver;

namespace {

// Three 300-wide tabs side by side, centred at x -300, 0 and 300, each with a child mark. The
// listeners capture this, so the struct must stay where it was built.
struct Tabs {
  std::vector<std::string> log;  // "<index>:<on|off>"
  ToggleGroup* group = nullptr;
  std::vector<Toggle*> toggles;
  std::vector<Image*> marks;

  void Build(bool allowSwitchOff) {
    auto* canvas = SceneObject::CreateUI("Canvas");
    canvas->AddComponent<Canvas>();
    auto* bar = MakeRect("Bar", canvas, {900, 100});
    group = bar->AddComponent<ToggleGroup>();
    group->allowSwitchOff = allowSwitchOff;
    for (int i = 0; i < 3; ++i) {
      auto* o = MakeRect("Tab" + std::to_string(i), bar, {300, 100}, {-300.0f + 300.0f * i, 0});
      o->AddComponent<Image>();
      auto* mark = MakeRect("Mark", o, {50, 50});
      marks.push_back(mark->AddComponent<Image>());
      // The mark lies over its tab; as a raycast target it could take the click meant for the
      // toggle.
      marks.back()->SetRaycastTarget(false);
      auto* t = o->AddComponent<Toggle>();
      t->graphic = Ref<Graphic>(marks.back());
      t->SetGroup(group);
      t->onValueChanged.Add([this, i](bool on) { log.push_back(std::to_string(i) + (on ? ":on" : ":off")); });
      toggles.push_back(t);
    }
  }
};

TEST(UiToggle, GroupKeepsOneOnAndTurnsTheOthersOffFirst) {
  // Declared before the engine so that it is destroyed after it: listeners still held by the scene
  // write to its log.
  Tabs t;
  Engine eng;
  t.Build(false);
  eng.Step(1.0f / 60);  // the group makes its state valid
  // None was on, so the group turns on the first registered toggle, and with an event.
  EXPECT_EQ(t.log, (std::vector<std::string>{"0:on"}));
  EXPECT_FLOAT_EQ(t.marks[0]->rendererColor().a, 1.0f);
  EXPECT_FLOAT_EQ(t.marks[1]->rendererColor().a, 0.0f);

  UiDriver ui;
  t.log.clear();
  EXPECT_TRUE(ui.Click("Canvas/Bar/Tab2"));
  EXPECT_EQ(t.log, (std::vector<std::string>{"0:off", "2:on"}));
  EXPECT_EQ(t.group->GetFirstActiveToggle(), t.toggles[2]);

  // Clicking the one that is on cannot switch the group off.
  t.log.clear();
  // Click answers true because the tab was hit; the refusal shows only in the unchanged state and
  // the empty log.
  EXPECT_TRUE(ui.Click("Canvas/Bar/Tab2"));
  EXPECT_TRUE(t.toggles[2]->isOn());
  EXPECT_TRUE(t.log.empty());

  // Without notification nothing is told, but the group still follows.
  t.toggles[1]->SetIsOnWithoutNotify(true);
  EXPECT_TRUE(t.log.empty());
  EXPECT_FALSE(t.toggles[2]->isOn());
  EXPECT_EQ(t.group->ActiveToggles().size(), 1u);

  // An inactive toggle leaves the group and takes nothing with it.
  t.toggles[0]->gameObject()->SetActive(false);
  EXPECT_EQ(t.group->toggleCount(), 2);
  // Disabling took toggle 0 out of the group's list, so turning it on does not reach toggle 1.
  t.toggles[0]->SetIsOn(true);
  EXPECT_TRUE(t.toggles[1]->isOn());
}

TEST(UiToggle, AllowSwitchOffAndNonInteractable) {
  Tabs t;
  Engine eng;
  t.Build(true);
  eng.Step(1.0f / 60);
  // With switching off allowed, the group accepts having none on and does not pick a first one.
  EXPECT_EQ(t.group->AnyTogglesOn(), false);

  UiDriver ui;
  ui.Click("Canvas/Bar/Tab1");
  ui.Click("Canvas/Bar/Tab1");
  EXPECT_EQ(t.log, (std::vector<std::string>{"1:on", "1:off"}));

  t.toggles[0]->SetInteractable(false);
  EXPECT_TRUE(ui.Click("Canvas/Bar/Tab0"));
  EXPECT_FALSE(t.toggles[0]->isOn());
}

}  // namespace
