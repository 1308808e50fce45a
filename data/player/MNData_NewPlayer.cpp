// A new player's records, built from the tables.
#include "data/player/MNData.h"

#include "data/spec/SpecDataManager.h"
#include "engine/text/EnumNames.h"
#include "framework/LanguageManager.h"
#include "framework/LocalPrefsEx.h"
#include "online/LobbyRecords.h"
#include "online/NetworkManager.h"

// Builds the raw records first, then imports them into the runtime data the game reads, so the
// import always has a record to work from. Calling it replaces whatever records were held before.
void MNData::CreateAllData(const LobbyInfo& data) {
  oriUserData = CreateUserData();
  oriUserItemData = CreateUserItemData();
  oriBattleData = CreateBattleData();
  oriUserTimeData = CreateUserTimeData();
  oriUserSkillData = CreateUserSkillData();
  oriUserRelicsData = CreateUserRelicsData();
  oriUserPetData = CreateUserPetData();

  userData.Import(*oriUserData);
  itemData.Import(*oriUserItemData);
  battleData.Import(*oriBattleData);
  usertimeData.Import(*oriUserTimeData);
  skillData.Import(*oriUserSkillData);
  relicsData.Import(*oriUserRelicsData);
  petData.Import(*oriUserPetData);

  // An empty list instead of null, so that a new player counts as having no purchases.
  purchases = std::make_shared<std::vector<PurchaseData>>();
  // Must follow the user import, which fills userData. CreateUserData leaves the name empty, so a
  // new player gets the lobby's nickname here. Only the runtime copy changes; oriUserData keeps
  // the empty name.
  if (!userData.nickname || userData.nickname->empty() || *userData.nickname == "PLAYER") {
    userData.nickname = data.nickname;
  }
}

// The upgrade levels start at 1, the same value a rebirth reset returns them to.
std::shared_ptr<NewUserData> MNData::CreateUserData() {
  auto data = std::make_shared<NewUserData>();
  data->uid = NetworkManager::UID();
  data->nickName = std::string();
  data->level = 1;
  data->createdTime = NetworkManager::UtcNow().ToString();
  // The language is stored as the text name of the enum value, not as its number.
  data->lan = engine::text::EnumToString(LanguageManager::GetRecommand());
  data->atkLevel = 1;
  data->hpLevel = 1;
  data->hpSpdLevel = 1;
  data->heroes = {0};
  data->wings = {0, 1, 2, 3, 4, 5, 6, 7};
  data->relicsSlotCount = 4;
  return data;
}

std::shared_ptr<::UserItemData> MNData::CreateUserItemData() { return std::make_shared<::UserItemData>(); }

std::shared_ptr<BattleData> MNData::CreateBattleData() { return std::make_shared<BattleData>(); }

// Moves three times out of the plain preferences into the record. The move happens once: a second
// call finds empty strings and returns an empty record.
std::shared_ptr<TimeData> MNData::CreateUserTimeData() {
  auto data = std::make_shared<TimeData>();
  data->initTime = LocalPrefsEx::getString("INIT_TIME");
  data->saveOfflineTime = LocalPrefsEx::getString("SAVE_OFFLINE_TIME");
  data->pvpEndTime = LocalPrefsEx::getString("PVP_END_TIME");
  // Clearing has to come after the reads above, or the values would be lost.
  LocalPrefsEx::setString("INIT_TIME", "");
  LocalPrefsEx::setString("SAVE_OFFLINE_TIME", "");
  LocalPrefsEx::setString("PVP_END_TIME", "");
  return data;
}

// Gives one entry for each table row, so later code can find a skill whether or not it is owned.
// Without a table instance the list stays empty, but the record is still valid.
std::shared_ptr<::UserSkillData> MNData::CreateUserSkillData() {
  auto data = std::make_shared<::UserSkillData>();
  if (SpecDataManager* spec = SpecDataManager::Instance().get()) {
    for (const auto& row : spec->Skill()) {
      auto entry = std::make_shared<SkillData>();
      entry->_idx = static_cast<int32_t>(row->skillType);
      if (row->skillType == eSkillType::AssassinBackStun) {
        entry->_lv = 1;
        // The slot and the list share one entry, so a level change is seen through both. This must
        // run before the move below, which leaves entry null.
        data->AddEqSlot(0, entry);
      }
      data->_skillList.push_back(std::move(entry));
    }
  }
  return data;
}

// Lists the table's relics with the default level, which is 0 and means not owned yet.
std::shared_ptr<::UserRelicsData> MNData::CreateUserRelicsData() {
  auto data = std::make_shared<::UserRelicsData>();
  if (SpecDataManager* spec = SpecDataManager::Instance().get()) {
    for (const auto& row : spec->Relics()) {
      auto entry = std::make_shared<RelicsData>();
      entry->_idx = row->id;
      data->_myRelics.push_back(std::move(entry));
    }
  }
  // Runs after the list is filled, and also when there is no table.
  data->InitDataSetting();
  return data;
}

// Pets are held by value, unlike skills and relics, so a copied PetData does not follow later
// changes to the list.
std::shared_ptr<::UserPetData> MNData::CreateUserPetData() {
  auto data = std::make_shared<::UserPetData>();
  if (SpecDataManager* spec = SpecDataManager::Instance().get()) {
    for (const auto& row : spec->Pet()) {
      PetData entry;
      entry._idx = row->id;
      data->_myPet.push_back(entry);
    }
  }
  return data;
}
