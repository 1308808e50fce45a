// The login merge: record by record, the later-saved of the device and server copies wins.
#include "data/player/MNData.h"

#include <algorithm>
#include <string>

#include "data/spec/SpecDataManager.h"
#include "engine/text/EnumNames.h"
#include "framework/LanguageManager.h"
#include "framework/LocalPrefsEx.h"
#include "framework/SecurePrefsEx.h"
#include "online/LobbyRecords.h"
#include "online/NetworkManager.h"

namespace {

// Null when the device has no such record or cannot open it; the merge treats both the same way.
template <class T>
std::shared_ptr<T> DeviceCopy(std::string_view key) {
  return SecurePrefsEx::getClass<T>(MNData::DeviceKey(key));
}

// The merge takes the server copy as its own saved form: a copy, so the answer stays as it arrived.
template <class T>
std::shared_ptr<T> ServerCopy(const std::shared_ptr<T>& record) {
  return record ? std::make_shared<T>(*record) : nullptr;
}

}  // namespace

// Puts the winning copy in taken and returns whether it has to be uploaded, which is so when the
// device copy wins. With no copy on either side taken is null and the result false; the caller
// then builds the record and asks for the upload itself.
template <class T>
bool MNData::MergeRecord(std::string_view key, std::shared_ptr<T> server, std::shared_ptr<T>& taken) {
  std::shared_ptr<T> device = DeviceCopy<T>(key);
  if (!device) {
    // Kept, the flag would travel back with every later save and make this copy win again on the
    // next device, over newer progress.
    if (server) server->forceChanged = false;
    taken = std::move(server);
    return false;
  }
  // A missing server copy loses to the device copy, which is then uploaded.
  if (server && (server->forceChanged || device->lastSaveTime < server->lastSaveTime)) {
    server->forceChanged = false;
    taken = std::move(server);
    return false;
  }
  taken = std::move(device);
  return true;
}

// Fills gaps in a merged record. A missing language is the one change that asks for an upload; the
// ad-free flag and the slot count are corrected without one.
bool MNData::FixUserData(NewUserData& data) const {
  bool upload = false;
  if (!data.lan || data.lan->empty()) {
    data.lan = engine::text::EnumToString(LanguageManager::GetRecommand());
    upload = true;
  }
  if (!data.adFree && LocalPrefsEx::getInt("AUTO", 0) == 1) data.adFree = true;
  // A count of 3 or less becomes at least 4: a local setting of 6 gives 6, a missing one gives 4.
  // A count already above 3 ignores the setting.
  if (data.relicsSlotCount <= 3) data.relicsSlotCount = std::max(4, LocalPrefsEx::getInt("RELICS_EQ_MAX_CNT", 0));
  return upload;
}

// Gives the record an entry for each skill in the table that it lacks and leaves existing entries
// as they are, so skills added to the table reach old accounts. Without a spec store nothing is
// added, but the steps after the fill still run.
bool MNData::FixSkillData(::UserSkillData& data) {
  bool upload = false;
  if (SpecDataManager* spec = SpecDataManager::Instance().get()) {
    for (const auto& row : spec->Skill()) {
      if (!row) continue;
      const int32_t type = static_cast<int32_t>(row->skillType);
      // The search covers entries added in this loop too, so a type that appears twice in the
      // table gets one entry.
      const bool owned = std::any_of(data._skillList.begin(), data._skillList.end(),
                                     [type](const auto& e) { return e && e->_idx == type; });
      if (owned) continue;
      auto entry = std::make_shared<SkillData>();
      entry->_idx = type;
      data._skillList.push_back(std::move(entry));
      upload = true;
    }
  }
  const int32_t end = static_cast<int32_t>(eSkillType::SkillEnd);
  // After the fill, so an entry for SkillEnd that came from the table is dropped as well. The
  // removal does not ask for an upload by itself.
  auto it = std::find_if(data._skillList.begin(), data._skillList.end(),
                         [end](const auto& e) { return e && e->_idx == end; });
  if (it != data._skillList.end()) data._skillList.erase(it);
  data.InitDataSetting();
  return upload;
}

// Same fill as for skills, by relic id. An upload is asked for only if an entry was added.
bool MNData::FixRelicsData(::UserRelicsData& data) const {
  bool upload = false;
  if (SpecDataManager* spec = SpecDataManager::Instance().get()) {
    for (const auto& row : spec->Relics()) {
      const int32_t id = row->id;
      const bool owned = std::any_of(data._myRelics.begin(), data._myRelics.end(),
                                     [id](const auto& e) { return e && e->_idx == id; });
      if (owned) continue;
      auto entry = std::make_shared<RelicsData>();
      entry->_idx = id;
      data._myRelics.push_back(std::move(entry));
      upload = true;
    }
  }
  // Runs on the completed list, whether or not anything was added.
  data.InitDataSetting();
  return upload;
}

// Pets are held by value, so there are no null entries to pass over as in the skill and relic
// lists.
bool MNData::FixPetData(::UserPetData& data) const {
  bool upload = false;
  if (SpecDataManager* spec = SpecDataManager::Instance().get()) {
    for (const auto& row : spec->Pet()) {
      const int32_t id = row->id;
      const bool owned =
          std::any_of(data._myPet.begin(), data._myPet.end(), [id](const PetData& e) { return e._idx == id; });
      if (owned) continue;
      PetData entry;
      entry._idx = id;
      data._myPet.push_back(entry);
      upload = true;
    }
  }
  return upload;
}

// The record setters share this order: merge, build the record if neither side had one, complete
// it where a fix exists, then import it into the live data. The result says whether the server
// needs the record.
bool MNData::SetUserData(std::shared_ptr<NewUserData> data) {
  bool upload = MergeRecord(MNData::kUserDataKey, std::move(data), oriUserData);
  if (!oriUserData) {
    oriUserData = CreateUserData();
    upload = true;
  }
  // The |= matters: with a short-circuiting || the fix would be skipped whenever an upload is
  // already due.
  upload |= FixUserData(*oriUserData);
  // Imported last, so the live data includes what the fix filled in.
  userData.Import(*oriUserData);
  return upload;
}

// Battle data has no fix step; apart from a newly built record, an upload is due only when the
// device copy won.
bool MNData::SetBattleData(std::shared_ptr<BattleData> data) {
  bool upload = MergeRecord(MNData::kBattleDataKey, std::move(data), oriBattleData);
  if (!oriBattleData) {
    oriBattleData = CreateBattleData();
    upload = true;
  }
  battleData.Import(*oriBattleData);
  return upload;
}

bool MNData::SetUserSkillData(std::shared_ptr<::UserSkillData> data) {
  bool upload = MergeRecord(MNData::kSkillDataKey, std::move(data), oriUserSkillData);
  if (!oriUserSkillData) {
    oriUserSkillData = CreateUserSkillData();
    upload = true;
  }
  // Before the import, so skills new in the table are in the live list from this login on.
  upload |= FixSkillData(*oriUserSkillData);
  skillData.Import(*oriUserSkillData);
  return upload;
}

// Items are not filled from a table: an account owns what its record lists.
bool MNData::SetUserItemData(std::shared_ptr<::UserItemData> data) {
  bool upload = MergeRecord(MNData::kItemDataKey, std::move(data), oriUserItemData);
  if (!oriUserItemData) {
    oriUserItemData = CreateUserItemData();
    upload = true;
  }
  itemData.Import(*oriUserItemData);
  return upload;
}

bool MNData::SetUserRelicsData(std::shared_ptr<::UserRelicsData> data) {
  bool upload = MergeRecord(MNData::kRelicsDataKey, std::move(data), oriUserRelicsData);
  if (!oriUserRelicsData) {
    oriUserRelicsData = CreateUserRelicsData();
    upload = true;
  }
  upload |= FixRelicsData(*oriUserRelicsData);
  relicsData.Import(*oriUserRelicsData);
  return upload;
}

bool MNData::SetUserPetData(std::shared_ptr<::UserPetData> data) {
  bool upload = MergeRecord(MNData::kPetDataKey, std::move(data), oriUserPetData);
  if (!oriUserPetData) {
    oriUserPetData = CreateUserPetData();
    upload = true;
  }
  upload |= FixPetData(*oriUserPetData);
  petData.Import(*oriUserPetData);
  return upload;
}

// Merged by save time like the other records, with no fix step.
bool MNData::SetTimeData(std::shared_ptr<TimeData> data) {
  bool upload = MergeRecord(MNData::kTimeDataKey, std::move(data), oriUserTimeData);
  if (!oriUserTimeData) {
    oriUserTimeData = CreateUserTimeData();
    upload = true;
  }
  usertimeData.Import(*oriUserTimeData);
  return upload;
}

// Purchases are not compared with a device copy here; the server's list is taken whole. No list at
// all gives an empty one and asks for an upload, while an empty list from the server is an answer
// and does not.
bool MNData::SetPurchaseData(std::optional<std::vector<PurchaseData>> data) {
  if (!data) {
    purchases = std::make_shared<std::vector<PurchaseData>>();
    return true;
  }
  purchases = std::make_shared<std::vector<PurchaseData>>(std::move(*data));
  return false;
}

// Replaces the value without comparing anything, so null clears it, and it does not ask for an
// upload.
bool MNData::SetCompensationEnhanceData(std::shared_ptr<CompensationEnhanceData> data) {
  CompensatioEnhanceData = std::move(data);
  return false;
}

// Merges the lobby answer with the device's records, then settles purchases and saves what the
// mask names. The mask holds the records the server lacks or has in an older form: if the device
// won for battle data alone and nothing else was due, it is just Battle.
DataType MNData::SetServerData(const LobbyInfo& data) {
  // Stands in for a missing answer, so the code below needs no null checks. It has to outlive the
  // reference bound to it in the next line.
  const UserServerData empty;
  const UserServerData& server = data.UserData ? *data.UserData : empty;

  // Whatever the server or the device holds of this account is merged; only a record that exists
  // nowhere is built new. A server save without a user record (or a device save that never reached
  // the server) still keeps every record it has, the purchase list above all.
  const bool deviceHoldsRecords = DeviceCopy<NewUserData>(MNData::kUserDataKey) || DeviceCopy<BattleData>(MNData::kBattleDataKey) ||
                                  DeviceCopy<::UserSkillData>(MNData::kSkillDataKey) || DeviceCopy<::UserItemData>(MNData::kItemDataKey) ||
                                  DeviceCopy<::UserRelicsData>(MNData::kRelicsDataKey) || DeviceCopy<::UserPetData>(MNData::kPetDataKey) ||
                                  DeviceCopy<TimeData>(MNData::kTimeDataKey);

  DataType mask = DataType::ESSENTIAL;
  if (server.HoldsAny() || deviceHoldsRecords) {
    // Has to be known apart from the merge result: after SetUserData a user record exists in
    // either case and no longer shows whether it was just built.
    const bool userKnown = server.user || DeviceCopy<NewUserData>(MNData::kUserDataKey);
    if (SetUserData(ServerCopy(server.user))) mask = mask | DataType::User;
    if (SetBattleData(ServerCopy(server.battle))) mask = mask | DataType::Battle;
    if (SetUserSkillData(ServerCopy(server.skill))) mask = mask | DataType::Skill;
    if (SetUserItemData(ServerCopy(server.item))) mask = mask | DataType::Item;
    if (SetUserRelicsData(ServerCopy(server.relics))) mask = mask | DataType::Relics;
    if (SetUserPetData(ServerCopy(server.pet))) mask = mask | DataType::Pet;
    if (SetTimeData(ServerCopy(server.time))) mask = mask | DataType::Time;
    if (SetPurchaseData(server.purchases)) mask = mask | DataType::Purchase;
    CompensatioEnhanceData = ServerCopy(server.comp);
    // A user record built here is a new player's: it takes the account's name as for one.
    if (!userKnown && (!userData.nickname || userData.nickname->empty() || *userData.nickname == "PLAYER")) {
      // Written to the live data only. The save picks it up because a newly built user record has
      // already put User in the mask.
      userData.nickname = data.nickname;
    }
  } else {
    // Neither side holds anything, so this is a new account: the records are built together and
    // the full set is uploaded.
    CreateAllData(data);
    mask = DataType::All;
  }

  // Set once the records are merged or built, so it is not true while some of them are still
  // missing.
  IsDataLoaded = true;
  if (AdoptUnsentPurchases()) mask = mask | DataType::Purchase;
  // Every purchase ends in the full save of all records.
  if (GrantHeldPurchases()) mask = DataType::All;
  // An empty mask saves nothing: when the server's copies won throughout, the merge does not write
  // them back.
  if (mask != DataType::ESSENTIAL) SaveData(mask);
  return mask;
}
