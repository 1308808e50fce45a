/*
 * Drives the skill popup through a running lobby: a test taps controls by path, lets frames pass,
 * then compares what the popup shows with the player data behind it. The same tab button opens and
 * closes the popup, so Open expects it to be closed. Cards given to the player before a row is
 * tapped decide whether it offers get, equip or unequip. The closing test needs no popup and fills
 * a CellSkillUI by hand in a lobby of its own.
 */
#include "screens/PopupSkill.h"

#include <gtest/gtest.h>

#include <string>

#include "data/player/MNData.h"
#include "data/player/SSSkillData.h"
#include "data/spec/SpecDataManager.h"
#include "data/spec/SpecSkillMetaData.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "framework/LocalPrefsEx.h"
#include "framework/MNRes.h"
#include "screens/CellSkill.h"
#include "screens/CellSkillUI.h"
#include "screens/CvsInven.h"
#include "screens/CvsSkillRoot.h"
#include "sdk/MNAppEvent.h"
#include "testing/AppEvents.h"
#include "testing/LobbyTest.h"

namespace {

class PopupSkillTest : public kelvaris::testing::LobbyTest {
 protected:
  PopupSkillTest() {
    // An MNAppEvent that already exists is kept, so the setup does not add a second one beside it.
    if (!MNAppEvent::ins) engine::SceneObject::Create("MNAppEvent")->AddComponent<MNAppEvent>();
  }

  void Open() {
    ASSERT_TRUE(lobby.ui().Click("tabBar/tab2"));
    // The checks that follow read the popup's tree, so the tap gets two frames to take effect
    // first.
    lobby.Frames(2);
  }
  // The path already starts at popupSkill, so it goes straight to lobby.ui(); Shown and Text would
  // put the prefix on twice.
  static std::string Cell(int32_t id) { return "popupSkill/tsCellRoot/CellSkill" + std::to_string(id); }
  bool Tap(int32_t id) {
    // The click result is kept across the frame, so a caller can tell a tap that hit nothing from
    // one that changed nothing.
    const bool landed = lobby.ui().Click(Cell(id));
    lobby.Frames(1);
    return landed;
  }
  bool Shown(const std::string& path) { return lobby.ui().IsShown("popupSkill/" + path); }
  std::string Text(const std::string& path) { return lobby.ui().Text("popupSkill/" + path); }
  PopupSkill* screen() { return lobby.menu()->_popupSkill.get(); }
  size_t Reports() { return kelvaris::testing::SentEvents("SKILL_SELECT").size(); }
};

TEST_F(PopupSkillTest, OpeningClearsTheDotAndMakesOneCellPerRowWithTheFirstChosen) {
  // The flag and the refresh put the dot on before opening; without that, finding it off
  // afterwards would prove nothing.
  LocalPrefsEx::setInt("SKILL_NEW_NOTI_", 1);
  lobby.menu()->RefreshNoti();
  ASSERT_TRUE(lobby.menu()->_goSkillNoti->activeSelf());
  Open();
  // The fallback is 1, so a key that was merely missing would fail here; the popup has to have
  // stored 0.
  EXPECT_EQ(lobby.PrefInt("SKILL_NEW_NOTI_", 1), 0);
  EXPECT_FALSE(lobby.menu()->_goSkillNoti->activeSelf());
  // This comes before the reads of _cellList[0] and stops the test if the list has the wrong
  // length.
  ASSERT_EQ(screen()->_cellList.size(), SpecDataManager::Instance()->Skill().size());
  // The first row is the new player's own skill, equipped: only unequip is offered.
  EXPECT_EQ(Text("txtSkillName"), "skillName_20");
  EXPECT_TRUE(screen()->_cellList[0]->_goSelect->activeSelf());
  EXPECT_TRUE(Shown("goUnEqBtn"));
  EXPECT_FALSE(Shown("goEqBtn"));
  EXPECT_FALSE(Shown("goGetBtn"));
  EXPECT_FALSE(Shown("goEqSelectRoot"));
  // The in-game skill buttons' holder published itself with the HUD.
  ASSERT_TRUE(CvsSkillRoot::ins);
  EXPECT_NE(CvsSkillRoot::ins->gameObject()->FindChild("BtnSkill1"), nullptr);
}

TEST_F(PopupSkillTest, EachRowShowsItsManaLineUnlockTextBarAndButtons) {
  Open();
  struct Case {
    int32_t id;
    std::string mana;  // "" hidden
    std::string unlock;
    bool bar;
    bool get;
    bool event;
  };
  const auto fireBall = SpecDataManager::Instance()->GetSpecSkillData(6);
  // The mana cost is computed from the player's data, so the expected text follows the same source
  // as the popup rather than a fixed number.
  const std::string fireMana = "-" + std::to_string(fireBall->GetNeedManaa(&data));
  const Case cases[] = {
      {6, fireMana, "<color=orange>Lv.9</color>\n local_42", true, true, false},
      {19, "10 >=", "local_219", false, false, true},  // the blossom: type 103, an event skill
      {16, "", "local_219", false, false, true},       // a passive: no mana, an event skill
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("row " + std::to_string(c.id));
    // Each row is judged after its own tap, since the name, mana and buttons belong to the popup's
    // single detail area while the unlock text and bar belong to the cell.
    ASSERT_TRUE(Tap(c.id));
    EXPECT_EQ(Text("txtSkillName"), "skillName_" + std::to_string(c.id));
    EXPECT_EQ(Shown("manaRoot"), !c.mana.empty());
    if (!c.mana.empty()) {
      // The text is compared only where a mana line is expected; for the passive it is enough that
      // manaRoot is hidden.
      EXPECT_EQ(Text("manaRoot/txtNeedMana"), c.mana);
    }
    EXPECT_EQ(Text("txtInfoDesc"), "skill_" + std::to_string(c.id));
    EXPECT_EQ(lobby.ui().Text(Cell(c.id) + "/goLockRoot/txtUnlockLevel"), c.unlock);
    EXPECT_EQ(lobby.ui().IsShown(Cell(c.id) + "/sldExp"), c.bar);
    EXPECT_EQ(Shown("goGetBtn"), c.get);
    EXPECT_EQ(Shown("goEventDesc"), c.event);
    EXPECT_FALSE(Shown("goEqBtn"));
    EXPECT_TRUE(lobby.menu()->_popupSkill->_selectCell->_goSelect->activeSelf());
  }
  // The event skills never offer get, owned or not.
  data.AddSkillCnt(eSkillType::Cherryblossomblow, 1);
  ASSERT_TRUE(Tap(19));
  EXPECT_FALSE(Shown("goGetBtn"));
  EXPECT_TRUE(Shown("goEqBtn"));
  EXPECT_EQ(lobby.ui().Text(Cell(19) + "/goLockRoot/txtUnlockLevel"), "local_219");
}

TEST_F(PopupSkillTest, EquippingIntoAnOccupiedSlotReplacesItAndStoresTheRecord) {
  // Two cards bring FireBall to Lv.1, which the popup needs before it offers the equip button.
  data.AddSkillCnt(eSkillType::FireBall, 2);
  // Into slot 2 (the new player's skill sits in the preset without a slot number).
  data.UnEqSkill(eSkillType::AssassinBackStun);
  data.EqSkill(eSkillType::AssassinBackStun, 2);
  Open();
  ASSERT_TRUE(Tap(6));
  EXPECT_EQ(lobby.ui().Text(Cell(6) + "/goLevelRoot/txtLevel"), "Lv.1");
  ASSERT_TRUE(lobby.ui().Click("popupSkill/goEqBtn"));
  ASSERT_TRUE(Shown("goEqSelectRoot"));
  int32_t occupied = -1;
  for (int32_t slot = 1; slot <= 4; ++slot) {
    // Slots count from 1 and the pictures from 0, so slot 2 is drawn by entry 1.
    const engine::ui::Image* picture = screen()->_imgSkillSlotList[static_cast<size_t>(slot - 1)].get();
    if (data._skillSlotDic[slot] == static_cast<int32_t>(eSkillType::AssassinBackStun)) {
      occupied = slot;
      EXPECT_EQ(picture->sprite(), MNRes::ins->GetSkillIcon(eSkillType::AssassinBackStun));
    } else {
      EXPECT_EQ(picture->sprite(), nullptr) << "slot " << slot;
    }
  }
  // Guards the path below, which would otherwise name a button for slot -1.
  ASSERT_NE(occupied, -1);
  ASSERT_TRUE(lobby.ui().Click("popupSkill/goEqSelectRoot/btnEqSlot" + std::to_string(occupied)));
  lobby.Frames(1);
  // The slot now holds FireBall and the earlier skill is no longer equipped anywhere: a
  // replacement, not a swap into another slot.
  EXPECT_EQ(data._skillSlotDic[occupied], static_cast<int32_t>(eSkillType::FireBall));
  EXPECT_FALSE(data.IsEqSkill(eSkillType::AssassinBackStun));
  EXPECT_FALSE(Shown("goEqSelectRoot"));
  EXPECT_TRUE(Shown("goUnEqBtn"));
  EXPECT_TRUE(lobby.ui().IsShown(Cell(6) + "/goEqRoot"));
  EXPECT_FALSE(lobby.ui().IsShown(Cell(20) + "/goEqRoot"));
  // The stored record holds the new slot.
  bool stored = false;
  // Searches the record meant for saving, apart from the slot table checked above; stored stays
  // false if FireBall has no entry there.
  for (const auto& entry : data.oriUserSkillData->_skillList) {
    if (entry->_idx == static_cast<int32_t>(eSkillType::FireBall)) stored = entry->_eqIdx == occupied;
  }
  EXPECT_TRUE(stored);

  ASSERT_TRUE(lobby.ui().Click("popupSkill/goUnEqBtn"));
  EXPECT_FALSE(data.IsEqSkill(eSkillType::FireBall));
  EXPECT_TRUE(Shown("goEqBtn"));
}

TEST_F(PopupSkillTest, AnalyticsGoOutOnlyWhenTheChooserWasOpened) {
  data.AddSkillCnt(eSkillType::FireBall, 2);
  Open();
  Tap(6);
  Tap(20);
  // A second tap on the tab closes the popup. The count is read after closing, so a report sent at
  // that moment would be seen as well.
  ASSERT_TRUE(lobby.ui().Click("tabBar/tab2"));
  lobby.Frames(2);
  EXPECT_EQ(Reports(), 0u);

  Open();
  Tap(6);
  ASSERT_TRUE(lobby.ui().Click("popupSkill/goEqBtn"));
  // The chooser is closed without picking a slot; having opened it is already enough for one
  // report.
  ASSERT_TRUE(lobby.ui().Click("popupSkill/goEqSelectRoot/btnClose"));
  EXPECT_FALSE(Shown("goEqSelectRoot"));
  ASSERT_TRUE(lobby.ui().Click("tabBar/tab2"));
  lobby.Frames(2);
  EXPECT_EQ(Reports(), 1u);

  // A reopening starts clean: browsing alone sends nothing.
  Open();
  Tap(6);
  ASSERT_TRUE(lobby.ui().Click("tabBar/tab2"));
  // The count runs on from the previous visit, so 1 here means that this visit added nothing.
  EXPECT_EQ(Reports(), 1u);
}

TEST_F(PopupSkillTest, CardsAddedWhileOpenRedrawTheCellsAndKeepTheChoice) {
  Open();
  ASSERT_TRUE(Tap(6));
  // No frame is run between adding the cards and reading the cell, so the redraw has to happen
  // within the call.
  data.AddSkillCnt(eSkillType::FireBall, 3);
  EXPECT_EQ(lobby.ui().Text(Cell(6) + "/goLevelRoot/txtLevel"), "Lv.1");
  // Unowned, this row asks for 2 cards. Of the three added, two fit the step to Lv.1 and one is
  // left towards the next three.
  EXPECT_EQ(lobby.ui().Text(Cell(6) + "/txtCnt"), "1/3");
  EXPECT_TRUE(screen()->_selectCell->_goSelect->activeSelf());
}

TEST(CellSkillUITest, TheProfileFormHidesACellWithoutARowAndKeepsItsCount) {
  kelvaris::testing::LobbyFixture lobby;
  engine::SceneObject* root = engine::SceneObject::CreateUI("CellSkillUI", lobby.menu()->gameObject());
  CellSkillUI::Build(*root);
  auto* cell = root->GetComponent<CellSkillUI>();
  // Fills the count with 0/2 first, so the next call can be seen to change the level and leave the
  // count alone.
  cell->Init(SpecDataManager::Instance()->GetSpecSkillData(6));
  EXPECT_EQ(cell->_txtLevel->text(), "Lv.0");
  EXPECT_EQ(cell->_txtCnt->text(), "0/2");
  // The level comes from the argument: 7 is shown although the player owns no card of row 6.
  cell->Init(0, 7, CellSkillUI::RowOfId(6));
  EXPECT_TRUE(root->activeSelf());
  EXPECT_EQ(cell->_txtLevel->text(), "Lv.7");
  EXPECT_EQ(cell->_txtCnt->text(), "0/2");
  // Id 99 has no row, and the cell switches off its whole object instead of keeping the texts of
  // row 6.
  cell->Init(0, 7, CellSkillUI::RowOfId(99));
  EXPECT_FALSE(root->activeSelf());
}

}  // namespace
