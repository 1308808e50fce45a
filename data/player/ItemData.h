#pragma once
// One equipment item in the saved form. The nine stats are derived from the spec rows: neither
// stored form carries them, and after a load they are 0 until the working item recomputes them.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/serial/Fields.h"

struct ItemData {
  int32_t _itemLevel = 0;
  int32_t _itemType = 0;
  int32_t _itemIdx = 0;
  int32_t _itemGrade = 0;
  int32_t _enhanceGrade = 0;
  int32_t _ultraEnhanceGrade = 0;
  int32_t _newItemNoti = 0;
  float _randomCriPer = 0;
  float _randomDmgPer = 0;
  float _randomManaPer = 0;
  std::vector<int32_t> _eqList;  // equip mark per preset 0..2
  int32_t _damage = 0;
  float _atkSpd = 0;
  float _damagePer = 0;
  float _criticalPer = 0;
  float _criticalDmg = 0;
  int32_t _maxHp = 0;
  int32_t _maxMana = 0;
  float _manaSpeed = 0;
  float _moveSpeed = 0;

  // The working item's rules on the saved fields (the legacy conversion uses CopyData and IsEqCheck).
  void CopyData(const ItemData& itemData);  // the marks into a list of their own
  bool IsEqCheck() const;
  int32_t GetEqIdx(int32_t eqUserSlot);
  void SetEq(int32_t eqSlotIdx, int32_t eqIdx);
  int32_t GetItemGradeValue() const;
  std::string ToString() const;

  KELVARIS_SERIAL(ItemData, KELVARIS_FIELD(_itemLevel), KELVARIS_FIELD(_itemType), KELVARIS_FIELD(_itemIdx),
                  KELVARIS_FIELD(_itemGrade), KELVARIS_FIELD(_enhanceGrade), KELVARIS_FIELD(_ultraEnhanceGrade),
                  KELVARIS_FIELD(_newItemNoti), KELVARIS_FIELD(_randomCriPer), KELVARIS_FIELD(_randomDmgPer),
                  KELVARIS_FIELD(_randomManaPer), KELVARIS_FIELD(_eqList))
};
