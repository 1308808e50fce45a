/*
 * Keeps the relics, the three preset lists and what follows from the current preset: the lookup by
 * id, the bonuses and the HUD's no-skill marker. Import fills the lists and then calls
 * RefreshData, which rebuilds the lookup and marker and passes on to RefreshStatsValue. After a
 * change to a preset list RefreshData must run again; after a mere level change RefreshStatsValue
 * is enough, because the lookup points to the same entries.
 */
#include "data/player/SSUserRelicsData.h"

#include <string>

#include "data/player/EntryLists.h"
#include "data/player/ItemRules.h"
#include "data/player/MNData.h"
#include "data/player/UserRelicsData.h"
#include "engine/core/Debug.h"
#include "flow/CvsInGame.h"

namespace {

constexpr int32_t kNoSkillRelic = 17;

int32_t LivePreset() { return MNData::ins ? MNData::ins->GetUserEqSlotIdx() : 0; }

}  // namespace

std::shared_ptr<SSRelicsData> SSUserRelicsData::GetRelicsData(int32_t idx) const {
  if (idx < 1 || static_cast<size_t>(idx) > relics.size()) {
    Debug::LogError("GetRelicsData: no relic " + std::to_string(idx));
    return nullptr;
  }
  return relics[static_cast<size_t>(idx) - 1];
}

std::shared_ptr<SSRelicsData> SSUserRelicsData::GetEqRelicsData(int32_t idx) const {
  auto it = tempDic.find(idx);
  return it != tempDic.end() ? it->second : nullptr;
}

SSUserRelicsData::List* SSUserRelicsData::GetEqRelicsDataList(int32_t eqIdx) {
  switch (eqIdx) {
    case 0: return &slot1;
    case 1: return &slot2;
    case 2: return &slot3;
    default: kelvaris::records::ValidPreset(eqIdx, "SSUserRelicsData"); return nullptr;
  }
}

const SSUserRelicsData::List* SSUserRelicsData::GetEqRelicsDataList(int32_t eqIdx) const {
  return const_cast<SSUserRelicsData*>(this)->GetEqRelicsDataList(eqIdx);
}

void SSUserRelicsData::RefreshData() { RefreshData(LivePreset()); }

void SSUserRelicsData::RefreshData(int32_t eqSlotIdx) {
  tempDic.clear();
  bool noSkill = false;
  if (const List* list = GetEqRelicsDataList(eqSlotIdx)) {
    for (const auto& entry : *list) {
      if (!entry) continue;
      // Being listed is enough; the relic's level plays no part.
      if (entry->idx == kNoSkillRelic) noSkill = true;
      tempDic.emplace(entry->idx, entry);  // the first entry of an id wins
    }
  }
  // Another store's relics (the arena opponent's) say nothing about the player's HUD.
  const bool live = MNData::ins && &MNData::ins->relicsData == this;
  // SetActive also runs with false, so a change to a preset without this relic hides the marker.
  if (live && CvsInGame::ins && CvsInGame::ins->_goNoSkill) CvsInGame::ins->_goNoSkill->SetActive(noSkill);
  RefreshStatsValue(eqSlotIdx);
}

void SSUserRelicsData::RefreshStatsValue() { RefreshStatsValue(LivePreset()); }

void SSUserRelicsData::RefreshStatsValue(int32_t eqSlotIdx) {
  // Cleared before the list is looked up, so an index outside 0..2 leaves no bonus from an earlier
  // preset.
  atkValue = 0;
  hpValue = 0;
  const List* list = GetEqRelicsDataList(eqSlotIdx);
  if (list == nullptr) return;
  for (const auto& entry : *list) {
    if (!entry) continue;
    // Levels 2 and 3 together give 250 attack and 5000 hit points. The sum runs over the list
    // because tempDic keeps one entry per id.
    atkValue += entry->lv * 50;
    hpValue += entry->lv * 1000;
  }
}

std::shared_ptr<SSRelicsData> SSUserRelicsData::GetHighestValue() const {
  std::shared_ptr<SSRelicsData> best;
  for (const auto& entry : relics) {
    // The strict comparison keeps the first of equals: levels 3, 7, 7 give the second entry.
    if (entry && entry->lv > 0 && (!best || entry->lv > best->lv)) best = entry;
  }
  return best;
}

void SSUserRelicsData::Import(const UserRelicsData& data) { Import(data, LivePreset()); }

void SSUserRelicsData::Import(const UserRelicsData& data, int32_t eqSlotIdx) {
  lastSaveTime = data.lastSaveTime;
  kelvaris::records::ImportShared(data._myRelics, {&data._slot1, &data._slot2, &data._slot3}, relics,
                                  {&slot1, &slot2, &slot3});
  RefreshData(eqSlotIdx);
}

void SSUserRelicsData::Export(UserRelicsData& data) const {
  data.lastSaveTime = lastSaveTime;
  kelvaris::records::ExportShared(relics, {&slot1, &slot2, &slot3}, data._myRelics,
                                  {&data._slot1, &data._slot2, &data._slot3});
}
