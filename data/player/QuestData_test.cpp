/*
 * Reads a quest row from JSON and checks what a QuestData works out from it: part of the way,
 * complete, with a row value of 0 and without a row.
 */
#include "data/player/QuestData.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/serial/Json.h"

namespace {

TEST(QuestDataTest, ProgressAgainstTheRowValue) {
  // Not const, so that value can be changed later while the quest holds the same row.
  auto row = std::make_shared<QuestMetaData>();
  ASSERT_TRUE(engine::serial::FromJson(
      R"({"id":31,"set_id":2,"term":"WEEKLY","type":"QUEST","qid":"CHALLENGE_PLAY","value":4,"reward_type":"JEWEL",)"
      R"("reward_key":0,"reward_count":50})",
      *row));
  EXPECT_EQ(row->term, QuestTerm::WEEKLY);
  EXPECT_EQ(row->qid, QuestID::CHALLENGE_PLAY);
  // Pins the number too, so shifting the enumerators fails here.
  EXPECT_EQ(static_cast<int>(row->qid), 32);
  EXPECT_EQ(row->reward_type, RewardType::JEWEL);

  QuestData quest(row);
  EXPECT_EQ(quest.id, 31);
  EXPECT_EQ(quest.MetaData(), row);
  quest.cur = 3;
  EXPECT_EQ(quest.Max(), 4);
  EXPECT_FLOAT_EQ(quest.Rate(), 0.75f);
  EXPECT_FALSE(quest.IsDone());
  quest.cur = 4;
  EXPECT_TRUE(quest.IsDone());
  EXPECT_FALSE(quest.IsRewarded());

  // A row value of 0 divides as floats: infinity for progress, NaN for none.
  row->value = 0;
  EXPECT_TRUE(std::isinf(quest.Rate()));
  quest.cur = 0;
  EXPECT_TRUE(std::isnan(quest.Rate()));
  // 0 of 0 is done: IsDone compares the integers and does not use Rate.
  EXPECT_TRUE(quest.IsDone());

  const QuestData empty;
  EXPECT_EQ(empty.id, 0);
  EXPECT_EQ(empty.Max(), 0);
  EXPECT_FALSE(empty.MetaData());
  // The row is not part of the record's form.
  EXPECT_EQ(engine::serial::ToJson(quest), R"({"id":31,"cur":0,"rewarded":false})");
}

}  // namespace
