// The device's enciphered records cannot be opened (the key file was lost or replaced): the login merge
// takes the server's copies, and the sealed rows on the disk stay as they were.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "data/player/MNData.h"
#include "data/spec/SpecDataManager.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/serial/Json.h"
#include "engine/store/StoreDatabase.h"
#include "engine/store/StoreSystem.h"
#include "framework/SecurePrefsEx.h"
#include "online/LobbyRecords.h"
#include "online/NetworkManager.h"
#include "testing/SampleContent.h"

namespace {

namespace fs = std::filesystem;
constexpr int32_t kUid = 77;

// Each run of the device is an Engine on the same directory, so a second Engine acts as a restart
// that finds the files of the first.
class KeyLossMergeTest : public ::testing::Test {
 protected:
  KeyLossMergeTest() {
    // mkdtemp writes the final name over the X characters, so it needs a buffer it may change.
    std::string pattern = (fs::temp_directory_path() / "kelvaris-keyloss-XXXXXX").string();
    dir_ = ::mkdtemp(pattern.data());
  }
  ~KeyLossMergeTest() override {
    // This flag is static and outlives the MNData object; left set, it would carry over into the
    // next test.
    MNData::IsDataLoaded = false;
    // With an error code, remove_all reports a failure without throwing, which matters in a
    // destructor.
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  engine::Settings DeviceSettings() const {
    engine::Settings s;
    s.Set("app.data_dir", dir_.string());
    s.Set("store.sync", "normal");
    s.Set("net.reachability", "offline");
    s.Set("device.language", "English");
    return s;
  }
  std::string Sealed(const std::string& key) const {
    // Reads the database directly, past SecurePrefsEx, to get the value as it is stored. A missing
    // row gives an empty string.
    auto db = engine::StoreDatabase::Open((dir_ / "store.db").string());
    const auto* v = db->Find(engine::StoreDatabase::Table::Secure, key);
    return v ? std::get<std::string>(*v) : std::string();
  }
  static MNData* Boot() {
    // The user id and the tables come before the store, because the merge builds its device keys
    // for the user and fills in missing skills, relics and pets from the tables.
    engine::SceneObject::Create("NetworkManager")->AddComponent<NetworkManager>()->uid = kUid;
    auto* spec = engine::SceneObject::Create("SpecDataManager")->AddComponent<SpecDataManager>();
    ServerSpecData doc;
    EXPECT_TRUE(engine::serial::FromJson(kelvaris::testing::ReadContent("kelvaris-ss-spec-1.json"), doc));
    spec->SetServerSpecData(std::move(doc));
    return engine::SceneObject::Create("DontDestroyObject")->AddComponent<MNData>();
  }

  fs::path dir_;
};

TEST_F(KeyLossMergeTest, TheMergeRestoresFromTheServerAndTheSealedRowsStayUntouched) {
  const std::string userKey = std::string(MNData::kUserDataKey) + std::to_string(kUid);
  const std::string battleKey = std::string(MNData::kBattleDataKey) + std::to_string(kUid);
  NewUserData user;
  user.uid = kUid;
  user.level = 33;
  // With a language set, FixUserData has nothing to fill in and does not ask for an upload of the
  // user record.
  user.lan = "EN";
  user.lastSaveTime = 5;
  BattleData battle;
  battle._wave = 420;
  // The same save time as the server copy will have. A readable device copy would win that tie and
  // put Battle in the mask, so the mask check below tells the two paths apart.
  battle.lastSaveTime = 5;
  {
    engine::Engine eng(DeviceSettings());
    SecurePrefsEx::setClass(userKey, user);
    SecurePrefsEx::setClass(battleKey, battle);
    eng.Step(0.02f);
  }
  const std::string sealedUser = Sealed(userKey);
  // Without this, two missing rows would pass the final comparison as equal.
  ASSERT_FALSE(sealedUser.empty());
  { std::ofstream((dir_ / "store.key").string(), std::ios::binary | std::ios::trunc) << std::string(32, '\x11'); }

  {
    engine::LogCapture log;
    engine::Engine eng(DeviceSettings());
    MNData* data = Boot();
    EXPECT_FALSE(SecurePrefsEx::getClass<NewUserData>(userKey));  // the device copy cannot be read
    EXPECT_TRUE(log.Contains("opens none"));

    LobbyInfo lobby;
    lobby.UserData.emplace();
    lobby.UserData->user = std::make_shared<NewUserData>(user);
    lobby.UserData->battle = std::make_shared<BattleData>(battle);
    const DataType mask = data->SetServerData(lobby);
    EXPECT_EQ(data->userData.level, 33);
    EXPECT_EQ(data->battleData.wave, 420);
    // What the server sent is taken, not uploaded back over itself.
    EXPECT_EQ(mask & DataType::Battle, DataType::ESSENTIAL);
    // Frames and an explicit save give pending writes their chance to reach the disk before the
    // row is compared.
    for (int i = 0; i < 5; ++i) eng.Step(0.02f);
    eng.System<engine::StoreSystem>().Save();
  }
  EXPECT_EQ(Sealed(userKey), sealedUser);
}

}  // namespace
