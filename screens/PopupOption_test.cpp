/*
 * Drives the options panel through a running lobby: it taps buttons, moves sliders and steps time,
 * then checks the stored ints, the marks, the floated messages and the blocker. The fixture swaps
 * in player data that keeps the callback of each full save, so a test decides when a save ends and
 * whether it worked. The last fixture goes back to the default player data and lets a save run its
 * whole way.
 */
#include "screens/PopupOption.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "data/player/DataType.h"
#include "data/player/MNData.h"
#include "engine/core/Application.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "framework/LocalPrefsEx.h"
#include "screens/CvsInven.h"
#include "testing/LobbyTest.h"

namespace {

// Holds the full saves so a test answers them when it likes.
class HeldSaves : public MNData {
 public:
  // Keeps the callback instead of calling it, so the save stays in flight until Answer; a test
  // that does not answer plays a server that has gone silent.
  void SaveData(DataType type, std::function<void(bool)> onComplete) override {
    types.push_back(type);
    held.push_back(std::move(onComplete));
  }
  // Answers the oldest waiting save. The callback leaves the list before it runs, so one that
  // starts another save can append to held without disturbing the call. False means nothing was
  // waiting, so asserting the result also proves that a save was asked for.
  bool Answer(bool ok) {
    if (held.empty()) return false;
    auto answer = std::move(held.front());
    held.erase(held.begin());
    if (answer) answer(ok);
    return true;
  }
  // Answer does not shrink this list, so its size counts the saves asked for so far, answered or
  // not.
  std::vector<DataType> types;
  std::vector<std::function<void(bool)>> held;
  static MNData* Make(engine::SceneObject& root) { return root.AddComponent<HeldSaves>(); }
};

class PopupOptionTest : public kelvaris::testing::LobbyTest {
 protected:
  // The logs are cleared last, so nothing floated while the panel opens counts in a test's
  // expectations.
  explicit PopupOptionTest(Options options = {.makeData = HeldSaves::Make}) : LobbyTest(std::move(options)) {
    option = lobby.ui().Find("popupOption")->GetComponent<PopupOption>();
    EXPECT_TRUE(lobby.ui().Click("side/btnOption"));
    lobby.Seconds(0.3f);
    lobby.ClearLogs();
  }
  // The cast holds only for a fixture built with HeldSaves::Make; a test on default data must not
  // call this.
  HeldSaves& saves() { return static_cast<HeldSaves&>(data); }
  bool Tap(std::string_view button) { return lobby.ui().Click("popupOption/" + std::string(button)); }
  bool Grey() const { return option->_imgSaveBtn->isGrey(); }

  PopupOption* option = nullptr;
};

TEST_F(PopupOptionTest, SwitchesSlidersAndTheIdLine) {
  struct Case {
    const char* button;
    const char* key;
    engine::Ref<engine::SceneObject> PopupOption::*mark;
    // Two marks show while the key is 1, the other two while it is 0, so a missing
    // SAFE_MODE_SETTING or CAMERA_SHAKE starts with its mark on.
    bool markWhenSet;
  };
  const Case cases[] = {{"btnEqAutoSell", "EQ_AUTO_SELL", &PopupOption::_goEqAutoSellCheck, true},
                        {"btnLowMode", "LOW_MODE_SETTING", &PopupOption::_goLowModeCheck, true},
                        {"btnSafeMode", "SAFE_MODE_SETTING", &PopupOption::_goSafeModeCheck, false},
                        {"btnCameraShake", "CAMERA_SHAKE", &PopupOption::_goCameraShakeCheck, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ((option->*c.mark)->activeSelf(), !c.markWhenSet) << "missing reads 0";
    ASSERT_TRUE(Tap(c.button));
    EXPECT_EQ(lobby.PrefInt(c.key, -1), 1);
    EXPECT_EQ((option->*c.mark)->activeSelf(), c.markWhenSet);
    // Written behind the panel's back: the next tap must read the stored 7 and not flip what the
    // mark shows.
    LocalPrefsEx::setInt(c.key, 7);
    ASSERT_TRUE(Tap(c.button));
    EXPECT_EQ(lobby.PrefInt(c.key, -1), 0) << "anything but 0 turns to 0";
  }
  LocalPrefsEx::setInt("LOW_MODE_SETTING", 1);
  // Storing the key does not move the frame-rate cap by itself; Refresh applies it. The tap below
  // then takes 1 to 0 and the cap from 45 to 60.
  option->Refresh();
  EXPECT_EQ(engine::Application::targetFrameRate(), 45);
  ASSERT_TRUE(Tap("btnLowMode"));
  EXPECT_EQ(engine::Application::targetFrameRate(), 60);

  EXPECT_FLOAT_EQ(option->_sldBgm->value(), 100.0f);
  // The fraction is cut off, not rounded: 37.6 is stored as 37.
  ASSERT_TRUE(lobby.ui().SetSlider("popupOption/sldBgm", 37.6f));
  EXPECT_EQ(lobby.PrefInt("BGM", -1), 37);
  ASSERT_TRUE(lobby.ui().SetSlider("popupOption/sldEff", 0.0f));
  EXPECT_EQ(lobby.PrefInt("EFF", -1), 0);

  EXPECT_EQ(option->_txtUidVersion->text(),
            "uid: " + std::to_string(data.GetUid()) + "  version: " + engine::Application::version());
}

TEST_F(PopupOptionTest, CloudSaveCoolDownAndDoublePress) {
  ASSERT_TRUE(Tap("btnSave"));
  EXPECT_TRUE(lobby.BlockerShown());
  (void)Tap("btnSave");  // the blocker lies over the panel; a tap that still arrives does nothing
  // Calling the handler directly goes round the blocker, so this tests the handler's own guard
  // against a second save.
  option->OnClickSave();
  EXPECT_EQ(saves().types, std::vector<DataType>{DataType::All}) << "one save in flight";

  ASSERT_TRUE(saves().Answer(true));
  EXPECT_FALSE(lobby.BlockerShown());
  // A time-out left running after the answer would float a failure on top of the success.
  EXPECT_FALSE(engine::tween::IsTweening(option->SaveTimeOutId()));
  EXPECT_EQ(lobby.floats(), std::vector<std::string>{"local_306"});
  EXPECT_TRUE(Grey());

  lobby.ClearLogs();
  // 9.5 s is still inside the 10 s cool-down, so the tap only floats a message. The 0.6 s below
  // makes 10.1 s, which also shows that the refused tap did not start the wait again.
  lobby.Seconds(9.5f);
  ASSERT_TRUE(Tap("btnSave"));
  EXPECT_EQ(lobby.floats(), std::vector<std::string>{"local_305"});
  EXPECT_EQ(saves().types.size(), 1u);
  lobby.Seconds(0.6f);
  EXPECT_FALSE(Grey());
  ASSERT_TRUE(Tap("btnSave"));
  EXPECT_EQ(saves().types.size(), 2u);

  // A failure lets the player retry at once.
  lobby.ClearLogs();
  ASSERT_TRUE(saves().Answer(false));
  EXPECT_EQ(lobby.floats(), std::vector<std::string>{"local_304"});
  EXPECT_FALSE(lobby.BlockerShown());
  ASSERT_TRUE(Tap("btnSave"));
  EXPECT_EQ(saves().types.size(), 3u);
}

TEST_F(PopupOptionTest, ATimeOutDropsTheBlockerAndALateAnswerStillCounts) {
  ASSERT_TRUE(Tap("btnSave"));
  lobby.Seconds(4.9f);
  EXPECT_TRUE(lobby.BlockerShown());
  EXPECT_TRUE(lobby.floats().empty());
  // 4.9 s and 0.2 s make 5.1 s, just past the 5 s time-out.
  lobby.Seconds(0.2f);
  EXPECT_FALSE(lobby.BlockerShown()) << "a save that never answers does not lock the lobby";
  EXPECT_EQ(lobby.floats(), std::vector<std::string>{"local_304"});
  EXPECT_FALSE(option->_click);

  lobby.ClearLogs();
  ASSERT_TRUE(saves().Answer(true));
  EXPECT_EQ(lobby.floats(), std::vector<std::string>{"local_306"});
  EXPECT_TRUE(option->_save);
  ASSERT_TRUE(Tap("btnSave"));
  EXPECT_EQ(lobby.floats().back(), "local_305");
}

// The real full save over the fake server: an unchanged second save answers DUPLICATED, a success.
class PopupOptionUploadTest : public PopupOptionTest {
 protected:
  PopupOptionUploadTest() : PopupOptionTest(Options{}) {}
};

TEST_F(PopupOptionUploadTest, DuplicatedCountsAsSaved) {
  ASSERT_TRUE(Tap("btnSave"));
  lobby.Frames(3);
  EXPECT_EQ(lobby.floats(), std::vector<std::string>{"local_306"});
  // Runs out the cool-down of the first save; otherwise the second press would float the wait
  // message and ask for nothing.
  lobby.Seconds(10.5f);
  lobby.ClearLogs();
  option->OnClickSave();
  lobby.Frames(3);
  EXPECT_EQ(lobby.floats(), std::vector<std::string>{"local_306"});
  EXPECT_FALSE(lobby.BlockerShown());
}

}  // namespace
