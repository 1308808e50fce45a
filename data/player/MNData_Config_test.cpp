/*
 * Checks how the player store reads settings rows, keeps its clock texts and nickname, and builds
 * the ranking record. The tests fill the store's fields directly and call its methods, with no
 * server behind them. Where a uid matters, a NetworkManager component has to be created first,
 * because the store asks it for the number. The ranking test follows the data furthest: from
 * equipped entries to a record, to wire text, and back through two rounds of parsing.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/player/MNData.h"
#include "data/player/SSItemData.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/serial/Json.h"
#include "online/NetworkManager.h"
#include "online/RankingRecords.h"
#include "online/WireJson.h"
#include "testing/GameTest.h"

namespace {

using engine::serial::Json;

class MNDataConfigTest : public kelvaris::testing::GameTest {
 protected:
  MNDataConfigTest() : GameTest({.player = Player::Local}) {}

  // Leaves cryptValue untouched, so the lookups in these tests answer the plain value.
  static ConfigData Row(std::string key, std::string value) {
    ConfigData row;
    row.key = std::move(key);
    row.value = std::move(value);
    return row;
  }
};

TEST_F(MNDataConfigTest, SettingsAreFoundByExactMemberNameFirstRowWins) {
  // Started before the first read, since the warning comes just once and would otherwise be
  // missed.
  engine::LogCapture log;
  data->SetConfig({Row("ULTRA_ENHANCE_MAX", "9"), Row("storage_max", "300"), Row("storage_max", "400"),
                   Row("ultra_enhance_material_count", "2.5")});
  struct Case {
    ConfigType type;
    std::optional<std::string> text;
    int32_t asInt;
    float asFloat;
  };
  // The second storage_max row, "400", must not show up. "2.5" is a float but no whole number, so
  // it reads 0 as an int.
  const Case cases[] = {
      {ConfigType::ultra_enhance_max, std::nullopt, 0, 0.0f},  // only a row differing in case
      {ConfigType::storage_max, "300", 300, 300.0f},
      {ConfigType::ultra_enhance_material_count, "2.5", 0, 2.5f},
      {ConfigType::user_level_max, std::nullopt, 0, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(engine::text::EnumToString(c.type));
    EXPECT_EQ(data->GetConfig(c.type), c.text);
    EXPECT_EQ(data->GetIntConfig(c.type), c.asInt);
    EXPECT_EQ(data->GetFloatConfig(c.type), c.asFloat);
  }
  // The loop has already read the missing cap once as an int, which logged it. This second read
  // has to stay silent for the count to remain 1.
  data->GetIntConfig(ConfigType::user_level_max);
  EXPECT_EQ(log.Count("user_level_max"), 1) << "a missing level cap is logged once, not every frame";

  // A new list replaces the old one; texts that are no number read 0.
  data->SetConfig({Row("storage_max", "lots"), Row("user_level_max", " 120"), Row("ultra_enhance_max", "1e1")});
  EXPECT_EQ(data->GetIntConfig(ConfigType::storage_max), 0);
  EXPECT_EQ(data->GetFloatConfig(ConfigType::storage_max), 0.0f);
  // A leading space does not stop the number from being read.
  EXPECT_EQ(data->GetIntConfig(ConfigType::user_level_max), 120);
  // The float reader accepts an exponent: "1e1" is 10.
  EXPECT_EQ(data->GetFloatConfig(ConfigType::ultra_enhance_max), 10.0f);
  // The row from the first list is gone, so SetConfig replaces the rows and does not merge them.
  EXPECT_EQ(data->GetConfig(ConfigType::ultra_enhance_material_count), std::nullopt);
  data->SetConfig({});
  EXPECT_EQ(data->GetIntConfig(ConfigType::storage_max), 0);
}

TEST_F(MNDataConfigTest, ClocksEventKindAndNickname) {
  EXPECT_EQ(data->GetInitTime(), std::nullopt);
  data->SetOfflineTime("2024-03-01 10:00:00");
  data->SetInitTime("2024-03-01 00:00:00");
  data->SetPvpEndTime("2024-03-08 00:00:00");
  data->SetLastSaveTime(12.5);
  EXPECT_EQ(data->GetOfflineTime(), "2024-03-01 10:00:00");
  EXPECT_EQ(data->usertimeData.initTime, "2024-03-01 00:00:00");
  EXPECT_EQ(data->GetPvpEndTime(), "2024-03-08 00:00:00");
  EXPECT_EQ(data->GetLastSaveTime(), 12.5);

  // Pairs of the kind before and after one call. 5 lies outside the cycle and must stay.
  const std::pair<int32_t, int32_t> kinds[] = {{0, 1}, {1, 2}, {2, 1}, {5, 5}};
  for (auto [before, after] : kinds) {
    data->SetEventType(before);
    data->SetEventEndTime("end " + std::to_string(before));
    EXPECT_EQ(data->GetEventType(), after) << before;
    EXPECT_EQ(data->GetEventEndTime(), "end " + std::to_string(before));
  }

  // The guest name is built from this uid.
  engine::SceneObject::Create("NetworkManager")->AddComponent<NetworkManager>()->uid = 1234;
  // The saved form exists here so that the test can see it left alone while the working record
  // gets its name.
  data->oriUserData = std::make_shared<NewUserData>();
  data->userData.nickname = "";
  EXPECT_EQ(data->GetNickName(), "guest_1234");
  EXPECT_EQ(data->userData.nickname, "guest_1234");
  EXPECT_EQ(data->oriUserData->nickName, std::nullopt) << "the saved form waits for the next save";
  // Covers the nickname being absent, after the empty text above; both lead to the guest name.
  data->userData.nickname.reset();
  EXPECT_EQ(data->GetNickName(), "guest_1234");
  data->SetNickName("Rook");
  EXPECT_EQ(data->GetNickName(), "Rook");
  EXPECT_EQ(data->GetUid(), 1234);
}

// The marks hold one number per preset: 0 is not equipped, 1 equipped, and 2 equipped in the
// second accessory slot.
std::shared_ptr<SSItemData> Item(int32_t type, int32_t idx, std::vector<int32_t> marks) {
  auto item = std::make_shared<SSItemData>();
  item->type = type;
  item->idx = idx;
  item->lv = 10 + idx;
  item->eqList = std::move(marks);
  return item;
}

TEST_F(MNDataConfigTest, RankingRecordCarriesThePublicBuildAsJsonText) {
  engine::SceneObject::Create("NetworkManager")->AddComponent<NetworkManager>()->uid = 55;
  data->userData.level = 42;
  data->userData.rebirthLv = 3;
  data->userData.wingEqIdx = 2;
  data->userData.heroes = {0, 3, 5};
  data->userData.eqHeroList = {5, 3, 0};
  data->itemData.eqSlotIdx = 0;
  data->itemData.t4 = {Item(4, 21, {0, 1, 0}), Item(4, 22, {2, 0, 0})};  // an accessory of preset 1, one in slot 2
  data->itemData.t1 = {Item(1, 7, {0, 0, 0})};                           // owned, not equipped
  // Item 3 is worn in preset 1 and item 4 in preset 0, so the record shows which preset was read.
  data->itemData.t0 = {Item(0, 3, {0, 1, 0}), Item(0, 4, {1, 0, 0})};
  for (int32_t id = 1; id <= 3; ++id) {
    auto pet = std::make_shared<SSPetData>();
    pet->idx = id;
    pet->lv = id;
    data->petData.pets.push_back(pet);
  }
  // The equip order 3, 1 differs from the order of the pet entries, which shows which of the two
  // the record follows.
  data->petData.eqList1 = {3, 1};
  // The record takes pets from the lookup, so it has to be built from the equip list first.
  data->petData.RefreshData(0);
  auto relic = std::make_shared<SSRelicsData>();
  relic->idx = 17;
  relic->lv = 4;
  data->relicsData.relics = {relic};
  // The null entry must be dropped from the record without a trace.
  data->relicsData.slot1 = {relic, nullptr};
  auto skill = std::make_shared<SSSkillData>();
  skill->skillType = 9;
  skill->lv = 2;
  skill->eqIdx1 = 1;
  data->skillData.skillList = {skill};
  data->skillData.eqSlot1 = {skill};

  RankInfo info = data->CreateRankingInfo();
  EXPECT_FALSE(info.rankUserInfo.has_value());

  Json wire;
  ASSERT_TRUE(engine::serial::ParseJson(WireJson::Write(info), wire));
  EXPECT_EQ(wire.value("uid", -1), 55);
  EXPECT_EQ(wire.value("server", -1), 0);
  EXPECT_EQ(wire.value("lv", -1), 42);
  EXPECT_FALSE(wire.contains("rankUserInfo"));
  // The build travels as text inside the JSON, not as a nested object, hence the second parse
  // below.
  ASSERT_TRUE(wire.at("userInfo").is_string());

  Json build;
  ASSERT_TRUE(engine::serial::ParseJson(wire.at("userInfo").get<std::string>(), build));
  EXPECT_EQ(build.at("heroIdx"), 5);
  EXPECT_EQ(build.at("wingIdx"), 2);
  // CreateRankingInfo does not fill the build's own level; the player's 42 is in the outer lv.
  EXPECT_EQ(build.at("level"), 0);
  EXPECT_EQ(build.at("rbLv"), 3);
  EXPECT_EQ(build.at("heroes"), Json::parse("[3,5]"));
  // Item 4 and accessory 22 are worn in preset 0. Item 7 is owned but has no mark, and item 3 and
  // accessory 21 belong to preset 1.
  ASSERT_EQ(build.at("items").size(), 2u);
  EXPECT_EQ(build.at("items")[0].at("_itemType"), 0);
  EXPECT_EQ(build.at("items")[0].at("_itemIdx"), 4);
  EXPECT_EQ(build.at("items")[1].at("_itemIdx"), 22);
  EXPECT_EQ(build.at("pets"), Json::parse(R"([{"_idx":3,"_cnt":0,"_lv":3},{"_idx":1,"_cnt":0,"_lv":1}])"));
  EXPECT_EQ(build.at("relics"), Json::parse(R"([{"_idx":17,"_cnt":0,"_lv":4}])"));
  ASSERT_EQ(build.at("skills").size(), 1u);
  EXPECT_EQ(build.at("skills")[0].at("_idx"), 9);

  // Another preset shows its own equipment and hero.
  data->itemData.eqSlotIdx = 1;
  // The same store gives another record once the preset changes: hero 3 from the second list
  // entry, items 3 and 21 by their second marks, and no skills because just the first skill slot
  // was filled.
  ASSERT_TRUE(engine::serial::ParseJson(data->CreateRankingInfo().userInfo, build));
  EXPECT_EQ(build.at("heroIdx"), 3);
  ASSERT_EQ(build.at("items").size(), 2u);
  EXPECT_EQ(build.at("items")[0].at("_itemIdx"), 3);
  EXPECT_EQ(build.at("items")[1].at("_itemIdx"), 21);
  EXPECT_TRUE(build.at("skills").empty());
}

}  // namespace
