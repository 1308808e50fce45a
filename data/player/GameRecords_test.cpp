// Equipment items, skill, relic and pet records against the sample tables.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "testing/SampleContent.h"
#include "data/player/ItemData.h"
#include "data/player/MNData.h"
#include "data/player/SSItemData.h"
#include "data/player/SSUserPetData.h"
#include "data/player/SSUserRelicsData.h"
#include "data/player/SSUserSkillData.h"
#include "data/player/UserRelicsData.h"
#include "data/player/UserPetData.h"
#include "data/player/UserSkillData.h"
#include "data/spec/SpecDataManager.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/random/Random.h"
#include "engine/serial/Json.h"
#include "engine/serial/nrbf/Nrbf.h"
#include "engine/store/MemoryStore.h"
#include "flow/MNGame.h"
#include "framework/LocalPrefsEx.h"
#include "testing/GameTest.h"

using engine::LogCapture;
using engine::LogLevel;

namespace {

using kelvaris::testing::SampleSpec;

// Only the grade and its draw weight matter to these tests; the other columns keep their defaults.
std::shared_ptr<SpecGachaItemMetaData> GachaRow(int32_t grade, int32_t rarity) {
  auto row = std::make_shared<SpecGachaItemMetaData>();
  row->grade = grade;
  row->rarity = rarity;
  return row;
}

// Starts on empty tables and installs the sample ones itself, so a test can swap in an edited set
// midway. The fixed seed makes the unscripted draws repeatable.
class GameRecordsTest : public kelvaris::testing::GameTest {
 protected:
  GameRecordsTest() : GameTest({.spec = Spec::Empty, .seed = 7}) {
    Install([](ServerSpecData&) {});
  }

  // Edits a fresh copy of the sample tables each time, so changes from an earlier Install in the
  // same test do not pile up.
  void Install(void (*edit)(ServerSpecData&)) {
    ServerSpecData doc = SampleSpec();
    edit(doc);
    spec->SetServerSpecData(std::move(doc));
  }

  // The tests never hand this store to a record: its creation step makes it MNData::ins, and the
  // records take the player level and the current preset from there.
  MNData* Store(int32_t level) {
    MNData* data = engine::SceneObject::Create("MNData")->AddComponent<MNData>();
    data->userData.level = level;
    return data;
  }

  MNGame* Stage(eStageType type) {
    MNGame* game = engine::SceneObject::Create("MNGame")->AddComponent<MNGame>();
    game->_stageType = type;
    return game;
  }

};

TEST_F(GameRecordsTest, RandomItemGradeFollowsTheRollAndTheStage) {
  Store(12);
  struct Case {
    int roll;
    bool bossStage;
    int level;
    int grade;
  };
  // Each pair sits on a boundary. Ordinary odds give grade 0 up to 50, grade 1 for 51 to 85 and
  // grade 2 from 86; on the boss stage 90 still gives 3 and 91 gives 4.
  const Case cases[] = {
      {50, false, -1, 0}, {51, false, -1, 1}, {85, false, -1, 1}, {86, false, -1, 2},
      {50, true, -1, 2},  {90, true, -1, 3},  {91, true, -1, 4},
      {91, true, 30, 2},  // an explicit level keeps the ordinary odds on the boss stage
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.roll);
    MNGame* game = c.bossStage ? Stage(eStageType::BossEq) : nullptr;
    // The first scripted number is the grade roll, the second becomes the item id.
    fixture.random().ScriptInts({c.roll, 13});
    SSItemData item;
    item.CreateRandomItem(c.level);
    EXPECT_EQ(item.grade, c.grade);
    EXPECT_EQ(item.idx, 13);
    if (!c.bossStage) {
      EXPECT_EQ(item.lv, c.level == -1 ? 12 : c.level);
    }
    // Removed at once, so that the next row does not find this row's stage.
    if (game != nullptr) engine::Object::DestroyImmediate(game->gameObject());
  }
}

TEST_F(GameRecordsTest, BossStageLevelFollowsTheDifficulty) {
  Store(12);
  // The steps are uneven: difficulties 0 to 3 add 15 levels together, and difficulty 4 adds 15
  // more on its own.
  for (auto [difficulty, level] : std::vector<std::pair<int, int>>{{0, 55}, {3, 70}, {4, 85}}) {
    LocalPrefsEx::setInt("BOSS_EQ_STAGE", difficulty);
    MNGame* game = Stage(eStageType::BossEq);
    SSItemData item;
    item.CreateRandomItem(-1);
    EXPECT_EQ(item.lv, level) << difficulty;
    engine::Object::DestroyImmediate(game->gameObject());
  }
  // Without a stage controller the preference is not read: a normal item at the player level.
  fixture.random().ScriptInts({91});
  // The preference still holds 4 from the last round, so level 12 instead of 85 shows that it was
  // not read; the roll of 91 gives grade 2 here, not the boss stage's 4.
  SSItemData item;
  item.CreateRandomItem(-1);
  EXPECT_EQ(item.lv, 12);
  EXPECT_EQ(item.grade, 2);
}

TEST_F(GameRecordsTest, ImportForcesRollsAndTheRowTypeAndMarksAreLazy) {
  ItemData saved;
  saved._itemIdx = 7;  // a helmet row
  saved._itemType = 0;
  saved._itemLevel = 12;
  saved._itemGrade = 2;
  saved._newItemNoti = 1;
  saved._randomCriPer = 5.5f;
  SSItemData item;
  item.Import(saved);
  // The saved type 0 loses to the type of row 7, and the saved critical roll of 5.5 to the fixed
  // 8.
  EXPECT_EQ(item.type, 1);
  EXPECT_EQ(item.randCrtPer, 8.0f);
  EXPECT_EQ(item.randDmgPer, 1.0f);
  EXPECT_EQ(item.randManaPer, 8.0f);
  EXPECT_GT(item.maxHp, 0);
  EXPECT_EQ(item.isNew, 1);  // the import leaves the new flag alone
  EXPECT_EQ(item.ToString(), "Type: 1, Index: 7, Grade: 2, Level: 12");
  // From grade 2 on, a grade counts three levels: 12 + 3 * 2 = 18. Grades 0 and 1 count two each.
  EXPECT_EQ(item.GetItemGradeValue(), 18);

  ItemData out;
  item.Export(out);
  EXPECT_EQ(out._randomCriPer, 8.0f);

  // The import leaves the marks empty; the first read fills in three zeros.
  EXPECT_TRUE(item.eqList.empty());
  EXPECT_EQ(item.GetEqIdx(1), 0);
  EXPECT_EQ(item.eqList, (std::vector<int32_t>{0, 0, 0}));
  EXPECT_FALSE(item.IsEqCheck());
  // Preset 3 here and -1 below are both refused, which makes the two log lines; the marks stay as
  // they were.
  item.SetEq(3, 1);
  EXPECT_EQ(item.GetEqIdx(-1), 0);
  EXPECT_EQ(log.Count("is not 0..2"), 2);
  EXPECT_EQ(item.eqList, (std::vector<int32_t>{0, 0, 0}));
}

TEST_F(GameRecordsTest, CopyFromGivesMarksOfItsOwn) {
  SSItemData source;
  source.lv = 40;
  source.grade = 3;
  source.damage = 900;
  source.SetEq(0, 1);
  SSItemData copy;
  copy.CopyFrom(source);
  EXPECT_EQ(copy.eqList, (std::vector<int32_t>{1, 0, 0}));
  EXPECT_EQ(copy.damage, 900);
  // A mark set on the copy must not show up in the source, as it would if the two shared one list.
  copy.SetEq(1, 2);
  EXPECT_EQ(source.eqList, (std::vector<int32_t>{1, 0, 0}));
  EXPECT_TRUE(copy.IsEqCheck());
}

TEST_F(GameRecordsTest, DrawOddsFollowRarityWithoutTheSetRow) {
  Install([](ServerSpecData& doc) {
    // The usable weights add up to 60 + 30 + 10 = 100. If the set row's 5 were counted too, grade
    // 0 would get 60 of 105, about 11429 draws, which is below the 11600 that the tolerance
    // allows.
    doc.GachaItem = {GachaRow(0, 60), GachaRow(1, 30), GachaRow(2, 10), GachaRow(5, 5), GachaRow(3, -4)};
  });
  std::map<int, int> counts;
  constexpr int kDraws = 20000;
  for (int i = 0; i < kDraws; ++i) {
    SSItemData item;
    item.GachaRandomItem(100, false);
    ++counts[item.grade];
    ASSERT_EQ(item.lv, 100);
    ASSERT_LT(item.idx, 20);
  }
  EXPECT_EQ(counts.size(), 3u);  // no set item, nothing from the negative row
  EXPECT_NEAR(counts[0], kDraws * 0.6, kDraws * 0.02);
  EXPECT_NEAR(counts[1], kDraws * 0.3, kDraws * 0.02);
  EXPECT_NEAR(counts[2], kDraws * 0.1, kDraws * 0.02);

  int setItems = 0;
  for (int i = 0; i < 2000; ++i) {
    SSItemData item;
    item.GachaRandomItem(100, true);
    setItems += item.grade == 5 ? 1 : 0;
  }
  // Checks only that set items can appear with the flag on, not how often.
  EXPECT_GT(setItems, 0);

  Install([](ServerSpecData& doc) { doc.GachaItem = {GachaRow(1, 0), GachaRow(5, 9)}; });
  SSItemData item;
  // Starts at 4, so that the 0 below proves the failed draw wrote the grade: one row has weight 0
  // and the other is the set row, which this call leaves out.
  item.grade = 4;
  item.GachaRandomItem(100, false);
  EXPECT_EQ(item.grade, 0);
  EXPECT_TRUE(log.Contains("no usable tickets"));
}

TEST_F(GameRecordsTest, CardsAndCopiesCarryOverAcrossLevels) {
  // AssassinBackStun: first need 1, then 2 per level.
  SSSkillData skill;
  skill.skillType = static_cast<int32_t>(eSkillType::AssassinBackStun);
  skill.AddCnt(10);  // 1 + 2 + 4, 3 left toward 6
  EXPECT_EQ(skill.lv, 3);
  EXPECT_EQ(skill.cnt, 3);
  EXPECT_EQ(skill.GetNeedCnt(), 6);
  // 3 cards held of the 6 needed.
  EXPECT_FLOAT_EQ(skill.GetExpPer(), 0.5f);

  SSRelicsData relic;  // relic 1: grade 2
  relic.idx = 1;
  // Nine copies are used up exactly, so a level is also gained when the count just equals the
  // need.
  relic.AddCnt(9);  // 2 + 3 + 4
  EXPECT_EQ(relic.lv, 3);
  EXPECT_EQ(relic.cnt, 0);
  EXPECT_EQ(relic.GetNeedCnt(), 5);

  SSPetData pet;
  pet.idx = 1;
  pet.AddCnt(3);  // 1 + 2
  EXPECT_EQ(pet.lv, 2);
  EXPECT_EQ(pet.cnt, 0);
  EXPECT_EQ(log.CountLevel(LogLevel::Error), 0);
}

TEST_F(GameRecordsTest, ANeedThatIsNotPositiveStopsTheLevelLoop) {
  Install([](ServerSpecData& doc) {
    // The first skill level still costs 1, so five cards give level 1 with 4 left; the next need
    // is 0 and ends the loop. A relic of grade 0 needs 0 at level 0 already and keeps its 3
    // copies.
    doc.Skill[0]->needCardUpCnt = 0;
    doc.Relics[0]->grade = 0;
  });
  SSSkillData skill;
  skill.skillType = static_cast<int32_t>(eSkillType::AssassinBackStun);  // the first skill row
  skill.AddCnt(5);
  EXPECT_EQ(skill.lv, 1);
  EXPECT_EQ(skill.cnt, 4);
  // A need of 0 must read as no progress, not as a division by zero.
  EXPECT_FLOAT_EQ(skill.GetExpPer(), 0.0f);

  SSRelicsData relic;
  relic.idx = 1;
  relic.AddCnt(3);
  EXPECT_EQ(relic.lv, 0);
  EXPECT_EQ(relic.cnt, 3);
  EXPECT_EQ(log.Count("is not positive"), 2);
}

TEST_F(GameRecordsTest, PresetEntriesStaySharedThroughTheDeviceForm) {
  SSUserSkillData skills;
  for (eSkillType type : {eSkillType::AssassinBackStun, eSkillType::AssassinKnifeBlades}) {
    auto entry = std::make_shared<SSSkillData>();
    entry->skillType = static_cast<int32_t>(type);
    entry->lv = 2;
    skills.skillList.push_back(entry);
  }
  // Index 0 fills eqSlot1 and index 2 fills eqSlot3. Entry 1 goes in before entry 0, so the
  // changed order after the import is visible; index 3 names no preset.
  skills.AddEqSlot(0, skills.skillList[1]);
  skills.AddEqSlot(2, skills.skillList[1]);
  skills.AddEqSlot(2, skills.skillList[0]);
  skills.AddEqSlot(3, skills.skillList[0]);

  SSUserRelicsData relics;
  for (int id = 1; id <= 17; ++id) {
    auto entry = std::make_shared<SSRelicsData>();
    entry->idx = id;
    // Relic 17 gets level 5 instead of 17, which leaves relic 16 as the highest.
    entry->lv = id == 17 ? 5 : id;
    relics.relics.push_back(entry);
  }
  relics.slot1 = {relics.relics[0], relics.relics[1], relics.relics[16]};
  relics.slot2 = {relics.relics[16]};

  UserSkillData savedSkills;
  skills.Export(savedSkills);
  UserRelicsData savedRelics;
  relics.Export(savedRelics);
  UserSkillData readSkills;
  ASSERT_TRUE(engine::serial::nrbf::Read(engine::serial::nrbf::Write(savedSkills), readSkills));
  UserRelicsData readRelics;
  ASSERT_TRUE(engine::serial::nrbf::Read(engine::serial::nrbf::Write(savedRelics), readRelics));

  SSUserSkillData skillsBack;
  skillsBack.Import(readSkills);
  ASSERT_EQ(skillsBack.skillList.size(), 2u);
  // Compares pointers, not values: the preset must hold the very object of the skill list, so that
  // a later level-up shows in both.
  EXPECT_EQ(skillsBack.eqSlot1, (SSUserSkillData::List{skillsBack.skillList[1]}));
  EXPECT_TRUE(skillsBack.eqSlot2.empty());
  // Preset lists come back in skill-list order.
  EXPECT_EQ(skillsBack.eqSlot3, (SSUserSkillData::List{skillsBack.skillList[0], skillsBack.skillList[1]}));
  EXPECT_EQ(skillsBack.skillList[0]->Id(), 20);
  EXPECT_TRUE(skillsBack.IsSkillEquipped(2, static_cast<int32_t>(eSkillType::AssassinBackStun)));
  skillsBack.RemoveEqSlot(2, *skillsBack.skillList[0]);
  EXPECT_FALSE(skillsBack.IsSkillEquipped(2, *skillsBack.skillList[0]));

  // The store has to exist before the import, because the relic bonuses follow its current preset,
  // 0 at this point.
  MNData* data = Store(1);
  SSUserRelicsData relicsBack;
  relicsBack.Import(readRelics);
  EXPECT_EQ(relicsBack.slot1[2], relicsBack.relics[16]);
  EXPECT_EQ(relicsBack.slot2[0], relicsBack.relics[16]);
  // Preset 0 holds relics of levels 1, 2 and 5: 8 * 50 = 400 attack and 8 * 1000 = 8000 HP.
  EXPECT_EQ(relicsBack.atkValue, (1 + 2 + 5) * 50);
  EXPECT_EQ(relicsBack.hpValue, (1 + 2 + 5) * 1000);
  EXPECT_EQ(relicsBack.GetEqRelicsData(17), relicsBack.relics[16]);
  EXPECT_EQ(relicsBack.GetHighestValue(), relicsBack.relics[15]);
  data->itemData.eqSlotIdx = 1;
  // Changing the preset index alone does not rebuild the lookup; after this call only relic 17
  // counts, 5 * 50 = 250.
  relicsBack.RefreshData();
  EXPECT_EQ(relicsBack.GetEqRelicsData(1), nullptr);
  EXPECT_EQ(relicsBack.atkValue, 250);
}

TEST_F(GameRecordsTest, PetLookupFollowsTheCurrentPresetAndSkipsUnknownIds) {
  MNData* data = Store(1);
  data->itemData.eqSlotIdx = 1;
  UserPetData saved;
  for (int id = 1; id <= 3; ++id) {
    PetData pet;
    pet._idx = id;
    pet._lv = 1;
    saved._myPet.push_back(pet);
  }
  // The current preset is 1, so only _petEqList2 counts and pet 1 reads as not equipped.
  saved._petEqList = {1};
  saved._petEqList2 = {3, 9, 2, 3};
  SSUserPetData pets;
  pets.Import(saved);
  EXPECT_EQ(pets.GetEqPetData(1), nullptr);
  EXPECT_TRUE(pets.IsEqPet(3));
  // The saved order 3, 2 is kept, unlike the skill presets, which come back in main-list order.
  EXPECT_EQ(pets.GetEqPetDataList(), (std::vector{pets.pets[2], pets.pets[1]}));
  EXPECT_EQ(log.Count("skipped"), 2);  // the unknown id 9 and the repeated 3

  pets.AddPetEqIdxList(2, 5);
  EXPECT_TRUE(log.Contains("preset 5 is not 0..2"));
  EXPECT_EQ(pets.GetPetEqIdxList(-1), nullptr);
}

}  // namespace
