// Skill collection, the slots of the current preset and the damage multiplier against the sample tables.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "battle/units/HeroEntity.h"
#include "data/player/MNData.h"
#include "data/player/SSPetData.h"
#include "data/player/SSRelicsData.h"
#include "data/player/SSSkillData.h"
#include "data/spec/SpecDataManager.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/serial/Json.h"
#include "flow/CvsInGame.h"
#include "flow/MNGame.h"
#include "testing/GameTest.h"

namespace {

using Slots = std::map<int32_t, int32_t>;

// Runs against the sample skill table with a local player who owns every skill at level 1, so
// tests reach a missing entry by removing one.
class MNDataSkillsTest : public kelvaris::testing::GameTest {
 protected:
  MNDataSkillsTest() : GameTest({.spec = Spec::Sample, .player = Player::Local}) {
    // One owned entry per skill row, as after the login merge.
    for (const auto& row : spec->Skill()) {
      auto entry = std::make_shared<SSSkillData>();
      entry->skillType = static_cast<int32_t>(row->skillType);
      entry->idx = row->id;
      entry->lv = 1;
      // Keeps the order of the table rows; the tests rely on the last one being Cherryblossomblow
      // when they call pop_back.
      data->skillData.skillList.push_back(entry);
    }
  }

  std::shared_ptr<SSSkillData> Skill(eSkillType type) { return data->GetSkillData(type); }

  // Writes straight into the lookup that the damage multiplier reads, so no relic slot or save is
  // needed.
  void EquipRelic(int32_t id) {
    auto relic = std::make_shared<SSRelicsData>();
    relic->idx = id;
    relic->lv = 1;
    data->relicsData.tempDic[id] = relic;
  }

};

TEST_F(MNDataSkillsTest, CardsRaiseLevelsAndTheRestCarriesOver) {
  // FireBall: 2 cards to own it, then level × 3 per step.
  struct Case {
    int32_t startLv, startCnt, add;
    int32_t lv, cnt;
    float expPer;
  };
  // In the third case six cards arrive: 2 reach level 1, 3 more reach level 2, and 1 is left of
  // the 6 needed next, hence 1/6. The fourth shows that cards already held count: 2 + 1 pay the 3
  // for level 2.
  const Case cases[] = {
      {0, 0, 1, 0, 1, 0.5f},
      {0, 0, 2, 1, 0, 0.0f},
      {0, 0, 2 + 3 + 1, 2, 1, 1.0f / 6.0f},  // two steps, one card left
      {1, 2, 1, 2, 0, 0.0f},
      {2, 0, 6 + 9 + 12, 5, 0, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.add);
    Skill(eSkillType::FireBall)->lv = c.startLv;
    Skill(eSkillType::FireBall)->cnt = c.startCnt;
    data->AddSkillCnt(eSkillType::FireBall, c.add);
    EXPECT_EQ(data->GetSkillLevel(eSkillType::FireBall), c.lv);
    EXPECT_EQ(Skill(eSkillType::FireBall)->cnt, c.cnt);
    EXPECT_FLOAT_EQ(data->GetSkillExpPer(eSkillType::FireBall), c.expPer);
  }

  data->skillData.skillList.pop_back();  // Cherryblossomblow has no entry now
  // The cards must not create an entry: the level stays 0 and the lookup stays null.
  data->AddSkillCnt(eSkillType::Cherryblossomblow, 5);
  EXPECT_TRUE(log.Contains("AddSkillCnt"));
  EXPECT_EQ(data->GetSkillLevel(eSkillType::Cherryblossomblow), 0);
  EXPECT_EQ(data->GetSkillExpPer(eSkillType::Cherryblossomblow), 0.0f);
  EXPECT_EQ(data->GetSkillData(eSkillType::Cherryblossomblow), nullptr);
}

TEST_F(MNDataSkillsTest, RowIdsAndTypesTranslate) {
  EXPECT_EQ(data->GetSkillId(eSkillType::AssassinBackStun), 20);
  EXPECT_EQ(data->GetSkillId(eSkillType::PassiveMaxMana), 18);
  EXPECT_EQ(data->GetSkillType(6), eSkillType::FireBall);
  EXPECT_EQ(data->GetSkillType(19), eSkillType::Cherryblossomblow);
  // The integer overload searches by row id, so 20 must lead to the same entry as the type does.
  EXPECT_EQ(data->GetSkillData(20), Skill(eSkillType::AssassinBackStun));

  EXPECT_EQ(data->GetSkillType(77), eSkillType::None);
  EXPECT_TRUE(log.Contains("Failed to Get Skill Type of skill id 77 :: "));
  EXPECT_EQ(data->GetSkillId(eSkillType::SkillEnd), 0);
  EXPECT_TRUE(log.Contains("Failed to Get Skill Id of skill type SkillEnd :: "));
}

// Follows one store through a chain of changes, so each step relies on the slots left by the one
// before.
TEST_F(MNDataSkillsTest, SlotsOfTheCurrentPreset) {
  CvsInGame* hud = engine::SceneObject::Create("CvsInGame")->AddComponent<CvsInGame>();
  MNGame* game = engine::SceneObject::Create("MNGame")->AddComponent<MNGame>();
  HeroEntity* hero = engine::SceneObject::Create("Hero")->AddComponent<HeroEntity>();
  game->_heroEntity = hero;

  // Set to something other than 0, so that the reset can be seen once the hero is told.
  hero->reservedSkillIndex = 2;
  data->EqSkill(eSkillType::FireBall, 2);
  data->EqSkill(eSkillType::ThunderBackAttack, 4);
  // The table maps slot to skill type: 6 is FireBall, 12 is ThunderBackAttack and -1 an empty
  // slot.
  EXPECT_EQ(data->_skillSlotDic, (Slots{{1, -1}, {2, 6}, {3, -1}, {4, 12}}));
  EXPECT_EQ(hero->reservedSkillIndex, 0) << "the hero is told its skills changed";
  // One refresh per equip, since both slots were empty and nothing had to be taken out first.
  EXPECT_EQ(hud->skillIconRefreshCount, 2);
  EXPECT_TRUE(data->IsEqSkill(2));
  EXPECT_FALSE(data->IsEqSkill(1));
  EXPECT_TRUE(data->IsEqSkill(eSkillType::FireBall));
  EXPECT_TRUE(data->IsSkillEquipped(12));
  EXPECT_TRUE(data->IsSkillEquipped(*Skill(eSkillType::FireBall)));
  EXPECT_EQ(data->GetEqData(4), Skill(eSkillType::ThunderBackAttack));
  EXPECT_EQ(data->GetUserEqSkillList().size(), 2u);

  // Another preset has its own slots; switching back finds the first ones again.
  data->SetEqSlot(1);
  EXPECT_EQ(data->_skillSlotDic, (Slots{{1, -1}, {2, -1}, {3, -1}, {4, -1}}));
  EXPECT_FALSE(data->IsSkillEquipped(6));
  data->EqSkill(eSkillType::FireBall, 1);
  data->SetEqSlot(0);
  EXPECT_EQ(data->_skillSlotDic, (Slots{{1, -1}, {2, 6}, {3, -1}, {4, 12}}));

  // An occupied slot is emptied first; the previous skill stays in the other preset.
  data->EqSkill(eSkillType::AssassinSpear, 2);
  EXPECT_EQ(data->_skillSlotDic[2], 2);
  // eqIdx1 holds the slot in preset 0 and eqIdx2 the one in preset 1, so replacing the skill in
  // preset 0 clears only the first.
  EXPECT_EQ(Skill(eSkillType::FireBall)->eqIdx1, -1);
  EXPECT_EQ(Skill(eSkillType::FireBall)->eqIdx2, 1);
  EXPECT_FALSE(data->IsEqSkill(eSkillType::FireBall));
  // Names the preset explicitly, so it can look at preset 1 while preset 0 is current.
  EXPECT_TRUE(data->skillData.IsSkillEquipped(1, 6));

  // The first free slot: 1 here, then 3; with four filled nothing changes.
  data->LevelSkillEq(*Skill(eSkillType::FireMeteor));
  data->LevelSkillEq(*Skill(eSkillType::FireOrb));
  EXPECT_EQ(data->_skillSlotDic, (Slots{{1, 7}, {2, 2}, {3, 8}, {4, 12}}));
  data->LevelSkillEq(*Skill(eSkillType::FireDash));
  EXPECT_FALSE(data->IsEqSkill(eSkillType::FireDash));
  EXPECT_EQ(data->GetUserEqSkillList().size(), 4u);

  // Removes one skill by type and one by slot number; both overloads must leave the same traces.
  data->UnEqSkill(eSkillType::FireMeteor);
  data->UnEqSkill(3);
  EXPECT_EQ(data->_skillSlotDic, (Slots{{1, -1}, {2, 2}, {3, -1}, {4, 12}}));
  EXPECT_EQ(Skill(eSkillType::FireOrb)->eqIdx1, -1);
  data->LevelSkillEq(*Skill(eSkillType::FireDash));
  // Slots 1 and 3 are both free again, and the lower one is taken.
  EXPECT_EQ(data->_skillSlotDic[1], 9);

  // A type without an entry: refused, and the slot it would have taken stays emptied.
  data->skillData.skillList.pop_back();
  data->EqSkill(eSkillType::Cherryblossomblow, 4);
  EXPECT_TRUE(log.Contains("SKILL DATA NULL EXCEPTIONCherryblossomblow"));
  EXPECT_EQ(data->_skillSlotDic[4], -1);
  // Slot 5 is out of range and is refused before anything is emptied or equipped.
  data->EqSkill(eSkillType::FireBall, 5);
  EXPECT_TRUE(log.Contains("EqSkill: slot 5"));
  EXPECT_FALSE(data->IsEqSkill(eSkillType::FireBall));
}

TEST_F(MNDataSkillsTest, SetAllSkillLevelKeepsCardsAndSlots) {
  data->EqSkill(eSkillType::FireBall, 1);
  Skill(eSkillType::FireBall)->cnt = 4;
  data->SetAllSkillLevel(5);
  for (const auto& entry : data->skillData.skillList) {
    // The level applies to active skills alone; types from 100 up stay at 1.
    EXPECT_EQ(entry->lv, entry->skillType >= 100 ? 1 : 5) << entry->skillType;
  }
  EXPECT_EQ(Skill(eSkillType::FireBall)->cnt, 4);
  EXPECT_EQ(data->GetEqData(1), Skill(eSkillType::FireBall));
}

TEST_F(MNDataSkillsTest, DamageMultiplierFromRelicsPetAndHeroes) {
  struct Case {
    std::string name;
    std::vector<int32_t> relics, heroes;
    bool pet10;
    int32_t colour, skillIdx;
    float expected;
  };
  // Each expected value is 1 plus the bonuses that apply. Relic 27 gives nothing for colour 3
  // because none of the equipped skills has that colour, and hero 3 does not cover it. Colour 4
  // has neither a relic nor a hero of its own.
  const Case cases[] = {
      {"colour relic, two colour-1 skills, hero 1", {15}, {1}, false, 1, 1, 1.7f},
      {"colour relic not equipped", {}, {1}, false, 1, 1, 1.5f},
      {"hero 4 only", {}, {4}, false, 3, 12, 2.0f},
      {"heroes 5 to 8", {}, {5, 6, 7, 8}, false, 2, 6, 2.6f},
      {"hero 3 for colours 1 and 2 only", {27}, {3}, false, 3, 12, 1.0f},
      {"pet 10 adds its value in percent", {}, {}, true, 2, 6, 1.1f},
      {"skill relic of the row id", {23, 33}, {}, false, 1, 2, 1.5f},
      {"the pet attack asks with -1", {23, 24, 25, 26, 33}, {}, false, 1, -1, 1.0f},
      {"another colour", {15, 16, 27}, {1, 2}, false, 4, 16, 1.0f},
  };
  // Equipped once for all cases: the two Assassin skills are the two of colour 1 that relic 15
  // counts, worth 0.2.
  data->EqSkill(eSkillType::AssassinSpear, 1);
  data->EqSkill(eSkillType::AssassinBlow, 2);
  data->EqSkill(eSkillType::FireBall, 3);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Relics, heroes and pets are replaced for each case, so no bonus carries over from the one
    // before.
    data->relicsData.tempDic.clear();
    for (int32_t id : c.relics) EquipRelic(id);
    data->userData.heroes = c.heroes;
    data->petData.equipedPet.clear();
    if (c.pet10) {
      auto pet = std::make_shared<SSPetData>();
      pet->idx = 10;
      // At level 1 this pet's value is 10 in the sample table, which makes the expected 1.1.
      pet->lv = 1;
      data->petData.equipedPet[10] = pet;
    }
    EXPECT_FLOAT_EQ(data->GetSkillTypeDamagePer(c.colour, c.skillIdx), c.expected);
  }
}

}  // namespace
