/*
 * Converts equipment items between saved and working form, rolls new ones and sums their stats.
 * Import copies the linked fields, replaces the three rolls and lets the spec store finish the
 * item. The creation methods fill only level, id and grade, plus the rolls for set pieces, so the
 * type and stats are still open when they return. For totals, ResetData comes first, then AddValue
 * and AddSetItemCnt per item, because the set-item counts live in the shared MNData and not in the
 * item.
 */
#include "data/player/SSItemData.h"

#include <cstdint>
#include <limits>

#include "data/player/ItemData.h"
#include "data/player/ItemRules.h"
#include "data/player/MNData.h"
#include "data/player/RecordPair.h"
#include "data/spec/SpecDataManager.h"
#include "engine/core/Debug.h"
#include "engine/random/Random.h"
#include "flow/MNGame.h"
#include "framework/LocalPrefsEx.h"
#include "framework/Quissen/Utils.h"
#include "framework/Util.h"

namespace {

using kelvaris::records::Link;
namespace rec = kelvaris::records;

// The names differ between the two forms, so each pair is spelled out, such as lv with _itemLevel.
// Import and Export share this table; a field without a link is carried by neither.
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

constexpr int32_t kSetItemLevel = 100;
constexpr int32_t kNormalItemIds = 20;  // random and drawn items take ids 0..19
constexpr int32_t kSetItemIds = 25;

// Every draw in the creation methods uses this shared generator. The integer Range excludes its
// upper bound: Range(1, 101) gives 1..100.
engine::Random& Rng() { return engine::Random::Default(); }

// Boss-equipment difficulties 0..4 give levels 55, 60, 65, 70 and 85.
int32_t BossEqLevel(int32_t difficulty) { return difficulty == 4 ? 65 + 5 * 4 : 55 + 5 * difficulty; }

}  // namespace

// The maxima are scaled by 0.01, so a maximum of 50 would become a roll of 0.5.
void SSItemData::SetRollMaxima() {
  randCrtPer = static_cast<float>(kelvaris::Util::MAX_SETITEM_CRIDMG) * 0.01f;
  randDmgPer = static_cast<float>(kelvaris::Util::MAX_SETITEM_DMGPER) * 0.01f;
  randManaPer = static_cast<float>(kelvaris::Util::MAX_SETITEM_MANA_SPEED) * 0.01f;
}

void SSItemData::Import(const ItemData& itemData) {
  kelvaris::records::ToWorking(kLinks, itemData, *this);
  // Must follow the copy, which has just written the saved rolls into these same fields.
  SetRollMaxima();
  // Runs last because it replaces the copied type and stats; without a spec store the saved ones
  // stay.
  if (auto spec = SpecDataManager::Instance()) spec->ItemSetting(*this, false, true);
}

void SSItemData::Export(ItemData& itemData) const { kelvaris::records::ToSaved(kLinks, *this, itemData); }

void SSItemData::CopyFrom(const SSItemData& src) {
  // The joined list is built before the assignment, because *this = src overwrites eqList and this
  // item's own marks would be lost.
  std::vector<int32_t> marks = eqList;
  marks.insert(marks.end(), src.eqList.begin(), src.eqList.end());
  *this = src;
  eqList = std::move(marks);
}

// Not const, because reading a mark may have to create the list.
int32_t SSItemData::GetEqIdx(int32_t eqUserSlot) { return rec::GetMark(eqList, eqUserSlot); }

void SSItemData::SetEq(int32_t eqSlotIdx, int32_t eqIdx) { rec::SetMark(eqList, eqSlotIdx, eqIdx); }

bool SSItemData::IsEqCheck() const { return rec::AnyMark(eqList); }

int32_t SSItemData::GetItemGradeValue() const { return rec::GradeValue(lv, grade); }

void SSItemData::CreateRandomItem(int32_t level) {
  // One roll decides the grade: 50 gives 0, 51 and 85 give 1, 86 gives 2.
  const int32_t r = Rng().Range(1, 101);
  grade = r <= 50 ? 0 : (r <= 85 ? 1 : 2);
  // Only level -1 enters this branch; a caller that passes a level on the boss stage keeps the
  // normal grades. The roll is reused with its own limits: 90 gives grade 3, 91 gives grade 4.
  // Setting level here also makes the player-level step below pass over the item.
  if (level == -1 && MNGame::ins && MNGame::ins->_stageType == eStageType::BossEq) {
    grade = (r <= 50 ? 0 : (r <= 90 ? 1 : 2)) + 2;
    level = BossEqLevel(LocalPrefsEx::getInt("BOSS_EQ_STAGE", 0));
  }
  if (level == -1) {
    if (MNData::ins) {
      level = MNData::ins->GetUserLevel();
    } else {
      // The intro scene always has the store; without one the item takes the lowest player level.
      Debug::LogWarning("CreateRandomItem: no player-data store; the item takes level 1");
      level = 1;
    }
  }
  lv = level;
  idx = Rng().Range(0, kNormalItemIds);
}

void SSItemData::GetRandomSetItem(int32_t skillIdx) {
  lv = kSetItemLevel;
  const kelvaris::Util::SetItemIndices* set = nullptr;
  // skillIdx only chooses between all sets and one set; the set itself comes from _cowRoomSkillIdx
  // of the running game. Without a game or a matching set, set stays null and the draw falls back
  // to all set ids.
  if (skillIdx != -1) {
    if (MNGame::ins) set = kelvaris::Util::GetSetItemIndexArray(MNGame::ins->_cowRoomSkillIdx);
    if (set == nullptr) Debug::LogError("GetRandomSetItem: no cow-room set; the piece is drawn from every set item");
  }
  // An empty set yields no pick, and the piece then takes id 0.
  idx = set != nullptr ? Quissen::Utils::RandomPick(*set).value_or(0) : Rng().Range(0, kSetItemIds);
  grade = SpecDataManager::kSetItemGrade;
  SetRollMaxima();
}

void SSItemData::GetRandomSetItemIdx(int32_t itemIdx) {
  lv = kSetItemLevel;
  idx = itemIdx;
  grade = SpecDataManager::kSetItemGrade;
  SetRollMaxima();
}

void SSItemData::GachaRandomItem(int32_t level, bool includeSetItem) {
  // One ticket per unit of rarity; picking a ticket uniformly is picking a point in the summed weights.
  std::vector<const SpecGachaItemMetaData*> rows;
  // Summed in 64 bits so that large weights can't overflow before the range check below.
  int64_t total = 0;
  if (auto spec = SpecDataManager::Instance()) {
    for (const auto& row : spec->GachaItem()) {
      if (!includeSetItem && row->grade >= SpecDataManager::kSetItemGrade) continue;
      if (row->rarity <= 0) continue;  // a negative weight gives no tickets
      rows.push_back(row.get());
      total += row->rarity;
    }
  }
  // Range takes 32-bit bounds and needs at least one ticket, so both cases are caught before
  // drawing.
  if (total == 0 || total > std::numeric_limits<int32_t>::max()) {
    Debug::LogError("GachaRandomItem: the draw table gives no usable tickets; the item is grade 0");
    grade = 0;
  } else {
    int64_t ticket = Rng().Range(0, static_cast<int32_t>(total));
    // Walks the rows and subtracts each weight until the ticket falls inside one. With weights 5,
    // 3 and 2, ticket 6 passes the first row, becomes 1 and lands in the second. The ticket is
    // below the total, so some row always matches and grade is set.
    for (const SpecGachaItemMetaData* row : rows) {
      if (ticket < row->rarity) {
        grade = row->grade;
        break;
      }
      ticket -= row->rarity;
    }
  }
  lv = level;
  idx = Rng().Range(0, kNormalItemIds);
}

void SSItemData::ResetData(MNData& data, bool onlyStats) {
  // Happens in both modes, so a new summing pass counts set pieces from nothing.
  data._setItemCntDic.clear();
  if (!onlyStats) {
    lv = 0;
    idx = 0;
    type = 0;
    grade = 0;
    isNew = 0;
    enhanceGrade = 0;
  }
  damage = 0;
  atkSpd = 0;
  damagePer = 0;
  criticalPer = 0;
  criticalDmg = 0;
  maxHp = 0;
  maxMana = 0;
  manaSpeed = 0;
  moveSpeed = 0;
}

// Adds the same nine stats that ResetData zeroes; a new stat has to be added in both places.
void SSItemData::AddValue(const SSItemData& itemData) {
  damage += itemData.damage;
  atkSpd += itemData.atkSpd;
  damagePer += itemData.damagePer;
  criticalPer += itemData.criticalPer;
  criticalDmg += itemData.criticalDmg;
  maxHp += itemData.maxHp;
  maxMana += itemData.maxMana;
  manaSpeed += itemData.manaSpeed;
  moveSpeed += itemData.moveSpeed;
}

void SSItemData::AddSetItemCnt(MNData& data, eSkillType skillType) const { ++data._setItemCntDic[skillType]; }

std::string SSItemData::ToString() const { return rec::ItemText(type, idx, grade, lv); }
