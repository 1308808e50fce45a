/*
 * Checks pet draws and gifts against the live data, the saved records and the cells on the panel.
 * Scripted tickets choose the pets, so the expected levels and stone sums can be worked out
 * exactly, starting from the 50 stones the fixture gives. Lobby time is stepped to show that
 * grants are complete at the call and that reveals, early closing and a second entry leave them
 * alone.
 */
#include "screens/PopupGetPet.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/player/MNData.h"
#include "data/player/SSPetData.h"
#include "data/player/UserPetData.h"
#include "engine/core/SceneObject.h"
#include "engine/random/Random.h"
#include "engine/store/MemoryStore.h"
#include "engine/ui/Text.h"
#include "screens/CellPet.h"
#include "screens/PetScreensBuild.h"
#include "testing/LobbyTest.h"
#include "testing/PetSeed.h"
#include "ui_kit/UIFade.h"

namespace {

using kelvaris::testing::AllPets;

class PopupGetPetTest : public kelvaris::testing::LobbyTest {
 protected:
  // Pet 15 starts owned at level 1, so granting it pays stones; pets 1, 13 and 19 start unowned.
  PopupGetPetTest() : LobbyTest({.player = {.petStone = 50, .pets = AllPets({{2, 4}, {15, 1}})}}) {}

  int CellsShown() const {
    int n = 0;
    for (const auto& cell : popup->_cellList) n += cell->gameObject()->activeSelf() ? 1 : 0;
    return n;
  }
  int32_t Owned() const {
    int32_t n = 0;
    // The list also holds pets at level 0, so its size is not the number owned.
    for (const auto& pet : data.petData.pets) n += pet->lv > 0 ? 1 : 0;
    return n;
  }
  int32_t SavedLevel(int32_t id) const {
    for (const PetData& pet : data.oriUserPetData->_myPet) {
      if (pet._idx == id) return pet._lv;
    }
    // Tells a pet missing from the saved record apart from one saved at level 0.
    return -1;
  }
  int Saves(std::string_view key) {
    int n = 0;
    for (const auto& write : lobby.game().secure()->writes()) {
      if (write.kind == engine::StoreWrite::Kind::Set && write.key.starts_with(key)) ++n;
    }
    return n;
  }

  PopupGetPet* popup = PopupGetPet::Instance.get();
};

TEST_F(PopupGetPetTest, ElevenPetsAreGrantedAtTheCallThenRevealedFromATenthPastThreeTenths) {
  ASSERT_NE(popup, nullptr);
  ASSERT_EQ(popup->_cellList.size(), static_cast<size_t>(kelvaris::screens::kPetRevealCells));
  const int32_t before = Owned();
  const int petSaves = Saves(MNData::kPetDataKey);
  // Tickets 0..399 are pets 1..4 (rarity 100 each): eleven draws of pet 1.
  lobby.random().ScriptInts({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
  popup->InitWithRandom(11);
  // The first draw makes pet 1 owned and the other ten repeat it, so the number owned rises by
  // one.
  EXPECT_EQ(Owned(), before + 1);
  EXPECT_EQ(data.GetPetData(1)->lv, 1);
  EXPECT_EQ(SavedLevel(1), 1);
  // Only the first of the eleven grants changes the pet record, and it is written once.
  EXPECT_EQ(Saves(MNData::kPetDataKey), petSaves + 1);
  EXPECT_EQ(data.GetPetStone(), 50 + 10 * 100);  // ten repeats of a grade-1 pet
  EXPECT_EQ(data.oriUserData->petStone, 50 + 10 * 100);
  EXPECT_EQ(CellsShown(), 0);

  // Frame f is f × 0.05 s after the call: cell i shows at 0.3 + 0.1 × i, the close at 1.3, the fade-out at 3.3.
  for (int f = 1; f <= 70; ++f) {
    lobby.Frames(1);
    const float t = static_cast<float>(f) * 0.05f;
    // Frame 6 is 0.3 s and gives 0 / 2 + 1 = 1 cell; every second frame adds one, up to 11 at
    // frame 26.
    const int want = f < 6 ? 0 : std::min(11, (f - 6) / 2 + 1);
    ASSERT_EQ(CellsShown(), want) << "at " << t << " s";
    // Frame 26 is 1.3 s, when the last cell shows, and frame 66 is 3.3 s, two seconds later.
    ASSERT_EQ(popup->_goCloseBtn->activeSelf(), f >= 26 && f < 66) << "at " << t << " s";
  }
  // The first shows pet 1 as it was, new; each repeat with the stones it gave.
  EXPECT_EQ(popup->_cellList[0]->GetPetData()->lv, 0);
  EXPECT_FALSE(popup->_cellList[0]->_goStoneCnt->activeSelf());
  // The cell holds the pet as it was before this repeat: level 1 already, from the first draw.
  EXPECT_EQ(popup->_cellList[1]->GetPetData()->lv, 1);
  EXPECT_TRUE(popup->_cellList[1]->_goStoneCnt->activeSelf());
  EXPECT_EQ(popup->_cellList[1]->_txtStoneCnt->text(), "100");
  // The 70 frames end at 3.5 s, so this reaches 3.8 s and lets the fade-out that began at 3.3 s
  // finish.
  lobby.Seconds(0.3f);
  EXPECT_FALSE(popup->gameObject()->activeSelf());
}

TEST_F(PopupGetPetTest, ClosingEarlyOrDrawingAgainKeepsEveryGrant) {
  lobby.random().ScriptInts({805, 805, 805});  // tickets 800..819 of 840 are pet 19 (grade 3)
  popup->InitWithRandom(3);
  lobby.Seconds(0.5f);
  // Closes at 0.5 s; the timed close would come only at 0.5 + 2.0 = 2.5 s.
  popup->GetComponent<UIFade>()->SetActiveFx(false);
  lobby.Seconds(1.0f);
  EXPECT_FALSE(popup->gameObject()->activeSelf());
  EXPECT_EQ(data.GetPetData(19)->lv, 1);
  // The first draw adds pet 19 and the two repeats pay 400 each.
  EXPECT_EQ(data.GetPetStone(), 50 + 2 * 400);

  // A second entry while the first reveals ends the first's reveals; every grant stands.
  lobby.random().ScriptInts({805, 805, 805, 805, 805, 805, 805, 805, 805, 805, 805});
  popup->InitWithRandom(11);
  // Still before the first reveal at 0.3 s, so all eleven are pending when the next entry comes.
  lobby.Seconds(0.2f);
  popup->InitWithSpecificIndex(15);
  // Pet 19 is owned by now, so all eleven new draws pay: 2 + 11 = 13 payments of 400, and pet 15
  // adds 1000.
  EXPECT_EQ(data.GetPetStone(), 50 + 13 * 400 + 1000);
  EXPECT_EQ(CellsShown(), 1);
  lobby.Seconds(1.0f);
  // The draw's reveals would have started by now; a single cell proves that they were ended.
  EXPECT_EQ(CellsShown(), 1);
  EXPECT_TRUE(popup->_goCloseBtn->activeSelf());
}

TEST_F(PopupGetPetTest, GivenPetsJoinOrTurnIntoStonesAndGlowByGrade) {
  const int userSaves = Saves(MNData::kUserDataKey);
  popup->InitWithSpecificIndex(15);  // owned, grade 4
  EXPECT_EQ(data.GetPetStone(), 50 + 1000);
  EXPECT_EQ(data.GetPetData(15)->lv, 1);
  EXPECT_EQ(Saves(MNData::kUserDataKey), userSaves + 1);
  // Both gifts use this cell, so the second half also checks that the first pet's stones and glow
  // were cleared.
  CellPet* cell = popup->_cellList[0].get();
  EXPECT_TRUE(cell->gameObject()->activeSelf());
  EXPECT_EQ(cell->_txtStoneCnt->text(), "1,000");
  EXPECT_TRUE(cell->_goFx2->activeSelf());
  EXPECT_FALSE(cell->_goFx1->activeSelf());
  EXPECT_FALSE(cell->_goLevel->activeSelf());
  EXPECT_FALSE(cell->_goEq->activeSelf());
  EXPECT_TRUE(popup->_goCloseBtn->activeSelf());
  // Just past the 2 s close delay, which hides the button as the fade-out begins.
  lobby.Seconds(2.1f);
  EXPECT_FALSE(popup->_goCloseBtn->activeSelf());

  popup->InitWithSpecificIndex(13);  // new, grade 3
  EXPECT_EQ(data.GetPetData(13)->lv, 1);
  EXPECT_EQ(SavedLevel(13), 1);
  EXPECT_EQ(data.GetPetStone(), 50 + 1000);
  // Grade 3 lights _goFx1, where the grade 4 pet above lit _goFx2.
  EXPECT_TRUE(cell->_goFx1->activeSelf());
  EXPECT_FALSE(cell->_goStoneCnt->activeSelf());
  EXPECT_FALSE(cell->_goLock->activeSelf());
}

TEST_F(PopupGetPetTest, AnUnknownPetFromTheMailGrantsAndShowsNothing) {
  const int petSaves = Saves(MNData::kPetDataKey);
  const int userSaves = Saves(MNData::kUserDataKey);
  log.Clear();
  popup->InitWithSpecificIndex(99);
  // Exactly one entry: the unknown id is reported once and nothing after it runs.
  EXPECT_EQ(log.entries().size(), 1u);
  EXPECT_TRUE(log.Contains("no pet 99"));
  EXPECT_FALSE(popup->gameObject()->activeSelf());
  EXPECT_EQ(Saves(MNData::kPetDataKey), petSaves);
  EXPECT_EQ(Saves(MNData::kUserDataKey), userSaves);
  EXPECT_EQ(data.GetPetStone(), 50);

  // A draw above the cells grants everything and shows the cells it has.
  popup->InitWithRandom(13);
  EXPECT_TRUE(log.Contains("13 pets drawn for 11 cells"));
  lobby.Seconds(2.0f);
  EXPECT_EQ(CellsShown(), 11);
}

}  // namespace
