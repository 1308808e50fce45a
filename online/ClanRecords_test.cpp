// The JSON form of the clan records and the season rows: enums by name where the rows say so, null
// for a missing clan, and a read of the written text writing the same text again.
#include "online/ClanRecords.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/text/EnumNames.h"
#include "online/ClanSearchType.h"
#include "online/QuestID.h"
#include "online/QuestMetaData.h"
#include "online/SeasonRecords.h"
#include "online/WireJson.h"

namespace {

// Reads the text into a fresh record and writes it again, so comparing the result with the input
// shows any lost or changed field. A failed read returns its message instead, which then shows up
// in the failed comparison.
template <class T>
std::string ReadBack(const std::string& text) {
  T back;
  auto status = WireJson::Read(text, back);
  return status ? WireJson::Write(back) : "read failed: " + status.message();
}

TEST(ClanRecordsTest, RequestsCarryTheEnvelopeAndTheirTextFields) {
  engine::Settings s;
  // These settings feed the envelope: version 1.2.345 appears as "v":1234 and the device id as
  // "d".
  s.Set("app.version", "1.2.345");
  s.Set("device.id", "dev-1");
  engine::Engine eng(s);
  CreateClanRequest r(7);
  r.clan_name = "Owls";
  r.is_public = "N";
  r.join_type = engine::text::EnumToString(ClanJoinType::PERMIT);
  r.join_trophy = 30;
  r.lang = engine::text::EnumToString(Language::KR);
  const std::string text = WireJson::Write(r);
  // Compares the whole string, which also fixes the key order: envelope first, then the class's
  // own fields. Unfilled texts appear as "" and the unset region as null.
  EXPECT_EQ(text,
            R"({"uid":7,"v":1234,"p":"android","d":"dev-1","clan_name":"Owls","is_public":"N","join_type":"PERMIT",)"
            R"("join_trophy":30,"preset":"","lang":"KR","region":null,"description":"","notice":""})");
  EXPECT_EQ(ReadBack<CreateClanRequest>(text), text);
  // The lower-case enumerator name is itself the wire text.
  EXPECT_EQ(engine::text::EnumToString(ClanSearchType::clan_name), "clan_name");
}

TEST(ClanRecordsTest, AnswersReadEnumsByNameAndKeepAMissingClanNull) {
  // Keys stand in the order the records write them, because the same text is expected back
  // unchanged further down.
  const std::string mine =
      R"({"code":200,"msg":"","data":{"clanInfo":{"clan_id":3,"clan_name":"Owls","join_type":"PERMIT",)"
      R"("join_trophy":0,"members":2,"max_members":20,"clan_level":7,"clan_exp":10,"is_public":"Y","lang":"JP",)"
      R"("preset":"p","description":"","notice":"","created":"2026-01-01","attendance":1,"existsPosts":0},)"
      R"("clanMemberInfo":null}})";
  MyClanInfo answer;
  ASSERT_TRUE(WireJson::Read(mine, answer));
  // Stops the test here, since the next lines reach through both optionals.
  ASSERT_TRUE(answer.data && answer.data->clanInfo);
  EXPECT_EQ(answer.data->clanInfo->join_type, ClanJoinType::PERMIT);
  EXPECT_EQ(answer.data->clanInfo->lang, Language::JP);
  EXPECT_FALSE(answer.data->clanMemberInfo);
  EXPECT_EQ(ReadBack<MyClanInfo>(mine), mine);

  MyClanInfo none;
  // Leaves out "msg" and still reads. data is present while the clan inside it is null, which is
  // how a player without a clan looks.
  ASSERT_TRUE(WireJson::Read(R"({"code":200,"data":{"clanInfo":null,"clanMemberInfo":null}})", none));
  ASSERT_TRUE(none.data);
  EXPECT_FALSE(none.data->clanInfo);

  // The member detail carries the member's user record in its saved form.
  ClanMemeberDetailInfoResponse detail;
  // Gives just a few keys of each record; the read accepts the rest as missing.
  ASSERT_TRUE(WireJson::Read(R"({"code":200,"data":{"crewInfo":{"uid":9,"tier":10},"user":{"level":12}}})", detail));
  ASSERT_TRUE(detail.data && detail.data->user && detail.data->crewInfo);
  EXPECT_EQ(detail.data->user->level, 12);
  EXPECT_EQ(detail.data->crewInfo->tier, 10);
}

TEST(ClanRecordsTest, SeasonRowsAndProgressRecords) {
  // Pins the numbers, so an enumerator inserted further up, which would shift the later ones, is
  // noticed.
  EXPECT_EQ(static_cast<int>(QuestID::CHALLENGE_PLAY), 32);
  EXPECT_EQ(static_cast<int>(eSeasonQuestID::GAME_ATTENTION), 25);
  EXPECT_EQ(static_cast<int>(PriceType::FREE), 4);
  EXPECT_EQ(static_cast<int>(ClanPassiveType::ClanBattleRewardInc), 5);

  const std::string row = R"({"id":4,"name_key":1,"desc_key":2,"set_id":1,"term":"SEASON","day":2,"next_day":3,)"
                          R"("qid":"CLAN_ATTENTION","value":8,"reward_count":5})";
  auto meta = std::make_shared<SeasonQuestMetaData>();
  ASSERT_TRUE(WireJson::Read(row, *meta));
  EXPECT_EQ(meta->qid, eSeasonQuestID::CLAN_ATTENTION);
  EXPECT_EQ(meta->term, QuestTerm::SEASON);
  EXPECT_EQ(WireJson::Write(*meta), row);

  // The quest takes id, limit and days from the row it is given; cur is its own progress. With cur
  // 2 and value 8 the rate is 2 / 8 = 0.25, and at 8 it counts as done.
  SeasonQuestData quest(meta);
  quest.cur = 2;
  EXPECT_EQ(quest.id, 4);
  EXPECT_EQ(quest.Max(), 8);
  EXPECT_EQ(quest.Day(), 2);
  EXPECT_EQ(quest.NextDay(), 3);
  EXPECT_FLOAT_EQ(quest.Rate(), 0.25f);
  EXPECT_FALSE(quest.IsDone());
  quest.cur = 8;
  EXPECT_TRUE(quest.IsDone());
  // Just the progress is written; nothing from the row but its id is repeated.
  EXPECT_EQ(WireJson::Write(quest), R"({"id":4,"cur":8,"rewarded":false})");
  EXPECT_EQ(SeasonQuestData().MetaData(), nullptr);

  auto rewardRow = std::make_shared<SeasonRewardMetaData>();
  ASSERT_TRUE(WireJson::Read(R"({"id":6,"step":3,"vip_reward_type":"JEWEL"})", *rewardRow));
  EXPECT_EQ(rewardRow->vip_reward_type, RewardType::JEWEL);
  SeasonData season;
  // Builds the reward from its row, so Step() answers 3 from there while the saved form holds the
  // id and the three flags.
  season.rewards.emplace_back(rewardRow);
  EXPECT_EQ(season.rewards[0].Step(), 3);
  EXPECT_EQ(WireJson::Write(season),
            R"({"id":0,"rewards":[{"id":6,"norRewarded":false,"vipRewarded":false,"premiumRewarded":false}]})");

  ClanShopMetaData shop;
  ASSERT_TRUE(WireJson::Read(R"({"id":1,"price_type":"GOLD","reward_type":"GOLD","show":true,"clan_exp":40})", shop));
  EXPECT_EQ(shop.price_type, PriceType::GOLD);
  // Reading clan_exp does not fill clanExp: it stays 0 until EncryptData has run, so that call
  // must follow the read before clanExp is used.
  EXPECT_EQ(shop.clanExp, 0);
  shop.EncryptData();
  EXPECT_EQ(shop.clanExp, 40);

  ClanPassiveMetaData passive;
  ASSERT_TRUE(WireJson::Read(R"({"id":1,"lv":2,"passive_type":"TrophyRewardInc","value":1.5})", passive));
  EXPECT_EQ(passive.passive_type, ClanPassiveType::TrophyRewardInc);

  QuestMetaData quest2;
  // Both enums are read from their names, and the row's other keys may be missing.
  ASSERT_TRUE(WireJson::Read(R"({"qid":"CHALLENGE_PLAY","type":"REWARD"})", quest2));
  EXPECT_EQ(quest2.qid, QuestID::CHALLENGE_PLAY);
  EXPECT_EQ(quest2.type, QuestType::REWARD);
}

}  // namespace
