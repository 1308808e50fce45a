// Item collection, equipment presets and storage against the sample tables.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "battle/units/HeroEntity.h"
#include "data/player/MNData.h"
#include "data/player/SSItemData.h"
#include "data/spec/SpecDataManager.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/random/Random.h"
#include "engine/serial/Json.h"
#include "engine/store/MemoryStore.h"
#include "flow/MNGame.h"
#include "framework/LocalPrefsEx.h"
#include "screens/PopupItem.h"
#include "testing/GameTest.h"

namespace {

using ItemPtr = std::shared_ptr<SSItemData>;

ConfigData Setting(std::string key, std::string value) {
  ConfigData row;
  row.key = std::move(key);
  row.value = std::move(value);
  return row;
}

// Replaces the skeleton change with a list of the requested hero indices, so a test can check both
// the value and how often a switch reached the hero.
class RecordingHero : public HeroEntity {
 public:
  void SetHeroSkeleton(int32_t idx) override { skeletons.push_back(idx); }
  std::vector<int32_t> skeletons;
};

class MNDataItemsTest : public kelvaris::testing::GameTest {
 protected:
  // The fixed seed makes the rolls that a test does not script repeat from run to run.
  MNDataItemsTest() : GameTest({.spec = Spec::Sample, .player = Player::Local, .seed = 11}) {}

  // An owned item of the list of its type, with a given damage and marks for presets 0..2.
  ItemPtr Own(int32_t type, int32_t idx, int32_t grade, int32_t damage, std::vector<int32_t> marks = {0, 0, 0}) {
    auto item = std::make_shared<SSItemData>();
    item->type = type;
    item->idx = idx;
    item->grade = grade;
    item->damage = damage;
    // HP and critical chance follow a fixed pattern, so a test can derive their expected sums from
    // the damage and the number of pieces. The set bonus goes to damage alone and breaks the ratio
    // of ten.
    item->maxHp = 10 * damage;
    item->criticalPer = 0.5f;
    // One mark per preset: 0 is not equipped, 1 is equipped, and for accessories 1 and 2 name the
    // first and second slot.
    item->eqList = std::move(marks);
    // The item is filed by the type given, with no check against the row of its id, so a test can
    // place an id in a list its row does not name.
    data->PushItemData(item);
    return item;
  }

};

TEST_F(MNDataItemsTest, TypeListsAnswerTheCollectionsOwnLists) {
  SSUserItemData& c = data->itemData;
  // Addresses are compared, not contents: the lists are empty here, so equal contents would prove
  // nothing.
  const std::vector<ItemPtr>* byNumber[] = {&c.t0, &c.t1, &c.t2, &c.t3, &c.t4, &c.t4};
  for (int32_t n = 0; n < 6; ++n) {
    EXPECT_EQ(&data->GetItemTypeList(n), byNumber[n]) << n;
    EXPECT_EQ(&data->GetItemTypeList(static_cast<EqSlotType>(n)), byNumber[n]) << n;
    if (n < 5) {
      EXPECT_EQ(&data->GetItemTypeList(static_cast<eEquipmentType>(n)), byNumber[n]) << n;
    }
  }
  for (int32_t bad : {-1, 6}) {
    EXPECT_TRUE(data->GetItemTypeList(bad).empty());
    EXPECT_TRUE(data->GetItemTypeList(static_cast<EqSlotType>(bad)).empty());
  }
  // As a slot, 5 is the second accessory; as an equipment type it has no list.
  EXPECT_TRUE(data->GetItemTypeList(static_cast<eEquipmentType>(5)).empty());
}

TEST_F(MNDataItemsTest, EquippedItemsPerPresetAndSummedStatsWithTheSetBonus) {
  // Set skill of ids 0, 4, 8, 12, 16: AssassinSpear; ids 1, 5, ...: AssassinBlow.
  ItemPtr weapon0 = Own(0, 0, 5, 100, {1, 0, 0});
  // Its id belongs to AssassinBlow, but grade 2 is not the set grade, so in preset 1 only accA
  // counts for that set.
  ItemPtr weapon1 = Own(0, 1, 2, 70, {0, 1, 0});
  ItemPtr helmet = Own(1, 4, 5, 10, {1, 1, 0});
  ItemPtr gloves = Own(2, 8, 5, 20, {1, 0, 0});
  // The two accessories swap slots between presets 0 and 1, so a lookup that ignored the mark's
  // value would return the wrong one.
  ItemPtr accA = Own(4, 17, 5, 5, {1, 2, 0});
  ItemPtr accB = Own(4, 18, 1, 3, {2, 1, 0});
  // Its damage of 1000 would show in the sums at once if unequipped items were added.
  Own(3, 12, 0, 1000);  // owned, never equipped

  struct Case {
    int32_t preset;
    ItemPtr weapon, accessory1, accessory2;
    int32_t damage;  // summed damage, set bonus included
    int32_t spearSet, blowSet;
  };
  const Case cases[] = {
      // Three AssassinSpear pieces and one AssassinBlow piece: one bonus of 2000.
      {0, weapon0, accA, accB, 100 + 10 + 20 + 5 + 3 + 2000, 3, 1},
      {1, weapon1, accB, accA, 70 + 10 + 5 + 3, 1, 1},
      {2, nullptr, nullptr, nullptr, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.preset);
    ASSERT_TRUE(data->SetEqSlot(c.preset));
    EXPECT_EQ(data->GetEqItem(EqSlotType::Weapon), c.weapon);
    EXPECT_EQ(data->GetEqItem(EqSlotType::Accessory1), c.accessory1);
    EXPECT_EQ(data->GetEqItem(EqSlotType::Accessory2), c.accessory2);
    data->RefreshEqItemData();
    EXPECT_EQ(data->_eqItemData->damage, c.damage);
    // Preset 0 has a weapon, helmet, gloves and two accessories, five pieces; preset 1 lacks the
    // gloves and has four.
    const int32_t pieces = c.damage == 0 ? 0 : (c.preset == 0 ? 5 : 4);
    // Takes the bonus out before scaling: in preset 0, (2138 - 2000) * 10 = 1380.
    EXPECT_EQ(data->_eqItemData->maxHp, (c.damage - (c.spearSet >= 2 ? 2000 : 0)) * 10);
    EXPECT_FLOAT_EQ(data->_eqItemData->criticalPer, 0.5f * static_cast<float>(pieces));
    EXPECT_EQ(data->GetSetItemCnt(eSkillType::AssassinSpear), c.spearSet);
    EXPECT_EQ(data->GetSetItemCnt(eSkillType::AssassinBlow), c.blowSet);
    EXPECT_EQ(data->_setItemCntDic.count(eSkillType::FireOrb), 0u) << "a set with no piece has no entry";
  }

  // Unequipping in preset 0 takes the piece out of that preset only; the sums follow at the rebuild.
  ASSERT_TRUE(data->SetEqSlot(0));
  helmet->SetEq(0, 0);
  EXPECT_EQ(data->_eqItemData->damage, 0) << "still the preset-2 sums until the rebuild";
  data->RefreshEqItemData();
  EXPECT_EQ(data->_eqItemData->damage, 100 + 20 + 5 + 3 + 2000);
  // The weapon and the gloves remain, just enough for the bonus.
  EXPECT_EQ(data->GetSetItemCnt(eSkillType::AssassinSpear), 2);
  gloves->SetEq(0, 0);
  data->RefreshEqItemData();
  EXPECT_EQ(data->_eqItemData->damage, 100 + 5 + 3) << "one piece of a set gives no bonus";
  data->SetEqSlot(1);
  data->RefreshEqItemData();
  // The helmet's mark for preset 1 was not touched by SetEq(0, 0), so its 10 is still in the sum.
  EXPECT_EQ(data->_eqItemData->damage, 70 + 10 + 5 + 3) << "preset 1 keeps the helmet";
}

TEST_F(MNDataItemsTest, EachSetWithTwoPiecesAddsTheBonusOnceAndSixPiecesEnhance) {
  // Six pieces of the AssassinSpear set (two accessories of the same id) and two of FireOrb's.
  const int32_t spear[] = {0, 4, 8, 12, 16, 16};
  // The first five pieces take types 0 to 4 in turn; the sixth goes to the accessory list again,
  // with mark 2 for the second slot.
  for (int32_t k = 0; k < 6; ++k) Own(k < 5 ? k : 4, spear[k], 5, 1, {k == 5 ? 2 : 1, 0, 0});
  // The rebuild goes by marks and does not check that a slot holds one item, so this second weapon
  // and the second helmet below are summed too.
  Own(0, 2, 5, 1, {1, 0, 0});
  Own(1, 6, 5, 1, {1, 0, 0});
  data->RefreshEqItemData();
  EXPECT_EQ(data->GetSetItemCnt(eSkillType::AssassinSpear), 6);
  EXPECT_EQ(data->GetSetItemCnt(eSkillType::FireOrb), 2);
  // Eight pieces of damage 1 and two qualifying sets give 4008; the third to sixth pieces of a set
  // add no further bonus.
  EXPECT_EQ(data->_eqItemData->damage, 8 + 2 * 2000);
  EXPECT_EQ(data->_eqItemData->lv, 0);
  EXPECT_EQ(data->_eqItemData->grade, 0) << "the accumulator is reset, not an item";
}

TEST_F(MNDataItemsTest, StorageCountsEveryOwnedItemAndTheLimitRule) {
  // One item short of 250, the smallest limit in the cases, so storage is full in none of them.
  // One item is equipped and must be counted like the rest.
  for (int32_t k = 0; k < 249; ++k) Own(k % 5, k % 20, 0, 1, {k == 0 ? 1 : 0, 0, 0});
  struct Case {
    int32_t saved;
    std::string setting;  // "" : no settings row
    int32_t limit;
  };
  // The larger of the saved and the configured limit applies. The last two cases have neither
  // above zero and fall back to the default of 250.
  const Case cases[] = {
      {250, "", 250}, {250, "300", 300}, {400, "300", 400}, {0, "260", 260}, {0, "", 250}, {0, "0", 250},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.saved);
    SCOPED_TRACE(c.setting);
    data->itemData.storageMax = c.saved;
    data->SetConfig(c.setting.empty() ? std::vector<ConfigData>{} : std::vector{Setting("storage_max", c.setting)});
    EXPECT_EQ(data->GetStorageMax(), c.limit);
    EXPECT_EQ(data->GetStorageCnt(), 249);
    EXPECT_FALSE(data->IsMaxStorage());
  }
  // Two cases reach the default, but the flag in the store lets the warning through once.
  EXPECT_EQ(log.Count("storage limit"), 1) << "the default limit is logged once";

  data->itemData.storageMax = 250;
  ItemPtr last = Own(2, 9, 0, 1);
  EXPECT_EQ(data->GetStorageCnt(), 250);
  // Storage counts as full on reaching the limit, not first on passing it.
  EXPECT_TRUE(data->IsMaxStorage());
  Own(3, 13, 0, 1);
  EXPECT_EQ(data->GetStorageCnt(), 251) << "the store itself never refuses an item";
  data->RemoveItem(last);
  // The second removal finds no such pointer and changes nothing.
  data->RemoveItem(last);
  EXPECT_EQ(data->GetStorageCnt(), 250);
}

TEST_F(MNDataItemsTest, PushAndRemoveGoByTypeAndIdentity) {
  // Created before the first push, so that push and the refused one make up the two refreshes
  // counted below.
  PopupItem* screen = engine::SceneObject::Create("PopupItem")->AddComponent<PopupItem>();
  ItemPtr a = Own(2, 9, 1, 5);
  // Same field values under another pointer, to show that removal goes by identity.
  auto twin = std::make_shared<SSItemData>(*a);
  auto odd = std::make_shared<SSItemData>();
  odd->type = 7;
  data->PushItemData(odd);
  EXPECT_EQ(data->GetStorageCnt(), 1) << "an item of another type is not added";
  EXPECT_EQ(screen->storageTextRefreshCount, 2) << "the storage text is refreshed either way";
  data->RemoveItem(twin);
  EXPECT_EQ(data->itemData.t2.size(), 1u) << "an equal item is not this item";
  data->RemoveItem(a);
  EXPECT_TRUE(data->itemData.t2.empty());
}

TEST_F(MNDataItemsTest, SameItemsAndOwnedCountsFollowTheRowType) {
  ItemPtr item = Own(1, 5, 3, 1);
  ItemPtr like = Own(1, 5, 3, 2, {0, 1, 0});
  ItemPtr likeToo = Own(1, 5, 3, 3);
  Own(1, 5, 4, 4);  // other grade
  Own(1, 6, 3, 5);  // other id
  Own(0, 5, 3, 6);  // same id and grade in another list than the row names
  // The item itself is left out here, while GetHaveItemCnt below includes it: two against three.
  // The mark for preset 1 on one of them makes no difference.
  EXPECT_EQ(data->GetSameItemList(item), (std::vector{like, likeToo}));
  EXPECT_EQ(data->GetHaveItemCnt(5, 3), 3);
  EXPECT_EQ(data->GetHaveItemCnt(5, 4), 1);
  EXPECT_TRUE(data->IsHaveItem(6, 3));
  EXPECT_FALSE(data->IsHaveItem(6, 5));
  // An id without a table row counts as zero, even for a grade that exists.
  EXPECT_EQ(data->GetHaveItemCnt(999, 0), 0);
  auto unknown = std::make_shared<SSItemData>();
  unknown->idx = 999;
  EXPECT_TRUE(data->GetSameItemList(unknown).empty());
}

TEST_F(MNDataItemsTest, RandomItemsAreCompletedAndAddedUnlessSold) {
  data->userData.level = 12;
  fixture.random().ScriptInts({60, 7});  // grade 1, id 7 (a helmet)
  ItemPtr sold = data->CreateRandomItem(true, false, -1);
  EXPECT_EQ(sold->idx, 7);
  EXPECT_EQ(sold->type, 0) << "a sell item is not completed";
  EXPECT_EQ(data->GetStorageCnt(), 0);
  // The notice for type 1 is written when an item is completed, so an item for sale must leave it
  // unset.
  EXPECT_EQ(LocalPrefsEx::getInt("ITEM_NEW_NOTI_1", 0), 0);

  // Scripted again because the first item used up both numbers.
  fixture.random().ScriptInts({60, 7});
  ItemPtr kept = data->CreateRandomItem(false, false, -1);
  EXPECT_EQ(kept->type, 1);
  // A normal item takes the player's level; the set item below gets level 100 at the same player
  // level.
  EXPECT_EQ(kept->lv, 12);
  EXPECT_EQ(kept->isNew, 1);
  EXPECT_EQ(data->itemData.t1, (std::vector{kept}));
  EXPECT_EQ(LocalPrefsEx::getInt("ITEM_NEW_NOTI_1", 0), 1);

  // Not scripted, so the seed decides the piece, and the test checks its grade and level but not
  // its id.
  ItemPtr set = data->CreateRandomItem(false, true, -1);
  EXPECT_EQ(set->grade, 5);
  EXPECT_EQ(set->lv, 100);
  EXPECT_EQ(data->GetStorageCnt(), 2);
}

TEST_F(MNDataItemsTest, PresetSwitchRefreshesTheHeroAndRefusesOtherPresets) {
  // One hero per preset, each different, so the index that reaches the hero tells which preset was
  // used.
  data->userData.GetEqHeroList() = {0, 3, 6};
  data->skillData.skillList.push_back(std::make_shared<SSSkillData>());
  data->skillData.skillList[0]->skillType = 6;
  // The third preset holds this skill in slot 2, where the rebuilt slot table must show type 6.
  data->skillData.skillList[0]->eqIdx3 = 2;
  data->skillData.eqSlot3.push_back(data->skillData.skillList[0]);

  // Without a stage the switch still changes the data.
  ASSERT_TRUE(data->SetEqSlot(1));
  EXPECT_EQ(data->GetUserEqSlotIdx(), 1);

  MNGame* game = engine::SceneObject::Create("MNGame")->AddComponent<MNGame>();
  RecordingHero* hero = engine::SceneObject::Create("Hero")->AddComponent<RecordingHero>();
  game->_heroEntity = hero;
  // Any value but 0 would do; the switch has to bring it back to 0.
  hero->reservedSkillIndex = 3;
  ASSERT_TRUE(data->SetEqSlot(2));
  // The switch to preset 1 is missing from the list because no hero was on stage then.
  EXPECT_EQ(hero->skeletons, (std::vector<int32_t>{6}));
  EXPECT_EQ(hero->reservedSkillIndex, 0);
  EXPECT_EQ(data->_skillSlotDic[2], 6);

  for (int32_t bad : {-1, 3}) {
    // Cleared each round, so the message of the first refusal cannot satisfy the check of the
    // second.
    log.Clear();
    EXPECT_FALSE(data->SetEqSlot(bad));
    EXPECT_EQ(data->GetUserEqSlotIdx(), 2);
    EXPECT_TRUE(log.Contains("SetEqSlot")) << bad;
  }
  EXPECT_EQ(hero->skeletons.size(), 1u);
}

}  // namespace
