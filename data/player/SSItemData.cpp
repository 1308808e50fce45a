#include "data/player/SSItemData.h"

#include "data/player/ItemData.h"
#include "data/player/RecordPair.h"
#include "framework/Util.h"

namespace {

using kelvaris::records::Link;

constexpr auto kLinks = kelvaris::records::Links(
    Link(&SSItemData::lv, &ItemData::_itemLevel), Link(&SSItemData::type, &ItemData::_itemType),
    Link(&SSItemData::idx, &ItemData::_itemIdx), Link(&SSItemData::grade, &ItemData::_itemGrade),
    Link(&SSItemData::isNew, &ItemData::_newItemNoti), Link(&SSItemData::enhanceGrade, &ItemData::_enhanceGrade),
    Link(&SSItemData::ultraEnhanceGrade, &ItemData::_ultraEnhanceGrade),
    Link(&SSItemData::randCrtPer, &ItemData::_randomCriPer), Link(&SSItemData::randDmgPer, &ItemData::_randomDmgPer),
    Link(&SSItemData::randManaPer, &ItemData::_randomManaPer), Link(&SSItemData::eqList, &ItemData::_eqList),
    Link(&SSItemData::damage, &ItemData::_damage), Link(&SSItemData::atkSpd, &ItemData::_atkSpd),
    Link(&SSItemData::damagePer, &ItemData::_damagePer), Link(&SSItemData::criticalPer, &ItemData::_criticalPer),
    Link(&SSItemData::criticalDmg, &ItemData::_criticalDmg), Link(&SSItemData::maxHp, &ItemData::_maxHp),
    Link(&SSItemData::maxMana, &ItemData::_maxMana), Link(&SSItemData::manaSpeed, &ItemData::_manaSpeed),
    Link(&SSItemData::moveSpeed, &ItemData::_moveSpeed));

}  // namespace

void SSItemData::Import(const ItemData& itemData) {
  kelvaris::records::ToWorking(kLinks, itemData, *this);
  randCrtPer = static_cast<float>(kelvaris::Util::MAX_SETITEM_CRIDMG) * 0.01f;
  randDmgPer = static_cast<float>(kelvaris::Util::MAX_SETITEM_DMGPER) * 0.01f;
  randManaPer = static_cast<float>(kelvaris::Util::MAX_SETITEM_MANA_SPEED) * 0.01f;
}

void SSItemData::Export(ItemData& itemData) const { kelvaris::records::ToSaved(kLinks, *this, itemData); }
