#pragma once
// One equipment item in the working copy; one object per owned item, shared by reference between
// the collection and the screens.
//
// Equip marks, one per preset 0..2: 0 not equipped, 1 in the slot of its type (Accessory1 for an
// accessory), 2 in Accessory2. The list is created (three zeros) on the first read or write of a mark.
// Random, set and drawn items are completed by the caller with SpecDataManager::ItemSetting.
#include <cstdint>
#include <string>
#include <vector>

#include "data/spec/eSkillType.h"

struct ItemData;
class MNData;

struct SSItemData {
  int32_t lv = 0;
  int32_t type = 0;  // eEquipmentType number
  int32_t idx = 0;   // spec item id
  int32_t grade = 0;
  int32_t isNew = 0;
  int32_t enhanceGrade = 0;
  int32_t ultraEnhanceGrade = 0;
  float randCrtPer = 0;
  float randDmgPer = 0;
  float randManaPer = 0;
  std::vector<int32_t> eqList;  // equip mark per preset 0..2
  int32_t damage = 0;
  float atkSpd = 0;
  float damagePer = 0;
  float criticalPer = 0;
  float criticalDmg = 0;
  int32_t maxHp = 0;
  int32_t maxMana = 0;
  float manaSpeed = 0;
  float moveSpeed = 0;

  // Copies the saved fields; the three rolls take the set-item maxima instead of the saved values.
  // With a spec store, the type is then taken from the item row and the stats recomputed.
  void Import(const ItemData& itemData);
  void Export(ItemData& itemData) const;
  // Every field of src; src's marks are appended to this item's (a fresh item gets exactly them).
  void CopyFrom(const SSItemData& src);

  // A preset outside 0..2 answers 0 / changes nothing, and is logged.
  int32_t GetEqIdx(int32_t eqUserSlot);
  void SetEq(int32_t eqSlotIdx, int32_t eqIdx);
  // Equipped in some preset.
  bool IsEqCheck() const;
  // Sort key of the item lists: lv + 2 × grade below grade 2, else lv + 3 × grade.
  int32_t GetItemGradeValue() const;

  // A random normal item: grade 0..2 (50/35/15 %), id 0..19. Level -1 on the boss-equipment stage
  // gives grade 2..4 (50/40/10 %) at the stage difficulty's level; otherwise -1 is the player level.
  void CreateRandomItem(int32_t level);
  // A set item at level 100: any id 0..24 for skillIdx -1, else a piece of the cow room's set.
  void GetRandomSetItem(int32_t skillIdx);
  void GetRandomSetItemIdx(int32_t itemIdx);
  // A draw result: the grade from the GachaItem rows weighted by rarity (set rows only with
  // includeSetItem), id 0..19. No ticket: a grade-0 item, logged.
  void GachaRandomItem(int32_t level, bool includeSetItem);

  // Summed-stats helpers. ResetData empties data's set-item counts; unless onlyStats it also zeroes
  // lv, idx, type, grade, isNew and enhanceGrade; the nine stats always become 0.
  void ResetData(MNData& data, bool onlyStats);
  void AddValue(const SSItemData& itemData);
  void AddSetItemCnt(MNData& data, eSkillType skillType) const;

  std::string ToString() const;

 private:
  void SetRollMaxima();
};
