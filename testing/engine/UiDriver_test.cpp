/*
 * Checks a driver that plays the part of a person at the UI: it finds objects by slash-separated
 * path, reads their text, types, clicks, moves sliders and presses back. Each test creates an
 * Engine first, and the UI tests then build the Form scene and act on it by path. Results are
 * judged twice, by what the driver returns and by what the widgets hold or reported through their
 * callbacks.
 */
#include "testing/engine/UiDriver.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "testing/engine/UiBuild.h"

using namespace engine;
using namespace engine::ui;
using kelvaris::testing::MakeRect;
using kelvaris::testing::UiDriver;
namespace player = kelvaris::testing::ui;

namespace {

// Canvas > Popup (group) > Title, Nick (input field), Volume (slider), plus a hidden Notice.
struct Form {
  // Filled by the callbacks below in firing order, so a test can compare the whole sequence and
  // not just the final text.
  std::vector<std::string> changes;
  std::vector<std::string> ends;
  SceneObject* popup = nullptr;
  InputField* nick = nullptr;
  Slider* volume = nullptr;

  Form() {
    auto* canvas = SceneObject::CreateUI("Canvas");
    canvas->AddComponent<Canvas>();
    popup = MakeRect("Popup", canvas, {800, 800});
    popup->AddComponent<CanvasGroup>();
    MakeRect("Title", popup, {600, 80}, {0, 300})->AddComponent<Text>()->SetText("<color=#FF00D7>Epic</color> item");
    auto* field = MakeRect("Nick", popup, {600, 100}, {0, 100});
    field->AddComponent<Image>();
    auto* label = MakeRect("Text", field, {580, 90});
    auto* labelText = label->AddComponent<Text>();
    // The label covers the middle of the field, so it steps aside as a raycast target and leaves
    // the press to the field's Image.
    labelText->SetRaycastTarget(false);
    nick = field->AddComponent<InputField>();
    nick->textComponent = Ref<Text>(labelText);
    nick->SetCharacterLimit(6);
    // Both callbacks capture this, so a Form has to stay at the address where it was built while
    // the field can still fire.
    nick->onValueChanged.Add([this](const std::string& t) { changes.push_back(t); });
    nick->onEndEdit.Add([this](const std::string& t) { ends.push_back(t); });
    auto* slider = MakeRect("Volume", popup, {600, 40}, {0, -100});
    slider->AddComponent<Image>();
    volume = slider->AddComponent<Slider>();
    volume->SetMaxValue(100);
    volume->SetWholeNumbers(true);
    auto* notice = MakeRect("Notice", popup, {100, 100});
    notice->AddComponent<Text>()->SetText("hidden");
    notice->SetActive(false);
  }
};

TEST(UiDriver, ReadsTextsAndVisibility) {
  Engine eng;
  Form f;
  UiDriver ui;
  EXPECT_EQ(ui.Text("Canvas/Popup/Title"), "<color=#FF00D7>Epic</color> item");
  EXPECT_EQ(ui.PlainText("Canvas/Popup/Title"), "Epic item");
  EXPECT_EQ(player::Text("Canvas/Popup/Notice"), "hidden");  // inactive objects are found
  EXPECT_TRUE(ui.IsShown("Canvas/Popup/Title"));
  EXPECT_FALSE(ui.IsShown("Canvas/Popup/Notice"));
  EXPECT_FALSE(ui.IsShown("Canvas/Popup/Missing"));
  // Title itself stays active here; the zero alpha of the group above it is enough to count as not
  // shown.
  f.popup->GetComponent<CanvasGroup>()->SetAlpha(0.0f);
  EXPECT_FALSE(ui.IsShown("Canvas/Popup/Title"));

  // Rooted lookups start below the root.
  UiDriver inPopup(f.popup);
  EXPECT_EQ(inPopup.Find("Title"), ui.Find("Canvas/Popup/Title"));
  EXPECT_EQ(inPopup.Find(""), f.popup);
}

TEST(UiDriver, TypesIntoFieldsAndMovesSliders) {
  Engine eng;
  Form f;
  UiDriver ui;
  // Set without notifying, so "old" leaves no entry in changes.
  f.nick->SetTextWithoutNotify("old");
  // A limit of six UTF-16 units: the seventh character is dropped.
  EXPECT_TRUE(ui.Type("Canvas/Popup/Nick", "가나다abcd"));
  EXPECT_EQ(f.nick->text(), "가나다abc");
  // The leading "" is the old text being cleared, then comes one entry per accepted character.
  // Each Hangul syllable is one UTF-16 unit though three bytes in UTF-8, so three syllables and
  // "abc" fill the limit of six, and the refused "d" adds no entry.
  EXPECT_EQ(f.changes, (std::vector<std::string>{"", "가", "가나", "가나다", "가나다a", "가나다ab", "가나다abc"}));
  EXPECT_EQ(f.ends, (std::vector<std::string>{"가나다abc"}));
  EXPECT_EQ(ui.Text("Canvas/Popup/Nick"), "가나다abc");
  EXPECT_FALSE(f.nick->isFocused());

  EXPECT_TRUE(player::SetSlider("Canvas/Popup/Volume", 42.4f));
  EXPECT_FLOAT_EQ(f.volume->value(), 42.0f);
  // A press on the slider sets the value from the point: the centre is the middle.
  EXPECT_TRUE(ui.Click("Canvas/Popup/Volume"));
  // The minimum is left at its default, and 50 as the middle relies on that being 0.
  EXPECT_FLOAT_EQ(f.volume->value(), 50.0f);

  f.popup->GetComponent<CanvasGroup>()->SetInteractable(false);
  EXPECT_FALSE(ui.SetSlider("Canvas/Popup/Volume", 10.0f));
  EXPECT_FALSE(ui.Type("Canvas/Popup/Nick", "x"));
  EXPECT_FALSE(ui.IsInteractable("Canvas/Popup/Volume"));
  EXPECT_FLOAT_EQ(f.volume->value(), 50.0f);
}

TEST(UiDriver, PressBackHoldsTheBackKeyForOneFrame) {
  Engine eng;
  std::vector<bool> held;
  // Samples the key once per Step, so three steps give three entries.
  eng.AddHook(Phase::Routines, [&] { held.push_back(input::Input::GetKey(input::KeyCode::Escape)); });
  player::PressBack();
  for (int i = 0; i < 3; ++i) eng.Step(1.0f / 60);
  EXPECT_EQ(held, (std::vector<bool>{true, false, false}));
}

}  // namespace
