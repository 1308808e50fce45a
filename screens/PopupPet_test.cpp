/*
 * Drives the pet screen of a running lobby through taps and checks the labels, buttons, player
 * data and store writes that follow. The fixture swaps in text rows with known formats, seeds pets
 * at chosen levels and opens the pet panel, so a test starts with the screen built and pet 1
 * selected. Tests that write the player data directly must then refresh the screen or tap again,
 * since the screen does not watch the data. A separate test at the end builds the two kinds of pet
 * cell on their own, without the pet screen.
 */
#include "screens/PopupPet.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/player/MNData.h"
#include "data/player/SSPetData.h"
#include "data/spec/SpecPetMetaData.h"
#include "engine/anim/SkeletonGraphic.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Color.h"
#include "engine/store/MemoryStore.h"
#include "engine/ui/Text.h"
#include "framework/TextRowSource.h"
#include "screens/CellPet.h"
#include "screens/CellPetUI.h"
#include "screens/CvsInven.h"
#include "screens/PetScreensBuild.h"
#include "testing/LobbyTest.h"
#include "framework/Util.h"
#include "testing/PetSeed.h"

namespace {

using kelvaris::testing::AllPets;

// The lobby's echoing rows, with format rows of their own for the texts the pet screen formats.
class PetRows : public TextRowSource {
 public:
  // echo_ is initialised from Current() before the body replaces it; reading it after SetCurrent
  // would make this source fall back to itself without end.
  PetRows() : echo_(Current()) { SetCurrent(this); }
  // Puts the earlier source back, so texts looked up after this object is gone do not reach a
  // destroyed one.
  ~PetRows() override { SetCurrent(echo_); }
  // Own rows win and everything else falls through to the earlier source. The returned view points
  // into rows_, so it is valid as long as this object lives. The map's transparent std::less<>
  // lets find take the string_view without building a string.
  std::optional<std::string_view> GetLanguageText(std::string_view name) const override {
    if (auto it = rows_.find(name); it != rows_.end()) return it->second;
    return echo_ ? echo_->GetLanguageText(name) : std::nullopt;
  }
  // Overriding one overload hides the other, so both are defined; number ids have no rows here and
  // go straight to the earlier source.
  std::optional<std::string_view> GetLanguageText(int id) const override {
    return echo_ ? echo_->GetLanguageText(id) : std::nullopt;
  }

 private:
  const TextRowSource* echo_;
  // The formats are short so that a label shows which value landed in which place: "{0}% for {1}s"
  // becomes "1.2% for 10s" when both arguments are right.
  std::map<std::string, std::string, std::less<>> rows_ = {{"local_154", "at most {0}"},
                                                            {"local_155", "Storage"},
                                                            {"petDesc_1", "atk {0}"},
                                                            {"petDesc_6", "{0}% for {1}s"},
                                                            {"petDesc_11", "dmg {0}"}};
};

class PopupPetTest : public kelvaris::testing::LobbyTest {
 protected:
  // The members are initialised after the LobbyTest base and before this body, so the format rows
  // are already current when the panel opens and formats its first labels.
  explicit PopupPetTest(Options options) : LobbyTest(std::move(options)) {
    lobby.menu()->OnClickBottomButton(kelvaris::screens::kPanelPet);
    lobby.Seconds(0.3f);
  }
  // Pairs are pet id and level; pet 16 sits at its last level 20, and ids left out, such as 3, are
  // not owned. 999 jewels is one short of a storage upgrade, and hero 2 is there for the damage
  // factor checked with pet 11.
  PopupPetTest()
      : PopupPetTest({.player = {.jewel = 999,
                                 .heroes = {0, 2},
                                 .pets = AllPets({{1, 3}, {2, 1}, {5, 2}, {6, 3}, {9, 1}, {11, 1}, {15, 1}, {16, 20}})}}) {}

  // Taps pet id's cell.
  void Select(int32_t id) {
    // Cells are counted from 0 and pets from 1, so pet 6 is cell 5. A failed ASSERT leaves only
    // this helper; the calling test runs on.
    ASSERT_TRUE(lobby.ui().Click("PopupPet/cellPetList/" + std::to_string(id - 1) + "/cell")) << "pet " << id;
  }
  bool Shown(std::string_view field) { return lobby.ui().IsShown("PopupPet/" + std::string(field)); }
  std::string Label(std::string_view field) { return lobby.ui().Text("PopupPet/" + std::string(field)); }
  // Counts Set writes since the store was created, so callers compare the number before and after
  // an action. The prefix match also accepts a stored key that carries a suffix.
  int Saves(std::string_view key) {
    int n = 0;
    for (const auto& write : lobby.game().secure()->writes()) {
      if (write.kind == engine::StoreWrite::Kind::Set && write.key.starts_with(key)) ++n;
    }
    return n;
  }

  PetRows rows;
  // Read before the constructor body opens the panel, so ins must be set once the lobby base is
  // built; the first test asserts that it is.
  PopupPet* screen = PopupPet::ins.get();
};

// Select's id - 1 relies on the cell order checked here.
TEST_F(PopupPetTest, CellsBindPetsInOrderAndTheFirstIsSelected) {
  ASSERT_NE(screen, nullptr);
  ASSERT_EQ(screen->_cellPetList.size(), static_cast<size_t>(kelvaris::testing::kSamplePets));
  for (size_t i = 0; i < screen->_cellPetList.size(); ++i) {
    EXPECT_EQ(screen->_cellPetList[i]->GetPetData()->idx, static_cast<int32_t>(i) + 1);
  }
  EXPECT_EQ(screen->_selectCell.get(), screen->_cellPetList[0].get());
  EXPECT_TRUE(Shown("cellPetList/0/cell/goSelect"));
  // Pet 1 gains 2 attack a level: 14 at level 3, 16 at level 4. The second label describes the
  // next level, not the gain.
  EXPECT_EQ(Label("txtDesc"), "<color=orange>Lv.3 :</color> atk 14");
  EXPECT_EQ(Label("txtNextDesc"), "<color=orange>Lv.4 :</color> atk 16");
  // No pet equipped out of a capacity of one, which is what storage level 0 gives.
  EXPECT_EQ(Label("txtStorage"), "Storage\n<color=orange>0/1</color>");

  Select(6);  // other value 10: the second argument
  EXPECT_FALSE(Shown("cellPetList/0/cell/goSelect"));
  EXPECT_TRUE(Shown("cellPetList/5/cell/goSelect"));
  EXPECT_EQ(Label("txtDesc"), "<color=orange>Lv.3 :</color> 1.2% for 10s");
  EXPECT_EQ(Label("txtNextDesc"), "<color=orange>Lv.4 :</color> 1.3% for 10s");

  Select(11);  // no other value: hero 2 adds 0.5 to the skill colour 2 factor
  // Asserted first, so a changed hero bonus stops the test here instead of surfacing as a puzzling
  // label. With 1.5 the labels below stand for 50 × 1.5 = 75 and 55 × 1.5 = 82.5.
  ASSERT_FLOAT_EQ(data.GetSkillTypeDamagePer(2, -1), 1.5f);
  EXPECT_EQ(Label("txtDesc"), "<color=orange>Lv.1 :</color> dmg 75");
  EXPECT_EQ(Label("txtNextDesc"), "<color=orange>Lv.2 :</color> dmg 82.5");
}

TEST_F(PopupPetTest, MaxLockedAndEventPetsShowWhatTheyOffer) {
  Select(16);  // grade 4 at its last level 20
  EXPECT_EQ(lobby.ui().Text("PopupPet/infoCell/goLevel/txtLevel"), "MAX Lv.20");
  EXPECT_EQ(lobby.ui().Text("PopupPet/cellPetList/15/cell/goLevel/txtLevel"), "MAX Lv.20");
  EXPECT_FALSE(Shown("goPetLevelUpBtn"));
  // There is no next level to describe, so the label is emptied rather than hidden.
  EXPECT_EQ(Label("txtNextDesc"), "");
  EXPECT_TRUE(Shown("goBtnEq"));

  Select(3);  // not owned
  EXPECT_EQ(lobby.ui().Text("PopupPet/infoCell/goLevel/txtLevel"), "Lv.0");
  EXPECT_TRUE(Shown("cellPetList/2/cell/goLock"));
  EXPECT_TRUE(Shown("goGetBtn"));
  EXPECT_FALSE(Shown("goBtnEq"));
  EXPECT_FALSE(Shown("goBtnUnEq"));
  EXPECT_FALSE(Shown("goPetLevelUpBtn"));
  EXPECT_FALSE(Shown("goEventDesc"));
  EXPECT_EQ(Label("txtNextDesc"), "");
  // A counter-check on pet 1, which is owned: the lock belongs to the single cell, not to the
  // selection.
  EXPECT_FALSE(Shown("cellPetList/0/cell/goLock"));

  Select(22);  // the dated event's pet: its note in place of the get button
  EXPECT_TRUE(Shown("goEventDesc"));
  EXPECT_FALSE(Shown("goGetBtn"));
}

// Each case tries the level-up one stone short and then with the exact cost. The costs follow the
// level the pet has now: pet 1 at level 3 pays 3 × 200 = 600, pet 5 at level 2 pays 2 × 350 = 700.
TEST_F(PopupPetTest, LevelUpSpendsTheGradesStonesAndSaves) {
  struct Case {
    int32_t pet, lv, need;
  };
  // level × 200 / 350 / 500 / 1000 for grades 1..4
  for (const Case c : {Case{1, 3, 600}, Case{5, 2, 700}, Case{9, 1, 500}, Case{15, 1, 1000}}) {
    SCOPED_TRACE("pet " + std::to_string(c.pet));
    Select(c.pet);
    data.userData.petStone = c.need - 1;
    // The stones were written behind the screen's back, so the count and the colour of the cost
    // need this call.
    screen->RefreshPetStoneStateUI();
    EXPECT_EQ(Label("goPetLevelUpBtn/txtNeedPetStone"), "-" + kelvaris::Util::GetThousandCommaText(c.need));
    EXPECT_EQ(lobby.ui().Find("PopupPet/goPetLevelUpBtn/txtNeedPetStone")->GetComponent<engine::ui::Text>()->color(),
              engine::Color::red());
    // Taken after the selection, so that the differences below come from the level-up taps alone.
    const int petSaves = Saves(MNData::kPetDataKey);
    const int userSaves = Saves(MNData::kUserDataKey);
    ASSERT_TRUE(lobby.ui().Click("PopupPet/goPetLevelUpBtn"));
    EXPECT_EQ(data.GetPetData(c.pet)->lv, c.lv);  // one short: nothing
    EXPECT_EQ(Saves(MNData::kPetDataKey), petSaves);

    data.userData.petStone = c.need;
    screen->RefreshPetStoneStateUI();
    EXPECT_EQ(Label("txtPetStoneCnt"), kelvaris::Util::GetThousandCommaText(c.need));
    ASSERT_TRUE(lobby.ui().Click("PopupPet/goPetLevelUpBtn"));
    EXPECT_EQ(data.GetPetData(c.pet)->lv, c.lv + 1);
    // The exact cost is enough and leaves zero.
    EXPECT_EQ(data.GetPetStone(), 0);
    EXPECT_EQ(Label("txtPetStoneCnt"), "0");
    // One level-up writes the pet data once and the user data once: the level lives in the first,
    // the stones in the second.
    EXPECT_EQ(Saves(MNData::kPetDataKey), petSaves + 1);
    EXPECT_EQ(Saves(MNData::kUserDataKey), userSaves + 1);
    // The cell in the list must follow too, not just the large info cell.
    EXPECT_EQ(lobby.ui().Text("PopupPet/cellPetList/" + std::to_string(c.pet - 1) + "/cell/goLevel/txtLevel"),
              "Lv." + std::to_string(c.lv + 1));
    EXPECT_TRUE(Shown("infoCell/goFx2"));
  }
  // Hidden buttons imply what the handler checks again: a pet at its last level or not owned stays.
  data.userData.petStone = 100000;
  // The handler is called directly because the button is hidden for both pets. With 100000 stones
  // the cost cannot be what stops them.
  for (int32_t pet : {16, 3}) {
    Select(pet);
    const int32_t lv = data.GetPetData(pet)->lv;
    screen->OnClickLevelUp();
    EXPECT_EQ(data.GetPetData(pet)->lv, lv);
  }
  EXPECT_EQ(data.GetPetStone(), 100000);
}

// At storage level 0 one pet fits, so equipping pet 1 fills the storage and pet 2 is turned down.
TEST_F(PopupPetTest, EquippingStopsAtTheStorageCapacity) {
  Select(1);
  ASSERT_TRUE(lobby.ui().Click("PopupPet/goBtnEq"));
  EXPECT_EQ(data.GetPetEqList(), std::vector<int32_t>{1});
  EXPECT_TRUE(Shown("goBtnUnEq"));
  EXPECT_FALSE(Shown("goBtnEq"));
  EXPECT_TRUE(Shown("cellPetList/0/cell/goEq"));
  EXPECT_EQ(Label("txtStorage"), "Storage\n<color=orange>1/1</color>");
  EXPECT_EQ(data.oriUserPetData->_petEqList, std::vector<int32_t>{1});  // saved

  Select(2);
  ASSERT_TRUE(lobby.ui().Click("PopupPet/goBtnEq"));
  // The capacity is formatted into "at most {0}", and the list keeps pet 1 instead of swapping it
  // for pet 2.
  EXPECT_EQ(lobby.floats(), std::vector<std::string>{"at most 1"});
  EXPECT_EQ(data.GetPetEqList(), std::vector<int32_t>{1});
  // The selection is set by hand since the equip button does not show for this pet.
  screen->_selectCell = screen->_cellPetList[2].get();  // not owned: never equipped
  screen->OnClcikEq();
  EXPECT_EQ(data.GetPetEqList(), std::vector<int32_t>{1});

  Select(1);
  ASSERT_TRUE(lobby.ui().Click("PopupPet/goBtnUnEq"));
  EXPECT_TRUE(data.GetPetEqList().empty());
  // Unequipping is saved at once as well, like equipping above.
  EXPECT_TRUE(data.oriUserPetData->_petEqList.empty());
  EXPECT_FALSE(Shown("cellPetList/0/cell/goEq"));
  EXPECT_EQ(Label("txtStorage"), "Storage\n<color=orange>0/1</color>");
}

TEST_F(PopupPetTest, StorageUpgradeTakesAThousandJewelsUpToLevelFour) {
  ASSERT_TRUE(lobby.ui().Click("PopupPet/goStorageLvUpBtn"));  // 999 jewels: nothing, no message
  EXPECT_EQ(data.GetPetStorageLv(), 0);
  EXPECT_EQ(data.GetJewel(), 999);
  EXPECT_TRUE(lobby.floats().empty());

  // Four upgrades at 1000 each leave 4500 - 4000 = 500.
  data.userData.jewel = 4500;
  for (int i = 0; i < 4; ++i) ASSERT_TRUE(lobby.ui().Click("PopupPet/goStorageLvUpBtn"));
  EXPECT_EQ(data.GetPetStorageLv(), 4);
  EXPECT_EQ(data.GetJewel(), 500);
  EXPECT_EQ(data.oriUserPetData->_storageLv, 4);
  EXPECT_FALSE(Shown("goStorageLvUpBtn"));
  // Capacity is the storage level plus one: 1 at level 0, 5 at level 4.
  EXPECT_EQ(Label("txtStorage"), "Storage\n<color=orange>0/5</color>");
  data.userData.jewel = 5000;
  // 5000 jewels would pay for another upgrade, so only the level cap can stop this direct call.
  screen->OnClickStorageLevelUp();
  EXPECT_EQ(data.GetPetStorageLv(), 4);
  EXPECT_EQ(data.GetJewel(), 5000);
}

// Uses a lobby fixture of its own, without the seeded pets, and hangs both cells under the
// existing "CvsInven" object.
TEST(CellPetTest, ProfileCellsShowATablePetAtALevelAndHideAnUnknownId) {
  kelvaris::testing::LobbyFixture lobby;
  engine::SceneObject* root = engine::SceneObject::CreateUI("Cell", engine::SceneObject::Find("CvsInven"));
  root->rectTransform()->SetSizeDelta({160, 160});
  CellPet::Build(*root);
  CellPet* cell = root->GetComponent<CellPet>();
  cell->Init(17, 12);
  EXPECT_TRUE(root->activeSelf());
  EXPECT_EQ(cell->_txtLevel->text(), "Lv.12");
  ASSERT_NE(cell->GetSpecPet(), nullptr);
  EXPECT_EQ(cell->GetSpecPet()->id, 17);
  EXPECT_FLOAT_EQ(cell->_skeleton->scaleX(), 1.1f);
  EXPECT_EQ(cell->_skeleton->CurrentAnimationName(), CellPet::kIdleAnimation);
  // An id missing from the pet table switches the whole cell off instead of leaving the earlier
  // pet on it.
  cell->Init(99, 1);
  EXPECT_FALSE(root->activeSelf());

  engine::SceneObject* offer = engine::SceneObject::CreateUI("Offer", engine::SceneObject::Find("CvsInven"));
  offer->rectTransform()->SetSizeDelta({160, 160});
  CellPetUI::Build(*offer);
  CellPetUI* light = offer->GetComponent<CellPetUI>();
  // Switched on beforehand so that the check below proves Init turns it off.
  light->_goSelect->SetActive(true);
  auto pet = std::make_shared<SSPetData>();
  pet->idx = 10;
  pet->lv = 2;
  light->Init(pet);
  // Compares the pointers: the cell holds the very object it was given, not a copy.
  EXPECT_EQ(light->GetPetData(), pet);
  EXPECT_FALSE(light->_goSelect->activeSelf());
  EXPECT_TRUE(light->_goEq->activeSelf());
  EXPECT_FLOAT_EQ(light->_skeleton->scaleX(), 1.2f);
}

}  // namespace
