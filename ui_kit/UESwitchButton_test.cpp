/*
 * Drives the switch, the tab and the click effect by calling their pointer handlers directly, with
 * no canvas or raycast involved. The switch and tab tests build the same small tree, step the
 * engine once so that Start sets the first look, then compare recorded events with which child is
 * active. The effect test needs no step, since the click alone has to start the sound.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/audio/AudioClips.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/EventData.h"
#include "ui_kit/BtnEffect.h"
#include "ui_kit/UESwitchButton.h"
#include "ui_kit/UETabButton.h"

using namespace engine;
using namespace engine::audio;
using engine::ui::PointerEventData;

namespace {

struct Look {
  SceneObject* root;
  SceneObject* on;
  SceneObject* off;
};

// Both looks are children of the root that carries the button, so switching one off leaves the
// button itself active.
Look MakeLook(const char* name) {
  SceneObject* root = SceneObject::CreateUI(name);
  return {root, SceneObject::CreateUI("On", root), SceneObject::CreateUI("Off", root)};
}

TEST(UESwitchButtonTest, ClickFlipsAndReportsSetOnOffIsQuiet) {
  // Declared before the engine, so it is destroyed after it and outlives the listener that holds
  // it by reference.
  std::vector<bool> heard;
  Engine eng;
  Look look = MakeLook("Switch");
  auto* sw = look.root->AddComponent<UESwitchButton>();
  sw->enabledObj = look.on;
  sw->disabledObj = look.off;
  sw->onSwitch.Add([&](bool v) { heard.push_back(v); });
  eng.Step(0.02f);  // first enable shows the off look
  EXPECT_FALSE(look.on->activeSelf());
  EXPECT_TRUE(look.off->activeSelf());

  PointerEventData ev;
  sw->OnPointerClick(ev);
  EXPECT_TRUE(sw->IsOn());
  EXPECT_TRUE(look.on->activeSelf());
  EXPECT_FALSE(look.off->activeSelf());
  sw->SetOnOff(false);
  EXPECT_FALSE(look.on->activeSelf());
  EXPECT_TRUE(look.off->activeSelf());
  sw->OnPointerClick(ev);
  // The first click gives true, SetOnOff(false) adds nothing, and the second click flips false
  // back to true. Had SetOnOff reported, the list would read true, false, true.
  EXPECT_EQ(heard, (std::vector<bool>{true, true}));
}

TEST(UETabButtonTest, ClickReportsIndexAndLeavesTheLookToTheScreen) {
  std::vector<int> heard;
  Engine eng;
  Look look = MakeLook("Tab");
  auto* tab = look.root->AddComponent<UETabButton>();
  tab->enabledObj = look.on;
  tab->disabledObj = look.off;
  tab->index = 3;
  tab->onTab.Add([&](int i) { heard.push_back(i); });
  eng.Step(0.02f);
  EXPECT_FALSE(look.on->activeSelf());

  PointerEventData ev;
  tab->OnPointerClick(ev);
  EXPECT_EQ(heard, (std::vector<int>{3}));
  // The click handed out index 3 but left the flag alone; both looks change only with the
  // SetSelected call below.
  EXPECT_FALSE(tab->IsSelected());
  EXPECT_FALSE(look.on->activeSelf());
  tab->SetSelected(true);
  EXPECT_TRUE(look.on->activeSelf());
  EXPECT_FALSE(look.off->activeSelf());

  // Without look objects the tab still selects.
  auto* bare = SceneObject::CreateUI("Bare")->AddComponent<UETabButton>();
  bare->SetSelected(true);
  EXPECT_TRUE(bare->IsSelected());
}

TEST(BtnEffectTest, ClickPlaysTheSourceWhenThereIsOne) {
  Engine eng;
  SceneObject* o = SceneObject::CreateUI("Effect");
  auto* source = o->AddComponent<AudioSource>();
  // Keeps the source from starting by itself, so that isPlaying below can be put down to the
  // click.
  source->playOnAwake = false;
  source->SetClip(AudioClips::Add("RealSound/click", 0.25f));
  auto* fx = o->AddComponent<BtnEffect>();
  PointerEventData ev;
  fx->OnPointerClick(ev);
  EXPECT_TRUE(source->isPlaying());

  auto* silent = SceneObject::CreateUI("Silent")->AddComponent<BtnEffect>();
  silent->OnPointerClick(ev);  // no source: nothing to play, no fault
}

}  // namespace
