// The scene switch behind the black fade: what SS::SceneManager records, the frames of the fade, and
// a stopped clock.
#include "flow/Transition.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "flow/GameScenes.h"
#include "flow/SceneManager.h"
#include "testing/GameTest.h"

namespace {

using engine::SceneObject;
using SS::SceneManager;

constexpr float k60 = 1.0f / 60.0f;

class TransitionTest : public kelvaris::testing::GameTest {
 protected:
  TransitionTest() : GameTest({.scenes = Scenes::Intro, .holdAds = true}) {
    SceneManager::CurrentScene = Scene::Intro;
    SceneManager::LoadedScene = Scene::Intro;
    eng.onSceneLoaded.Add([this](const std::string& name) { loads.push_back(name); });
    Frames(1, k60);  // the switch's first step reads this frame's time
  }

  static float OverlayAlpha() {
    SceneObject* overlay = Transition::canvas ? Transition::canvas->FindChild("Overlay") : nullptr;
    auto* image = overlay ? overlay->GetComponent<engine::ui::Image>() : nullptr;
    return image ? image->visibleAlpha() : -1.0f;
  }

  std::vector<std::string> loads;
};

TEST_F(TransitionTest, LoadedSceneIsNoneUntilTheLoadIsRequestedAndTheNameFormKeepsCurrentScene) {
  SceneManager::MoveScene(Scene::Lobby, false);  // the flag is not read: the fade runs all the same
  EXPECT_EQ(SceneManager::CurrentScene, Scene::Lobby);
  EXPECT_EQ(SceneManager::LoadedScene, Scene::None);
  ASSERT_TRUE(Transition::canvas);
  for (int i = 0; i < 60 && loads.empty(); ++i) {
    EXPECT_EQ(SceneManager::LoadedScene, Scene::None);
    Frames(1, k60);
  }
  ASSERT_EQ(loads, std::vector<std::string>{"Lobby"});
  EXPECT_EQ(SceneManager::LoadedScene, Scene::Lobby);
  EXPECT_EQ(SceneManager::CurrentScene_String(), "Lobby");

  Frames(30, k60);
  SceneManager::MoveScene(kelvaris::scenes::kIntro, true);
  for (int i = 0; i < 60 && loads.size() < 2; ++i) Frames(1, k60);
  EXPECT_EQ(SceneManager::CurrentScene_String(), "Intro");
  EXPECT_EQ(SceneManager::CurrentScene, Scene::Lobby);
  EXPECT_EQ(SceneManager::LoadedScene, Scene::Lobby);
}

TEST_F(TransitionTest, FadeFramesAtSixtyPerSecond) {
  // One letter per frame end: d darkening, B full black, L the load requested (the frame the lobby is
  // built), l lightening, C clear, then - once the canvas is gone.
  SceneManager::MoveScene(Scene::Lobby, true);
  engine::Ref<SceneObject> canvas = Transition::canvas;
  ASSERT_TRUE(canvas);
  EXPECT_TRUE(canvas->IsPersistent());
  EXPECT_GT(OverlayAlpha(), 0.0f);  // the first step ran inside the call
  std::string frames;
  for (int i = 0; i < 20; ++i) {
    const size_t loadsBefore = loads.size();
    Frames(1, k60);
    const float alpha = OverlayAlpha();
    if (!canvas) {
      frames += '-';
    } else if (loads.size() > loadsBefore) {
      frames += 'L';
    } else if (alpha == 1.0f) {
      frames += 'B';
    } else if (alpha == 0.0f) {
      frames += 'C';
    } else {
      frames += loads.empty() ? 'd' : 'l';
    }
  }
  // 0.1 s to black (the call's own step and five frames, black at the last), one frame, the load, 0.1 s
  // back (the load's frame and five more, clear at the last), one frame, then the canvas goes.
  EXPECT_EQ(frames, "ddddBBLllllCC-------");
}

TEST_F(TransitionTest, TimeScaleZeroHoldsTheFadeAndTheLoad) {
  SceneManager::MoveScene(Scene::Lobby, true);
  engine::Time::SetTimeScale(0.0f);
  const float held = OverlayAlpha();
  Frames(120, k60);
  EXPECT_FLOAT_EQ(OverlayAlpha(), held);
  EXPECT_TRUE(loads.empty());
  EXPECT_EQ(SceneManager::LoadedScene, Scene::None);

  engine::Time::SetTimeScale(1.0f);
  for (int i = 0; i < 60 && loads.empty(); ++i) Frames(1, k60);
  EXPECT_EQ(loads, std::vector<std::string>{"Lobby"});
}

}  // namespace
