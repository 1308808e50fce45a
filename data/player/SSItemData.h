#pragma once
// One equipment item in the working copy; one object per owned item, shared by reference between
// the collection and the screens.
#include <cstdint>
#include <vector>

struct ItemData;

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
  void Import(const ItemData& itemData);
  void Export(ItemData& itemData) const;
};
