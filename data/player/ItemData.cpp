/*
 * Passes the saved item's fields to the shared rules in ItemRules.h, so a change there reaches
 * this form too. Reading a mark can fill an empty _eqList, which is why GetEqIdx is not const.
 */
#include "data/player/ItemData.h"

#include "data/player/ItemRules.h"

namespace rec = kelvaris::records;

void ItemData::CopyData(const ItemData& itemData) { *this = itemData; }

bool ItemData::IsEqCheck() const { return rec::AnyMark(_eqList); }

int32_t ItemData::GetEqIdx(int32_t eqUserSlot) { return rec::GetMark(_eqList, eqUserSlot); }

void ItemData::SetEq(int32_t eqSlotIdx, int32_t eqIdx) { rec::SetMark(_eqList, eqSlotIdx, eqIdx); }

int32_t ItemData::GetItemGradeValue() const { return rec::GradeValue(_itemLevel, _itemGrade); }

std::string ItemData::ToString() const { return rec::ItemText(_itemType, _itemIdx, _itemGrade, _itemLevel); }
