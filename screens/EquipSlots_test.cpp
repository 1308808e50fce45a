/*
 * Checks the marks, new flags and texts of the equipment-slot helpers. The fixture starts from
 * empty item lists; its tests add items with Own, run AutoEquipMarks, and then read the result
 * through Slot or straight from the items. The last two tests need no player data and run through
 * tables of inputs and expected results.
 */
#include "screens/EquipSlots.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "data/player/MNData.h"
#include "data/player/SSItemData.h"
#include "testing/LobbyTest.h"

namespace kelvaris::screens {
namespace {

using ItemPtr = std::shared_ptr<SSItemData>;

class EquipSlotsTest : public kelvaris::testing::LobbyTest {
 protected:
  // Clearing types 0 to 4 covers slot 5 as well, because accessories are owned as type 4 and serve
  // both slots.
  EquipSlotsTest() {
    for (int32_t type = 0; type < 5; ++type) data.GetItemTypeList(type).clear();
  }

  // An owned item of that type whose grade value is lv; mark in the current preset.
  ItemPtr Own(int32_t type, int32_t lv, int32_t mark = 0) {
    auto item = std::make_shared<SSItemData>();
    item->type = type;
    item->lv = lv;
    item->isNew = 1;
    item->SetEq(data.GetUserEqSlotIdx(), mark);
    data.GetItemTypeList(type).push_back(item);
    return item;
  }
  ItemPtr Slot(int32_t slot) { return EquippedItem(data, slot); }
};

TEST_F(EquipSlotsTest, AccessoriesFillSlotFourThenFive) {
  ItemPtr weak = Own(4, 10);
  ItemPtr strong = Own(4, 30);
  AutoEquipMarks(data);
  EXPECT_EQ(Slot(4), strong);
  EXPECT_EQ(Slot(5), weak);
  EXPECT_EQ(strong->isNew, 0);
  EXPECT_EQ(weak->isNew, 0);
  EXPECT_EQ(data.GetItemTypeList(4), (std::vector<ItemPtr>{weak, strong})) << "the owned order stays";
}

// The accessory starts in slot 5 with mark 2. The slot 4 pass overwrites that with 1, so the slot
// 5 pass finds no item with mark 0 and leaves its slot empty.
TEST_F(EquipSlotsTest, OneAccessoryLeavesSlotFiveEmpty) {
  ItemPtr only = Own(4, 10, 2);
  AutoEquipMarks(data);
  EXPECT_EQ(Slot(4), only);
  EXPECT_EQ(Slot(5), nullptr);
  EXPECT_EQ(only->GetEqIdx(data.GetUserEqSlotIdx()), 1);
}

// Slot 4 first unmarks the 20 and gives the 40 mark 1 in place of 2. Slot 5 then finds the 20
// unmarked and takes it before the 5, which keeps mark 0 and its new flag.
TEST_F(EquipSlotsTest, TheStrongestAccessoryMovesFromFiveToFour) {
  ItemPtr inFour = Own(4, 20, 1);
  ItemPtr strongest = Own(4, 40, 2);
  ItemPtr loose = Own(4, 5);
  AutoEquipMarks(data);
  EXPECT_EQ(Slot(4), strongest);
  EXPECT_EQ(Slot(5), inFour) << "the next one not in slot 4";
  EXPECT_EQ(loose->GetEqIdx(data.GetUserEqSlotIdx()), 0);
  EXPECT_EQ(loose->isNew, 1);
}

TEST_F(EquipSlotsTest, EachTypeTakesItsStrongestAndTiesKeepTheOwnedOrder) {
  ItemPtr worn = Own(0, 10, 1);
  ItemPtr best = Own(0, 12);
  ItemPtr firstTie = Own(2, 7);
  ItemPtr secondTie = Own(2, 7);
  AutoEquipMarks(data);
  EXPECT_EQ(Slot(0), best);
  EXPECT_EQ(worn->GetEqIdx(data.GetUserEqSlotIdx()), 0);
  EXPECT_EQ(worn->isNew, 1);
  EXPECT_EQ(Slot(1), nullptr);
  EXPECT_EQ(Slot(2), firstTie);
  EXPECT_EQ(Slot(3), nullptr);
  EXPECT_EQ(secondTie->GetEqIdx(data.GetUserEqSlotIdx()), 0);
}

TEST_F(EquipSlotsTest, OtherPresetsKeepTheirMarks) {
  // Stepping by one modulo 3 gives a preset other than the current one; 2 becomes 0, for example.
  const int32_t other = (data.GetUserEqSlotIdx() + 1) % 3;
  ItemPtr kept = Own(1, 3);
  kept->SetEq(other, 1);
  Own(1, 9);
  AutoEquipMarks(data);
  EXPECT_EQ(kept->GetEqIdx(other), 1);
  EXPECT_EQ(kept->GetEqIdx(data.GetUserEqSlotIdx()), 0);
}

// 1.125 is exact in binary and lies halfway between 1.12 and 1.13, so it pins down which way a tie
// rounds.
TEST(AtkSpeedTextTest, RoundsBelowTheCapAndNamesTheCapFromIt) {
  struct Case {
    float in;
    const char* out;
  } cases[] = {{24.994f, "24.99"}, {1.125f, "1.12"}, {1.5f, "1.5"}, {24.999f, "25"},
               {25.0f, "<color=orange>MAX 25</color>"}, {31.2f, "<color=orange>MAX 25</color>"}};
  for (const Case& c : cases) EXPECT_EQ(AtkSpeedText(c.in), c.out) << c.in;
}

// The last case lists set 8 before set 3, yet the map orders by key and the line for 3 comes
// first.
TEST(SetBonusKeysTest, PiecesOverTwoLinesPerSetInTableOrder) {
  const auto a = static_cast<eSkillType>(3);
  const auto b = static_cast<eSkillType>(8);
  struct Case {
    std::map<eSkillType, int32_t> pieces;
    std::vector<std::string> keys;
  } cases[] = {
      {{}, {}},
      {{{a, 1}}, {}},
      {{{a, 2}}, {"set_item_desc_3_0"}},
      {{{a, 4}}, {"set_item_desc_3_0", "set_item_desc_3_1"}},
      {{{a, 5}}, {"set_item_desc_3_0", "set_item_desc_3_1"}},
      {{{a, 6}}, {"set_item_desc_3_0", "set_item_desc_3_1", "set_item_desc_3_2"}},
      {{{b, 2}, {a, 2}}, {"set_item_desc_3_0", "set_item_desc_8_0"}},
  };
  for (const Case& c : cases) EXPECT_EQ(SetBonusKeys(c.pieces), c.keys) << c.pieces.size();
}

}  // namespace
}  // namespace kelvaris::screens
