// The legacy ranking answer: read by exact key through its nested rows; the rows copy the player's records.
#include "data/player/legacy/ResponsePacketUserRankData.h"

#include <gtest/gtest.h>

#include "engine/serial/Json.h"

namespace {

// The own row lists its keys in another order than the struct declares them, with data last
// instead of first, so the values must be found by name. Checks then go down from the answer to
// the row, the picture and its lists.
TEST(ResponsePacketUserRankData, ReadsEveryLevelByExactKey) {
  KelvarisLegacy::ResponsePacketUserRankData answer;
  ASSERT_TRUE(engine::serial::FromJson(R"({"code":200,"msg":"ok","data":{
      "my_rank_info":{"stage":120,"rank":7,"nickname":"me","data":{"nickname":"me","equipped_hero":3,
        "equipped_wing":2,"rebirth_level":1,
        "equipped_items":[{"_itemLevel":5,"_itemType":1,"_itemIdx":11,"_itemGrade":4,"_enhanceGrade":2,
                           "_ultraEnhanceGrade":1}],
        "equipped_pets":[{"_idx":9,"_lv":3}],"equipped_skills":[{"_idx":4,"_lv":6}],
        "equipped_relics":[{"_idx":20,"_lv":2}],"own_hero":[{"_idx":0},{"_idx":3}]}},
      "ranking_list":[{"stage":300,"rank":1,"Nickname":"case differs"},{"stage":250,"rank":2}]}})",
                                       answer));
  EXPECT_EQ(answer.code, 200);
  EXPECT_EQ(answer.msg, "ok");
  const auto& mine = answer.data.my_rank_info;
  EXPECT_EQ(mine.stage, 120);
  EXPECT_EQ(mine.rank, 7);
  EXPECT_EQ(mine.data.equipped_hero, 3);
  EXPECT_EQ(mine.data.rebirth_level, 1);
  // Sizes are asserted rather than expected, because indexing a list that came back too short
  // would be undefined.
  ASSERT_EQ(mine.data.equipped_items.size(), 1u);
  EXPECT_EQ(mine.data.equipped_items[0]._itemIdx, 11);
  EXPECT_EQ(mine.data.equipped_items[0]._ultraEnhanceGrade, 1);
  ASSERT_EQ(mine.data.equipped_pets.size(), 1u);
  EXPECT_EQ(mine.data.equipped_pets[0]._lv, 3);
  ASSERT_EQ(mine.data.own_hero.size(), 2u);
  EXPECT_EQ(mine.data.own_hero[1]._idx, 3);
  ASSERT_EQ(answer.data.ranking_list.size(), 2u);
  // This row spells its key "Nickname", so the stage is read while nickname keeps its empty
  // default.
  EXPECT_EQ(answer.data.ranking_list[0].stage, 300);
  EXPECT_EQ(answer.data.ranking_list[0].nickname, "");  // keys are matched with case
  EXPECT_EQ(answer.data.ranking_list[1].rank, 2);
}

// Builds each row from a record filled by hand, then checks which source members reach it.
TEST(ResponsePacketUserRankData, RowsCopyThePlayersRecords) {
  ItemData item;
  item._itemLevel = 8;
  item._itemType = 2;
  item._itemIdx = 31;
  item._itemGrade = 5;
  item._enhanceGrade = 3;
  item._ultraEnhanceGrade = 1;
  // Set to a non-zero value although the row has no such member; the exact JSON below would show
  // it if it were carried over.
  item._newItemNoti = 1;
  UserRankData::Item row(item);
  // Comparing the whole text also fixes the order of the keys, which follows the KELVARIS_SERIAL
  // list.
  EXPECT_EQ(engine::serial::ToJson(row),
            R"({"_itemLevel":8,"_itemType":2,"_itemIdx":31,"_itemGrade":5,"_enhanceGrade":3,"_ultraEnhanceGrade":1})");

  // The working and the saved record describe the same skill with different members, so both
  // constructors must give 4. Copying idx from the working record would give 1004 instead.
  SSSkillData working;
  working.idx = 1004;  // the table row's id, not the skill
  working.skillType = 4;
  working.lv = 6;
  SkillData saved;
  saved._idx = 4;
  saved._lv = 6;
  EXPECT_EQ(UserRankData::Skill(working)._idx, 4);
  EXPECT_EQ(UserRankData::Skill(working)._lv, 6);
  EXPECT_EQ(UserRankData::Skill(saved)._idx, 4);

  SSPetData pet;
  pet.idx = 9;
  pet.lv = 3;
  EXPECT_EQ(UserRankData::Pet(pet)._lv, 3);
  RelicsData relic;
  relic._idx = 20;
  relic._lv = 2;
  EXPECT_EQ(UserRankData::Relic(relic)._idx, 20);
}

}  // namespace
