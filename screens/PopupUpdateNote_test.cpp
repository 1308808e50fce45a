/*
 * Drives the patch-note panel through a whole lobby, clicking its buttons by node path and
 * checking the stored version and the refund notice. The fixture opens the lobby with patch notes
 * on and takes the panel from the menu. Both tests reopen it with Show, since each click on the
 * close button hides it.
 */
#include "screens/PopupUpdateNote.h"

#include <gtest/gtest.h>

#include <memory>

#include "data/player/CompensationEnhanceData.h"
#include "data/player/MNData.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "framework/NumberUtil.h"
#include "framework/Preference.h"
#include "screens/CompensationEnhancePop.h"
#include "screens/CvsInven.h"
#include "testing/LobbyTest.h"

namespace {

class PopupUpdateNoteTest : public kelvaris::testing::LobbyTest {
 protected:
  PopupUpdateNoteTest() : LobbyTest({.patchNotes = true}) { notes = lobby.menu()->_popupUpdateNote.get(); }

  static int32_t Version() { return NumberUtil::GetVersionAsNumber(); }
  static CompensationEnhancePop* Notice() {
    // Looked up anew at each call, so the result follows the notice as it comes and goes.
    auto* root = engine::SceneObject::Find("CompensationEnhancePop");
    return root ? root->GetComponent<CompensationEnhancePop>() : nullptr;
  }
  // Puts a fresh record in the player data with nothing but the shown flag set, which makes it a
  // refund without contents.
  void Refund(bool shown) {
    auto record = std::make_shared<CompensationEnhanceData>();
    record->hasShow = shown;
    data.CompensatioEnhanceData = record;
  }

  PopupUpdateNote* notes = nullptr;
};

TEST_F(PopupUpdateNoteTest, OpensWithTheLobbyUntilClosedWithTheToggleOn) {
  ASSERT_NE(notes, nullptr);
  EXPECT_TRUE(notes->gameObject()->activeSelf()) << "this version's notes were never closed for good";
  notes->Show();  // again, now with the test's text rows
  EXPECT_EQ(notes->title->text(), "800289");
  EXPECT_EQ(notes->content->text(), "2000001");
  EXPECT_FALSE(notes->stopShowToggle->isOn());

  // Closed with the toggle off: the stored value stays.
  ASSERT_TRUE(lobby.ui().Click("popupUpdateNote/btnClose"));
  EXPECT_FALSE(notes->gameObject()->activeSelf());
  // 0 is also the fallback passed to the load, so this holds when nothing was ever stored.
  EXPECT_EQ(Preference::LoadPreference(Pref::PATCH_NOTE, 0), 0);

  notes->Show();
  ASSERT_TRUE(lobby.ui().Click("popupUpdateNote/stopShowToggle"));
  ASSERT_TRUE(lobby.ui().Click("popupUpdateNote/btnClose"));
  EXPECT_EQ(Preference::LoadPreference(Pref::PATCH_NOTE, 0), Version());

  // Opened again from the options, the toggle shows the stored choice; un-ticking it keeps the version.
  notes->Show();
  EXPECT_TRUE(notes->stopShowToggle->isOn());
  ASSERT_TRUE(lobby.ui().Click("popupUpdateNote/stopShowToggle"));
  ASSERT_TRUE(lobby.ui().Click("popupUpdateNote/btnClose"));
  // Closing saves only while the toggle is on and has no branch that clears the value.
  EXPECT_EQ(Preference::LoadPreference(Pref::PATCH_NOTE, 0), Version());
}

TEST_F(PopupUpdateNoteTest, ClosingBringsTheRefundNoticeOnceAndOnlyWhenThereIsOne) {
  ASSERT_TRUE(lobby.ui().Click("popupUpdateNote/btnClose"));
  // Half a second passes before the check, so a notice that came late would be caught too.
  lobby.Seconds(0.5f);
  EXPECT_EQ(Notice(), nullptr) << "no refund record";

  Refund(true);
  notes->Show();
  ASSERT_TRUE(lobby.ui().Click("popupUpdateNote/btnClose"));
  lobby.Seconds(0.5f);
  EXPECT_EQ(Notice(), nullptr) << "already shown";

  // An empty refund: shown once, marked, hidden at once; never again.
  Refund(false);
  notes->Show();
  ASSERT_TRUE(lobby.ui().Click("popupUpdateNote/btnClose"));
  // Checked before any time passes: the notice exists as soon as the click returns, and it is gone
  // half a second later.
  EXPECT_NE(Notice(), nullptr);
  EXPECT_TRUE(data.CompensatioEnhanceData->hasShow);
  lobby.Seconds(0.5f);
  EXPECT_EQ(Notice(), nullptr);
  notes->Show();
  ASSERT_TRUE(lobby.ui().Click("popupUpdateNote/btnClose"));
  // No wait is needed here, because a notice would already exist right after the click, as it did
  // above.
  EXPECT_EQ(Notice(), nullptr);
}

}  // namespace
