/*
 * Drives the message box through real clicks in a running engine, once per button layout and once
 * without a callback. Each case creates a box, shows it, taps a button and steps the engine so the
 * pending destruction lands. The weak reference to the popup then tests false, which is how the
 * tests see that it is gone.
 */
#include "sdk/CommonPopup.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "testing/engine/UiDriver.h"

using kelvaris::testing::UiDriver;
using Zandrel::CommonPopup;

namespace {

TEST(CommonPopup, NoOrYesShowsTwoButtonsAndNoReportsFalseThenTheBoxIsGone) {
  engine::Engine eng;
  engine::render::Screen::SetResolution(1920, 1080);
  engine::Ref<CommonPopup> popup = CommonPopup::Create();
  std::vector<bool> answers;
  popup->Show("Title", "Leave?", {CommonPopup::ButtonType::NoOrYes, "OK", "No", "Yes"},
              [&](bool yes) { answers.push_back(yes); });
  // One step lets Start run, and Start is what sets the scaler's match value.
  eng.Step(0.02f);
  EXPECT_FLOAT_EQ(popup->_canvasScaler->matchWidthOrHeight, 1.0f) << "a landscape screen matches the height";
  UiDriver ui;
  EXPECT_EQ(ui.Text("CommonPopup/Panel/TxtDesc"), "Leave?");
  EXPECT_EQ(ui.Text("CommonPopup/Panel/BtnYes"), "Yes");
  EXPECT_TRUE(ui.IsShown("CommonPopup/Panel/BtnYes"));
  EXPECT_TRUE(ui.IsShown("CommonPopup/Panel/BtnNo"));
  EXPECT_FALSE(ui.IsShown("CommonPopup/Panel/BtnConfirm"));

  ASSERT_TRUE(ui.Click("CommonPopup/Panel/BtnNo"));
  // The answer is there right after the click, with no step in between.
  EXPECT_EQ(answers, std::vector<bool>{false});
  // Hidden already but not yet destroyed; the object disappears only with the next step.
  EXPECT_FALSE(ui.IsShown("CommonPopup"));
  eng.Step(0.02f);
  EXPECT_FALSE(popup);
  EXPECT_FALSE(ui.Exists("CommonPopup"));
}

TEST(CommonPopup, ConfirmReportsTrueAndWithoutCallbackJustCloses) {
  engine::Engine eng;
  engine::render::Screen::SetResolution(1080, 1920);
  engine::Ref<CommonPopup> withCallback = CommonPopup::Create();
  std::vector<bool> answers;
  withCallback->Show("T", "D", {CommonPopup::ButtonType::Confirm, "OK", "No", "Yes"},
                     [&](bool yes) { answers.push_back(yes); });
  eng.Step(0.02f);
  EXPECT_FLOAT_EQ(withCallback->_canvasScaler->matchWidthOrHeight, 0.0f);
  UiDriver ui;
  EXPECT_FALSE(ui.IsShown("CommonPopup/Panel/BtnYes"));
  ASSERT_TRUE(ui.Click("CommonPopup/Panel/BtnConfirm"));
  EXPECT_EQ(answers, std::vector<bool>{true});
  eng.Step(0.02f);
  EXPECT_FALSE(withCallback);

  engine::Ref<CommonPopup> silent = CommonPopup::Create();
  silent->Show("T", "D", {CommonPopup::ButtonType::NoOrYes, "", "No", "Yes"}, nullptr);
  // No step lies between Show and this click, so it also proves that the handlers are wired on
  // activation and not in Start.
  ASSERT_TRUE(ui.Click("CommonPopup/Panel/BtnYes"));
  eng.Step(0.02f);
  EXPECT_FALSE(silent);
}

}  // namespace
