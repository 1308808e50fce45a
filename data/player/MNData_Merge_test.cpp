/*
 * Exercises how a player's saved records are settled at login, when a device copy, a server copy,
 * both or neither may exist. The first tests feed single records to the Set...Data methods, whose
 * bool result says whether the settled record must be uploaded. The later ones run SetServerData
 * over a whole lobby reply and check the DataType mask that gathers those answers. Device records
 * are planted in the secure store before the call, so the order is plant, merge, then compare both
 * the raw ori... record and the runtime data imported from it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "data/player/MNData.h"
#include "data/spec/SpecDataManager.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/serial/Json.h"
#include "engine/store/MemoryStore.h"
#include "framework/LocalPrefsEx.h"
#include "framework/SecurePrefsEx.h"
#include "online/LobbyRecords.h"
#include "online/NetworkManager.h"
#include "testing/GameTest.h"

namespace {

// Serves both as the signed-in user's id and as the suffix of the device keys, so the two must
// stay equal for planted records to be found.
constexpr int32_t kUid = 77;

// Signs the player in and sets the device language to German. The language matters to the expected
// values: a user record without one is filled in as "DE".
class MNDataMergeTest : public kelvaris::testing::GameTest {
 protected:
  MNDataMergeTest()
      : GameTest({.spec = Spec::Sample,
                  .player = Player::SignedIn,
                  .uid = kUid,
                  .settings = [](engine::Settings& s) { s.Set("device.language", "German"); }}) {}

  // Stores a record the way the device save keeps it, under the key followed by the uid, for
  // example "SS_BATTLE_DATA77". It must run before the merge that should see it.
  template <class T>
  void PutDevice(const char* key, const T& record) {
    SecurePrefsEx::setClass(std::string(key) + std::to_string(kUid), record);
  }

  // A server save holding a user record.
  static LobbyInfo WithServerUser(const NewUserData& user) {
    LobbyInfo info;
    // Marks the server save as present. A LobbyInfo left without this stands for a player the
    // server has no save for, which sends SetServerData down another path.
    info.UserData.emplace();
    info.UserData->user = std::make_shared<NewUserData>(user);
    return info;
  }

  // A record that needs no repair: it has a language and five relic slots. Merging it unchanged
  // therefore reports no upload, and a test that wants a repair spoils one field first.
  static NewUserData SavedUser() {
    NewUserData user;
    user.uid = kUid;
    user.nickName = "Saved";
    user.lan = "KR";
    user.level = 12;
    user.relicsSlotCount = 5;
    return user;
  }

};

// The device copy carries wave 10 and the server copy wave 20, so the wave that comes out tells
// which one was taken. Upload is expected when the server does not already hold the result.
TEST_F(MNDataMergeTest, RecordMergeTakesTheLaterCopyOrTheForcedServerCopy) {
  struct Case {
    const char* name;
    bool device;
    bool server;
    double deviceTime, serverTime;
    bool forced;
    int32_t takenWave;
    bool upload;
  };
  // In the tie row both times are 3 and the device copy wins, giving wave 10 and an upload; the
  // server must be strictly later. In the forced row the server wins with time 1 against 5. With
  // neither copy a default record is used, which starts at wave 1.
  const Case cases[] = {
      {"device absent", false, true, 0, 5, false, 20, false},
      {"device absent, server forced", false, true, 0, 5, true, 20, false},
      {"server newer", true, true, 1, 2, false, 20, false},
      {"server forced but older", true, true, 5, 1, true, 20, false},
      {"tie", true, true, 3, 3, false, 10, true},
      {"server absent", true, false, 3, 0, false, 10, true},
      {"neither", false, false, 0, 0, false, 1, true},
  };
  for (const Case& c : cases) {
    // Removes what the previous row left in the secure store; otherwise a row with device false
    // could still find a device copy.
    secure->DeleteAll();
    if (c.device) {
      BattleData device;
      device._wave = 10;
      device.lastSaveTime = c.deviceTime;
      PutDevice("SS_BATTLE_DATA", device);
    }
    // Stays null when the row has no server copy, which is how an absent record is passed to the
    // merge.
    std::shared_ptr<BattleData> server;
    if (c.server) {
      server = std::make_shared<BattleData>();
      server->_wave = 20;
      server->lastSaveTime = c.serverTime;
      server->forceChanged = c.forced;
    }
    EXPECT_EQ(data->SetBattleData(server), c.upload) << c.name;
    ASSERT_TRUE(data->oriBattleData) << c.name;
    EXPECT_EQ(data->oriBattleData->_wave, c.takenWave) << c.name;
    EXPECT_EQ(data->battleData.wave, c.takenWave) << c.name;
    // The force flag must not survive in the kept record, even in the two rows where the server
    // sent it set.
    EXPECT_FALSE(data->oriBattleData->forceChanged) << c.name;
  }
}

// Two repairs are checked. An empty language is replaced from the device and asks for an upload,
// while a raised relic slot count is corrected without one.
TEST_F(MNDataMergeTest, UserRecordFixes) {
  struct Case {
    const char* lan;
    int32_t slots;
    int32_t pref;  // RELICS_EQ_MAX_CNT, -1 for none
    const char* wantLan;
    int32_t wantSlots;
    bool upload;
  };
  // The preference counts when the record has fewer than four slots, and four is the floor. So 2
  // slots with preference 6 give 6, 3 with preference 2 give 4, and 5 with preference 6 stay 5.
  const Case cases[] = {
      {"", 5, -1, "DE", 5, true},   {"KR", 2, 6, "KR", 6, false}, {"KR", 2, -1, "KR", 4, false},
      {"KR", 5, 6, "KR", 5, false}, {"KR", 3, 2, "KR", 4, false},
  };
  for (const Case& c : cases) {
    // Clears the preference of the row before, so that -1 really means the key is missing.
    plain->DeleteAll();
    if (c.pref >= 0) LocalPrefsEx::setInt("RELICS_EQ_MAX_CNT", c.pref);
    auto server = std::make_shared<NewUserData>(SavedUser());
    server->lan = c.lan;
    server->relicsSlotCount = c.slots;
    EXPECT_EQ(data->SetUserData(server), c.upload) << c.lan << c.slots;
    EXPECT_EQ(data->oriUserData->lan, c.wantLan);
    EXPECT_EQ(data->oriUserData->relicsSlotCount, c.wantSlots) << c.slots << " pref " << c.pref;
    EXPECT_EQ(data->userData.relicsSlotCount, c.wantSlots);
  }

  // With this preference set, the merged user comes out ad-free, yet the record itself needs no
  // upload.
  LocalPrefsEx::setInt("AUTO", 1);
  EXPECT_FALSE(data->SetUserData(std::make_shared<NewUserData>(SavedUser())));
  EXPECT_TRUE(data->userData.adFree);
}

// Old saves may list fewer entries than the tables, or a skill entry of type 16 that must go. The
// merge has to add and drop entries without disturbing the levels the player already has.
TEST_F(MNDataMergeTest, CollectionsGainNewTableRowsAndLoseTheSkillEndEntry) {
  auto skills = std::make_shared<UserSkillData>();
  for (int32_t type : {0, 16, 3}) {
    auto entry = std::make_shared<SkillData>();
    entry->_idx = type;
    entry->_lv = type == 3 ? 7 : 1;
    skills->_skillList.push_back(entry);
  }
  // The slot refers to the same entry object as the list. It is the one of type 3, so it must
  // still be equipped after the entry before it is removed.
  skills->_eqSlotList.push_back(skills->_skillList[2]);
  EXPECT_TRUE(data->SetUserSkillData(skills));
  const auto& list = data->oriUserSkillData->_skillList;
  EXPECT_EQ(list.size(), spec->Skill().size());
  EXPECT_TRUE(std::none_of(list.begin(), list.end(), [](const auto& e) { return e->_idx == 16; }));
  // Type 3 was third in the list; dropping type 16 moves it up to index 1 with its level 7 intact.
  EXPECT_EQ(list[1]->_idx, 3);
  EXPECT_EQ(list[1]->_lv, 7);
  // Rows added from the table go to the end and start at level 0, meaning not owned.
  EXPECT_EQ(list.back()->_lv, 0);
  ASSERT_EQ(data->skillData.eqSlot1.size(), 1u);
  EXPECT_EQ(data->skillData.eqSlot1[0]->skillType, 3);

  // A complete record changes nothing and is not uploaded.
  EXPECT_FALSE(data->SetUserSkillData(std::make_shared<UserSkillData>(*data->oriUserSkillData)));

  auto relics = std::make_shared<UserRelicsData>();
  auto owned = std::make_shared<RelicsData>();
  owned->_idx = spec->Relics()[0]->id;
  owned->_lv = 3;
  relics->_myRelics.push_back(owned);
  EXPECT_TRUE(data->SetUserRelicsData(relics));
  EXPECT_EQ(data->relicsData.relics.size(), spec->Relics().size());
  EXPECT_EQ(data->oriUserRelicsData->_myRelics[0]->_lv, 3);

  auto pets = std::make_shared<UserPetData>();
  // The last value is the level, read back below as 2.
  pets->_myPet.push_back(PetData{spec->Pet()[0]->id, 0, 2});
  EXPECT_TRUE(data->SetUserPetData(pets));
  EXPECT_EQ(data->petData.pets.size(), spec->Pet().size());
  EXPECT_EQ(data->oriUserPetData->_myPet[0]._lv, 2);
  EXPECT_FALSE(data->SetUserPetData(std::make_shared<UserPetData>(*data->oriUserPetData)));
}

// The user and battle records come from the server, so their bits stay out of the mask. The other
// records are missing there and have to be sent up.
TEST_F(MNDataMergeTest, ServerSaveUploadsWhatTheServerLacks) {
  LobbyInfo info = WithServerUser(SavedUser());
  BattleData battle;
  battle._wave = 40;
  info.UserData->battle = std::make_shared<BattleData>(battle);
  BattleData deviceBattle;  // loses: older than the server's
  deviceBattle._wave = 5;
  deviceBattle.lastSaveTime = -1;
  PutDevice("SS_BATTLE_DATA", deviceBattle);
  TimeData deviceTime;  // the server save lacks it: the device copy is kept and uploaded
  deviceTime.initTime = "device";
  PutDevice("SS_TIME_DATA", deviceTime);

  EXPECT_FALSE(MNData::IsDataLoaded);
  const DataType mask = data->SetServerData(info);
  EXPECT_TRUE(MNData::IsDataLoaded);
  // No purchases: an empty list, uploaded; skill, item, relics and pet exist nowhere: built new.
  EXPECT_EQ(mask, DataType::Purchase | DataType::Time | DataType::Skill | DataType::Item | DataType::Relics |
                      DataType::Pet);
  ASSERT_TRUE(data->purchases);
  EXPECT_TRUE(data->purchases->empty());
  EXPECT_EQ(data->battleData.wave, 40);
  EXPECT_EQ(data->usertimeData.initTime, "device");
  EXPECT_EQ(data->userData.level, 12);
  EXPECT_EQ(data->userData.nickname, "Saved");
  EXPECT_FALSE(data->CompensatioEnhanceData);

  // A new store starts unloaded.
  engine::SceneObject::Create("DontDestroyObject")->AddComponent<MNData>();
  EXPECT_FALSE(MNData::IsDataLoaded);
}

TEST_F(MNDataMergeTest, NoServerSaveKeepsTheDeviceRecords) {
  NewUserData user = SavedUser();
  user.nickName = "Device";
  user.level = 30;
  PutDevice("SS_USER_DATA", user);
  BattleData battle;
  battle._wave = 50;
  PutDevice("SS_BATTLE_DATA", battle);

  // UserData is left unset, so there is no server save. The device's user record makes this a
  // returning player instead of a new one.
  LobbyInfo info;
  info.nickname = "ServerName";
  const DataType mask = data->SetServerData(info);
  EXPECT_EQ(mask, DataType::User | DataType::Battle | DataType::Skill | DataType::Item | DataType::Relics |
                      DataType::Pet | DataType::Time | DataType::Purchase);
  EXPECT_EQ(data->userData.level, 30);
  // The lobby's name does not replace a name the device record already has.
  EXPECT_EQ(data->userData.nickname, "Device");
  EXPECT_EQ(data->battleData.wave, 50);
  EXPECT_EQ(data->skillData.skillList.size(), spec->Skill().size());
  EXPECT_TRUE(MNData::IsDataLoaded);
}

// With neither a server save nor device records, the whole set is created and uploaded, hence
// DataType::All.
TEST_F(MNDataMergeTest, NewPlayerContent) {
  // Planted to show that the time record takes over this older preference and then empties it.
  LocalPrefsEx::setString("INIT_TIME", "2024-05-01");
  LobbyInfo info;
  info.nickname = "ServerName";
  EXPECT_EQ(data->SetServerData(info), DataType::All);
  EXPECT_TRUE(MNData::IsDataLoaded);

  const SSUserData& user = data->userData;
  EXPECT_EQ(user.uid, kUid);
  // The created record has an empty name, so the lobby's nickname fills it.
  EXPECT_EQ(user.nickname, "ServerName");
  EXPECT_EQ(user.level, 1);
  EXPECT_EQ(user.lan, "DE");
  EXPECT_EQ(user.heroes, std::vector<int32_t>{0});
  EXPECT_EQ(user.wings, (std::vector<int32_t>{0, 1, 2, 3, 4, 5, 6, 7}));
  EXPECT_EQ(user.relicsSlotCount, 4);
  EXPECT_TRUE(user.createdTime && !user.createdTime->empty());
  EXPECT_EQ(data->battleData.wave, 1);
  EXPECT_EQ(data->usertimeData.initTime, "2024-05-01");
  EXPECT_EQ(LocalPrefsEx::getString("INIT_TIME"), "");
  ASSERT_TRUE(data->purchases);
  EXPECT_TRUE(data->purchases->empty());

  const auto& skills = data->skillData.skillList;
  ASSERT_EQ(skills.size(), spec->Skill().size());
  // Type 0 is the starting skill at level 1; the other table rows are present at level 0.
  for (const auto& s : skills) EXPECT_EQ(s->lv, s->skillType == 0 ? 1 : 0) << s->skillType;
  ASSERT_EQ(data->skillData.eqSlot1.size(), 1u);
  EXPECT_EQ(data->skillData.eqSlot1[0]->skillType, 0);
  EXPECT_TRUE(data->skillData.eqSlot2.empty());

  ASSERT_EQ(data->relicsData.relics.size(), spec->Relics().size());
  for (const auto& r : data->relicsData.relics) EXPECT_EQ(r->lv, 0);
  ASSERT_EQ(data->petData.pets.size(), spec->Pet().size());
  for (const auto& p : data->petData.pets) EXPECT_EQ(p->lv, 0);
  EXPECT_EQ(data->_skillSlotDic, (std::map<int32_t, int32_t>{{1, -1}, {2, -1}, {3, -1}, {4, -1}}));
}

}  // namespace
