// The legacy conversion: a full server answer into every current record, missing sections, the device's
// legacy records with the account choice and the storage sale, hostile legacy settings, one upload.
#include "data/player/UserDataConverter.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/player/MNData.h"
#include "data/spec/SpecDataManager.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/net/FakeHttpBackend.h"
#include "engine/net/HttpClient.h"
#include "engine/serial/Json.h"
#include "engine/store/MemoryStore.h"
#include "engine/time/Clock.h"
#include "framework/LocalPrefsEx.h"
#include "online/NetworkManager.h"
#include "testing/GameTest.h"
#include "testing/LegacyDeviceItems.h"

using Json = engine::serial::Json;

namespace {

// Serves both as the uid GameTest signs in with and as the uid expected in the stored user record,
// so the two cannot drift apart.
constexpr int32_t kUid = 4321;
constexpr const char* kBase = kelvaris::testing::GameFixture::kBaseUrl;
// SentCategories and the request counts match this address exactly, so traffic to other addresses
// does not count as an upload.
const std::string kSaveUrl = std::string(kBase) + "users/data/save";

// A legacy answer with every section. Skills: exactly the first twelve; items: a grade-1 item with
// ultra-enhancement 4 (refunded) and a grade-3 one with 2 (kept); 26 relics; 20 pets.
constexpr const char* kFullAnswer = R"({"code":200,"msg":"ok","data":{"userData":{
  "userData":{"_level":35,"_rebirthLv":3,"_rebirthCnt":4,"_exp":123456,"_gold":5000,"_longGold":1000,
    "_enhanceScrollCnt":7,"_jewel":90,"_hpSpdLevel":0,"_atkLevelNew":80,"_playTime":12.5,"_payCnt":2,"_dayCnt":9,
    "_rebirthStone":300,"_rebirthStoneNew":0,"_wingEqIdx":5,"_petStoneCnt":11,"_thunderSkillBuy":1,"_pvpTicket":3,
    "_eventCurrency":13,"_pvpPoint":140,"_pvpTotalPoint":150,"_totalDamage":18446744073709551615,
    "_initTime":"init","_pvpEndTime":"pvp","_eventEndTime":"event","_saveOfflineTime":"offline",
    "_eqHeroList":[3,0,0],"_lastSaveTime":6.3e10,"_eventType":2,"_questStep":6,"_questVal":1,"_adsDay":4,
    "_jewelDay":5,"nickname":"guest_12guest_"},
  "battleData":{"_wave":120,"_bestWave":150,"_sceondBestWave":100},
  "itemData":{"_eqSlotIdx":1,
    "_itemType0":[{"_itemLevel":3,"_itemGrade":1,"_ultraEnhanceGrade":4,"_eqList":[0,1,0]}],
    "_itemType2":[{"_itemLevel":5,"_itemGrade":3,"_ultraEnhanceGrade":2}]},
  "relicsData":{"_myRelics":[REL],"_slot1":[{"_idx":2,"_lv":1}]},
  "petData":{"_myPet":[PET],"_petEqList":[1]},
  "skillData":{"_skillList":[SKL],"_eqSlotList":[{"_idx":3}]},
  "etcData":{"_keyValue":[{"_key":"HERO_BUY_3","_value":1},{"_key":"WING_8_BUY","_value":1},
    {"_key":"RELICS_EQ_MAX_CNT","_value":6},{"_key":"AUTO","_value":1}]}}}})";

// Joins one copy of the pattern per number, both ends included, with commas and no trailing one;
// from 1 to 3 gives three entries. Only the first # of each copy is replaced. A pattern without #
// makes replace throw, because find then returns npos.
std::string Entries(const char* pattern, int from, int to) {
  std::string out;
  for (int i = from; i <= to; ++i) {
    std::string e = pattern;
    e.replace(e.find('#'), 1, std::to_string(i));
    out += (out.empty() ? "" : ",") + e;
  }
  return out;
}

// Fills the three holes of kFullAnswer. A hole must be exactly three characters, the length put
// overwrites, and its first match in the text must be the hole itself. REL is also the start of
// RELICS_EQ_MAX_CNT, so relicsData has to stay ahead of etcData; otherwise the entries would land
// inside that key.
std::string FullAnswerText() {
  std::string text = kFullAnswer;
  auto put = [&](const char* hole, const std::string& with) { text.replace(text.find(hole), 3, with); };
  put("REL", Entries(R"({"_idx":#,"_lv":1})", 1, 26));
  put("PET", Entries(R"({"_idx":#,"_lv":2})", 1, 20));
  put("SKL", Entries(R"({"_idx":#,"_lv":1})", 0, 11));
  return text;
}

// Uses EXPECT because the ASSERT macros need a function returning void. After a parse error the
// test is marked as failed but runs on with whatever was read.
std::shared_ptr<LegacyServerUserDataResponse> Parse(const std::string& text) {
  auto answer = std::make_shared<LegacyServerUserDataResponse>();
  auto status = engine::serial::FromJson(text, *answer);
  EXPECT_TRUE(status) << status.message();
  return answer;
}

// Reads each entry's _idx in list order, so comparisons check order as well as content. Entries
// are dereferenced unchecked; a list that still held a null would crash here.
std::vector<int32_t> SkillTypes(const UserSkillData& skills) {
  std::vector<int32_t> out;
  for (const auto& s : skills._skillList) out.push_back(s->_idx);
  return out;
}

// Both ends are included: Range(0, 15) is 16 values.
std::vector<int32_t> Range(int32_t from, int32_t to) {
  std::vector<int32_t> out;
  for (int32_t i = from; i <= to; ++i) out.push_back(i);
  return out;
}

// Takes the first list by value and appends to that copy, so calls can be nested without changing
// shared lists such as kSpecExtras.
std::vector<int32_t> Concat(std::vector<int32_t> a, const std::vector<int32_t>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// The skill types the sample spec has beyond 0 to 15, in spec order. Completion appends in that
// order, so a change to the sample spec's skill rows has to be matched here.
const std::vector<int32_t> kSpecExtras = {100, 101, 102, 103};

class UserDataConverterTest : public kelvaris::testing::GameTest {
 protected:
  // Gives the store a user record before any conversion. Its uid and language have to survive, and
  // its wings 0 and 1 must be added to, which shows that the conversion writes into an existing
  // record. The legacy uid 777 is expected back in that record.
  UserDataConverterTest() : GameTest({.spec = Spec::Sample, .player = Player::SignedIn, .uid = kUid}) {
    nm->LegacyUID(777);
    data->oriUserData = std::make_shared<NewUserData>();
    data->oriUserData->uid = kUid;
    data->oriUserData->lan = "English";
    data->oriUserData->wings = {0, 1};
    converter = engine::SceneObject::Create("Converter")->AddComponent<UserDataConverter>();
  }

  // Runs a conversion to its answer; the results it reported, in order.
  std::vector<bool> Run(std::shared_ptr<LegacyServerUserDataResponse> answer) {
    clocks.Advance(engine::TimeSpan::FromSeconds(1));  // a new stamp, so no save text repeats the last
    std::vector<bool> results;
    // The callback holds a reference to the local list, so the whole conversion has to finish
    // within the steps below. Collecting every call, not just the last, lets callers catch a
    // second report.
    converter->Convert(std::move(answer), [&results](bool ok) { results.push_back(ok); });
    // Several frames are needed because the save waits for the end of a frame and the result only
    // follows the upload's answer.
    for (int i = 0; i < 4; ++i) eng.Step(0.05f);
    return results;
  }
  // Lists the parts of every save request sent since the test began, in sending order. A repeated
  // upload therefore shows up as repeated categories.
  std::vector<std::string> SentCategories() const {
    std::vector<std::string> out;
    for (const auto& r : fake.requests()) {
      if (r.url != kSaveUrl) continue;
      const Json body = Json::parse(r.body);
      for (const auto& part : body.at("data_list")) out.push_back(part.at("category"));
    }
    return out;
  }

  engine::net::FakeHttpBackend& fake = fixture.fake();
  UserDataConverter* converter = nullptr;
};

// Calls Convert directly instead of through Run, so that it can look at the requests before the
// first frame has passed.
TEST_F(UserDataConverterTest, FullServerAnswerBecomesEveryRecordAndIsUploadedOnce) {
  std::vector<bool> results;
  converter->Convert(Parse(FullAnswerText()), [&](bool ok) { results.push_back(ok); });
  EXPECT_TRUE(fake.requests().empty());  // the save waits for the end of the frame
  for (int i = 0; i < 6; ++i) eng.Step(0.05f);
  EXPECT_EQ(results, std::vector<bool>{true});
  EXPECT_TRUE(MNData::IsDataLoaded);
  // Pins the order of the parts as well as their presence, and that each is sent once.
  EXPECT_EQ(SentCategories(),
            (std::vector<std::string>{"user", "battle", "skill", "item", "relics", "pet", "time", "comp"}));

  const NewUserData& user = *data->oriUserData;
  EXPECT_EQ(user.uid, kUid);  // fields without a legacy source keep their values
  EXPECT_EQ(user.lan, "English");
  EXPECT_EQ(user.level, 35);
  EXPECT_EQ(user.rebirthLv, 3);
  EXPECT_EQ(user.rebirthCnt, 4);
  EXPECT_EQ(user.exp, 123456);
  EXPECT_EQ(user.gold, 5000);        // the old int balance wins over the untouched long one
  EXPECT_EQ(user.jewel, 90 + 8);     // grade 1 x ultra 4 refunded at 2 jewels a level
  EXPECT_EQ(user.rebirthStone, 500);  // 300 moved + 200 for a cycle best of wave 100
  EXPECT_EQ(user.enhanceScroll, 7);
  // Neither legacy figure is carried over: _atkLevelNew is 80 and _hpSpdLevel is 0, yet both
  // levels come out as 1.
  EXPECT_EQ(user.atkLevel, 1);
  EXPECT_EQ(user.hpSpdLevel, 1);
  EXPECT_FLOAT_EQ(user.playTime, 12.5f);
  EXPECT_EQ(user.wingEqIdx, 5);
  EXPECT_EQ(user.petStone, 11);
  EXPECT_TRUE(user.thunderSkillBought);
  EXPECT_EQ(user.pvpTicket, 3);
  EXPECT_EQ(user.eventToken, 13);
  EXPECT_EQ(user.pvpPoint, 140);
  EXPECT_EQ(user.pvpTotalPoint, 150);
  // The largest 64-bit value must arrive digit for digit. A detour through double would round it
  // up to 2^64, which no longer fits the type.
  EXPECT_EQ(user.totalDamage, std::numeric_limits<uint64_t>::max());
  EXPECT_EQ(user.eqHeroList, (std::vector<int32_t>{3, 0, 0}));
  EXPECT_EQ(user.eventType, 2);
  EXPECT_EQ(user.questStep, 6);
  // Every guest_ in the name is replaced, not just the leading one: guest_12guest_ has one at each
  // end.
  EXPECT_EQ(user.nickName, "NewUser12NewUser");
  EXPECT_EQ(user.legacyUid, 777);
  // Hero 0 is there without any purchase, as the defaults test also shows; HERO_BUY_3 adds the 3.
  EXPECT_EQ(user.heroes, (std::vector<int32_t>{0, 3}));
  // WING_8_BUY adds 8 to the wings 0 and 1 the fixture stored beforehand.
  EXPECT_EQ(user.wings, (std::vector<int32_t>{0, 1, 8}));
  EXPECT_TRUE(user.adFree);
  // Comes from RELICS_EQ_MAX_CNT in etcData; without that key the count is 4.
  EXPECT_EQ(user.relicsSlotCount, 6);
  EXPECT_TRUE(user.reStoneErrRw && user.isMigrated);
  EXPECT_TRUE(user.createdTime && !user.createdTime->empty());
  EXPECT_EQ(user.migratedTime, user.createdTime);

  const TimeData& time = *data->oriUserTimeData;
  EXPECT_EQ(time.initTime, "init");
  EXPECT_EQ(time.pvpEndTime, "pvp");
  EXPECT_EQ(time.eventEndTime, "event");
  EXPECT_EQ(time.saveOfflineTime, "offline");
  // Filled from the legacy _adsDay, despite the different name.
  EXPECT_EQ(time.goldDay, 4);
  EXPECT_EQ(time.jewelDay, 5);

  const BattleData& battle = *data->oriBattleData;
  // Wave progress starts over: 120, 150 and 100 in the answer become 0, 1 and 0. The 100 lives on
  // only in the 200 rebirth stones checked above.
  EXPECT_EQ(battle._bestWave, 1);
  EXPECT_EQ(battle._sceondBestWave, 0);
  EXPECT_EQ(battle._wave, 0);

  const UserItemData& items = *data->oriUserItemData;
  ASSERT_EQ(items._itemType0.size(), 1u);
  EXPECT_EQ(items._itemType0[0]._ultraEnhanceGrade, 0);
  // jewelLegend has rates for grades 0 to 2 only, so there is no refund for this item to be reset
  // against.
  EXPECT_EQ(items._itemType2.at(0)._ultraEnhanceGrade, 2);  // grade 3 keeps it
  const CompensationEnhanceData& comp = *data->CompensatioEnhanceData;
  // One entry for two items: only the refunded one is recorded.
  ASSERT_EQ(comp.bi->size(), 1u);
  EXPECT_EQ(comp.bi->at(0)._ultraEnhanceGrade, 4);
  EXPECT_EQ(comp.ai->at(0)._ultraEnhanceGrade, 0);
  EXPECT_EQ(comp.ai->at(0)._eqList, (std::vector<int32_t>{0, 1, 0}));
  EXPECT_EQ(*comp.jc, std::vector<int32_t>{8});
  EXPECT_FALSE(comp.hasShow);

  const UserRelicsData& relics = *data->oriUserRelicsData;
  // The 26 relics of the answer are filled up to 33. Index 26 is the first added one, number 27 at
  // level 0, and index 25 is the answer's last, still at level 1.
  ASSERT_EQ(relics._myRelics.size(), 33u);
  EXPECT_EQ(relics._myRelics[26]->_idx, 27);
  EXPECT_EQ(relics._myRelics[26]->_lv, 0);
  EXPECT_EQ(relics._myRelics[25]->_lv, 1);
  const UserPetData& pets = *data->oriUserPetData;
  // Twenty pets grow to 23. Index 22 is the last added one, and index 19, the answer's last, keeps
  // level 2.
  ASSERT_EQ(pets._myPet.size(), 23u);
  EXPECT_EQ(pets._myPet[22]._idx, 23);
  EXPECT_EQ(pets._myPet[19]._lv, 2);
  EXPECT_EQ(pets._petEqList, std::vector<int32_t>{1});

  // Exactly twelve skills: 12..15 follow, then the spec's other types.
  const UserSkillData& skills = *data->oriUserSkillData;
  EXPECT_EQ(SkillTypes(skills), Concat(Range(0, 15), kSpecExtras));
  ASSERT_EQ(skills._eqSlotList.size(), 1u);
  // Compares the pointers, not the fields: an equal copy would fail. Both lists must share one
  // object, or a change made through one would not show in the other.
  EXPECT_EQ(skills._eqSlotList[0], skills._skillList[3]);  // the preset points at the list's entry

  // The working copies took the saved forms.
  EXPECT_EQ(data->userData.level, 35);
  EXPECT_EQ(data->GetRelicsSlotCount(), 6);

  // Later frames send nothing more.
  for (int i = 0; i < 20; ++i) eng.Step(0.05f);
  // The twenty extra frames cover a second of game time, so a save repeated on a later frame would
  // be counted here.
  EXPECT_EQ(fake.RequestCount(kSaveUrl), 1u);
  EXPECT_EQ(results.size(), 1u);
}

// All cases run on one fixture, so from the second on the store already holds the previous skill
// record. The exact list comparison fails if anything of it leaks into the next result.
TEST_F(UserDataConverterTest, SkillListsAreCompleted) {
  struct Case {
    const char* name;
    std::string list;
    std::vector<int32_t> types;
  } cases[] = {
      {"twelve", Entries(R"({"_idx":#})", 0, 11), Concat(Range(0, 15), kSpecExtras)},
      // Not twelve: only the spec's missing types, in spec order; the end marker 16 goes.
      {"no 13, a 16", Entries(R"({"_idx":#})", 0, 12) + R"(,{"_idx":16},{"_idx":14},{"_idx":15})",
       Concat(Concat(Range(0, 12), {14, 15}), Concat({13}, kSpecExtras))},
      {"empty", "", Concat(Range(0, 15), kSpecExtras)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The preset index sits in the item record but decides which skill preset is filled. It counts
    // from 0, so 2 means _eqSlotList3, which is checked below for the empty list.
    auto answer = Parse(R"({"data":{"userData":{"itemData":{"_eqSlotIdx":2},"skillData":{"_skillList":[)" + c.list +
                        "]}}}}");
    ASSERT_EQ(Run(answer), std::vector<bool>{true});
    const UserSkillData& skills = *data->oriUserSkillData;
    EXPECT_EQ(SkillTypes(skills), c.types);
    if (c.list.empty()) {  // a new record: the first skill owned and in slot 1 of the current preset
      EXPECT_EQ(skills._skillList[0]->_lv, 1);
      EXPECT_EQ(skills._skillList[0]->_eqIdx, 1);
      ASSERT_EQ(skills._eqSlotList3.size(), 1u);
      EXPECT_EQ(skills._eqSlotList3[0], skills._skillList[0]);
    }
  }
}

// Moves the gap one level deeper with each answer, from no answer at all to null entries inside
// lists. All of them must end in the same complete default records and still be uploaded.
TEST_F(UserDataConverterTest, MissingSectionsGiveDefaults) {
  const char* answers[] = {
      nullptr,
      "{}",
      R"({"data":null})",
      R"({"data":{"userData":null}})",
      R"({"data":{"userData":{"userData":null,"battleData":null,"itemData":null,"relicsData":null,
          "petData":null,"skillData":null,"etcData":null}}})",
      R"({"data":{"userData":{"userData":{},"relicsData":{"_myRelics":[null]},"skillData":{"_skillList":[null]},
          "etcData":{"_keyValue":[null,{"_key":null,"_value":3}]}}}})",
      // Keys are read with their case: these are not the sections.
      R"({"Data":{"userData":{"userData":{"_level":50}}},"data":{"UserData":{"userData":{"_level":50}}}})",
  };
  for (const char* text : answers) {
    SCOPED_TRACE(text ? text : "null answer");
    // Without these resets a value left by the previous answer could pass for a default, and the
    // creation of a new user record would be tested at most once.
    data->oriUserData.reset();
    data->oriUserTimeData.reset();
    ASSERT_EQ(Run(text ? Parse(text) : nullptr), std::vector<bool>{true});
    const NewUserData& user = *data->oriUserData;
    EXPECT_EQ(user.uid, kUid);  // a store without a user record gets a new one
    EXPECT_EQ(user.level, 1);
    EXPECT_EQ(user.gold, 1000);
    EXPECT_EQ(user.relicsSlotCount, 4);
    EXPECT_EQ(user.heroes, std::vector<int32_t>{0});
    EXPECT_TRUE(user.isMigrated);
    EXPECT_EQ(data->oriBattleData->_bestWave, 1);
    EXPECT_EQ(data->oriUserItemData->_itemType0.size(), 0u);
    // Also holds for the answer whose list is a single null: the null is neither kept nor counted
    // towards the 33.
    EXPECT_EQ(data->oriUserRelicsData->_myRelics.size(), 33u);
    EXPECT_EQ(data->oriUserPetData->_myPet.size(), 23u);
    EXPECT_EQ(SkillTypes(*data->oriUserSkillData), Concat(Range(0, 15), kSpecExtras));
    EXPECT_TRUE(data->oriUserTimeData && !data->oriUserTimeData->initTime);
  }
  // One upload per answer, including those that brought no data.
  EXPECT_EQ(fake.RequestCount(kSaveUrl), std::size(answers));
}

TEST_F(UserDataConverterTest, LegacySettingsOnlyUnderTheGamesKeys) {
  // Exactly kMaxEtcKeyLength, written as a number so that changing the constant fails here; the
  // same key with one more K must be refused.
  const std::string longest(64, 'K');
  struct Case {
    std::string key;
    Json value;
    std::optional<int32_t> stored;  // nothing: refused
  } cases[] = {
      {"BOSS_KEY_CNT", 3, 3},
      {"STAGE_TIME0", 2.9, 2},
      {"STAGE_TIME1", -2.9, -2},
      {"EQ_AUTO_SELL", 1e20, std::numeric_limits<int32_t>::max()},
      {"SAFE_MODE_SETTING", -1e20, std::numeric_limits<int32_t>::min()},
      {longest, 1, 1},
      {longest + "K", 1, std::nullopt},
      {"", 1, std::nullopt},
      {"bgm", 1, std::nullopt},
      {"BGM ", 1, std::nullopt},
      {"BGM\n", 1, std::nullopt},
      {"BÖSE", 1, std::nullopt},
      {"SS_USER_DATA4321", 1, std::nullopt},
      {"SPEC_VERSION", 99, std::nullopt},
      {"LANGUAGE", 99, std::nullopt},
  };
  Json list = Json::array();
  for (const Case& c : cases) list.push_back({{"_key", c.key}, {"_value", c.value}});
  Json answer = {{"data", {{"userData", {{"etcData", {{"_keyValue", list}}}}}}}};
  ASSERT_EQ(Run(Parse(answer.dump())), std::vector<bool>{true});
  // SS_USER_DATA4321, SPEC_VERSION and LANGUAGE have the permitted form, so only the ban on the
  // store's own keys can refuse them. The other refused keys fail on length or on a character.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(plain->HasKey(c.key), c.stored.has_value());
    // Reads with a default that no case stores, so a refused key must give 12345 back. Fractions
    // are cut towards zero, -2.9 becoming -2 and not -3, and 1e20 and -1e20 stop at the limits of
    // int32_t.
    EXPECT_EQ(LocalPrefsEx::getInt(c.key, 12345), c.stored.value_or(12345));
  }
  EXPECT_TRUE(log.Contains("\"SS_USER_DATA4321\" refused"));
  // The line break in the refused key is logged as a question mark, so a key cannot break up the
  // log line.
  EXPECT_TRUE(log.Contains("\"BGM?\" refused"));
  EXPECT_EQ(LocalPrefsEx::getInt("GUEST", 0), 1);  // an unset sign-in counts as guest
}

// ---- The device's legacy records

class UserDataConverterDeviceTest : public UserDataConverterTest {
 protected:
  // Puts the legacy records on the device before any conversion. Level 12 against the server's 35
  // tells which source was used.
  UserDataConverterDeviceTest() {
    legacy::UserData user;
    user._level = 12;
    // At -1 the old balance is passed over and _longGold counts, so this account starts with 7000.
    user._gold = -1;
    user._longGold = 7000;
    LocalPrefsEx::setClass(UserDataConverter::kUserDataKey, user);
    UserSkillData skills;
    // Comes out as type 2 in first place, whereas a default skill record starts with type 0; that
    // shows whether the device's record was read.
    skills._skillList.push_back(std::make_shared<SkillData>(SkillData{0, 2, 0, 0, 0, 0}));
    LocalPrefsEx::setClass(UserDataConverter::kSkillDataKey, skills);
  }
  // Server record of level 35 saved once.
  static std::shared_ptr<LegacyServerUserDataResponse> ServerAnswer() {
    return Parse(R"({"data":{"userData":{"userData":{"_level":35,"_lastSaveTime":5}}}})");
  }
};

// In these cases the choice is skipped only when LAST_UID is set and GUEST is 2, and then the
// device wins. With either condition missing, the dialog opens and its answer decides: 1 gives
// level 12, 0 gives level 35.
TEST_F(UserDataConverterDeviceTest, AccountChoiceOnlyWhenTheSignInLeavesItOpen) {
  struct Case {
    int32_t lastUid, guest;
    std::optional<int32_t> answer;  // nothing: no choice is offered
    int32_t level;
  } cases[] = {
      {0, 0, 1, 12}, {0, 2, 0, 35}, {77, 1, 0, 35}, {77, 2, std::nullopt, 12},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.lastUid << "/" << c.guest);
    LocalPrefsEx::setInt("LAST_UID", c.lastUid);
    LocalPrefsEx::setInt("GUEST", c.guest);
    // Clears the record of the previous case; otherwise the check that nothing is stored before
    // the answer would fail from the second case on.
    data->oriUserData.reset();
    std::function<void(int32_t)> answer;
    std::vector<int32_t> levels;
    // Keeps the callback instead of calling it, so frames can pass while the choice is open. The
    // lambda refers to locals of this pass and is replaced before the next Convert.
    converter->accountSelect = [&](int32_t server, int32_t local, std::function<void(int32_t)> a) {
      levels = {server, local};
      answer = std::move(a);
    };
    clocks.Advance(engine::TimeSpan::FromSeconds(1));
    std::vector<bool> results;
    converter->Convert(ServerAnswer(), [&](bool ok) { results.push_back(ok); });
    for (int i = 0; i < 3; ++i) eng.Step(0.05f);
    EXPECT_EQ(answer != nullptr, c.answer.has_value());
    if (answer) {
      EXPECT_EQ(levels, (std::vector<int32_t>{35, 12}));
      EXPECT_FALSE(data->oriUserData);  // nothing reaches the store before the answer
      answer(*c.answer);
      answer(*c.answer);  // a second press changes nothing
      for (int i = 0; i < 3; ++i) eng.Step(0.05f);
    }
    // Exactly one result, even where the answer was given twice.
    EXPECT_EQ(results, std::vector<bool>{true});
    EXPECT_EQ(data->oriUserData->level, c.level);
    // The device's skill record serves also when the server answer is the source.
    EXPECT_EQ(data->oriUserSkillData->_skillList.at(0)->_idx, 2);
  }
}

// No accountSelect is set, so the device records win although the server answer is valid.
TEST_F(UserDataConverterDeviceTest, DeviceRecordsWithTextsAndTheStorageSale) {
  LocalPrefsEx::setInt("LAST_UID", 77);
  LocalPrefsEx::setString("SAVE_OFFLINE_TIME", "offline");
  LocalPrefsEx::setString("PVP_END_TIME", "");
  // 260 items: the first 30 unequipped grades 0..2 go; equipped ones and grade 3 stay.
  const UserItemData items = kelvaris::testing::LegacyDeviceItems();
  LocalPrefsEx::setClass(UserDataConverter::kItemDataKey, items);

  std::function<void()> button;
  // Holds the button's action back to show that the sale, and everything after it, waits for the
  // press.
  converter->saleNotice = [&](std::function<void()> b) { button = std::move(b); };
  std::vector<bool> results;
  converter->Convert(ServerAnswer(), [&](bool ok) { results.push_back(ok); });
  eng.Step(0.05f);
  ASSERT_TRUE(button);
  EXPECT_FALSE(data->oriUserItemData);
  button();
  for (int i = 0; i < 3; ++i) eng.Step(0.05f);
  EXPECT_EQ(results, std::vector<bool>{true});

  const UserItemData& kept = *data->oriUserItemData;
  // 260 items less the 30 sold. The kept ones are spread over two item types, hence the sum.
  EXPECT_EQ(kept._itemType1.size() + kept._itemType4.size(), 230u);
  // Each sold for level x (250 x grade + 250): 10 each of grades 0, 1 and 2 at level 2.
  EXPECT_EQ(data->oriUserData->gold, 7000 + 10 * (500 + 1000 + 1500));
  EXPECT_EQ(data->oriUserData->level, 12);
  EXPECT_EQ(data->oriUserTimeData->saveOfflineTime, "offline");
  EXPECT_FALSE(data->oriUserTimeData->pvpEndTime);
  // The text has moved into the time record, so its old device key no longer yields it.
  EXPECT_EQ(LocalPrefsEx::getString("SAVE_OFFLINE_TIME"), "");
  EXPECT_EQ(LocalPrefsEx::getInt("GUEST", 0), 1);
}

}  // namespace
