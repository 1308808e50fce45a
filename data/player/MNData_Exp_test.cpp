// Experience, level-ups with their rewards and the guide quest, against small tables built here.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "battle/loot/UIDropJewel.h"
#include "data/player/MNData.h"
#include "data/player/SSSkillData.h"
#include "data/spec/SpecDataManager.h"
#include "engine/core/Engine.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneObject.h"
#include "engine/store/MemoryStore.h"
#include "flow/CvsInGame.h"
#include "flow/StageBtnRoot.h"
#include "framework/LocalPrefsEx.h"
#include "framework/MNObjectPool.h"
#include "framework/PooledObject.h"
#include "screens/CvsInven.h"
#include "sdk/MNAppEvent.h"
#include "testing/AppEvents.h"
#include "testing/GameTest.h"

namespace {

// Needs of levels 1..5; level 6 has no row.
constexpr int32_t kNeeds[] = {10, 20, 30, 40, 50};

class MNDataExpTest : public kelvaris::testing::GameTest {
 protected:
  MNDataExpTest() : GameTest({.spec = Spec::Empty, .player = Player::Local}) {
    ServerSpecData doc;
    for (int32_t lv = 1; lv <= 5; ++lv) {
      auto row = std::make_shared<SpecExpMetaData>();
      row->id = lv;
      row->lv = lv;
      row->exp = kNeeds[lv - 1];
      doc.Exp.push_back(row);
    }
    // FireBall unlocks at 3, FireMeteor at 5; 2 cards own a skill.
    const std::pair<eSkillType, int32_t> unlocks[] = {
        {eSkillType::AssassinBackStun, -1}, {eSkillType::FireBall, 3}, {eSkillType::FireMeteor, 5}};
    int32_t id = 1;
    for (auto [type, level] : unlocks) {
      auto row = std::make_shared<SpecSkillMetaData>();
      row->id = id++;
      row->skillType = type;
      row->unlockLevel = level;
      row->needCardFirst = 2;
      row->needCardUpCnt = 3;
      doc.Skill.push_back(row);
    }
    spec->SetServerSpecData(doc);

    for (const auto& row : spec->Skill()) {
      auto entry = std::make_shared<SSSkillData>();
      entry->skillType = static_cast<int32_t>(row->skillType);
      entry->idx = row->id;
      data->skillData.skillList.push_back(entry);
    }
    data->userData.level = 1;
    SetCap("100");
    hud = engine::SceneObject::CreateUI("CvsInGame")->AddComponent<CvsInGame>();
    menu = engine::SceneObject::CreateUI("CvsInven")->AddComponent<CvsInven>();
    banner = engine::SceneObject::CreateUI("LevelUp", menu->gameObject());
    banner->SetActive(false);
    menu->_goLevelUp = banner;
    events = engine::SceneObject::Create("MNAppEvent")->AddComponent<MNAppEvent>();
    stages = engine::SceneObject::CreateUI("StageBtnRoot")->AddComponent<StageBtnRoot>();
    // The level-up jewels fly in and are credited when their carrier lands.
    engine::Resources::Register("MNDataExpTest/UI_DropJewel",
                                [](engine::SceneObject& root) { root.AddComponent<UIDropJewel>(); });
    engine::SceneObject* poolObj = engine::SceneObject::Create("MNObjectPool");
    poolObj->SetActive(false);
    poolObj->AddComponent<MNObjectPool>(
        MNPool::Entries{std::make_shared<PooledObject>(UIDropJewel::kPoolName, "MNDataExpTest/UI_DropJewel", 0)});
    poolObj->SetActive(true);
  }

  // Until every jewel piece scheduled so far has landed (each rests 4.5 s after it spawns).
  void LandJewels() { Frames(120); }

  void SetCap(std::string cap) {
    ConfigData row;
    row.key = "user_level_max";
    row.value = std::move(cap);
    data->SetConfig(row.value.empty() ? std::vector<ConfigData>{} : std::vector<ConfigData>{row});
  }

  std::shared_ptr<SSSkillData> Skill(eSkillType type) { return data->GetSkillData(type); }

  CvsInGame* hud = nullptr;
  CvsInven* menu = nullptr;
  engine::SceneObject* banner = nullptr;
  MNAppEvent* events = nullptr;
  StageBtnRoot* stages = nullptr;
};

TEST_F(MNDataExpTest, NeedFollowsTheRowsAndTheCap) {
  struct Case {
    int32_t level;
    const char* cap;
    int32_t need;
  };
  const Case cases[] = {
      {1, "100", 10}, {5, "100", 50}, {6, "100", 2147483647},  // no row
      {5, "5", 0},    {7, "5", 0},    {1, "", 0},              // at or above the cap; a missing cap is 0
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    data->userData.level = c.level;
    SetCap(c.cap);
    EXPECT_EQ(data->GetNeedExp(), c.need);
  }
}

TEST_F(MNDataExpTest, GainWithinALevelOnlyMovesTheBar) {
  data->AddExp(4);
  EXPECT_EQ(data->userData.exp, 4);
  EXPECT_EQ(data->userData.accGetExp, 4);
  EXPECT_EQ(data->GetUserLevel(), 1);
  ASSERT_EQ(hud->expRefreshes.size(), 1u);
  EXPECT_EQ(hud->expRefreshes[0].level, 1);
  EXPECT_FLOAT_EQ(hud->expRefreshes[0].expPer, 0.4f);
  EXPECT_FALSE(hud->expRefreshes[0].isLevelUp);
  EXPECT_EQ(data->userData.jewel, 0);
}

TEST_F(MNDataExpTest, OneGainCrossesSeveralLevelsWithEachReward) {
  // 10 + 20 + 30 for levels 2, 3 and 4, 5 left over toward level 5's need of 40.
  data->userData.exp = 3;
  const int32_t levelUps = stages->levelUpRefreshCount;  // the panel's own start-up drew once
  data->AddExp(62);
  EXPECT_EQ(data->GetUserLevel(), 4);
  EXPECT_EQ(data->userData.exp, 5);
  EXPECT_EQ(data->userData.accGetExp, 62);

  // One reward per level: 50 jewels each, credited when the fourth piece of its flight lands.
  EXPECT_EQ(hud->jewelFlights, (std::vector<int32_t>{50, 50, 50}));
  EXPECT_EQ(data->GetJewel(), 0);
  LandJewels();
  EXPECT_EQ(data->GetJewel(), 150);
  EXPECT_EQ(data->userData.accGetJewel, 150);
  EXPECT_EQ(hud->jewelAdds, (std::vector<int32_t>{0, 0, 0, 0, 0, 0, 0, 0, 0, 50, 50, 50}));
  const auto syncs = kelvaris::testing::SentEvents("JEWEL_CURRENCY_SYNC");
  ASSERT_EQ(syncs.size(), 12u);
  EXPECT_EQ(kelvaris::testing::Attr(syncs[11], "_CHANGE_JEWEL"), "50");
  EXPECT_EQ(kelvaris::testing::Attr(syncs[11], "_WHERE"), "NONE");
  EXPECT_TRUE(banner->activeSelf());
  EXPECT_EQ(menu->shopItemLevelRefreshCount, 3);
  EXPECT_EQ(stages->levelUpRefreshCount - levelUps, 3);
  EXPECT_TRUE(menu->openedPacks.empty());

  // One HUD refresh per pass: the last pass without a level-up first, then one per level-up.
  ASSERT_EQ(hud->expRefreshes.size(), 4u);
  EXPECT_FALSE(hud->expRefreshes[0].isLevelUp);
  for (const auto& r : hud->expRefreshes) {
    EXPECT_EQ(r.level, 4);
    EXPECT_FLOAT_EQ(r.expPer, 5.0f / 40.0f);
  }
  EXPECT_TRUE(hud->expRefreshes[1].isLevelUp && hud->expRefreshes[3].isLevelUp);

  // Level 3 unlocked FireBall: the popup shows the entry before its 10 cards, and a free slot takes it.
  ASSERT_EQ(menu->skillRewards.size(), 1u);
  EXPECT_EQ(menu->skillRewards[0].addCnt, 10);
  EXPECT_EQ(menu->skillRewards[0].shown->lv, 0);
  EXPECT_EQ(menu->skillRewards[0].shown->cnt, 0);
  EXPECT_NE(menu->skillRewards[0].shown, Skill(eSkillType::FireBall));
  EXPECT_EQ(Skill(eSkillType::FireBall)->lv, 2);  // 2 and 3 cards for levels 1 and 2, 5 toward level 3
  EXPECT_EQ(Skill(eSkillType::FireBall)->cnt, 5);
  EXPECT_TRUE(data->IsEqSkill(eSkillType::FireBall));
  EXPECT_EQ(LocalPrefsEx::getInt("SKILL_NEW_NOTI_", 0), 1);
}

TEST_F(MNDataExpTest, SkillUnlockedAboveLevelFourIsGrantedButNotEquipped) {
  data->userData.level = 4;
  data->AddExp(40);
  EXPECT_EQ(data->GetUserLevel(), 5);
  EXPECT_EQ(menu->skillRewards.size(), 1u);
  EXPECT_GT(Skill(eSkillType::FireMeteor)->lv, 0);
  EXPECT_FALSE(data->IsEqSkill(eSkillType::FireMeteor));
}

TEST_F(MNDataExpTest, TheCapStopsTheGainAndIsReportedOnce) {
  SetCap("3");
  data->AddExp(10 + 20 + 500);
  EXPECT_EQ(data->GetUserLevel(), 3);
  EXPECT_EQ(data->userData.exp, 0);
  EXPECT_EQ(data->userData.accGetExp, 530);
  EXPECT_EQ(kelvaris::testing::SentEvents("MAX_LEVEL_COMPLETE").size(), 1u);
  EXPECT_EQ(hud->jewelFlights.size(), 2u);
  // The pass at the cap returns before the HUD: one refresh per level-up, all marked as such.
  ASSERT_EQ(hud->expRefreshes.size(), 2u);
  EXPECT_TRUE(hud->expRefreshes[0].isLevelUp && hud->expRefreshes[1].isLevelUp);
  EXPECT_EQ(hud->expRefreshes[0].expPer, 0.0f);

  data->AddExp(100);
  EXPECT_EQ(data->userData.exp, 0);
  EXPECT_EQ(data->userData.accGetExp, 530);
  EXPECT_EQ(hud->expRefreshes.size(), 2u);
  EXPECT_EQ(kelvaris::testing::SentEvents("MAX_LEVEL_COMPLETE").size(), 1u);

  // Without the setting the cap is 0: nothing is ever gained.
  SetCap("");
  data->userData.level = 1;
  data->AddExp(5);
  EXPECT_EQ(data->userData.accGetExp, 530);
  EXPECT_EQ(data->GetUserLevel(), 1);
}

TEST_F(MNDataExpTest, PacksAreOfferedAtEveryTenthLevelUpToSixty) {
  // Rows up to 5 only: use a cheap custom table over the levels that matter.
  ServerSpecData doc;
  for (int32_t lv = 1; lv <= 70; ++lv) {
    auto row = std::make_shared<SpecExpMetaData>();
    row->id = lv;
    row->lv = lv;
    row->exp = 1;
    doc.Exp.push_back(row);
  }
  spec->SetServerSpecData(doc);
  data->AddExp(69);
  EXPECT_EQ(data->GetUserLevel(), 70);
  EXPECT_EQ(hud->jewelFlights.size(), 69u);
  // Each of 10, 20, ..., 60 opens packs 1, 2 and 3 a second later; the first opening starts their timers.
  EXPECT_TRUE(menu->openedPacks.empty());
  Frames(21);
  ASSERT_EQ(menu->openedPacks.size(), 18u);
  for (size_t i = 0; i < menu->openedPacks.size(); ++i) EXPECT_EQ(menu->openedPacks[i], 1 + int32_t(i % 3)) << i;
  for (const char* key : {"THUNDER_PACK_TIMER", "SKILL_PACK_TIMER"}) {
    EXPECT_EQ(LocalPrefsEx::getInt(key, 0), CvsInven::kPackSeconds) << key;
  }
  // With no pet entries every pet counts as owned, so the pet pack is never offered.
  ASSERT_TRUE(data->IsAllHavePet());
  EXPECT_EQ(LocalPrefsEx::getInt("PET_PACK_TIMER", 0), 0);
  EXPECT_EQ(LocalPrefsEx::getInt("GROW_PACK_1_TIMER", 0), 0);
}

TEST_F(MNDataExpTest, QuestTargetsAndCountsNeverPassTheTarget) {
  const int32_t targets[] = {999, 10, 1, 1, 1, 30, 1, 1, 1, 1000, 3000, 5000, 999};
  for (int32_t step = 0; step <= 12; ++step) {
    data->SetQuestStep(step);
    EXPECT_EQ(data->GetMaxQuestValue(), targets[step]) << "step " << step;
  }
  data->SetQuestStep(-1);
  EXPECT_EQ(data->GetMaxQuestValue(), 999);

  // Every step counts up to its target and stays there.
  for (int32_t step = 1; step <= 11; ++step) {
    SCOPED_TRACE(step);
    data->SetQuestStep(step);
    EXPECT_EQ(data->GetQuestValue(), 0);
    const int32_t target = data->GetMaxQuestValue();
    for (int32_t i = 0; i < target - 1; ++i) data->AddQuestValue();
    EXPECT_EQ(data->GetQuestValue(), target - 1);
    data->AddQuestValue();
    data->AddQuestValue();
    EXPECT_EQ(data->GetQuestValue(), target);
  }

  data->SetQuestStep(-1);
  const int32_t refreshes = hud->questRefreshCount;
  data->AddQuestValue();
  EXPECT_EQ(data->GetQuestValue(), 0);
  EXPECT_EQ(hud->questRefreshCount, refreshes);
}

TEST_F(MNDataExpTest, NextQuestStepCountsAWaveGoalAlreadyMet) {
  struct Case {
    int32_t from, wave, bestWave;
    int32_t step, value;
  };
  const Case cases[] = {
      {0, 0, 0, 1, 0},  {1, 50, 50, 2, 0}, {3, 6, 0, 4, 1},   {3, 0, 6, 4, 1},   {3, 5, 5, 4, 0},   {5, 0, 12, 6, 1},
      {5, 11, 0, 6, 1}, {5, 10, 10, 6, 0}, {6, 50, 50, 7, 0}, {10, 0, 0, 11, 0}, {11, 0, 0, 12, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.from);
    data->SetQuestStep(c.from);
    data->AddQuestValue();
    data->battleData.wave = c.wave;
    data->battleData.bestWave = c.bestWave;
    const int32_t refreshes = hud->questRefreshCount;
    data->NextQuestStep();
    EXPECT_EQ(data->GetQuestStep(), c.step);
    EXPECT_EQ(data->GetQuestValue(), c.value);
    EXPECT_GE(hud->questRefreshCount, refreshes + 1);
  }
}

}  // namespace
