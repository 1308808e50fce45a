/*
 * Tests the spec store through installs of the sample files and of small inline JSON documents
 * whose results can be worked out by hand. Each test parses text into rows, installs them and
 * checks lookups, computed values and the captured log, since many misses show up only as an error
 * line. The log is cleared after an install wherever the following count must cover the lookups
 * alone. The last test connects the language manager and then destroys the store.
 */
#include "testing/SampleContent.h"
#include "data/spec/SpecDataManager.h"
#include "framework/LanguageManager.h"
#include "framework/TextRowSource.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "data/player/SSItemData.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/serial/Json.h"
#include "engine/store/MemoryStore.h"
#include "testing/GameTest.h"

using engine::LogCapture;
using engine::LogLevel;

namespace {

using kelvaris::testing::ReadContent;

// EXPECT does not stop the test: after a parse error the document is still returned with whatever
// was read, and later checks may fail as a consequence.
ServerSpecData ParseSpec(std::string_view text) {
  ServerSpecData doc;
  auto status = engine::serial::FromJson(text, doc);
  EXPECT_TRUE(status) << status.message();
  return doc;
}

std::vector<LanguageMetaData> ParseTexts(std::string_view text) {
  std::vector<LanguageMetaData> rows;
  auto status = engine::serial::FromJson(text, rows);
  EXPECT_TRUE(status) << status.message();
  return rows;
}

// Starts each test with a store that holds no rows. The store, the captured log and the preference
// store (spec, log, plain) come from the base fixture.
class SpecStoreTest : public kelvaris::testing::GameTest {
 protected:
  SpecStoreTest() : GameTest({.spec = Spec::Empty}) {}

  // The two installs do not depend on each other, because names and descriptions are resolved when
  // asked for and not while installing.
  void InstallSample() {
    spec->SetServerLanguageData(ParseTexts(ReadContent("kelvaris-ss-EN-1.json")));
    spec->SetServerSpecData(ParseSpec(ReadContent("kelvaris-ss-spec-1.json")));
  }
};

TEST_F(SpecStoreTest, InstallsTheSampleContent) {
  // TextOf reaches the store through Instance(), so names of rows could not be resolved if this
  // were another object.
  EXPECT_EQ(SpecDataManager::Instance().get(), spec);
  EXPECT_FALSE(spec->IsDataLoaded());
  InstallSample();
  EXPECT_TRUE(spec->IsDataLoaded());
  // No error here also means that the sample has no null rows and no repeated text key, text id or
  // level.
  EXPECT_EQ(log.CountLevel(LogLevel::Error), 0);

  // These counts belong to the sample files and have to change together with them.
  EXPECT_EQ(spec->Languages().size(), 578u);
  EXPECT_EQ(spec->Skill().size(), 20u);
  EXPECT_EQ(spec->Item().size(), 25u);
  EXPECT_EQ(spec->Pet().size(), 23u);
  EXPECT_EQ(spec->Relics().size(), 33u);
  EXPECT_EQ(spec->ItemGradeValue().size(), 6u);
  EXPECT_EQ(spec->Pvp().size(), 13u);
  EXPECT_EQ(spec->ItemFactor().size(), 9u);
  EXPECT_EQ(spec->SetItemFactor().size(), 9u);
  EXPECT_EQ(spec->PrimalItemFactor().size(), 9u);
  EXPECT_EQ(spec->GachaItem().size(), 4u);
  EXPECT_EQ(spec->Exp().size(), 100u);
  EXPECT_EQ(spec->VideoUrls().size(), 5u);
  EXPECT_EQ(spec->PatchNote().size(), 2u);

  // Enumerations arrive by member name.
  EXPECT_EQ(spec->GetSpecItemData(20)->itemType, eEquipmentType::Weapon);
  EXPECT_EQ(spec->GetSpecItemData(4)->itemType, eEquipmentType::Helmet);
  // By position, not by lookup: this also shows that the table keeps the document's order.
  EXPECT_EQ(spec->ItemFactor()[2]->stats, eStats::CriticalDamage);
  EXPECT_EQ(spec->VideoUrls()[0]->reward_type, RewardType::JEWEL);
  EXPECT_EQ(spec->VideoUrls()[3]->type, VideoUrlType::STREAMER);

  // What the game relies on in the sample: every skill type, item, grade, stat and pet has its row,
  // the named text rows are there, and every point total from 0 on has a tier.
  for (int t : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 100, 101, 102, 103}) {
    auto row = spec->GetSpecSkillData(static_cast<eSkillType>(t));
    // ASSERT, because the next lines dereference the row.
    ASSERT_TRUE(row) << t;
    EXPECT_FALSE(row->GetName().empty()) << t;
    EXPECT_FALSE(row->GetDesc().empty()) << t;
  }
  for (int id = 0; id < 25; ++id) EXPECT_FALSE(spec->GetSpecItemData(id)->GetName().empty()) << id;
  // Grade 5 is the set grade, which needs a grade row like the others.
  for (int grade = 0; grade <= 5; ++grade) EXPECT_TRUE(spec->GetSpecItemGradeData(grade)) << grade;
  for (int id = 1; id <= 23; ++id) EXPECT_FALSE(spec->GetSpecPetData(id)->GetDesc().empty()) << id;
  for (int id = 1; id <= 33; ++id) EXPECT_FALSE(spec->GetSpecRelicsData(id)->GetName().empty()) << id;
  // Steps through the tiers and far into the open-ended last one. ASSERT stops at the first point
  // without a tier instead of reporting thousands.
  for (int point = 0; point <= 120000; point += 7) ASSERT_TRUE(spec->GetSpecMyPvpData(point)) << point;
  EXPECT_EQ(spec->GetSpecSkillData(eSkillType::AssassinBackStun)->GetName(), "Back Stab");
  // Compares pointers: the id and the key must lead to the same row object, not just to equal
  // texts.
  EXPECT_EQ(spec->GetLanguageData(800191), spec->GetLanguageData("local_304"));
  ASSERT_TRUE(spec->GetExp(100));
  EXPECT_EQ(spec->GetExp(100)->lv, 100);
  EXPECT_EQ(log.CountLevel(LogLevel::Error), 0);

  // Every item of every grade completes without a missing row.
  for (int id = 0; id < 25; ++id) {
    for (int grade = 0; grade <= 5; ++grade) {
      SSItemData item;
      item.idx = id;
      item.grade = grade;
      item.lv = grade == 5 ? 100 : 50;
      // With AI true no preference is written and no menu is touched, so the loop exercises only
      // the type and the stats.
      spec->ItemSetting(item, false, true);
      // The sum only shows that something was written; a missing grade or factor row is caught by
      // the error count after the loop.
      EXPECT_GT(item.damage + item.maxHp + item.maxMana + item.damagePer + item.criticalDmg + item.moveSpeed +
                    item.manaSpeed + item.atkSpd + item.criticalPer,
                0.0f)
          << id << " " << grade;
    }
  }
  EXPECT_EQ(log.CountLevel(LogLevel::Error), 0);

  // The Korean rows carry the same keys.
  spec->SetServerLanguageData(ParseTexts(ReadContent("kelvaris-ss-KR-1.json")));
  // Still 578 and not 1156: the second install replaces the rows instead of adding to them.
  EXPECT_EQ(spec->Languages().size(), 578u);
  EXPECT_TRUE(spec->GetLanguageData("local_304"));
  EXPECT_EQ(log.CountLevel(LogLevel::Error), 0);
}

TEST_F(SpecStoreTest, RepeatedKeysKeepTheFirstRowAndInstallationGoesOn) {
  spec->SetServerLanguageData(ParseTexts(R"([
    {"id": 1, "name": "local_1", "desc": "first"},
    {"id": 2, "name": "local_1", "desc": "same key"},
    {"id": 1, "name": "local_3", "desc": "same id"},
    {"id": 4, "name": "local_4", "desc": "after"}])"));
  // Count finds a piece of text within the message, so the rest of the line may change without
  // breaking the test.
  EXPECT_EQ(log.Count("name:local_1"), 1);
  EXPECT_EQ(log.Count("id:1"), 1);
  // All four rows stay in the list; a repeated one is only left out of the index in which it came
  // second.
  EXPECT_EQ(spec->Languages().size(), 4u);
  EXPECT_EQ(spec->GetLanguageData("local_1")->desc, "first");
  EXPECT_EQ(spec->GetLanguageData(1)->desc, "first");
  EXPECT_EQ(spec->GetLanguageData(2)->desc, "same key");  // each key keeps its own first row
  // The third row lost id 1 to the first row but is still reached by its own key.
  EXPECT_EQ(spec->GetLanguageData("local_3")->desc, "same id");
  EXPECT_EQ(spec->GetLanguageData(4)->desc, "after");

  // A null row is no row; a repeated level keeps its first row; the flag is set once the install ends.
  spec->SetServerSpecData(ParseSpec(R"({
    "Exp": [{"lv": 1, "exp": 10}, {"lv": 2, "exp": 20}, {"lv": 1, "exp": 99}, {"lv": 3, "exp": 30}],
    "Skill": [null, {"id": 7}]})"));
  EXPECT_TRUE(spec->IsDataLoaded());
  EXPECT_EQ(log.Count("lv:1"), 1);
  EXPECT_EQ(log.Count("null row"), 1);
  EXPECT_EQ(spec->GetExp(1)->exp, 10);
  EXPECT_EQ(spec->GetExp(3)->exp, 30);
  // The repeated level 1 row is kept in the table, although GetExp(1) answers the first one.
  EXPECT_EQ(spec->Exp().size(), 4u);
  ASSERT_EQ(spec->Skill().size(), 1u);
  EXPECT_TRUE(spec->Item().empty());  // a table the document leaves out is empty

  // Installing again starts from empty tables; rows handed out before stay as they were.
  auto kept = spec->GetExp(2);
  spec->SetServerSpecData(ParseSpec(R"({"Exp": [{"lv": 5, "exp": 50}]})"));
  // Level 1 was in the previous document only, so finding it would mean the index had not been
  // emptied.
  EXPECT_FALSE(spec->GetExp(1));
  EXPECT_FALSE(spec->GetExp(2));
  EXPECT_EQ(spec->GetExp(5)->exp, 50);
  EXPECT_TRUE(spec->Skill().empty());
  // The shared pointer keeps the row alive after the store has let go of it.
  EXPECT_EQ(kept->exp, 20);
  spec->SetServerLanguageData(ParseTexts(R"([{"id": 9, "name": "local_9", "desc": "new"}])"));
  // Cleared so that the single error counted below can only come from the miss on local_1.
  log.Clear();
  EXPECT_EQ(spec->GetLanguageData("local_1"), nullptr);
  EXPECT_EQ(spec->GetLanguageData(9)->desc, "new");
  EXPECT_EQ(log.CountLevel(LogLevel::Error), 1);
}

TEST_F(SpecStoreTest, LookupsAnswerTheFirstMatchOrNothing) {
  spec->SetServerLanguageData(ParseTexts(R"([{"id": 500, "name": "skillName_x", "desc": "Spear"}])"));
  spec->SetServerSpecData(ParseSpec(R"({
    "Skill": [{"id": 2, "skillType": "AssassinSpear", "unlockLevel": 3, "name_key": 500},
              {"id": 9, "skillType": "AssassinSpear", "unlockLevel": 7, "name_key": 0, "desc_key": -1},
              {"id": 19, "skillType": 103, "unlockLevel": -1, "desc_key": 777}],
    "Item": [{"id": 0}, {"id": 3, "itemType": "Shoes"}],
    "ItemGradeValue": [{"id": 4, "grade": 4}],
    "Pet": [{"id": 5, "grade": 2}, {"id": 5, "grade": 3}],
    "Relics": [{"id": 33, "skillId": 15}],
    "Pvp": [{"id": 0, "minPoint": 0, "maxPoint": 9}]})"));
  // From here on an entry in the log can only come from a lookup.
  log.Clear();

  EXPECT_EQ(spec->GetSpecSkillData(eSkillType::AssassinSpear)->id, 2);  // earlier of two rows of the type
  EXPECT_EQ(spec->GetSpecSkillData(eSkillType::Cherryblossomblow)->id, 19);  // a number for the member
  EXPECT_FALSE(spec->GetSpecSkillData(eSkillType::FireOrb));
  EXPECT_EQ(spec->GetSpecSkillData(9)->unlockLevel, 7);
  // A row with unlockLevel 3 exists, but no row with id 3: the two integer lookups must not be
  // mixed up.
  EXPECT_FALSE(spec->GetSpecSkillData(3));
  EXPECT_EQ(spec->GetUnlockSpecSkill(7)->id, 9);
  // -1 is searched for like any other level and has no special meaning in the lookup.
  EXPECT_EQ(spec->GetUnlockSpecSkill(-1)->id, 19);
  EXPECT_FALSE(spec->GetUnlockSpecSkill(4));
  EXPECT_EQ(spec->GetSpecItemData(3)->itemType, eEquipmentType::Shoes);
  EXPECT_FALSE(spec->GetSpecItemData(1));
  EXPECT_EQ(spec->GetSpecItemGradeData(4)->grade, 4);
  EXPECT_FALSE(spec->GetSpecItemGradeData(5));
  // Two pets share id 5; the earlier one, of grade 2, has to win.
  EXPECT_EQ(spec->GetSpecPetData(5)->grade, 2);
  EXPECT_FALSE(spec->GetSpecPetData(6));
  EXPECT_EQ(spec->GetSpecRelicsData(33)->skillId, 15);
  EXPECT_FALSE(spec->GetSpecRelicsData(1));
  EXPECT_EQ(spec->GetSpecPvpData(0)->maxPoint, 9);
  EXPECT_FALSE(spec->GetSpecPvpData(1));
  EXPECT_FALSE(spec->GetExp(1));
  EXPECT_EQ(log.entries().size(), 0u);  // table misses are silent

  // The same row object every time: callers may keep it.
  EXPECT_EQ(spec->GetSpecSkillData(2).get(), spec->Skill()[0].get());

  // Names and descriptions through the text rows; a key of 0 or below never asks.
  EXPECT_EQ(spec->GetSpecSkillData(2)->GetName(), "Spear");
  // name_key 0 and desc_key -1 cover both sides of the "0 or below" rule, and the log check that
  // follows proves that no lookup was made.
  EXPECT_EQ(spec->GetSpecSkillData(9)->GetName(), "");
  EXPECT_EQ(spec->GetSpecSkillData(9)->GetDesc(), "");
  EXPECT_EQ(log.entries().size(), 0u);
  // Key 777 is positive but has no text row, so the answer is also empty, this time with a log
  // line.
  EXPECT_EQ(spec->GetSpecSkillData(19)->GetDesc(), "");
  EXPECT_EQ(log.Count("로컬데이터가 없습니다. id:777"), 1);
  EXPECT_EQ(spec->GetLanguageData("local_9"), nullptr);
  EXPECT_EQ(log.Count("로컬데이터가 없습니다. name:local_9"), 1);

  // The by-type answer follows a new install.
  spec->SetServerSpecData(ParseSpec(R"({"Skill": [{"id": 9, "skillType": "AssassinSpear"}]})"));
  // The by-type index keeps the first row it gets, so without being emptied on install it would
  // still answer id 2.
  EXPECT_EQ(spec->GetSpecSkillData(eSkillType::AssassinSpear)->id, 9);
  EXPECT_FALSE(spec->GetSpecSkillData(eSkillType::Cherryblossomblow));
}

// Offers just what the GetSpecMyPvpData template uses: a static ins that can be tested for null,
// and GetPvpPoint(). The real player-data store is not needed.
struct FakeStore {
  struct Player {
    int points = 0;
    int GetPvpPoint() const { return points; }
  };
  static inline Player* ins = nullptr;
};

TEST_F(SpecStoreTest, ArenaTiersAndTopPercentage) {
  InstallSample();
  struct Case {
    int point;
    int tier;  // -1: none
  };
  // The points sit on both sides of tier borders, such as 299 and 300 or 4999 and 5000. 2000000000
  // checks the open end of the last tier, and -1 lies below the first minPoint.
  for (Case c : std::vector<Case>{{0, 0}, {299, 0}, {300, 1}, {599, 1}, {4499, 10}, {4500, 11}, {4999, 11},
                                  {5000, 12}, {99999, 12}, {2000000000, 12}, {-1, -1}}) {
    auto tier = spec->GetSpecMyPvpData(c.point);
    EXPECT_EQ(tier ? tier->id : -1, c.tier) << c.point;
  }

  // Without a player-data store there is no own tier; with one, its points decide.
  EXPECT_FALSE(spec->GetSpecMyPvpData<FakeStore>());
  FakeStore::Player player{650};
  FakeStore::ins = &player;
  // 599 points still gave tier 1 above; 650 points are in tier 2.
  EXPECT_EQ(spec->GetSpecMyPvpData<FakeStore>()->id, 2);
  // The pointer is static and would otherwise outlive the local player it refers to.
  FakeStore::ins = nullptr;

  // A gap between two ranges holds no tier; the percentage is measured against maxPoint and not
  // clamped above the last tier's range.
  spec->SetServerSpecData(ParseSpec(R"({"Pvp": [
    {"id": 0, "minPoint": 0, "maxPoint": 899, "percentMin": 100, "percentMax": 50},
    {"id": 1, "minPoint": 1000, "maxPoint": 1999, "percentMin": 50, "percentMax": 40},
    {"id": 2, "minPoint": 3000, "maxPoint": 3999, "percentMin": 10, "percentMax": 0}]})"));
  // 950 falls between 899 and 1000, and 2500 below falls between 1999 and 3000.
  EXPECT_FALSE(spec->GetSpecMyPvpData(950));
  EXPECT_EQ(spec->GetSpecMyPvpData(1999)->id, 1);
  EXPECT_EQ(spec->GetSpecMyPvpData(2500), nullptr);
  EXPECT_NEAR(spec->GetMyPvpRankPercent(1500), 50.0f - 10.0f * 1500.0f / 1999.0f, 1e-4f);
  // The same value as a plain number, so that an error shared by the code and the formula above
  // would still show.
  EXPECT_NEAR(spec->GetMyPvpRankPercent(1500), 42.496f, 1e-3f);
  // 7998 is twice the last maxPoint: 10 - (10 - 0) * 2 = -10, a negative percentage that is passed
  // on as it is.
  EXPECT_FLOAT_EQ(spec->GetMyPvpRankPercent(7998), -10.0f);
  log.Clear();
  EXPECT_EQ(spec->GetMyPvpRankPercent(950), 0.0f);
  // The table has rows, so the tier lookup stays silent and only the percentage logs.
  EXPECT_EQ(log.CountLevel(LogLevel::Error), 1);

  // An empty table: no tier and no percentage, logged.
  spec->SetServerSpecData(ParseSpec("{}"));
  log.Clear();
  EXPECT_FALSE(spec->GetSpecMyPvpData(100));
  EXPECT_EQ(spec->GetMyPvpRankPercent(100), 0.0f);
  // At least one, because both calls report the empty table and the percentage adds a line of its
  // own.
  EXPECT_GE(log.CountLevel(LogLevel::Error), 1);
}

// Grade 2 and 5 coefficients and factors chosen so every result is exact in float. With enhance 2
// and ultra 4: M = 1 + 0.5 * 2 + 0.25 * 4 = 3, K = 1 + 0.5 * 2 = 2.
constexpr const char* kStatTables = R"({
  "Item": [
    {"id": 1, "itemType": "Helmet", "maxHp": 100, "maxMana": 1, "damagePer": 0.01},
    {"id": 2, "itemType": "Weapon", "damage": 40, "criticalPer": 1},
    {"id": 3, "itemType": "Gloves", "damage": 10, "atkSpd": 0.5, "manaSpeed": 0.1},
    {"id": 4, "itemType": "Shoes", "moveSpeed": 0.1},
    {"id": 5, "itemType": "Accessory", "maxHp": 50, "criticalDmg": 0.1}],
  "ItemGradeValue": [
    {"id": 2, "damagePer": 0.5, "criticalPer": 3, "criticalDmg": 0.25, "maxMana": 4, "manaSpeed": 0.75,
     "moveSpeed": 1.5, "damage": 2, "atkSpd": 0.5, "maxHp": 10},
    {"id": 5, "damagePer": 0.5, "criticalPer": 3, "criticalDmg": 0.25, "maxMana": 4, "manaSpeed": 0.75,
     "moveSpeed": 1.5, "damage": 2, "atkSpd": 0.5, "maxHp": 10}],
  "ItemFactor": [
    {"stats": "DamagePer", "constFactor": 1, "enhanceFactor": 0.5, "ultraEnhanceFactor": 0.25},
    {"stats": "CriticalPer", "constFactor": 1, "enhanceFactor": 0.5, "ultraEnhanceFactor": 0.25},
    {"stats": "CriticalDamage", "constFactor": 1, "enhanceFactor": 0.5, "ultraEnhanceFactor": 0.25},
    {"stats": "MaxMana", "constFactor": 1, "enhanceFactor": 0.5, "ultraEnhanceFactor": 0.25},
    {"stats": "ManaSpeed", "constFactor": 1, "enhanceFactor": 0.5, "ultraEnhanceFactor": 0.25},
    {"stats": "MoveSpeed", "constFactor": 1, "enhanceFactor": 0.5, "ultraEnhanceFactor": 0.25},
    {"stats": "Damage", "constFactor": 1, "enhanceFactor": 0.5, "ultraEnhanceFactor": 0.25},
    {"stats": "AtkSpeed", "constFactor": 1, "enhanceFactor": 0.5, "ultraEnhanceFactor": 0.25},
    {"stats": "MaxHp", "constFactor": 1, "enhanceFactor": 0.5, "ultraEnhanceFactor": 0.25}],
  "SetItemFactor": [
    {"stats": "DamagePer", "constFactor": 2, "enhanceFactor": 0.5, "ultraEnhanceFactor": 0.25},
    {"stats": "CriticalPer", "constFactor": 2, "enhanceFactor": 0.5, "ultraEnhanceFactor": 0.25},
    {"stats": "MaxMana", "constFactor": 2, "enhanceFactor": 0.5, "ultraEnhanceFactor": 0.25},
    {"stats": "ManaSpeed", "constFactor": 2, "enhanceFactor": 0.5, "ultraEnhanceFactor": 0.25},
    {"stats": "MoveSpeed", "constFactor": 2, "enhanceFactor": 0.5, "ultraEnhanceFactor": 0.25},
    {"stats": "Damage", "constFactor": 2, "enhanceFactor": 0.5, "ultraEnhanceFactor": 0.25},
    {"stats": "AtkSpeed", "constFactor": 2, "enhanceFactor": 0.5, "ultraEnhanceFactor": 0.25},
    {"stats": "MaxHp", "constFactor": 2, "enhanceFactor": 0.5, "ultraEnhanceFactor": 0.25}]})";

// Runs both formulas over one table of expected values, then the missing-row paths, which answer 0
// and log.
TEST_F(SpecStoreTest, ItemStatFormulasForNormalAndSetItems) {
  spec->SetServerSpecData(ParseSpec(kStatTables));
  log.Clear();
  struct Case {
    eStats stat;
    float level;
    float normal;  // base value 100
    float set;
  };
  // Expected values are written out term by term in the order of the formulas. DamagePer at level
  // 20: the normal scale is 20 / 10 + 1 = 3, giving 1 + 3 * 0.5 * 3 = 5.5, while the set formula
  // uses the level itself and gives 2 + 0.5 * 20 * 3 = 32.
  const std::vector<Case> cases = {
      {eStats::DamagePer, 20, 1 + 3 * 0.5f * 3, 2 + 0.5f * 20 * 3},
      {eStats::CriticalPer, 20, 1 + 3 + 2 * 20, 2},
      {eStats::MaxMana, 20, 1 + 4 + 2 + 4, 2 + 4 + 2 + 4},
      {eStats::ManaSpeed, 20, 1.75f, 2.75f},
      {eStats::MoveSpeed, 20, 2.5f, 3.5f},
      {eStats::Damage, 20, 1 + (100 + 2 * 20) * 3, 2 + 2 * 20 * 3},
      {eStats::AtkSpeed, 20, 1 + (100 + 3 * 0.5f) * 2, 2},
      {eStats::MaxHp, 20, 1 + (100 + 10 * 20) * 3, 2 + 10 * 20 * 3},
      {eStats::DamagePer, 0, 1 + 1 * 0.5f * 3, 2},  // level scale 1 at level 0 for normal items
      {eStats::AtkSpeed, 0, 1 + (100 + 0.5f) * 2, 2},
      {eStats::CriticalPer, 0, 1 + 3, 2},
  };
  for (const Case& c : cases) {
    // Compared exactly and not within a tolerance, which holds only as long as the coefficients
    // above give exact floats. Changing them may call for a near comparison.
    EXPECT_EQ(spec->GetItemStatsValue(c.stat, 100, c.level, 2, 2, 4), c.normal)
        << engine::text::EnumToString(c.stat) << " L" << c.level;
    EXPECT_EQ(spec->GetSetItemStatsValue(c.stat, c.level, 5, 2, 4), c.set)
        << engine::text::EnumToString(c.stat) << " L" << c.level;
  }
  EXPECT_EQ(log.entries().size(), 0u);

  // Critical damage at level 0 is the constant alone; the set table has no row for it.
  EXPECT_EQ(spec->GetItemStatsValue(eStats::CriticalDamage, 100, 0, 2, 2, 4), 1.0f);
  EXPECT_EQ(spec->GetItemStatsValue(eStats::CriticalDamage, 100, 20, 2, 2, 4), 1 + 0.25f * 20 * 3);
  // The result is 0 and not the constant 2 of the other set rows: without a factor row nothing is
  // computed.
  EXPECT_EQ(spec->GetSetItemStatsValue(eStats::CriticalDamage, 20, 5, 2, 4), 0.0f);
  EXPECT_EQ(log.Count("아이템 계수정보 누락:CriticalDamage"), 1);
  // No grade row has id 7, so the call ends before the factor table is searched.
  EXPECT_EQ(spec->GetItemStatsValue(eStats::Damage, 100, 20, 7, 0, 0), 0.0f);
  EXPECT_EQ(log.Count("아이템 등급정보 누락:7"), 1);
  // No factor row carries this value, so the 0 comes from the missing row and not from the end of
  // the switch.
  EXPECT_EQ(spec->GetItemStatsValue(static_cast<eStats>(9), 100, 20, 2, 0, 0), 0.0f);
}

// Each item starts with chosen values in some fields, so the test can tell a field that was
// written from one that was left alone.
TEST_F(SpecStoreTest, ItemSettingFillsTypeFlagsAndStats) {
  spec->SetServerSpecData(ParseSpec(kStatTables));
  log.Clear();

  // A normal helmet, level 1, enhance 2, ultra 1: M = 2.25. Only the stats its row has are written,
  // integer stats truncated (248.5 → 248); the rest keep what they held.
  SSItemData helmet;
  helmet.idx = 1;
  // Deliberately not the helmet's type, so the 1 expected below must come from the item row.
  helmet.type = 3;
  helmet.lv = 1;
  helmet.grade = 2;
  helmet.enhanceGrade = 2;
  helmet.ultraEnhanceGrade = 1;
  helmet.criticalPer = 7.0f;
  helmet.damage = 13;
  spec->ItemSetting(helmet, true, false);
  EXPECT_EQ(helmet.type, 1);
  EXPECT_EQ(helmet.isNew, 1);
  // The default of -1 keeps a missing key from passing for a stored 0 or 1. The key ends in the
  // type, not in the item's id.
  EXPECT_EQ(plain->GetInt("ITEM_NEW_NOTI_1", -1), 1);
  // 1 + (100 + 10 * 1) * 2.25 = 248.5 before truncation.
  EXPECT_EQ(helmet.maxHp, 248);
  // Constant, grade value and the two enhance grades make 8. The row's own maxMana of 1 only
  // switches the stat on.
  EXPECT_EQ(helmet.maxMana, 1 + 4 + 2 + 1);
  // The level scale is 1 / 10 + 1 = 1.1, which float cannot hold exactly, hence the tolerant
  // comparison.
  EXPECT_FLOAT_EQ(helmet.damagePer, 1 + 1.1f * 0.5f * 2.25f);
  EXPECT_EQ(helmet.criticalPer, 7.0f);
  EXPECT_EQ(helmet.damage, 13);

  // Not new: the flag and the preference go to 0.
  spec->ItemSetting(helmet, false, false);
  EXPECT_EQ(helmet.isNew, 0);
  EXPECT_EQ(plain->GetInt("ITEM_NEW_NOTI_1", -1), 0);

  // The arena opponent's form leaves the flag and the preferences alone, and still computes.
  SSItemData gloves;
  gloves.idx = 3;
  gloves.lv = 20;
  gloves.grade = 2;
  gloves.enhanceGrade = 2;
  gloves.ultraEnhanceGrade = 4;
  // ItemSetting writes only 0 or 1 here, so a 5 that survives proves the flag was not touched,
  // even with newItem true.
  gloves.isNew = 5;
  spec->ItemSetting(gloves, true, true);
  EXPECT_EQ(gloves.type, 2);
  EXPECT_EQ(gloves.isNew, 5);
  EXPECT_FALSE(plain->HasKey("ITEM_NEW_NOTI_2"));
  EXPECT_EQ(gloves.damage, 1 + (10 + 2 * 20) * 3);
  // The level scale 3 times 0.5 gives 1.5; with the base 0.5 that is 2, doubled by K and raised by
  // the constant to 5.
  EXPECT_EQ(gloves.atkSpd, 1 + (0.5f + 3 * 0.5f) * 2);
  EXPECT_EQ(gloves.manaSpeed, 1.75f);

  // A set weapon writes the four stats of its type from the set formulas, grade 5 whatever the row.
  SSItemData weapon;
  weapon.idx = 2;
  weapon.lv = 20;
  // This grade selects the set formulas; the row's base damage of 40 then plays no part in the 122
  // expected below.
  weapon.grade = 5;
  weapon.enhanceGrade = 2;
  weapon.ultraEnhanceGrade = 4;
  weapon.maxHp = 77;
  spec->ItemSetting(weapon, false, true);
  EXPECT_EQ(weapon.type, 0);
  EXPECT_EQ(weapon.damage, 2 + 2 * 20 * 3);
  EXPECT_EQ(weapon.damagePer, 2 + 0.5f * 20 * 3);
  // The constant of the set factor row alone; the grade's criticalPer of 3 is not added for set
  // items.
  EXPECT_EQ(weapon.criticalPer, 2.0f);
  EXPECT_EQ(weapon.criticalDmg, 0.0f);  // no set factor row for it: logged, 0 written
  EXPECT_EQ(log.Count("아이템 계수정보 누락:CriticalDamage"), 1);
  // Hit points are not among the four stats of a weapon, so the earlier value stays.
  EXPECT_EQ(weapon.maxHp, 77);

  // An id without an item row changes nothing.
  SSItemData unknown;
  unknown.idx = 99;
  unknown.type = 4;
  unknown.lv = 10;
  spec->ItemSetting(unknown, true, false);
  EXPECT_EQ(unknown.type, 4);
  // newItem was true, yet the flag stays 0, because the missing row ends the call before any
  // write.
  EXPECT_EQ(unknown.isNew, 0);
  EXPECT_FALSE(plain->HasKey("ITEM_NEW_NOTI_4"));
  EXPECT_EQ(log.Count("no item row for id 99"), 1);
}

}  // namespace

// Covers the path from the language manager to the store through the registered text-row source,
// including what happens when the store goes away.
TEST_F(SpecStoreTest, LanguageManagerReadsTheInstalledRows) {
  InstallSample();
  auto* lm = engine::SceneObject::Create("LanguageManager")->AddComponent<LanguageManager>();
  EXPECT_FALSE(lm->GetText("local_304").empty());
  // The key and the id of one row have to give the same text through the manager as well.
  EXPECT_EQ(lm->GetText("local_304"), lm->GetText(800191));
  // This name is resolved by the row through the store itself and does not pass through the
  // manager.
  EXPECT_EQ(spec->GetSpecSkillData(2)->GetName(), "Shadow Spear");
  // Destroying the object detaches the store, which withdraws it as the current text source. The
  // spec pointer must not be used after this, so it comes last.
  engine::Object::DestroyImmediate(spec->gameObject());
  EXPECT_EQ(TextRowSource::Current(), nullptr);
  // The manager outlives its source and answers an empty text for a key it could resolve before.
  EXPECT_EQ(lm->GetText("local_304"), "");
}
