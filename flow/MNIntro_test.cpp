// The second intro controller: the two bar steps around the sign-in, the stopped clock and its
// panels.
#include "flow/MNIntro.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Application.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Settings.h"
#include "engine/core/Time.h"
#include "engine/services/GamesService.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "framework/StringConst.h"
#include "framework/TextRowSource.h"
#include "sdk/AdManager.h"
#include "engine/services/Attribution.h"
#include "sdk/GamesServiceProvider.h"
#include "testing/GameTest.h"
#include "ui_kit/PopupQuestion.h"
#include "ui_kit/UIFade.h"

namespace {

using engine::SceneObject;

// The step texts "loading_0" ... as "Step 0" ...
class StepRows : public TextRowSource {
 public:
  // Registers itself as the current text source and takes itself out again when destroyed, so no
  // pointer to a finished test's rows is left behind.
  StepRows() { SetCurrent(this); }
  ~StepRows() override { ClearCurrent(this); }
  std::optional<std::string_view> GetLanguageText(std::string_view name) const override {
    for (const std::string& key : keys_) {
      // The key's address minus the start of the vector gives its index, so "loading_2" finds
      // "Step 2". This works only because key is a reference to the element and not a copy.
      if (key == name) return texts_[&key - keys_.data()];
    }
    return std::nullopt;
  }
  std::optional<std::string_view> GetLanguageText(int) const override { return std::nullopt; }

 private:
  // Both vectors must keep the same length and order, since a key's index is used to pick its
  // text.
  std::vector<std::string> keys_{"loading_0", "loading_1", "loading_2", "loading_3"};
  std::vector<std::string> texts_{"Step 0", "Step 1", "Step 2", "Step 3"};
};

class MNIntroTest : public kelvaris::testing::GameTest {
 protected:
  // The games service knows its user id, so a successful sign-in answers at once.
  MNIntroTest()
      : GameTest({.player = Player::Local, .languageManager = true, .settings = [](engine::Settings& s) {
                    s.Set(Zandrel::GamesServiceProvider::kUserIdSetting, "games-1");
                  }}) {}

  // The intro as a scene would place it: bar, text and the two panels set before it wakes.
  MNIntro* MakeIntro(bool signInSucceeds) {
    // The scripted answer must be set before the intro starts, because the sign-in is requested
    // during its first frames.
    engine::services::ScriptedGamesService::Current()->script.result =
        signInSucceeds ? engine::services::ScriptedResult::Success : engine::services::ScriptedResult::Failure;
    SceneObject* obj = SceneObject::CreateUI("MNIntro");
    // The object stays inactive until its references are set; otherwise Awake would run at once,
    // find no panels and leave their confirms unwired.
    obj->SetActive(false);
    auto* intro = obj->AddComponent<MNIntro>();
    bar = SceneObject::CreateUI("Bar", obj)->AddComponent<engine::ui::Slider>();
    label = SceneObject::CreateUI("TxtLoading", obj)->AddComponent<engine::ui::Text>();
    intro->_loadingBar = bar;
    intro->_txtLoading = label;
    updateCanvas = SceneObject::CreateUI("UpdateCanvas", obj);
    updateCanvas->SetActive(false);
    SceneObject* panel = SceneObject::CreateUI("PopupUpdate", updateCanvas);
    panel->SetActive(false);
    intro->_popupUpdateCheck = panel->AddComponent<PopupQuestion>();
    auto* fade = panel->AddComponent<UIFade>();
    // With a UIFade on the panel, ShowUpdatePopup opens it through the fade and not by plain
    // activation.
    fade->_cg = panel->AddComponent<engine::ui::CanvasGroup>();
    cancel = SceneObject::CreateUI("BtnCancel", panel);
    intro->_goUpdateCancelBtn = cancel;
    intro->_goUpdateCanvas = updateCanvas;
    SceneObject* inspected = SceneObject::CreateUI("PopupInspected", obj);
    inspected->SetActive(false);
    intro->_popupInspected = inspected->AddComponent<PopupQuestion>();
    obj->SetActive(true);
    return intro;
  }

  StepRows rows;
  engine::ui::Slider* bar = nullptr;
  engine::ui::Text* label = nullptr;
  SceneObject* updateCanvas = nullptr;
  SceneObject* cancel = nullptr;
};

// Steps the intro frame by frame, once with a successful and once with a failed sign-in, and
// expects the same bar and texts both times.
TEST_F(MNIntroTest, OneStepBeforeAndOneAfterTheSignInWhateverItsResult) {
  for (bool success : {true, false}) {
    SCOPED_TRACE(success ? "signed in" : "sign-in failed");
    MNIntro* intro = MakeIntro(success);
    EXPECT_EQ(MNIntro::ins.get(), intro);
    EXPECT_TRUE(intro->gameObject()->IsPersistent());
    Frames(1);  // start: the clock stops, the routine waits a frame
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    EXPECT_EQ(intro->_loadingStep, 0);
    Frames(1);
    // Step 0 is shown and the sign-in answers within this same frame, so the failure flag can be
    // checked already.
    EXPECT_EQ(label->text(), "Step 0");
    EXPECT_FLOAT_EQ(bar->value(), 0.0f);
    EXPECT_EQ(intro->_loginFail, !success);
    Frames(1);
    EXPECT_EQ(label->text(), "Step 1");
    // One step of four, shown by the routine that the sign-in's answer started.
    EXPECT_FLOAT_EQ(bar->value(), 0.25f);
    Frames(20);  // nothing in the class goes further
    // The counter names the next step to show, so 2 means that steps 0 and 1 have been shown.
    EXPECT_EQ(intro->_loadingStep, 2);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);

    intro->OnClickCloseUpdatePopup();
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    // The intro is kept across scene loads, so it is removed by hand before the next round makes
    // another.
    engine::Object::DestroyImmediate(intro->gameObject());
  }
  // The totals cover both rounds: each intro signs in once and starts each service once, whatever
  // the sign-in's result.
  EXPECT_EQ(engine::services::ScriptedGamesService::Current()->authenticateCalls, 2);
  EXPECT_EQ(engine::services::ScriptedAttribution::Current()->inits.size(), 2u);
  EXPECT_EQ(Zandrel::AdManager::Instance().initCalls, 2);
  EXPECT_EQ(Zandrel::AdManager::Instance()._mediationType, 2);
}

// Here the component is added to an active object with no references set, so NextLoading must skip
// the missing bar and label without an error.
TEST_F(MNIntroTest, WithoutBarAndTextAStepOnlyCounts) {
  auto* intro = SceneObject::Create("MNIntro")->AddComponent<MNIntro>();
  intro->NextLoading();
  intro->NextLoading();
  EXPECT_EQ(intro->_loadingStep, 2);
  EXPECT_EQ(log.CountLevel(engine::LogLevel::Error), 0);
}

// No frame is run before the click: the confirm is wired when the object wakes, not when it
// starts.
TEST_F(MNIntroTest, TheUpdatePanelOpensWithoutCancelAndItsConfirmGoesToTheStore) {
  MNIntro* intro = MakeIntro(true);
  intro->ShowUpdatePopup();
  EXPECT_TRUE(updateCanvas->activeSelf());
  EXPECT_TRUE(intro->_popupUpdateCheck->gameObject()->activeSelf());
  EXPECT_FALSE(cancel->activeSelf());

  intro->_popupUpdateCheck->OnClickBtn();
  EXPECT_EQ(engine::Application::openedUrls(), std::vector<std::string>{StringConst::MARKET_URL()});
  EXPECT_TRUE(engine::Application::quitRequested());
}

// The empty list of opened pages shows that this panel did not get the update panel's handler,
// which would quit as well.
TEST_F(MNIntroTest, TheMaintenancePanelsConfirmQuits) {
  MNIntro* intro = MakeIntro(true);
  intro->_popupInspected->OnClickBtn();
  EXPECT_TRUE(engine::Application::quitRequested());
  EXPECT_TRUE(engine::Application::openedUrls().empty());
}

}  // namespace
