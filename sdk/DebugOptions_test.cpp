/*
 * Runs the debug options against a loaded lobby and checks what they leave in the player data and
 * on the canvases. Items are counted before and after the set-item option, points are driven to
 * their lower limit, and canvases are toggled twice to return to where they began. The last test
 * goes through the panel's own buttons, so the registration is covered along with the options.
 */
#include "sdk/DebugOptions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "data/player/MNData.h"
#include "data/player/SSItemData.h"
#include "data/player/SSSkillData.h"
#include "data/spec/SpecDataManager.h"
#include "data/spec/eEquipmentType.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/DebugPanel.h"
#include "screens/CvsInven.h"
#include "screens/CvsSkillRoot.h"
#include "testing/LobbyTest.h"

namespace {

class DebugOptionsTest : public kelvaris::testing::LobbyTest {
 protected:
  // Sums the lists of every type value from 0 up to Accessory, so an item counts whichever list it
  // was filed in.
  size_t ItemCount() {
    size_t n = 0;
    for (int t = 0; t <= static_cast<int>(eEquipmentType::Accessory); ++t) {
      n += data.GetItemTypeList(static_cast<eEquipmentType>(t)).size();
    }
    return n;
  }
  DebugOptions options;
};

TEST_F(DebugOptionsTest, SetItemAddMakesLevel100Grade5SetItemsTwoPerAccessory) {
  auto spec = SpecDataManager::Instance();
  ASSERT_TRUE(spec);
  // Taken from the spec tables instead of a fixed number, so the expected total follows the item
  // data.
  size_t accessories = 0;
  for (int id = 0; id <= DebugOptions::kLastSetItemId; ++id) {
    auto row = spec->GetSpecItemData(id);
    ASSERT_TRUE(row) << id;
    if (row->itemType == eEquipmentType::Accessory) ++accessories;
  }
  ASSERT_GT(accessories, 0u);
  const size_t before = ItemCount();
  // The pointers identify the items owned beforehand. Holding them also keeps those objects alive,
  // so a new item cannot reuse an old address and be skipped below.
  std::vector<std::shared_ptr<SSItemData>> old;
  for (int t = 0; t <= static_cast<int>(eEquipmentType::Accessory); ++t) {
    for (auto& item : data.GetItemTypeList(static_cast<eEquipmentType>(t))) old.push_back(item);
  }

  options.SET_ITEM_ADD();
  // One item for each id 0..24 plus a second for each accessory: 4 accessory rows would add 29.
  EXPECT_EQ(ItemCount(), before + 25 + accessories);
  for (int t = 0; t <= static_cast<int>(eEquipmentType::Accessory); ++t) {
    for (auto& item : data.GetItemTypeList(static_cast<eEquipmentType>(t))) {
      if (std::find(old.begin(), old.end(), item) != old.end()) continue;
      EXPECT_EQ(item->lv, 100);
      EXPECT_EQ(item->grade, 5);
    }
  }
}

TEST_F(DebugOptionsTest, PointsAndCountersSaturateAndCanvasesFlipBack) {
  // 100 - 233 would be -133 and is held at 0, so the following addition gives exactly 233 and not
  // 100.
  data.userData.pvpPoint = 100;
  options.SubPvpPoin();
  EXPECT_EQ(data.userData.pvpPoint, 0);
  options.AddPvpPoint();
  EXPECT_EQ(data.userData.pvpPoint, 233);

  ASSERT_TRUE(CvsInven::ins);
  // The skill canvas is created by the test, because UI_REMOVE passes over a canvas that has no
  // instance.
  auto* skillCanvas = engine::SceneObject::CreateUI("CvsSkillRoot");
  skillCanvas->AddComponent<CvsSkillRoot>();
  engine::SceneObject* menu = CvsInven::ins->gameObject();
  // The menu's state is read and not assumed; only the change and the return to it matter.
  const bool menuShown = menu->activeSelf();
  options.UI_REMOVE();
  EXPECT_NE(menu->activeSelf(), menuShown);
  EXPECT_FALSE(skillCanvas->activeSelf());
  options.UI_REMOVE();
  EXPECT_EQ(menu->activeSelf(), menuShown);
  EXPECT_TRUE(skillCanvas->activeSelf());
}

TEST_F(DebugOptionsTest, ThePanelListsEveryOptionAndSpecialSkillOnlyShowsCards) {
  engine::ui::DebugPanel* panel = engine::ui::DebugPanel::Create();
  options.Register(*panel);
  EXPECT_EQ(panel->Names(), (std::vector<std::string>{"GetNewPets", "GetNewCharacter", "GetSpecialSkill",
                                                      "AddHalloweenCnt", "AddPvpPoint", "SubPvpPoin", "LEVEL_MAX",
                                                      "SET_ITEM_ADD", "UI_REMOVE"}));
  auto doubleCast = data.GetSkillData(eSkillType::PassiveDoubleCasting);
  auto bossDamage = data.GetSkillData(eSkillType::PassiveAdditionalDamageToBoss);
  ASSERT_TRUE(doubleCast && bossDamage);
  // Noted before the click, to prove that the reveal shows 100 cards without adding them to the
  // record.
  const int32_t cards = doubleCast->cnt;
  kelvaris::testing::UiDriver ui;
  ASSERT_TRUE(ui.Click("DebugPanel/Options/GetSpecialSkill"));
  ASSERT_EQ(CvsInven::ins->skillListRewards.size(), 1u);
  const auto& shown = CvsInven::ins->skillListRewards[0];
  // Compares pointers, so the reveal must hold the player's own skill records, in the order of
  // types 100 and 101.
  EXPECT_EQ(shown.shown, (std::vector<std::shared_ptr<SSSkillData>>{doubleCast, bossDamage}));
  EXPECT_EQ(shown.addCnt, (std::vector<int32_t>{100, 100}));
  EXPECT_EQ(doubleCast->cnt, cards);

  ASSERT_TRUE(ui.Click("DebugPanel/Options/GetNewCharacter"));
  EXPECT_TRUE(data.HasHero(5));
}

}  // namespace
