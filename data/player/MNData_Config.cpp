// Settings rows, the time keeper's texts, nickname, ranking entry, identity and the preset lookups.
#include "data/player/MNData.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "data/player/ItemData.h"
#include "data/player/EntryLists.h"
#include "data/player/PetData.h"
#include "data/player/RelicsData.h"
#include "data/player/SSItemData.h"
#include "data/player/SkillData.h"
#include "engine/core/Debug.h"
#include "engine/serial/Json.h"
#include "engine/text/EnumNames.h"
#include "engine/text/NumberParse.h"
#include "online/NetworkManager.h"
#include "online/RankingRecords.h"

// ---- Settings

void MNData::SetConfig(std::vector<ConfigData> configList) { configList_ = std::move(configList); }

// Compares the enum member's name with the row key exactly, and the first matching row wins. A
// non-empty cryptValue goes before value and is returned as it is stored. No value means there is
// no such row, which differs from a row with an empty text.
std::optional<std::string> MNData::GetConfig(ConfigType type) const {
  const std::string name = engine::text::EnumToString(type);
  for (const ConfigData& row : configList_) {
    if (row.key == name) return row.cryptValue.empty() ? row.value : row.cryptValue;
  }
  return std::nullopt;
}

// A missing row and a text that is no whole number both read 0; callers who must tell them apart
// need GetConfig. The flag keeps a missing user_level_max from being logged on each read.
int32_t MNData::GetIntConfig(ConfigType type) const {
  const std::optional<std::string> text = GetConfig(type);
  if (!text) {
    if (type == ConfigType::user_level_max && !levelCapMissingLogged_) {
      levelCapMissingLogged_ = true;
      Debug::LogWarning("settings row user_level_max is missing: the level cap reads 0 and no experience is gained");
    }
    return 0;
  }
  return engine::text::TryParseInt32(*text).value_or(0);
}

// Parses the text on its own rather than through GetIntConfig, so "2.5" reads 2.5 here and 0
// there.
float MNData::GetFloatConfig(ConfigType type) const {
  const std::optional<std::string> text = GetConfig(type);
  return text ? engine::text::TryParseFloat(*text).value_or(0.0f) : 0.0f;
}

// ---- Clocks

void MNData::SetEventEndTime(std::optional<std::string> str) {
  // Each call moves the kind on: 0 to 1, then back and forth between 2 and 1, while other values
  // stay. Setting the same end time twice therefore still changes the kind twice.
  int32_t& kind = userData.eventType;
  if (kind == 0 || kind == 2) {
    kind = 1;
  } else if (kind == 1) {
    kind = 2;
  }
  usertimeData.eventEndTime = std::move(str);
}

// ---- Nickname

std::string MNData::GetNickName() {
  // The guest name is written into the store, not just returned, so later calls keep it even if
  // the uid changes.
  if (!userData.nickname || userData.nickname->empty()) userData.nickname = "guest_" + std::to_string(GetUid());
  return *userData.nickname;
}

// ---- Ranking

namespace {

// The caller names the saved form and the entry type is deduced from the list. Null entries are
// skipped because an equip list can hold them.
template <class Saved, class Working>
void AppendExported(std::vector<engine::serial::Json>& out, const std::vector<std::shared_ptr<Working>>& entries) {
  for (const std::shared_ptr<Working>& entry : entries) {
    if (!entry) continue;
    Saved saved;
    entry->Export(saved);
    out.push_back(engine::serial::ToJsonValue(saved));
  }
}

}  // namespace

// Collects what the active preset wears into one build and stores that as JSON text inside the
// record, so a reader has to parse userInfo a second time.
RankInfo MNData::CreateRankingInfo() {
  RankInfo info;
  info.uid = NetworkManager::UID();
  info.server = NetworkManager::Server();
  info.lv = userData.level;

  RankUserInfo build;
  build.rbLv = GetRebirthLv();
  build.heroIdx = GetHeroIdx();
  build.wingIdx = GetEqWing();
  // Walks the slots by number up to Accessory2, so the items come out in slot order. Slots without
  // an item leave no gap or placeholder.
  for (int32_t slot = 0; slot <= static_cast<int32_t>(EqSlotType::Accessory2); ++slot) {
    if (std::shared_ptr<SSItemData> item = GetEqItem(static_cast<EqSlotType>(slot))) {
      ItemData saved;
      item->Export(saved);
      build.items.push_back(engine::serial::ToJsonValue(saved));
    }
  }
  AppendExported<PetData>(build.pets, petData.GetEqPetDataList());
  if (const SSUserRelicsData::List* relics = relicsData.GetEqRelicsDataList(GetUserEqSlotIdx())) {
    AppendExported<RelicsData>(build.relics, *relics);
  }
  AppendExported<SkillData>(build.skills, GetUserEqSkillList());
  for (int32_t hero : userData.heroes) {
    // Hero 0 is left out of the list: {0, 3, 5} is sent as [3, 5].
    if (hero != 0) build.heroes.push_back(hero);
  }
  info.userInfo = engine::serial::ToJson(build);
  return info;
}

// ---- Getters

int32_t MNData::GetUid() const { return NetworkManager::UID(); }

std::string MNData::GetToken() const { return NetworkManager::TOKEN(); }

// ---- Lookups

int32_t MNData::GetHeroIdx() {
  const std::vector<int32_t>& heroes = userData.GetEqHeroList();
  const int32_t preset = GetUserEqSlotIdx();
  // A preset outside the list answers hero 0 instead of reading past its end.
  return (preset >= 0 && static_cast<size_t>(preset) < heroes.size()) ? heroes[static_cast<size_t>(preset)] : 0;
}

std::shared_ptr<SSItemData> MNData::GetEqItem(EqSlotType slotType) {
  // Both accessory slots share an item type, so the mark tells them apart: an item with marks {2,
  // 0, 0} sits in the second accessory slot of preset 0. Other slots use mark 1.
  const int32_t mark = slotType == EqSlotType::Accessory2 ? 2 : 1;
  const int32_t preset = GetUserEqSlotIdx();
  for (const std::shared_ptr<SSItemData>& item : GetItemTypeList(slotType)) {
    if (item && item->GetEqIdx(preset) == mark) return item;
  }
  return nullptr;
}

SSUserSkillData::List& MNData::GetUserEqSkillList() {
  if (SSUserSkillData::List* list = skillData.GetEqSlot(GetUserEqSlotIdx())) return *list;
  // A preset outside 0..2 has no list.
  return kelvaris::records::NoList<SSUserSkillData::List>();
}
