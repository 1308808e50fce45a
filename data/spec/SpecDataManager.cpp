/*
 * Installs the parsed spec document and text rows, indexes some of them, and answers lookups and
 * the stat and tier rules from the installed rows. An install moves its input into the members
 * first and builds the indexes afterwards, because the text indexes hold pointers into the stored
 * list. Item stats flow from ItemSetting through the normal or the set formula, and both fetch a
 * grade row and a factor row before computing. Missing rows end in null or 0 and not in an
 * exception, so the install has to come before lookups that expect an answer.
 */
#include "data/spec/SpecDataManager.h"

#include <string>
#include <utility>

#include "data/player/SSItemData.h"
#include "engine/core/Debug.h"
#include "engine/num/Num.h"
#include "engine/text/EnumNames.h"
#include "framework/LocalPrefsEx.h"
#include "screens/CvsInven.h"

namespace {

// Moves a parsed table into the store's read-only rows; a null entry (a JSON null in the array) is no
// row and is dropped.
template <class Row>
SpecDataManager::Rows<Row> Freeze(std::vector<std::shared_ptr<Row>>& table, std::string_view name) {
  // Moving each pointer turns shared_ptr<Row> into shared_ptr<const Row> without copying the row.
  // The order of the table is kept, which the first-match lookups and the arena tiers depend on.
  SpecDataManager::Rows<Row> rows;
  rows.reserve(table.size());
  for (auto& row : table) {
    if (row) {
      rows.push_back(std::move(row));
    } else {
      Debug::LogError("Spec table " + std::string(name) + ": a null row was dropped");
    }
  }
  // The moved-from pointers are null by now; clearing leaves the source table empty instead of
  // full of null entries.
  table.clear();
  return rows;
}

// Linear scan behind the lookups that have no index. It hands back a copy of the shared pointer,
// so the row outlives a later install for as long as the caller holds it. Rows are dereferenced
// unchecked, which relies on Freeze having dropped the nulls.
template <class Row, class Pred>
std::shared_ptr<const Row> FirstWhere(const SpecDataManager::Rows<Row>& rows, Pred pred) {
  for (const auto& row : rows) {
    if (pred(*row)) return row;
  }
  return nullptr;
}

}  // namespace

// ---- Installation

void SpecDataManager::SetServerLanguageData(std::vector<LanguageMetaData> data) {
  // Both indexes are emptied before the list is replaced: their values point into the old rows,
  // which the move assignment discards.
  languagesByName_.clear();
  languagesByID_.clear();
  languages_ = std::move(data);
  languagesByName_.reserve(languages_.size());
  languagesByID_.reserve(languages_.size());
  for (const LanguageMetaData& row : languages_) {
    // The two indexes are filled independently, so a row that loses its name to an earlier one can
    // still be found by its id. The stored pointers stay valid only while languages_ is neither
    // resized nor replaced.
    if (!languagesByName_.try_emplace(row.name, &row).second) {
      Debug::LogError("Text rows: name repeated, the first row is kept. name:" + row.name);
    }
    if (!languagesByID_.try_emplace(row.id, &row).second) {
      Debug::LogError("Text rows: id repeated, the first row is kept. id:" + std::to_string(row.id));
    }
  }
}

void SpecDataManager::SetServerSpecData(ServerSpecData data) {
  patchNote_ = Freeze(data.PatchNote, "PatchNote");
  videoUrl_ = Freeze(data.VideoUrl, "VideoUrl");
  skill_ = Freeze(data.Skill, "Skill");
  item_ = Freeze(data.Item, "Item");
  pet_ = Freeze(data.Pet, "Pet");
  relics_ = Freeze(data.Relics, "Relics");
  itemGradeValue_ = Freeze(data.ItemGradeValue, "ItemGradeValue");
  pvp_ = Freeze(data.Pvp, "Pvp");
  itemFactor_ = Freeze(data.ItemFactor, "ItemFactor");
  setItemFactor_ = Freeze(data.SetItemFactor, "SetItemFactor");
  primalItemFactor_ = Freeze(data.PrimalItemFactor, "PrimalItemFactor");
  gachaItem_ = Freeze(data.GachaItem, "GachaItem");
  exp_ = Freeze(data.Exp, "Exp");

  // The cast gate asks for skill rows by type several times a frame.
  skillByType_.clear();
  // try_emplace keeps the first row of a type, as a scan would. Unlike a repeated level in Exp, a
  // repeated type is not logged.
  for (const auto& row : skill_) skillByType_.try_emplace(static_cast<int32_t>(row->skillType), row);

  expTable_.clear();
  expTable_.reserve(exp_.size());
  for (const auto& row : exp_) {
    // The repeated row stays in exp_ and is only left out of the index, so Exp() can hold more
    // rows than GetExp can reach.
    if (!expTable_.try_emplace(row->lv, row).second) {
      Debug::LogError("Spec table Exp: level repeated, the first row is kept. lv:" + std::to_string(row->lv));
    }
  }
  // Set last, once every table and index is in place. Nothing sets it back, so it stays true
  // during later installs.
  isDataLoaded_ = true;
}

// ---- Text rows

const LanguageMetaData* SpecDataManager::GetLanguageData(int32_t id) const {
  auto it = languagesByID_.find(id);
  if (it != languagesByID_.end()) return it->second;
  Debug::LogError("로컬데이터가 없습니다. id:" + std::to_string(id));
  return nullptr;
}

const LanguageMetaData* SpecDataManager::GetLanguageData(std::string_view name) const {
  // The map's transparent hash and comparison let the view be searched directly, without building
  // a std::string for each lookup.
  auto it = languagesByName_.find(name);
  if (it != languagesByName_.end()) return it->second;
  Debug::LogError("로컬데이터가 없습니다. name:" + std::string(name));
  return nullptr;
}

std::optional<std::string_view> SpecDataManager::GetLanguageText(std::string_view name) const {
  const LanguageMetaData* row = GetLanguageData(name);
  if (!row) return std::nullopt;
  // The view points into the installed row and ends with the next SetServerLanguageData. A row
  // with an empty text gives an empty view, while a missing row gives nullopt.
  return std::string_view(row->desc);
}

std::optional<std::string_view> SpecDataManager::GetLanguageText(int id) const {
  const LanguageMetaData* row = GetLanguageData(id);
  if (!row) return std::nullopt;
  return std::string_view(row->desc);
}

// ---- Lookups

std::shared_ptr<const SpecSkillMetaData> SpecDataManager::GetSpecSkillData(eSkillType skillType) const {
  auto it = skillByType_.find(static_cast<int32_t>(skillType));
  return it == skillByType_.end() ? nullptr : it->second;
}

std::shared_ptr<const SpecSkillMetaData> SpecDataManager::GetSpecSkillData(int32_t id) const {
  return FirstWhere(skill_, [&](const SpecSkillMetaData& r) { return r.id == id; });
}

std::shared_ptr<const SpecSkillMetaData> SpecDataManager::GetUnlockSpecSkill(int32_t lv) const {
  // Matches the exact level, not the skills unlocked up to it: with rows at levels 3 and 7, level
  // 4 answers null.
  return FirstWhere(skill_, [&](const SpecSkillMetaData& r) { return r.unlockLevel == lv; });
}

std::shared_ptr<const SpecItemMetaData> SpecDataManager::GetSpecItemData(int32_t itemId) const {
  return FirstWhere(item_, [&](const SpecItemMetaData& r) { return r.id == itemId; });
}

std::shared_ptr<const SpecItemGradeMetaData> SpecDataManager::GetSpecItemGradeData(int32_t id) const {
  return FirstWhere(itemGradeValue_, [&](const SpecItemGradeMetaData& r) { return r.id == id; });
}

std::shared_ptr<const SpecPetMetaData> SpecDataManager::GetSpecPetData(int32_t id) const {
  return FirstWhere(pet_, [&](const SpecPetMetaData& r) { return r.id == id; });
}

std::shared_ptr<const SpecRelicsMetaData> SpecDataManager::GetSpecRelicsData(int32_t idx) const {
  // Despite its name, idx is compared with the row's id and is not a position in the table.
  return FirstWhere(relics_, [&](const SpecRelicsMetaData& r) { return r.id == idx; });
}

std::shared_ptr<const SpecPvpMetaData> SpecDataManager::GetSpecPvpData(int32_t id) const {
  return FirstWhere(pvp_, [&](const SpecPvpMetaData& r) { return r.id == id; });
}

std::shared_ptr<const SpecExpMetaData> SpecDataManager::GetExp(int32_t level) const {
  auto it = expTable_.find(level);
  return it != expTable_.end() ? it->second : nullptr;
}

// ---- Arena tiers

std::shared_ptr<const SpecPvpMetaData> SpecDataManager::GetSpecMyPvpData(int32_t point) const {
  if (pvp_.empty()) {
    Debug::LogError("Spec table Pvp is empty: no tier for point " + std::to_string(point));
    return nullptr;
  }
  const auto& top = pvp_.back();
  // Tested before the ranges so that the last tier has no upper end: with a last minPoint of 5000,
  // 2000000000 points still land there. This needs the highest tier to be the last row.
  if (point >= top->minPoint) return top;
  // Both ends are inclusive, so where two ranges share a point the earlier row wins. A point in a
  // gap, or below the first minPoint, gets null without a log line.
  return FirstWhere(pvp_, [&](const SpecPvpMetaData& r) { return r.minPoint <= point && point <= r.maxPoint; });
}

float SpecDataManager::GetMyPvpRankPercent(int32_t point) const {
  // For an empty table the tier lookup logs its own line and the one below follows it.
  auto tier = GetSpecMyPvpData(point);
  if (!tier) {
    Debug::LogError("No arena tier holds point " + std::to_string(point) + ": top-percentage 0");
    return 0.0f;
  }
  // The share is measured from 0 and not from the tier's minPoint. For a tier of 1000 to 1999
  // going from 50 to 40 percent, 1500 points give 1500 / 1999 = 0.7504 and so 50 - 10 * 0.7504 =
  // 42.496.
  float share = static_cast<float>(point) / static_cast<float>(tier->maxPoint);
  return tier->percentMin - (tier->percentMin - tier->percentMax) * share;
}

// ---- Item stats

const SpecItemMetaData* SpecDataManager::FindItem(int32_t itemId) const {
  // Answers a borrowed pointer for use within one call and does not log a miss; ItemSetting writes
  // its own message.
  for (const auto& row : item_) {
    if (row->id == itemId) return row.get();
  }
  return nullptr;
}

const SpecItemGradeMetaData* SpecDataManager::GradeRowOrLog(int32_t grade) const {
  // The grade is matched against the row's id, not against its grade member.
  for (const auto& row : itemGradeValue_) {
    if (row->id == grade) return row.get();
  }
  Debug::LogError("아이템 등급정보 누락:" + std::to_string(grade));
  return nullptr;
}

const SpecItemFactorMetaData* SpecDataManager::FactorRowOrLog(const Rows<SpecItemFactorMetaData>& table,
                                                              eStats stats) {
  // Static, with the table passed in, so the normal and the set formulas share one search over
  // their own factor tables.
  for (const auto& row : table) {
    if (row->stats == stats) return row.get();
  }
  Debug::LogError("아이템 계수정보 누락:" + engine::text::EnumToString(stats));
  return nullptr;
}

float SpecDataManager::GetItemStatsValue(eStats stats, float defaultValue, float level, int32_t grade,
                                         float enhanceGrade, float ultraEnhance) const {
  // The grade row is looked up first, so when both rows are missing only the grade is logged. The
  // result is then 0, without the constant term.
  const SpecItemGradeMetaData* G = GradeRowOrLog(grade);
  if (G == nullptr) return 0.0f;
  const SpecItemFactorMetaData* F = FactorRowOrLog(itemFactor_, stats);
  if (F == nullptr) return 0.0f;
  const float c = F->constFactor;
  const float d = defaultValue;
  const float L = level;
  const float e = enhanceGrade;
  const float u = ultraEnhance;
  // M scales with both enhance grades, K with the first alone. With factors 0.5 and 0.25, enhance
  // 4 and ultra 2: M = 1 + 2 + 0.5 = 3.5 and K = 1 + 2 = 3.
  const float M = 1.0f + F->enhanceFactor * e + F->ultraEnhanceFactor * u;
  const float K = 1.0f + F->enhanceFactor * e;
  switch (stats) {
    // L / 10 + 1 keeps the grade's share alive at level 0, where it is 1; at level 20 it is 3.
    // AtkSpeed uses the same scale.
    case eStats::DamagePer: return c + (L / 10.0f + 1.0f) * G->damagePer * M;
    // Here K multiplies the level, and the grade's value is a plain addend.
    case eStats::CriticalPer: return c + G->criticalPer + K * L;
    case eStats::CriticalDamage: return c + G->criticalDmg * L * M;
    // The enhance grades are added one for one; the enhance factors of the row have no effect on
    // this stat.
    case eStats::MaxMana: return c + G->maxMana + e + u;
    case eStats::ManaSpeed: return c + G->manaSpeed;
    case eStats::MoveSpeed: return c + G->moveSpeed;
    // The base value is added before scaling, so enhancing raises it too: with c = 1, d = 100,
    // G->damage = 2, L = 20 and M = 3 the result is 1 + 140 * 3 = 421.
    case eStats::Damage: return c + (d + G->damage * L) * M;
    case eStats::AtkSpeed: return c + (d + (L / 10.0f + 1.0f) * G->atkSpd) * K;
    case eStats::MaxHp: return c + (d + G->maxHp * L) * M;
  }
  // Reached by a stat without a case above, provided its grade and factor rows were both found.
  return 0.0f;
}

float SpecDataManager::GetSetItemStatsValue(eStats stats, float level, int32_t grade, float enhanceGrade,
                                            float ultraEnhance) const {
  const SpecItemGradeMetaData* G = GradeRowOrLog(grade);
  if (G == nullptr) return 0.0f;
  const SpecItemFactorMetaData* F = FactorRowOrLog(setItemFactor_, stats);
  if (F == nullptr) return 0.0f;
  const float c = F->constFactor;
  const float L = level;
  const float e = enhanceGrade;
  const float u = ultraEnhance;
  // Set formulas take no base value and scale by the plain level, so at level 0 the stats
  // multiplied by L fall to the constant alone.
  const float M = 1.0f + F->enhanceFactor * e + F->ultraEnhanceFactor * u;
  switch (stats) {
    case eStats::DamagePer: return c + G->damagePer * L * M;
    // Set items get the constant for this stat and for AtkSpeed, whatever their level, grade or
    // enhancing.
    case eStats::CriticalPer: return c;
    case eStats::AtkSpeed: return c;
    case eStats::CriticalDamage: return c + G->criticalDmg * L * M;
    case eStats::MaxMana: return c + G->maxMana + e + u;
    case eStats::ManaSpeed: return c + G->manaSpeed;
    case eStats::MoveSpeed: return c + G->moveSpeed;
    case eStats::Damage: return c + G->damage * L * M;
    case eStats::MaxHp: return c + G->maxHp * L * M;
  }
  return 0.0f;
}

void SpecDataManager::ItemSetting(SSItemData& itemData, bool newItem, bool AI) const {
  // Looked up before anything is written, which is what leaves the item untouched when the id is
  // unknown.
  const SpecItemMetaData* row = FindItem(itemData.idx);
  if (row == nullptr) {
    Debug::LogError("ItemSetting: no item row for id " + std::to_string(itemData.idx) + "; the item is left as it was");
    return;
  }
  // Written for AI items as well, and needed before the preference key below is built from it.
  itemData.type = static_cast<int32_t>(row->itemType);
  if (!AI) {
    itemData.isNew = newItem ? 1 : 0;
    // There is one preference per equipment type, so the last item set for a type decides its
    // value. It is stored before the menu refreshes.
    LocalPrefsEx::setInt("ITEM_NEW_NOTI_" + std::to_string(itemData.type), newItem ? 1 : 0);
    if (CvsInven* menu = CvsInven::ins.get()) menu->RefreshNoti();
  }

  const float L = static_cast<float>(itemData.lv);
  const float e = static_cast<float>(itemData.enhanceGrade);
  const float u = static_cast<float>(itemData.ultraEnhanceGrade);
  auto toInt = [](float v) { return engine::num::ToInt32(v); };

  // The grade alone selects the set rules; the item row then contributes only its type. Stats
  // outside the four of that type keep what they held.
  if (itemData.grade == kSetItemGrade) {
    auto stat = [&](eStats s) { return GetSetItemStatsValue(s, L, kSetItemGrade, e, u); };
    switch (row->itemType) {
      case eEquipmentType::Weapon:
        itemData.damage = toInt(stat(eStats::Damage));
        itemData.damagePer = stat(eStats::DamagePer);
        itemData.criticalPer = stat(eStats::CriticalPer);
        itemData.criticalDmg = stat(eStats::CriticalDamage);
        break;
      case eEquipmentType::Helmet:
        itemData.maxHp = toInt(stat(eStats::MaxHp));
        itemData.criticalDmg = stat(eStats::CriticalDamage);
        itemData.maxMana = toInt(stat(eStats::MaxMana));
        itemData.damagePer = stat(eStats::DamagePer);
        break;
      case eEquipmentType::Gloves:
        itemData.damage = toInt(stat(eStats::Damage));
        itemData.atkSpd = stat(eStats::AtkSpeed);
        itemData.criticalDmg = stat(eStats::CriticalDamage);
        itemData.manaSpeed = stat(eStats::ManaSpeed);
        break;
      case eEquipmentType::Shoes:
        itemData.damage = toInt(stat(eStats::Damage));
        itemData.moveSpeed = stat(eStats::MoveSpeed);
        itemData.criticalDmg = stat(eStats::CriticalDamage);
        itemData.damagePer = stat(eStats::DamagePer);
        break;
      case eEquipmentType::Accessory:
        itemData.damage = toInt(stat(eStats::Damage));
        itemData.maxHp = toInt(stat(eStats::MaxHp));
        itemData.criticalDmg = stat(eStats::CriticalDamage);
        itemData.damagePer = stat(eStats::DamagePer);
        break;
    }
    // Ends here so that the normal formulas cannot overwrite the set values.
    return;
  }

  // Normal items: only the stats the row has, in the row's order; the base values feed damage,
  // attack speed and hit points.
  const int32_t grade = itemData.grade;
  auto stat = [&](eStats s, float d) { return GetItemStatsValue(s, d, L, grade, e, u); };
  // The row's value does two jobs: non-zero switches the stat on, and it is also the base of the
  // formula. A stat switched on without a grade or factor row is written as 0.
  if (row->damage != 0) itemData.damage = toInt(stat(eStats::Damage, static_cast<float>(row->damage)));
  if (row->atkSpd != 0) itemData.atkSpd = stat(eStats::AtkSpeed, row->atkSpd);
  if (row->maxHp != 0) itemData.maxHp = toInt(stat(eStats::MaxHp, static_cast<float>(row->maxHp)));
  // From here on the row's value is only a switch. Its size does not matter, because these
  // formulas never use the base value passed as 0.
  if (row->damagePer != 0) itemData.damagePer = stat(eStats::DamagePer, 0.0f);
  if (row->criticalPer != 0) itemData.criticalPer = stat(eStats::CriticalPer, 0.0f);
  if (row->criticalDmg != 0) itemData.criticalDmg = stat(eStats::CriticalDamage, 0.0f);
  if (row->maxMana != 0) itemData.maxMana = toInt(stat(eStats::MaxMana, 0.0f));
  if (row->manaSpeed != 0) itemData.manaSpeed = stat(eStats::ManaSpeed, 0.0f);
  if (row->moveSpeed != 0) itemData.moveSpeed = stat(eStats::MoveSpeed, 0.0f);
}
