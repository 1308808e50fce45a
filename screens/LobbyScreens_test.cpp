// The menu canvas and the builders' parts, in the lobby the screen tests share.
#include "screens/LobbyScreens.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/player/MNData.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Settings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "flow/CvsLoading.h"
#include "framework/LanguageManager.h"
#include "screens/CvsInven.h"
#include "screens/ScreenBuild.h"
#include "testing/LobbyTest.h"

namespace {

namespace screens = kelvaris::screens;
using engine::SceneObject;
using engine::Vector2;

// The lobby the menu tests run in, seeded with a level 30 player who owns heroes 0 and 3; Canvas
// looks the menu canvas up by name at each call, so it finds whatever object currently carries
// that name.
class LobbyScreensTest : public kelvaris::testing::LobbyTest {
 protected:
  LobbyScreensTest() : LobbyTest({.player = {.level = 30, .gold = 5000, .jewel = 120, .heroes = {0, 3}}}) {}
  SceneObject* Canvas() const { return SceneObject::Find(screens::kMenuCanvas); }
};

TEST_F(LobbyScreensTest, TheLobbyCarriesTheMenuCanvasAndATapReachesItsButton) {
  EXPECT_EQ(engine::SceneManager::GetActiveSceneName(), "Lobby");
  ASSERT_NE(lobby.menu(), nullptr);
  ASSERT_NE(Canvas(), nullptr);
  EXPECT_EQ(lobby.menu()->gameObject(), Canvas());
  EXPECT_TRUE(lobby.menu()->_canvas);
  EXPECT_TRUE(lobby.menu()->_canvasGroup);
  EXPECT_EQ(screens::Builders().front().name, std::string("Menu"));

  // The field name "_goRoot" turns into the node name "goRoot", and the click paths below are
  // built from node names, not from field names.
  SceneObject* panel = screens::Panel(Canvas(), "_goRoot", {0, -400}, {1000, 800});
  int taps = 0;
  screens::MakeButton(panel, "_btnEq", {-200, 0}, {200, 100}, "Equip")->onClick.Add([&] { ++taps; });
  EXPECT_TRUE(lobby.ui().Click("goRoot/btnEq"));
  EXPECT_EQ(taps, 1);

  // The blocker lies over the menu: while it is up, the tap lands on it.
  CvsLoading::SetActive(true);
  EXPECT_TRUE(lobby.BlockerShown());
  // Click reports whether the named button itself took the tap. The counter confirms it: after one
  // tap before the blocker and one after it, taps stands at 2, so the blocked one never reached
  // the handler.
  EXPECT_FALSE(lobby.ui().Click("goRoot/btnEq"));
  CvsLoading::SetActive(false);
  EXPECT_TRUE(lobby.ui().Click("goRoot/btnEq"));
  EXPECT_EQ(taps, 2);

  // A panel opened over it covers it too.
  screens::Panel(Canvas(), "_goCover", {0, -400}, {1000, 800});
  EXPECT_FALSE(lobby.ui().Click("goRoot/btnEq"));
  EXPECT_EQ(taps, 2);
}

TEST_F(LobbyScreensTest, TextsReadAsTheirKeysAndThePlayerIsSeeded) {
  auto lang = LanguageManager::Instance();
  ASSERT_TRUE(lang);
  // In these tests a text lookup hands back its key, a numeric key as its decimal digits, so
  // screen tests can compare labels and messages with keys such as "local_45".
  EXPECT_EQ(lang->GetText("local_45"), "local_45");
  EXPECT_EQ(lang->GetText(800191), "800191");
  EXPECT_EQ(data.GetUserLevel(), 30);
  EXPECT_EQ(data.GetGold(), 5000);
  EXPECT_EQ(data.GetJewel(), 120);
  EXPECT_TRUE(data.HasHero(3));
  EXPECT_FALSE(data.HasHero(1));
  EXPECT_TRUE(MNData::IsDataLoaded);
}

TEST_F(LobbyScreensTest, FieldsBecomeNamedNodesAndListCellsEachTakeTheirOwnTaps) {
  struct Case {
    const char* field;
    const char* node;
  } names[] = {{"_btnEq", "btnEq"}, {"_goDayGold", "goDayGold"}, {"ins", "ins"}, {"__x", "x"}};
  // NodeName strips the leading underscores, both of them for "__x", and leaves a name without
  // any, such as "ins", unchanged.
  for (const Case& c : names) EXPECT_EQ(screens::NodeName(c.field), c.node) << c.field;

  // Sixteen cells in rows of five, a gap apart, inside a panel: each tap lands on its own cell.
  SceneObject* panel = screens::Panel(Canvas(), "_goSkill", {0, 0}, {1000, 1200});
  std::vector<int> taps(16, 0);
  // Five columns fit because 5 x 180 plus four gaps of 10 is 940, within the width of 1000; a
  // sixth would need 1130. Sixteen cells then take four rows, 4 x 180 + 3 x 10 = 750 of the 800
  // height.
  const screens::Grid grid{{0, 100}, {1000, 800}, {180, 180}, 10};
  EXPECT_EQ(grid.Columns(), 5);
  SceneObject* list = screens::List(panel, "_cells", 16, grid, [&](SceneObject& cell, int32_t i) {
    // The handler runs long after this builder callback has returned, so i is captured by value;
    // taps is captured by reference and has to outlive the clicks.
    screens::MakeButton(&cell, "_btn", {}, {180, 180})->onClick.Add([&taps, i] { ++taps[static_cast<size_t>(i)]; });
  });
  ASSERT_EQ(list->name(), "cells");
  ASSERT_EQ(list->childCount(), 16);
  for (int i = 0; i < 16; ++i) {
    EXPECT_EQ(list->GetChild(i)->name(), std::to_string(i));
    EXPECT_TRUE(lobby.ui().Click("goSkill/cells/" + std::to_string(i) + "/btn")) << i;
  }
  // Exactly one tap in each place: a tap landing on a neighbour would leave a 0 in one cell and a
  // 2 in another.
  EXPECT_EQ(taps, std::vector<int>(16, 1));

  // The other controls take the pointer where they stand.
  bool on = false;
  screens::MakeToggle(panel, "_tgAuto", {-300, -500}, {120, 120})->onValueChanged.Add([&](bool v) { on = v; });
  engine::ui::Slider* volume = screens::MakeSlider(panel, "_sldBgm", {200, -500}, {400, 60});
  EXPECT_TRUE(lobby.ui().Click("goSkill/tgAuto"));
  EXPECT_TRUE(on);
  EXPECT_TRUE(lobby.ui().SetSlider("goSkill/sldBgm", 0.75f));
  EXPECT_FLOAT_EQ(volume->value(), 0.75f);
  screens::MakeField(panel, "_inputNick", {0, -380}, {600, 100});
  EXPECT_TRUE(lobby.ui().Type("goSkill/inputNick", "Kel"));
  EXPECT_EQ(lobby.ui().Text("goSkill/inputNick"), "Kel");
}

TEST_F(LobbyScreensTest, AddressesComeFromSettings) {
  // Address looks its name up under the "screens." prefix, so "store_page" reads the setting
  // "screens.store_page".
  engine::Settings::Current().Set("screens.store_page", "https://store.example/kelvaris");
  EXPECT_EQ(screens::Address("store_page"), "https://store.example/kelvaris");
  EXPECT_EQ(screens::Address("set_video_3"), "");
  // A name with no setting is logged with its full settings key, which tells the maintainer which
  // entry to add.
  EXPECT_TRUE(log.Contains("screens.set_video_3"));
}

}  // namespace
