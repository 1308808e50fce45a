// The intro's way into the game (the start button and what it sets and saves) and its back key.
#include "flow/IntroUI.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "data/player/MNData.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "flow/SceneManager.h"
#include "framework/AppRestart.h"
#include "sdk/IAPManager.h"
#include "sdk/MNAppEvent.h"
#include "testing/AppEvents.h"
#include "testing/GameFixture.h"
#include "testing/GameTest.h"
#include "testing/engine/UiDriver.h"
#include "ui_kit/LoadingPop.h"
#include "ui_kit/MessagePop.h"
#include "ui_kit/PopupQuestion.h"
#include "ui_kit/ToastPop.h"
#include "ui_kit/UEPopup.h"

namespace {

using engine::SceneObject;
using kelvaris::testing::GameFixture;
namespace ui = kelvaris::testing::ui;

// Counts each save and still forwards it to MNData, so a test sees how often the game saves while
// the data behaves as usual.
class CountingData : public MNData {
 public:
  void SaveUserDataLocal(bool log) override {
    ++userSaves;
    MNData::SaveUserDataLocal(log);
  }
  void SaveUserItemDataLocal(bool log) override {
    ++itemSaves;
    MNData::SaveUserItemDataLocal(log);
  }
  int userSaves = 0;
  int itemSaves = 0;
};

// makeData puts a CountingData on the root in place of plain data, which is what makes the
// static_cast in the first test valid.
GameFixture::Options NewPlayerInTheIntro() {
  return {.spec = GameFixture::Spec::Sample,
          .player = GameFixture::Player::New,
          .seed = 17,
          .popups = true,
          .scenes = GameFixture::Scenes::Intro,
          .holdAds = true,
          .makeData = [](SceneObject& root) { return root.AddComponent<CountingData>(); }};
}

// Looks the component up again at each call, so after a restart it answers the new scene's intro;
// null while no canvas exists.
IntroUI* Intro() {
  SceneObject* canvas = SceneObject::Find("IntroCanvas");
  return canvas ? canvas->GetComponent<IntroUI>() : nullptr;
}

// Frames until the lobby is the active scene; false after two seconds.
bool ReachLobby(GameFixture& game) {
  // The scene is tested before each frame, so an already active lobby costs none, and the compare
  // after the loop still accepts one reached on the last frame.
  for (int i = 0; i < 40 && SS::SceneManager::CurrentScene_String() != "Lobby"; ++i) game.Frames(1);
  return SS::SceneManager::CurrentScene_String() == "Lobby";
}

TEST(IntroUIMoveToGameTest, TheGuideQuestAndStarterItemOfAFirstEntry) {
  struct Case {
    const char* name;
    int32_t questStep;
    int32_t bestWave;
    int32_t stepAfter;
    int32_t newItems;
    int userSaves;
    int itemSaves;
  };
  // The rows pin the border between a new and an experienced player. With quest step 0, best wave
  // 10 gives step 1 and one item with both saves, while 11 gives step 9, no item and only the user
  // save. A step above 0, here 3, is left alone and saves nothing.
  const Case cases[] = {
      {"a new player", 0, 0, 1, 1, 1, 1},
      {"best wave 10 still counts as new", 0, 10, 1, 1, 1, 1},
      {"progress without quest state", 0, 11, 9, 0, 1, 0},
      {"a returning player", 3, 40, 3, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh game for each row, so that items, events and the scene change of one row do not leak
    // into the next.
    GameFixture game(NewPlayerInTheIntro());
    auto* data = static_cast<CountingData*>(game.data());
    SceneObject::Create("MNAppEvent")->AddComponent<MNAppEvent>();
    data->userData.questStep = c.questStep;
    data->battleData.bestWave = c.bestWave;
    // Zeroed after the set-up, so only saves made by MoveToGame are counted.
    data->userSaves = data->itemSaves = 0;
    // Items are compared as a difference, so whatever a new player already owns does not matter.
    const int32_t items = data->GetStorageCnt();
    ASSERT_NE(Intro(), nullptr);

    Intro()->MoveToGame();
    // No frame has run since the call: the data, the saves and the funnel event must be complete
    // when MoveToGame returns.
    EXPECT_EQ(data->userData.questStep, c.stepAfter);
    EXPECT_EQ(data->GetStorageCnt() - items, c.newItems);
    EXPECT_EQ(data->userSaves, c.userSaves);
    EXPECT_EQ(data->itemSaves, c.itemSaves);
    EXPECT_FALSE(Zandrel::IAPManager::Instance().RegisteredProducts().empty());
    // The funnel starts with the data: step 0 at once.
    const auto funnel = kelvaris::testing::SentEvents("LAUNCH_FUNNEL");
    ASSERT_EQ(funnel.size(), 1u);
    EXPECT_EQ(kelvaris::testing::Attr(funnel[0], "STEP"), "01. DataLoaded");
    // The scene value names the lobby at once, while ReachLobby below gives the active scene's
    // name some frames to follow.
    EXPECT_EQ(SS::SceneManager::CurrentScene, Scene::Lobby);
    EXPECT_TRUE(ReachLobby(game));
    EXPECT_EQ(MNData::ins.get(), data);  // the records live through the switch
  }
}

TEST(IntroUIMoveToGameTest, TheFadeHoldsTheStartButtonAfterTheFirstPress) {
  GameFixture game(NewPlayerInTheIntro());
  game.data()->userData.questStep = 0;
  Intro()->startButtonObj->SetActive(true);
  EXPECT_TRUE(ui::Click("IntroCanvas/BtnStart"));
  // One frame lets the fade begin; from then on the click must find the button blocked and report
  // false.
  game.Frames(1);
  EXPECT_FALSE(ui::Click("IntroCanvas/BtnStart"));
  EXPECT_EQ(game.data()->userData.questStep, 1);
  EXPECT_TRUE(ReachLobby(game));
}

class IntroBackKeyTest : public kelvaris::testing::GameTest {
 protected:
  IntroBackKeyTest()
      : GameTest({.player = Player::New, .languageManager = true, .popups = true, .scenes = Scenes::Intro,
                  .holdAds = true}) {
    // Belongs to the intro alive now. After a restart this reference is of no use, so the restart
    // test reads popupQuit through Intro() again.
    quit = Intro()->popupQuit->gameObject();
  }
  // Clears the input state so that a back press does not carry over into the next test.
  ~IntroBackKeyTest() override { engine::input::Input::ResetAll(); }

  void Back() {
    ui::PressBack();
    // The frames let the intro act on the key before the caller checks the popups.
    Frames(2);
  }

  engine::Ref<SceneObject> quit;
};

TEST_F(IntroBackKeyTest, WithNoPopupItAsksToQuitAndTheConfirmQuits) {
  Back();
  ASSERT_TRUE(quit->activeSelf());
  EXPECT_TRUE(ui::Click("IntroCanvas/PopupQuit/BtnConfirm"));
  EXPECT_TRUE(engine::Application::quitRequested());
  EXPECT_FALSE(quit->activeSelf());
}

TEST_F(IntroBackKeyTest, TheTryAgainBoxClosesAndRestartsInstead) {
  MessagePop* box =
      MessagePop::ShowPop("MESSAGE", "Please try again.", std::nullopt, nullptr, std::nullopt, nullptr, true);
  ASSERT_NE(box, nullptr);
  // The restart hangs on the end of the hide, so it is closing the box with the back key that
  // triggers it.
  box->SetOnCompleteHide([] { kelvaris::app::FullRestart(); });
  Frames(6);  // shown
  // The reference tests false once its object is destroyed, which proves that the restart built a
  // new intro and did not keep the old one.
  engine::Ref<IntroUI> before(Intro());
  Back();
  EXPECT_FALSE(quit->activeSelf());
  Frames(6);  // hidden, then the restart
  EXPECT_FALSE(before);
  ASSERT_NE(Intro(), nullptr);
  EXPECT_FALSE(Intro()->popupQuit->gameObject()->activeSelf());
  EXPECT_FALSE(UEPopup::HasPopup());
}

TEST_F(IntroBackKeyTest, TheLoadingPopupAndAToastHoldTheBackKey) {
  for (bool toast : {false, true}) {
    SCOPED_TRACE(toast ? "toast" : "loading popup");
    if (toast) {
      ASSERT_NE(ToastPop::ShowPop("Saved.", Duration::NORMAL), nullptr);
    } else {
      LoadingPop::ShowPopup();
    }
    Frames(6);
    Back();
    EXPECT_FALSE(quit->activeSelf());
    EXPECT_TRUE(UEPopup::HasPopup());
    // The loading popup stays until it is told to hide; the toast has to leave by itself within
    // the frames below.
    if (!toast) LoadingPop::HidePopup();
    Frames(60);
    // Fatal on purpose: a popup left over from the first pass would hold the back key in the
    // second and hide a toast that does not.
    ASSERT_FALSE(UEPopup::HasPopup());
  }
}

}  // namespace
