// The roads that must never lose a player's progress or money: lobby answers the client cannot read,
// server saves without a user record, forced copies, the save answers, a save in the conversion's
// hand-over frame, purchases before the merge and purchases whose upload failed.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/player/MNData.h"
#include "data/player/UserDataConverter.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/net/FakeHttpBackend.h"
#include "engine/serial/Json.h"
#include "engine/time/Clock.h"
#include "framework/SecurePrefsEx.h"
#include "online/LobbyRecords.h"
#include "online/NetworkManager.h"
#include "testing/GameTest.h"
#include "tools/devserver/DevServer.h"

using Json = engine::serial::Json;
using kelvaris::devserver::DevServer;

namespace {

constexpr const char* kJewelPack = "kelvaris_jewel_1_100";  // 300 jewels

// A client against the development server: the server client, the sample tables and a player-data
// store on the persistent root.
class SafetyServerTest : public kelvaris::testing::GameTest {
 protected:
  SafetyServerTest() : GameTest({.backend = Backend::DevServer, .spec = Spec::Sample, .player = Player::SignedOut}) {}

  // A restart's new store (the old one is gone with what it held in memory).
  void NewStore() {
    engine::Object::DestroyImmediate(data);
    data = fixture.root()->AddComponent<MNData>();
  }
  int32_t SignIn(const std::string& id) {
    EXPECT_TRUE(fixture.SignIn(id));
    return nm->uid;
  }
  // The lobby call; merged when it succeeds, as the intro does.
  NetworkState LobbyAndMerge() {
    std::optional<NetworkState> state;
    std::optional<LobbyInfo> info;
    nm->LobbyInfo([&](NetworkState s, std::optional<LobbyInfo> l) {
      state = s;
      info = std::move(l);
    });
    Pump([&] { return state.has_value(); });
    if (!state) return NetworkState::NEED_LOGIN;
    if (*state == NetworkState::NORMAL) {
      EXPECT_TRUE(info);
      if (info) data->SetServerData(*info);
    } else {
      EXPECT_FALSE(info) << "an error hands on no result";
    }
    Settle();
    return *state;
  }
  bool FullSave() {
    std::optional<bool> result;
    data->SaveData(DataType::All, [&](bool ok) { result = ok; });
    Pump([&] { return result.has_value(); });
    return result.value_or(false);
  }
  Json ServerPart(int32_t uid, const char* category) {
    return Json::parse(server.SavePart(uid, category).value_or("null"));
  }
  template <class T>
  std::shared_ptr<T> Device(std::string_view prefix) {
    return SecurePrefsEx::getClass<T>(MNData::DeviceKey(prefix));
  }
  void Buy(const std::string& pid, const std::string& receipt) {
    data->AddPurchaseRecord(pid, receipt);
    data->OnCompletePurchase(true, pid, receipt, false);
  }

  DevServer& server = fixture.server();
};

TEST_F(SafetyServerTest, LobbyAnswersAndDeviceCopies) {
  const std::string user12 = R"({"uid":1,"level":12,"lan":"EN","relicsSlotCount":4,"lastSaveTime":50})";
  struct Case {
    const char* name;
    std::function<void(DevServer&, int32_t uid)> arrange;
    bool error;
    int32_t level = 0, levelWithCopies = 0;  // of the merged user record
    int32_t wave = 0, waveWithCopies = 0;    // of the merged battle record
  };
  const Case cases[] = {
      {"unreadable user: a text where a number belongs",
       [&](DevServer& s, int32_t uid) { s.PutSavePart(uid, "user", R"({"level":"twelve"})"); }, true},
      {"unreadable user: broken JSON in a text",
       [&](DevServer& s, int32_t uid) { s.PutSavePart(uid, "user", R"("{\"level\":12")"); }, true},
      {"unreadable battle: an int out of range",
       [&](DevServer& s, int32_t uid) {
         s.PutSavePart(uid, "user", user12);
         s.PutSavePart(uid, "battle", R"({"_wave":99999999999})");
       },
       true},
      {"unreadable purchases",
       [&](DevServer& s, int32_t uid) {
         s.PutSavePart(uid, "user", user12);
         s.PutSavePart(uid, "purchases", R"([{"id":"p","sid":"one"}])");
       },
       true},
      {"null data", [](DevServer& s, int32_t) { s.AnswerCode("users/lobby", 200, nullptr, 1); }, true},
      {"records without a user record",
       [](DevServer& s, int32_t uid) {
         s.PutSavePart(uid, "battle", R"({"_wave":40,"lastSaveTime":200})");
         s.PutSavePart(uid, "purchases", R"([{"id":"kelvaris_jewel_1_100","sid":0,"time":"t","receipt":"r"}])");
       },
       false, 1, 30, 40, 40},
      {"forced server copy",
       [&](DevServer& s, int32_t uid) {
         s.PutSavePart(uid, "user", user12);
         s.PutSavePart(uid, "battle", R"({"_wave":20,"lastSaveTime":1,"forceChanged":true})");
       },
       false, 12, 30, 20, 20},
  };
  int account = 0;
  for (const Case& c : cases) {
    for (bool copies : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + (copies ? ", device with copies" : ", device without copies"));
      NewStore();
      const int32_t uid = SignIn("lobby-" + std::to_string(++account));
      if (copies) {
        NewUserData user;
        user.uid = uid;
        user.level = 30;
        user.lan = "EN";
        user.lastSaveTime = 100;
        SecurePrefsEx::setClass(MNData::DeviceKey(MNData::kUserDataKey), user);
        BattleData battle;
        battle._wave = 50;
        battle.lastSaveTime = 100;
        SecurePrefsEx::setClass(MNData::DeviceKey(MNData::kBattleDataKey), battle);
      }
      c.arrange(server, uid);
      const std::optional<std::string> serverUser = server.SavePart(uid, "user");
      const size_t saves = server.RequestCount("users/data/save");

      const NetworkState state = LobbyAndMerge();
      auto deviceUser = Device<NewUserData>(MNData::kUserDataKey);
      auto deviceBattle = Device<BattleData>(MNData::kBattleDataKey);
      if (c.error) {
        // The start-up's "Please try again.": nothing stored on the device, nothing uploaded.
        EXPECT_EQ(state, NetworkState::ERROR);
        EXPECT_FALSE(MNData::IsDataLoaded);
        EXPECT_EQ(server.RequestCount("users/data/save"), saves);
        EXPECT_EQ(server.SavePart(uid, "user"), serverUser);
        EXPECT_EQ(bool(deviceUser), copies);
        EXPECT_EQ(bool(Device<UserSkillData>(MNData::kSkillDataKey)), false);
        if (copies) {
          EXPECT_EQ(deviceUser->level, 30);
          EXPECT_EQ(deviceBattle->_wave, 50);
        }
        continue;
      }
      ASSERT_EQ(state, NetworkState::NORMAL);
      const int32_t level = copies ? c.levelWithCopies : c.level;
      const int32_t wave = copies ? c.waveWithCopies : c.wave;
      EXPECT_EQ(data->userData.level, level);
      EXPECT_EQ(data->battleData.wave, wave);
      EXPECT_FALSE(data->oriBattleData->forceChanged);
      // What the device and the server hold after the merge's upload and one more full save.
      EXPECT_TRUE(FullSave());
      deviceUser = Device<NewUserData>(MNData::kUserDataKey);
      deviceBattle = Device<BattleData>(MNData::kBattleDataKey);
      ASSERT_TRUE(deviceUser && deviceBattle);
      EXPECT_EQ(deviceUser->level, level);
      EXPECT_EQ(deviceBattle->_wave, wave);
      EXPECT_FALSE(deviceBattle->forceChanged);
      EXPECT_EQ(ServerPart(uid, "user").at("level"), level);
      EXPECT_EQ(ServerPart(uid, "battle").at("_wave"), wave);
      EXPECT_EQ(ServerPart(uid, "battle").at("forceChanged"), false);
      const Json purchases = ServerPart(uid, "purchases");
      EXPECT_EQ(purchases.size(), std::string(c.name) == "records without a user record" ? 1u : 0u);
    }
  }
}

TEST_F(SafetyServerTest, PurchaseBeforeTheMergeIsGrantedOnceAfterIt) {
  const int32_t uid = SignIn("early-buyer");
  server.PutSavePart(uid, "user", R"({"level":7,"lan":"EN","jewel":50,"payCnt":1,"relicsSlotCount":4})");

  // A store result while the start-up is still signing in.
  Buy(kJewelPack, "receipt-early");
  EXPECT_EQ(data->userData.jewel, 0);
  EXPECT_FALSE(Device<NewUserData>(MNData::kUserDataKey));
  EXPECT_EQ(server.RequestCount("users/data/save"), 0u);

  ASSERT_EQ(LobbyAndMerge(), NetworkState::NORMAL);
  EXPECT_EQ(data->userData.jewel, 350);
  EXPECT_EQ(data->userData.payCnt, 2);
  EXPECT_EQ(data->userData.level, 7);
  EXPECT_EQ(Device<NewUserData>(MNData::kUserDataKey)->jewel, 350);
  EXPECT_EQ(ServerPart(uid, "user").at("jewel"), 350);
  const Json purchases = ServerPart(uid, "purchases");
  ASSERT_EQ(purchases.size(), 1u);
  EXPECT_EQ(purchases[0].at("receipt"), "receipt-early");
  EXPECT_TRUE(data->UnsentPurchases().empty());

  // A restart and a second merge grant nothing more.
  NewStore();
  ASSERT_EQ(LobbyAndMerge(), NetworkState::NORMAL);
  EXPECT_EQ(data->userData.jewel, 350);
  EXPECT_EQ(ServerPart(uid, "purchases").size(), 1u);
}

TEST_F(SafetyServerTest, PurchaseWhoseUploadFailedSurvivesARestart) {
  const int32_t uid = SignIn("unlucky-buyer");
  ASSERT_EQ(LobbyAndMerge(), NetworkState::NORMAL);  // a new player
  server.FailWithStatus("users/data/save", 400);     // refused every time: no retry brings it up

  Buy(kJewelPack, "receipt-lost");
  Settle();
  EXPECT_EQ(ServerPart(uid, "purchases").size(), 0u);
  ASSERT_EQ(data->UnsentPurchases().size(), 1u);

  // The app is closed; the next start merges and sends the record with its first upload.
  server.ClearFaults();
  NewStore();
  ASSERT_EQ(LobbyAndMerge(), NetworkState::NORMAL);
  Json purchases = ServerPart(uid, "purchases");
  ASSERT_EQ(purchases.size(), 1u);
  EXPECT_EQ(purchases[0].at("receipt"), "receipt-lost");
  EXPECT_EQ(ServerPart(uid, "user").at("jewel"), 300);  // the grant was stored on the device at once
  EXPECT_TRUE(data->UnsentPurchases().empty());

  // Unacknowledged records also ride along with a save that does not select the purchases.
  server.FailWithStatus("users/data/save", 400, {}, 1);
  Buy(kJewelPack, "receipt-second");
  Settle();
  ASSERT_EQ(data->UnsentPurchases().size(), 1u);
  std::optional<bool> result;
  data->SaveData(DataType::User, [&](bool ok) { result = ok; });
  Pump([&] { return result.has_value(); });
  EXPECT_EQ(result, std::optional<bool>(true));
  purchases = ServerPart(uid, "purchases");
  ASSERT_EQ(purchases.size(), 2u);
  EXPECT_EQ(purchases[1].at("receipt"), "receipt-second");
  EXPECT_TRUE(data->UnsentPurchases().empty());
}

TEST_F(SafetyServerTest, SaveInTheHandOverFrameKeepsTheConvertedRecords) {
  const int32_t uid = SignIn("legacy-player");
  ASSERT_EQ(LobbyAndMerge(), NetworkState::NORMAL);  // a new player, uploaded
  ASSERT_EQ(data->userData.level, 1);

  auto answer = std::make_shared<LegacyServerUserDataResponse>();
  ASSERT_TRUE(engine::serial::FromJson(
      R"({"code":200,"data":{"userData":{"userData":{"_level":35,"_jewel":90,"_lastSaveTime":6.3e10}}}})", *answer));
  std::optional<bool> converted;
  auto* converter = engine::SceneObject::Create("Converter")->AddComponent<UserDataConverter>();
  converter->Convert(answer, [&](bool ok) { converted = ok; });
  // A pause in the same frame, before the conversion's own save at its end.
  data->SaveData(DataType::All);
  EXPECT_EQ(data->oriUserData->level, 35);
  EXPECT_TRUE(data->oriUserData->isMigrated);
  EXPECT_EQ(Device<NewUserData>(MNData::kUserDataKey)->level, 35);

  Pump([&] { return converted.has_value(); });
  Settle();
  EXPECT_EQ(converted, std::optional<bool>(true));
  EXPECT_EQ(data->userData.level, 35);
  EXPECT_TRUE(data->userData.isMigrated);
  EXPECT_EQ(Device<NewUserData>(MNData::kUserDataKey)->level, 35);
  EXPECT_EQ(ServerPart(uid, "user").at("level"), 35);
  EXPECT_EQ(ServerPart(uid, "user").at("isMigrated"), true);
}

// ---- Save answers, on a scripted transport

class SaveAnswerTest : public kelvaris::testing::GameTest {
 protected:
  SaveAnswerTest() : GameTest({.player = Player::SignedIn, .popups = true}) {
    engine::SceneManager::Register("Intro", [] {});
    data->purchases = std::make_shared<std::vector<PurchaseData>>();
    MNData::IsDataLoaded = true;
  }
  size_t Sent() const { return fake.RequestCount(saveUrl); }

  const std::string saveUrl = fixture.ApiUrl("users/data/save");
  engine::net::FakeHttpBackend& fake = fixture.fake();
};

TEST_F(SaveAnswerTest, OnlyAnAcceptedSaveReportsSuccess) {
  using engine::net::FakeReply;
  const FakeReply ok = FakeReply::Json(R"({"code":200})");
  struct Case {
    const char* name;
    std::vector<FakeReply> replies;  // in order; the last one answers every further try
    bool twice;                      // the same records saved again at once
    std::optional<bool> result;
    size_t sent;
    const char* logged;
  } cases[] = {
      {"200", {ok}, false, true, 1, nullptr},
      {"DUPLICATED", {ok}, true, true, 1, nullptr},
      {"500 then 200", {FakeReply::Json(R"({"code":500})"), ok}, false, true, 2, nullptr},
      {"500 throughout", {FakeReply::Json(R"({"code":500})")}, false, false, 11, nullptr},
      {"HTTP 401", {FakeReply::Status(401)}, false, false, 1, "HTTP 401"},
      {"code 400", {FakeReply::Json(R"({"code":400})")}, false, false, 1, "code 400"},
      {"70000", {FakeReply::Json(R"({"code":70000})")}, false, std::nullopt, 1, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    clocks.Advance(engine::TimeSpan::FromSeconds(1));  // new stamps: no body repeats an earlier case's
    fake.ClearRequests();
    log.Clear();
    for (size_t i = 0; i + 1 < c.replies.size(); ++i) fake.Queue(saveUrl, c.replies[i]);
    fake.SetFallback(c.replies.back());
    std::vector<bool> results;
    data->SaveData(DataType::User, [&](bool r) { results.push_back(r); });
    if (c.twice) data->SaveData(DataType::User, [&](bool r) { results.push_back(r); });
    for (int i = 0; i < 700; ++i) eng.Step(kFrame);  // past every retry
    EXPECT_EQ(Sent(), c.sent);
    if (c.result) {
      EXPECT_EQ(results, std::vector<bool>(c.twice ? 2 : 1, *c.result));
    } else {
      EXPECT_TRUE(results.empty());
    }
    if (c.logged) {
      EXPECT_TRUE(log.Contains(c.logged));
    }
  }
}

}  // namespace
