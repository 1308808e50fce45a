// Local saves and the full save: what a mask selects and stores, the retries on real time, the answers,
// another device taking over, no network or client, the auto-skill countdown, and one save end to end
// against the development server.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "battle/units/HeroEntity.h"
#include "data/player/MNData.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/net/FakeHttpBackend.h"
#include "engine/net/HttpClient.h"
#include "engine/net/Reachability.h"
#include "engine/serial/Json.h"
#include "engine/time/Clock.h"
#include "flow/CvsInGame.h"
#include "flow/MNGame.h"
#include "framework/LanguageManager.h"
#include "framework/LocalPrefsEx.h"
#include "framework/SecurePrefsEx.h"
#include "online/NetworkManager.h"
#include "testing/GameTest.h"
#include "testing/engine/UiDriver.h"
#include "tools/devserver/DevServer.h"
#include "ui_kit/LoadingPop.h"
#include "ui_kit/MessagePop.h"
#include "ui_kit/ToastPop.h"

using engine::net::FakeReply;
using Json = engine::serial::Json;

namespace {

constexpr int32_t kUid = 4321;
constexpr float kFrame = kelvaris::testing::GameFixture::kFrame;
constexpr const char* kBase = kelvaris::testing::GameFixture::kBaseUrl;
const std::string kSaveUrl = std::string(kBase) + "users/data/save";

// Listed in the order in which a full save writes the records, since the tests compare order as
// well as content. The user id is still missing here; Keyed() adds it.
const std::vector<std::string> kSevenKeys = {"SS_USER_DATA",        "SS_USER_SKILL_DATA", "SS_USER_ITEM_DATA",
                                             "SS_BATTLE_DATA",      "SS_USER_RELICS_DATA", "SS_USER_PET_DATA",
                                             "SS_TIME_DATA"};

// A signed-in store on the persistent root, its server client answering from a scripted transport.
class MNDataSaveTest : public kelvaris::testing::GameTest {
 protected:
  MNDataSaveTest() : GameTest({.player = Player::SignedIn, .uid = kUid, .languageManager = true, .popups = true}) {
    // Stands in for the first scene: the builder only counts, so a test can see that a restart
    // reached it without building anything.
    engine::SceneManager::Register("Intro", [this] { ++introBuilds; });
    data->userData.level = 12;
    data->purchases = std::make_shared<std::vector<PurchaseData>>();
    data->CompensatioEnhanceData = std::make_shared<CompensationEnhanceData>();
    // SaveData answers false at once while this static flag is off, so each test here starts with
    // it on.
    MNData::IsDataLoaded = true;
  }

  // Keys written to the secure store since the last call, in order.
  std::vector<std::string> TakeStoredKeys() {
    std::vector<std::string> keys;
    for (const auto& w : secure->writes()) {
      // Other kinds of write are skipped, so a test compares stored records only.
      if (w.kind == engine::StoreWrite::Kind::Set) keys.push_back(w.key);
    }
    secure->ClearWrites();
    return keys;
  }
  // Takes the prefixes by value, so the shared key list stays as it is. With the default id,
  // SS_USER_DATA becomes SS_USER_DATA4321.
  static std::vector<std::string> Keyed(std::vector<std::string> prefixes, int32_t uid = kUid) {
    for (auto& p : prefixes) p += std::to_string(uid);
    return prefixes;
  }
  size_t Sent() const { return fake.RequestCount(kSaveUrl); }
  // Parses each save request in turn and keeps the last, so the result describes the latest
  // upload. At least one save must have been sent before the call.
  std::vector<std::string> SentCategories() const {
    std::vector<std::string> out;
    Json body;
    for (const auto& r : fake.requests()) {
      if (r.url == kSaveUrl) body = Json::parse(r.body);
    }
    for (const auto& part : body.at("data_list")) out.push_back(part.at("category"));
    return out;
  }
  // Reads a record back from the secure store under prefix plus user id, so a test sees what was
  // persisted and not the working copy in memory.
  template <class T>
  std::shared_ptr<T> Device(const std::string& prefix, int32_t uid = kUid) {
    return SecurePrefsEx::getClass<T>(prefix + std::to_string(uid));
  }
  // Searches the scene for a pop that is neither about to be destroyed nor completely hidden. The
  // result is null when there is none, and the last one visited when there are several.
  template <class T>
  T* Shown() {
    T* found = nullptr;
    eng.ForEachObject(
        [&](engine::SceneObject& o) {
          if (auto* pop = o.GetComponent<T>(); pop && !o.IsDestroyPending() && !pop->CompleteHide()) found = pop;
        },
        false);
    return found;
  }

  int introBuilds = 0;
  // Can be bound here because the base class, which holds the fixture, is constructed before the
  // members of this class.
  engine::net::FakeHttpBackend& fake = fixture.fake();
};

// Device writes are checked before any frame runs, so storing must finish inside SaveData itself;
// the upload and its answer are given two frames.
TEST_F(MNDataSaveTest, MaskSelectsRecordsInOrderAndStoresThem) {
  const std::vector<std::string> everything = {"user", "skill", "item", "battle", "relics", "pet", "time", "purchases"};
  // Purchases and the compensation record are uploaded but have no device key, hence eight
  // categories against seven keys. The compensation record goes out when asked for alone and drops
  // out when combined with the user record. 512 selects no record.
  struct Case {
    DataType mask;
    std::vector<std::string> categories;
    std::vector<std::string> stored;
  } cases[] = {
      {DataType::ESSENTIAL, everything, kSevenKeys},
      {DataType::All, everything, kSevenKeys},
      {DataType::Compensation, {"comp"}, {}},
      {DataType::User | DataType::Compensation, {"user"}, {"SS_USER_DATA"}},
      {static_cast<DataType>(512), {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.mask));
    clocks.Advance(engine::TimeSpan::FromSeconds(1));  // a new stamp, so no body repeats the last
    // Drops writes left by the setup or the previous case, so the next call reports this save
    // alone.
    TakeStoredKeys();
    const size_t before = Sent();
    std::optional<bool> result;
    data->SaveData(c.mask, [&](bool ok) { result = ok; });
    EXPECT_EQ(TakeStoredKeys(), Keyed(c.stored));
    Frames(2);
    ASSERT_EQ(Sent(), before + 1);  // even an empty list goes to the server
    EXPECT_EQ(SentCategories(), c.categories);
    EXPECT_EQ(result, std::optional<bool>(true));
  }
  // The stamp of the last save that held the user record is in the working copy, the saved form and
  // the device copy alike.
  const double stamp = data->userData.lastSaveTime;
  // The bound rules out an unset stamp of 0 and also a Unix time in seconds, which would be near
  // 1.7e9.
  EXPECT_GT(stamp, 6.3e10);
  EXPECT_DOUBLE_EQ(data->oriUserData->lastSaveTime, stamp);
  EXPECT_DOUBLE_EQ(Device<NewUserData>("SS_USER_DATA")->lastSaveTime, stamp);
  EXPECT_EQ(Device<NewUserData>("SS_USER_DATA")->level, 12);
}

// Conversion runs the other way round from SaveData: the saved forms are the source and the
// working copies are filled from them, so level 40 replaces the 12 set by the fixture. Battle
// comes second in this order, and the list ends with the compensation record instead of the
// purchases.
TEST_F(MNDataSaveTest, ConversionSaveImportsAndStampsTheSavedForms) {
  data->oriUserData = std::make_shared<NewUserData>();
  data->oriUserData->level = 40;
  data->oriUserData->lastSaveTime = 5;
  data->oriBattleData = std::make_shared<BattleData>();
  data->oriBattleData->_wave = 77;
  data->oriUserSkillData = std::make_shared<UserSkillData>();
  data->oriUserItemData = std::make_shared<UserItemData>();
  data->oriUserRelicsData = std::make_shared<UserRelicsData>();
  data->oriUserPetData = std::make_shared<UserPetData>();
  data->oriUserTimeData = std::make_shared<TimeData>();
  std::optional<bool> result;
  data->CompleteConvertData([&](bool ok) { result = ok; });
  EXPECT_EQ(TakeStoredKeys(), Keyed({"SS_USER_DATA", "SS_BATTLE_DATA", "SS_USER_SKILL_DATA", "SS_USER_ITEM_DATA",
                                     "SS_USER_RELICS_DATA", "SS_USER_PET_DATA", "SS_TIME_DATA"}));
  Frames(2);
  EXPECT_EQ(SentCategories(),
            (std::vector<std::string>{"user", "battle", "skill", "item", "relics", "pet", "time", "comp"}));
  EXPECT_EQ(result, std::optional<bool>(true));
  EXPECT_EQ(data->userData.level, 40);
  EXPECT_EQ(data->battleData.wave, 77);
  // The saved form carries the stamp; the working copy keeps the time it imported.
  EXPECT_DOUBLE_EQ(data->userData.lastSaveTime, 5);
  EXPECT_DOUBLE_EQ(Device<NewUserData>("SS_USER_DATA")->lastSaveTime, NetworkManager::NowSeconds());
}

TEST_F(MNDataSaveTest, OutcomesWithoutRetry) {
  // An unchanged compensation record: the second text equals the accepted first and is not sent.
  std::vector<bool> results;
  data->SaveData(DataType::Compensation, [&](bool ok) { results.push_back(ok); });
  Frames(2);
  data->SaveData(DataType::Compensation, [&](bool ok) { results.push_back(ok); });
  // The second answer is there without a frame in between and the request count stays at 1, so it
  // was given without asking the server.
  EXPECT_EQ(results, (std::vector<bool>{true, true}));
  EXPECT_EQ(Sent(), 1u);

  // Before the merge has loaded the records: nothing stored, nothing sent, false at once.
  MNData::IsDataLoaded = false;
  TakeStoredKeys();
  data->SaveData(DataType::All, [&](bool ok) { results.push_back(ok); });
  EXPECT_EQ(results.back(), false);
  EXPECT_TRUE(TakeStoredKeys().empty());
  // Pausing normally triggers a full save; with the records not loaded it must neither store nor
  // send, or empty data could replace the player's.
  eng.SetPaused(true);
  eng.SetPaused(false);
  Frames(2);
  EXPECT_EQ(Sent(), 1u);
  EXPECT_TRUE(TakeStoredKeys().empty());

  // The resume's clock sync.
  const std::string time = R"({"code":200,"msg":"ok","data":{"serverTime":1735689600}})";
  fake.Queue(std::string(kBase) + "time", FakeReply::Json(time));
  fake.Queue(std::string(kBase) + "time", FakeReply::Json(time));

  // Loaded: a pause saves and uploads everything (the server client's own pause save may send the
  // same text once more while the first is on its way).
  MNData::IsDataLoaded = true;
  eng.SetPaused(true);
  // A full save writes seven records, so the check holds whether the pause saved once (7 keys) or
  // twice (14).
  EXPECT_EQ(TakeStoredKeys().size() % 7, 0u);
  eng.SetPaused(false);
  Frames(2);
  // One request was already made by the compensation save above, so two or more means that the
  // pause uploaded at least once.
  EXPECT_GE(Sent(), 2u);
  EXPECT_EQ(SentCategories().size(), 8u);
}

// With the server answering 503 throughout, one save makes a first try and ten retries, then
// reports false once. The wait before retry n is 0.5 s times n: 0.5 s before the first, 5 s before
// the tenth.
TEST_F(MNDataSaveTest, RetriesRunOnRealTimeAndEachSaveCountsItsOwnTen) {
  fake.SetFallback(FakeReply::Status(503));
  // Scale 0 freezes game time, so the same gaps in both rounds show that the waits do not depend
  // on it.
  for (float scale : {1.0f, 0.0f}) {
    SCOPED_TRACE(scale);
    engine::Time::SetTimeScale(scale);
    for (int save = 0; save < 2; ++save) {  // the second fails after the first used up its retries
      SCOPED_TRACE(save);
      std::vector<double> sentAt;
      std::vector<bool> results;
      // Read before SaveData, so the first try counts as a new request even if it leaves inside
      // that call.
      size_t seen = Sent();
      data->SaveData(DataType::User, [&](bool ok) { results.push_back(ok); });
      // The ten waits add up to 0.5 × 55 = 27.5 s, or 550 frames of 0.05 s. 700 frames leave room
      // for the waits to end a little late, and the loop stops as soon as the answer arrives.
      for (int i = 0; i < 700 && results.empty(); ++i) {
        // Checked before the next step, so the noted time is that of the frame in which the
        // request went out.
        if (Sent() > seen) {
          seen = Sent();
          sentAt.push_back(engine::Time::realtimeSinceStartup());
        }
        eng.Step(kFrame);
      }
      Frames(100);  // 5 s more: no twelfth try
      // Exactly one answer: the failed tries in between must not reach the callback.
      ASSERT_EQ(results, std::vector<bool>{false});
      ASSERT_EQ(sentAt.size(), 11u);
      for (size_t n = 1; n < sentAt.size(); ++n) {
        // A wait can only end on a frame, so a gap may run up to three frames long but not short,
        // apart from rounding. For n = 4 the range is 2.0 to 2.15 s.
        const double gap = sentAt[n] - sentAt[n - 1];
        EXPECT_GE(gap, 0.5 * static_cast<double>(n) - 1e-6) << n;
        EXPECT_LE(gap, 0.5 * static_cast<double>(n) + 3 * kFrame) << n;
      }
    }
  }
  // The scale is global to the engine, so it is put back before the rest of the test runs.
  engine::Time::SetTimeScale(1.0f);
  // A reply resets the count.
  fake.SetFallback(FakeReply::Json(R"({"code":200})"));
  std::optional<bool> result;
  data->SaveData(DataType::User, [&](bool ok) { result = ok; });
  Frames(2);
  EXPECT_EQ(result, std::optional<bool>(true));
  EXPECT_EQ(data->saveRetryCount, 0);
}

// Code 70000 ends the save without an answer and without a retry: the callback stays silent, a
// message box opens, and the stamps of all seven device records drop to 0 while their content is
// kept.
TEST_F(MNDataSaveTest, AnotherDeviceClearsTheDeviceStampsAndRestarts) {
  fake.SetFallback(FakeReply::Json(R"({"code":70000,"msg":"","data":null})"));
  bool called = false;
  data->SaveData(DataType::All, [&](bool) { called = true; });
  Frames(3);
  EXPECT_FALSE(called);
  MessagePop* box = Shown<MessagePop>();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(kelvaris::testing::UiDriver(box->gameObject()).Text("Body/Message"),
            LanguageManager::Instance()->GetDuplicatedDeviceText());

  // Reads the device copies afresh on each call, so the same check works before and after the
  // attempts to save again.
  auto stamps = [&] {
    return std::vector<double>{Device<NewUserData>("SS_USER_DATA")->lastSaveTime,
                               Device<UserSkillData>("SS_USER_SKILL_DATA")->lastSaveTime,
                               Device<UserItemData>("SS_USER_ITEM_DATA")->lastSaveTime,
                               Device<BattleData>("SS_BATTLE_DATA")->lastSaveTime,
                               Device<UserRelicsData>("SS_USER_RELICS_DATA")->lastSaveTime,
                               Device<UserPetData>("SS_USER_PET_DATA")->lastSaveTime,
                               Device<TimeData>("SS_TIME_DATA")->lastSaveTime};
  };
  EXPECT_EQ(stamps(), std::vector<double>(7, 0.0));
  EXPECT_EQ(Device<NewUserData>("SS_USER_DATA")->level, 12);  // content stays

  // Until the restart nothing stamps them again, and nothing more is uploaded.
  clocks.Advance(engine::TimeSpan::FromSeconds(5));
  data->SaveUserDataLocal();
  eng.SetPaused(true);
  eng.SetPaused(false);
  Frames(2);
  EXPECT_EQ(stamps(), std::vector<double>(7, 0.0));
  EXPECT_EQ(Sent(), 1u);

  // The button on the box starts the restart. The store and the server client must both be gone
  // afterwards, and the first scene must be built once, not once per removed object.
  box->OnClickButton1();
  Frames(3);
  EXPECT_FALSE(MNData::ins);
  EXPECT_FALSE(NetworkManager::Instance());
  EXPECT_EQ(introBuilds, 1);
  // The teardown must not answer the abandoned save either.
  EXPECT_FALSE(called);
}

// In both situations the device copy is written first, within the call, and the caller's callback
// is not invoked. They differ in what the player sees: a message box that leads back to the first
// scene, or just a toast.
TEST_F(MNDataSaveTest, NoNetworkOrNoClientStoresOnTheDeviceOnly) {
  bool called = false;
  eng.System<engine::net::Reachability>().SetReachable(false);
  data->SaveData(DataType::All, [&](bool) { called = true; });
  EXPECT_EQ(TakeStoredKeys(), Keyed(kSevenKeys));
  Frames(3);
  EXPECT_EQ(Sent(), 0u);
  MessagePop* box = Shown<MessagePop>();
  ASSERT_NE(box, nullptr);
  // The return to the first scene follows the closing of the box, so the test hides it and allows
  // 20 frames, one second, for that to finish.
  box->Hide();
  Frames(20);
  EXPECT_EQ(introBuilds, 1);  // the first scene again; the store stays
  EXPECT_TRUE(MNData::ins);

  eng.System<engine::net::Reachability>().SetReachable(true);
  // The client has to be gone before the next line, because the save looks up the user id at once
  // to build its keys.
  engine::Object::DestroyImmediate(nm);
  data->SaveData(DataType::All, [&](bool) { called = true; });
  // The user id comes from the client, so without one the records land under 0.
  EXPECT_EQ(TakeStoredKeys(), Keyed(kSevenKeys, 0));
  Frames(3);
  EXPECT_NE(Shown<ToastPop>(), nullptr);
  EXPECT_EQ(Sent(), 0u);
  EXPECT_FALSE(called);
}

// Saves the relics three times: without a stage, with a stage that has no hero, and with the hero
// attached. Storing must work in all three, and only the last may change the hero.
TEST_F(MNDataSaveTest, RelicSaveRebuildsTheLookupAndTellsTheHeroOnlyWithAStage) {
  auto relic = std::make_shared<SSRelicsData>();
  relic->idx = 3;
  relic->lv = 2;
  // Only the owned list and the slot are filled. The lookup tempDic is left alone, so the entry
  // found in it after the save comes from the rebuild.
  data->relicsData.relics = {relic};
  data->relicsData.slot1 = {relic};

  data->SaveUserRelicsDataLocal();  // no stage controller
  EXPECT_EQ(data->relicsData.tempDic.count(3), 1u);
  EXPECT_EQ(data->relicsData.atkValue, 100);
  auto device = Device<UserRelicsData>("SS_USER_RELICS_DATA");
  ASSERT_TRUE(device);
  ASSERT_EQ(device->_slot1.size(), 1u);
  EXPECT_EQ(device->_slot1[0]->_idx, 3);

  engine::SceneObject* stage = engine::SceneObject::Create("MNGame");
  MNGame* game = stage->AddComponent<MNGame>();
  HeroEntity* hero = engine::SceneObject::Create("Hero")->AddComponent<HeroEntity>();
  // The effect object starts active, so it going inactive is the sign that the hero was told.
  hero->_goRelics17Fx = engine::SceneObject::Create("Relics17Fx", hero->gameObject());
  data->SaveUserRelicsDataLocal();  // a stage without a hero yet
  // The hero exists in the scene but the stage does not point to it yet, so it must not be
  // reached.
  EXPECT_TRUE(hero->_goRelics17Fx->activeSelf());
  game->_heroEntity = hero;
  data->SaveUserRelicsDataLocal();
  EXPECT_FALSE(hero->_goRelics17Fx->activeSelf()) << "the aura follows the relics: 17 is not equipped";
}

TEST_F(MNDataSaveTest, AutoSkillTimeCountsDownOncePerRealSecond) {
  CvsInGame* hud = engine::SceneObject::Create("CvsInGame")->AddComponent<CvsInGame>();
  LocalPrefsEx::setInt("AUTO_ADS_TIME", 3);
  engine::Time::SetTimeScale(0.0f);  // real time counts
  std::vector<int32_t> left;
  // At 0.4 s a frame the timer reaches 1.2 s on the third frame and starts again from 0, so the
  // next ticks fall on the sixth and ninth. Carrying the 0.2 s over would move the second tick to
  // the fifth. The last two frames show that the count stops at 0.
  for (int frame = 0; frame < 11; ++frame) {
    eng.Step(0.4f);
    // The default of -1 tells a missing preference apart from a finished countdown of 0.
    left.push_back(LocalPrefsEx::getInt("AUTO_ADS_TIME", -1));
  }
  engine::Time::SetTimeScale(1.0f);
  // Each tick drops the 0.2 s over the second.
  EXPECT_EQ(left, (std::vector<int32_t>{3, 3, 2, 2, 2, 1, 1, 1, 0, 0, 0}));
  EXPECT_EQ(hud->autoSkillTimeShown, 0);
  // Switching off happens once, although two more frames run with the time already at 0.
  EXPECT_EQ(hud->autoSkillOffCount, 1);
  EXPECT_EQ(data->_userEtcData.GetData("AUTO_ADS_TIME"), 0.0);  // the preference mirror
}

// ---- End to end

class MNDataSaveServerTest : public kelvaris::testing::GameTest {
 protected:
  // Starts signed out because the test signs in through the development server, which gives out
  // the user id used in the keys below.
  MNDataSaveServerTest() : GameTest({.backend = Backend::DevServer, .player = Player::SignedOut}) {}

  kelvaris::devserver::DevServer& server = fixture.server();
};

TEST_F(MNDataSaveServerTest, FullSaveIsStoredOnTheServerAsOnTheDevice) {
  ASSERT_TRUE(fixture.SignIn("device-save"));

  data->userData.level = 12;
  data->userData.gold = 345;
  data->battleData.wave = 37;
  auto item = std::make_shared<SSItemData>();
  item->idx = 5;
  item->lv = 3;
  data->itemData.t0 = {item};
  data->purchases = std::make_shared<std::vector<PurchaseData>>(
      std::vector<PurchaseData>{PurchaseData("kelvaris_gem_1_100", "t", "r")});
  // Set by hand, since the test fills the records directly and SaveData would refuse otherwise.
  MNData::IsDataLoaded = true;

  std::optional<bool> result;
  data->SaveData(DataType::All, [&](bool ok) { result = ok; });
  // Waits for the answer itself, because the number of frames a server round trip takes is not
  // fixed.
  Pump([&] { return result.has_value(); });
  EXPECT_EQ(result, std::optional<bool>(true));

  // A category the server does not hold becomes JSON null, so its absence can be checked like any
  // other value.
  auto part = [&](const char* category) { return Json::parse(server.SavePart(nm->uid, category).value_or("null")); };
  const std::string uid = std::to_string(nm->uid);
  const Json user = part("user");
  EXPECT_EQ(user.at("level"), 12);
  EXPECT_EQ(user.at("gold"), 345);
  // Compared as JSON values, so every field of the record counts, including the save stamp.
  EXPECT_EQ(user, engine::serial::ToJsonValue(*SecurePrefsEx::getClass<NewUserData>("SS_USER_DATA" + uid)));
  EXPECT_EQ(part("battle").at("_wave"), 37);
  EXPECT_EQ(part("battle"), engine::serial::ToJsonValue(*SecurePrefsEx::getClass<BattleData>("SS_BATTLE_DATA" + uid)));
  EXPECT_EQ(part("item"), engine::serial::ToJsonValue(*data->oriUserItemData));
  for (const char* category : {"skill", "relics", "pet", "time"}) EXPECT_TRUE(part(category).is_object()) << category;
  EXPECT_EQ(part("purchases").size(), 1u);
  // A full mask does not include the compensation record, so the server must not have one.
  EXPECT_TRUE(part("comp").is_null());

  // The same records at the same time: the server has exactly this text already.
  const size_t sent = server.RequestCount("users/data/save");
  // Cleared so that the true left by the first save cannot satisfy the check below.
  result.reset();
  data->SaveData(DataType::All, [&](bool ok) { result = ok; });
  // The answer comes without pumping, and the request count below does not move: an unchanged text
  // is confirmed locally.
  EXPECT_EQ(result, std::optional<bool>(true));
  EXPECT_EQ(server.RequestCount("users/data/save"), sent);
  // The flag is static and outlives this test, so it is switched off for whichever runs next.
  MNData::IsDataLoaded = false;
}

}  // namespace
