/*
 * Checks the arena opponent's build steps one at a time against the sample content, then the whole
 * enable and disable cycle. The fixture spawns one opponent in a battle scene; a test sets the
 * player's points or belongings, places the opponent in a tier, scripts the random draws that
 * matter, runs a step and reads the result from the opponent's own data model. Scripted draws are
 * consumed in order, so they are set right before the step that takes them. Where draws stay
 * random, the tests check ranges from the tier tables instead of exact values.
 */
#include "battle/units/AIEntity.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "battle/units/PetEntity.h"
#include "data/player/MNDummyData.h"
#include "data/player/SSItemData.h"
#include "data/player/SSPetData.h"
#include "data/player/SSRelicsData.h"
#include "data/player/SSSkillData.h"
#include "data/spec/SpecDataManager.h"
#include "data/spec/SpecPetMetaData.h"
#include "data/spec/SpecPvpMetaData.h"
#include "engine/core/SceneObject.h"
#include "engine/random/Random.h"
#include "flow/MNGame.h"
#include "framework/MNHeroPool.h"
#include "testing/BattleScene.h"
#include "testing/SampleContent.h"

namespace {

using kelvaris::testing::BattleScene;

// The sample tiers: id 0 (0..299, rank 0), 3 (900..1299, rank 1), 6 (2100..2599, rank 2), 12 (5000 on).
constexpr int32_t kTier0 = 100;
constexpr int32_t kTier3 = 1000;
constexpr int32_t kTier6 = 2200;
constexpr int32_t kTier8 = 3200;
constexpr int32_t kTier12 = 5000;

class AIEntityTest : public ::testing::Test {
 protected:
  // Member initialisers run before this body, so the opponent is already spawned and enabled when
  // the scene takes its first step.
  AIEntityTest() { scene.Step(); }

  // The object is inactive while its parts and the hero component are added, so the enable step
  // runs on the final activation, with everything it reads in place.
  AIEntity* Spawn() {
    engine::SceneObject* root = engine::SceneObject::Create("AIHero");
    BattleScene::BuildUnitParts(*root, {.skeleton = "hero_0"});
    root->SetActive(false);
    AIEntity* made = MNHeroPool::BuildAIHero(*root);
    root->SetActive(true);
    return made;
  }
  // The opponent's points and a clean slate of equipment, with nothing scripted left.
  void At(int32_t points) {
    // Clearing first matters because the build steps add to what is there: a second round of items
    // would otherwise leave two per slot. The player's points are not touched.
    ai->ClearEquipment();
    dummy().SetPvpPoint(points);
  }
  MNDummyData& dummy() { return *ai->dummyData; }
  engine::Random& rng() { return scene.random(); }

  std::vector<int32_t> EqRelicIds() {
    std::vector<int32_t> ids;
    for (const auto& r : *dummy().GetUserRelicsDataList(dummy().GetUserEqSlotIdx())) ids.push_back(r->idx);
    return ids;
  }
  // Four entries in slot order, whatever the slots hold, so a test can compare the order of the
  // draws too.
  std::vector<eSkillType> EqSkills() {
    std::vector<eSkillType> out;
    for (int32_t slot = 1; slot <= 4; ++slot) out.push_back(static_cast<eSkillType>(dummy()._skillSlotDic[slot]));
    return out;
  }
  void EquipFour(eSkillType a, eSkillType b, eSkillType c, eSkillType d) {
    const eSkillType types[] = {a, b, c, d};
    for (int32_t slot = 1; slot <= 4; ++slot) dummy().EqSkill(types[slot - 1], slot);
  }
  // Every listed relic gets level 1 and then the first one the best level, so with a best level
  // above 1 it alone decides the level the opponent copies. The list must not be empty.
  void OwnRelics(std::initializer_list<int32_t> ids, int32_t bestLevel) {
    for (int32_t id : ids) scene.data->GetRelicsData(id)->lv = 1;
    scene.data->GetRelicsData(*ids.begin())->lv = bestLevel;
  }

  BattleScene scene;
  // Must stay declared after the scene: members are built in declaration order, and spawning
  // already runs the enable step, which reads the scene's data.
  AIEntity* ai = Spawn();
};

TEST_F(AIEntityTest, PointsStayNearThePlayersAndNeverBelowZero) {
  struct Case {
    int32_t player;
    int draw;
    int32_t points;
    int32_t tier;
  };
  // The draw is an offset to the player's points: 500 + 999 = 1499 lands in tier 4, while 500 -
  // 1000 is held at 0.
  const Case cases[] = {{500, -1000, 0, 0}, {500, 999, 1499, 4}, {0, -1000, 0, 0}, {0, 999, 999, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.player) + " " + std::to_string(c.draw));
    scene.data->userData.pvpPoint = c.player;
    rng().ScriptInts({c.draw});
    ai->SetRank();
    EXPECT_EQ(dummy().GetPvpPoint(), c.points);
    EXPECT_EQ(ai->_pvpAiRankIdx, c.tier);
  }
  EXPECT_EQ(scene.data->GetPvpPoint(), 0) << "the player's points stay";
}

TEST_F(AIEntityTest, ARankZeroTierDrawsFromItsLowTables) {
  OwnRelics({1, 2, 3, 6, 7, 13}, 4);
  // Hero, skills, items and pets are drawn unscripted here, so many rounds are run to cover the
  // ranges of the tables.
  for (int round = 0; round < 40; ++round) {
    SCOPED_TRACE(round);
    At(kTier0);
    ai->SetHeroIndex();
    ai->SetSkillEquipment();
    rng().ScriptInts({1});  // the lowest roll: still no attack-based relics at rank 0
    ai->EquipRelics();
    ai->EquipItems();
    ai->EquipPets();
    for (int32_t id : EqRelicIds()) {
      EXPECT_EQ(std::count(AIEntity::atkBaseRelics.begin(), AIEntity::atkBaseRelics.end(), id), 0) << id;
    }
    const std::vector<int32_t>& pets = dummy().GetPetEqList();
    // Rank 0 allows 0 to 1 pets, so an empty list is a valid result and the grade check below may
    // run for none.
    EXPECT_LE(pets.size(), 1u);
    for (int32_t id : pets) {
      const int32_t grade = scene.spec->GetSpecPetData(id)->grade;
      EXPECT_TRUE(grade >= 1 && grade <= 2) << "pet " << id << " grade " << grade;
    }
    for (int32_t e = 0; e < 5; ++e) {
      const auto& items = dummy().GetItemTypeList(e);
      ASSERT_EQ(items.size(), 1u);
      EXPECT_TRUE(items[0]->grade >= 1 && items[0]->grade <= 2) << items[0]->grade;
      EXPECT_EQ(items[0]->lv, 1) << "the tier's item level";
      EXPECT_EQ(items[0]->GetEqIdx(dummy().GetUserEqSlotIdx()), 1);
    }
  }
}

TEST_F(AIEntityTest, ARankTwoTierTakesTheAttackBasedRelicsOnALowRoll) {
  OwnRelics({1, 2, 3}, 2);
  At(kTier6);
  // The two tiers play different parts: the opponent's tier 6 gives the 10 percent chance of
  // attack-based relics, while the player's tier and three owned relics give the count of three. A
  // roll of 10 still hits and 11 misses, so the first three attack-based ids are expected, in
  // table order.
  scene.data->userData.pvpPoint = kTier3;  // n = 5, L = 3
  rng().ScriptInts({10});
  ai->EquipRelics();
  EXPECT_EQ(EqRelicIds(), (std::vector<int32_t>{18, 19, 20}));
  At(kTier6);
  rng().ScriptInts({11});
  ai->EquipRelics();
  for (int32_t id : EqRelicIds()) {
    EXPECT_EQ(std::count(AIEntity::atkBaseRelics.begin(), AIEntity::atkBaseRelics.end(), id), 0) << id;
  }
}

TEST_F(AIEntityTest, SkillsComeFromTheHerosSet) {
  for (int round = 0; round < 20; ++round) {
    At(kTier0);
    dummy().SetHeroIdx(4);
    ai->SetSkillEquipment();
    // The thunder set has exactly four skills, so all of them must come out; sorting removes the
    // random slot order before the comparison.
    std::vector<eSkillType> got = EqSkills();
    std::sort(got.begin(), got.end());
    EXPECT_EQ(got, (std::vector<eSkillType>{eSkillType::ThunderBackAttack, eSkillType::ThunderStroke,
                                            eSkillType::ThunderChainBall, eSkillType::ThunderRun}));
    // The fire set has six skills for four slots, so the result varies; it is checked for distinct
    // types that lie within the fire range of the enum.
    dummy().SetHeroIdx(2);
    ai->SetSkillEquipment();
    const std::vector<eSkillType> fire = EqSkills();
    const std::set<eSkillType> distinct(fire.begin(), fire.end());
    EXPECT_EQ(distinct.size(), 4u);
    for (eSkillType t : fire)
      EXPECT_TRUE(t >= eSkillType::FireBall && t <= eSkillType::FireBoom) << static_cast<int>(t);
  }
  // The slot order follows the draws: the last of the thunder set, then the first of the rest, ...
  dummy().SetHeroIdx(4);
  // Each draw indexes what is left of the set, which keeps its order. Index 3 takes ThunderStroke,
  // 0 takes ThunderBackAttack, 1 of the remaining ThunderChainBall and ThunderRun takes
  // ThunderRun, and 0 takes the last one.
  rng().ScriptInts({3, 0, 1, 0});
  ai->SetSkillEquipment();
  EXPECT_EQ(EqSkills(), (std::vector<eSkillType>{eSkillType::ThunderStroke, eSkillType::ThunderBackAttack,
                                                 eSkillType::ThunderRun, eSkillType::ThunderChainBall}));
  // The edges of the count: an empty set gives nothing, a negative count gives nothing, and 9 from
  // a set of four gives four.
  EXPECT_TRUE(AIEntity::skillSets[7].GetSkillsFromSkillSet(4).empty());
  EXPECT_TRUE(AIEntity::skillSets[2].GetSkillsFromSkillSet(-1).empty());
  EXPECT_EQ(AIEntity::skillSets[4].GetSkillsFromSkillSet(9).size(), 4u);
}

TEST_F(AIEntityTest, TheStoresStayApartButTheStageHeroStartsItsReservationOver) {
  auto* hero = BattleScene::AddUnit<HeroEntity>(eTeamType::My, eUnitType::Hero);
  scene.game->_heroEntity = hero;
  // A value other than 0, so that the reset caused by equipping the opponent's skills can be seen.
  // The player's slots are copied beforehand to show that they do not change with it.
  hero->reservedSkillIndex = 3;
  const std::map<int32_t, int32_t> playerSlots = scene.data->_skillSlotDic;
  dummy().SetHeroIdx(4);
  ai->SetSkillEquipment();
  EXPECT_EQ(hero->reservedSkillIndex, 0);
  EXPECT_EQ(scene.data->_skillSlotDic, playerSlots);
  EXPECT_EQ(ai->GetData(), &dummy());
}

TEST_F(AIEntityTest, HeroIndexByTheTiersWeights) {
  // Tier 0: default 60, human 20, the other four (100 - 80) / 4 = 5 each.
  struct Case {
    std::vector<int> draws;
    int32_t index;
  };
  // A first draw of 0 uses the weights and 1 picks the index directly. The weights add up to upper
  // bounds that are included: 60 for index 0, 65, 70, then 90 for the human hero at index 3, 95
  // and 100. So 90 still gives 3 and 91 gives 4.
  const std::vector<Case> cases = {{{0, 60}, 0}, {{0, 61}, 1},  {{0, 66}, 2}, {{0, 71}, 3}, {{0, 90}, 3},
                                   {{0, 91}, 4}, {{0, 100}, 5}, {{1, 4}, 4},  {{1, 1}, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.draws[1]);
    At(kTier0);
    // Draws left over from the previous case would shift this one's, so the script is emptied
    // before the new draws are queued.
    rng().ClearScript();
    for (int d : c.draws) rng().ScriptInts({d});
    ai->SetHeroIndex();
    EXPECT_EQ(dummy().GetHeroIdx(), c.index);
    EXPECT_EQ(ai->GetHeroIndex(), c.index);
  }
}

TEST_F(AIEntityTest, RelicsFollowTheSkillsAtThePlayersBestLevel) {
  OwnRelics({1, 2, 3}, 7);
  scene.data->userData.pvpPoint = kTier3;  // n = 5, L = 3
  At(kTier3);
  EquipFour(eSkillType::FireBall, eSkillType::FireOrb, eSkillType::FireBoom, eSkillType::FireDash);
  rng().ScriptInts({100});
  ai->EquipRelics();
  // The first relic of each skill's list, in slot order: 7 for FireBall, 9 for FireOrb, 12 for
  // FireBoom. The count of three is used up before FireDash has its turn.
  EXPECT_EQ(EqRelicIds(), (std::vector<int32_t>{7, 9, 12}));
  for (int32_t id : EqRelicIds()) EXPECT_EQ(dummy().GetRelicsData(id)->lv, 7);
  EXPECT_TRUE(dummy().GetEqRelicsData(9)) << "the equipped lookup follows";

  // n = 10 and six owned: the fifth attempt comes back to the first skill, whose own relic is taken.
  OwnRelics({1, 2, 3, 4, 5, 6}, 3);
  scene.data->userData.pvpPoint = kTier8;
  At(kTier3);
  EquipFour(eSkillType::FireBall, eSkillType::FireOrb, eSkillType::FireBoom, eSkillType::FireDash);
  rng().ScriptInts({100});
  ai->EquipRelics();
  // The first pass takes 7, 9, 12 and 10; the second takes the next free id of each list, 16 for
  // FireBall and 25 for FireOrb, which makes six.
  EXPECT_EQ(EqRelicIds(), (std::vector<int32_t>{7, 9, 12, 10, 16, 25}));

  // A player without relics gives none.
  for (const auto& r : scene.data->GetEquipableRelics()) r->lv = 0;
  At(kTier3);
  ai->EquipRelics();
  EXPECT_TRUE(EqRelicIds().empty());
}

TEST_F(AIEntityTest, PetsTakeThePlayersBestLevel) {
  At(kTier3);  // rank 1: one pet of grade 1..3
  ai->EquipPets();
  ASSERT_EQ(dummy().GetPetEqList().size(), 1u);
  EXPECT_EQ(dummy().GetPetData(dummy().GetPetEqList()[0])->lv, 1) << "a player without pets";

  // Two owned pets of different levels show that the best one counts, so all three of the
  // opponent's pets get level 6.
  scene.data->GetPetData(2)->lv = 4;
  scene.data->GetPetData(5)->lv = 6;
  At(kTier12);  // rank 4: three pets
  ai->EquipPets();
  ASSERT_EQ(dummy().GetPetEqList().size(), 3u);
  for (int32_t id : dummy().GetPetEqList()) {
    EXPECT_EQ(dummy().GetPetData(id)->lv, 6);
    EXPECT_GE(scene.spec->GetSpecPetData(id)->grade, 3);
  }
  EXPECT_EQ(scene.data->GetPetData(5)->lv, 6) << "the player's pets stay";
}

TEST_F(AIEntityTest, WingAndRebirthByThePlayersTier) {
  scene.data->userData.rebirthLv = 40;
  struct Case {
    int32_t player;
    int draw;
    int32_t wing;
    int32_t rebirth;
  };
  // Draws beyond the range come out as its ends: 100 gives wing 8 at 5000 points and 3 at 1000,
  // and -5 gives 0. The player's rebirth level of 40 is expected at the two high tiers, but 9 at
  // 1000 points and 0 at 100.
  const Case cases[] = {{kTier12, 0, 7, 40}, {kTier12, 100, 8, 40}, {kTier3, -5, 0, 9},
                        {kTier3, 100, 3, 9}, {kTier0, 100, 0, 0},   {kTier8, 100, 8, 40}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.player) + " " + std::to_string(c.draw));
    scene.data->userData.pvpPoint = c.player;
    rng().ScriptInts({c.draw});
    ai->EquipWing();
    EXPECT_EQ(dummy().GetEqWing(), c.wing);
    EXPECT_EQ(dummy().GetRebirthLv(), c.rebirth);
  }
  EXPECT_EQ(scene.data->GetEqWing(), 0) << "the player's wing stays";
}

TEST_F(AIEntityTest, StatsBlendTowardTheNextTier) {
  struct Case {
    int32_t points;
    int32_t level;
  };
  // 6000 at the top tier (floor 5000, 2000): 1.2 x 2000. 1000 in tier 3 (floor 900, 100; next 180):
  // a = 1/9, 180/9 + 100 x 8/9. Tier 0's floor is 0: its own 5.
  const Case cases[] = {{6000, 2400}, {5000, 2000}, {1000, 108}, {100, 5}};
  // The blended value is cut to a whole number: 180/9 + 100 x 8/9 = 20 + 88.9 = 108.9 gives 108.
  // At exactly 5000 the factor is 1, so the tier's own 2000 stays.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.points);
    At(c.points);
    ai->SetStats();
    EXPECT_EQ(dummy().userData.atkLevel, c.level);
    EXPECT_EQ(dummy().userData.hpLevel, c.level);
    EXPECT_EQ(dummy().userData.hpSpdLevel, c.level);
  }
}

TEST_F(AIEntityTest, AMissingNextTierAndARankOutsideTheTablesFallBack) {
  ServerSpecData doc = kelvaris::testing::SampleSpec();
  std::erase_if(doc.Pvp, [](const auto& row) { return row->id == 5; });
  for (auto& row : doc.Pvp) {
    if (row->id == 3) row->rank = 7;
  }
  // The opponent was spawned with the unchanged tiers, so the altered rows affect just the steps
  // called from here on.
  scene.fixture().InstallSpec(std::move(doc));
  At(1500);  // tier 4, whose next row is gone
  ai->SetStats();
  EXPECT_EQ(dummy().userData.atkLevel, 180) << "its own stats";
  EXPECT_TRUE(scene.log().Contains("arena tier 4 has no next tier"));

  At(kTier3);  // rank 7, held to 4
  ai->EquipItems();
  // At rank 4 the lowest and highest item grades are both 4, so the grade is certain without a
  // scripted draw.
  for (int32_t e = 0; e < 5; ++e) EXPECT_EQ(dummy().GetItemTypeList(e)[0]->grade, 4);
  EXPECT_TRUE(scene.log().Contains("arena tier 3 has rank 7; rank 4 is used"));
}

TEST_F(AIEntityTest, EnableBuildsAFrozenFullHpOpponentAndDisableDestroysItsCompanions) {
  scene.data->userData.pvpPoint = kTier12;
  engine::SceneObject* obj = ai->gameObject();
  // Switching off and on builds the opponent a second time, now from the player's 5000 points; the
  // largest downward offset of 1000 explains the lower bound of 4000 below.
  obj->SetActive(false);
  obj->SetActive(true);
  EXPECT_EQ(ai->GetState(), eState::Freeze);
  EXPECT_TRUE(ai->_autoSkill);
  EXPECT_GE(dummy().GetPvpPoint(), 4000);
  EXPECT_EQ(ai->_pvpAiRankIdx, scene.spec->GetSpecMyPvpData(dummy().GetPvpPoint())->id);
  EXPECT_GT(dummy().userData.hpLevel, 1000);
  ASSERT_NE(dummy()._eqItemData, nullptr);
  EXPECT_GT(dummy()._eqItemData->maxHp, 0) << "the item stats are in";
  EXPECT_EQ(ai->GetHp(), ai->GetMaxHp());
  EXPECT_GT(ai->GetMaxHp(), 1000);
  EXPECT_EQ(EqSkills().size(), 4u);
  for (eSkillType t : EqSkills()) EXPECT_NE(t, eSkillType::None);
  for (int32_t e = 0; e < 5; ++e) EXPECT_EQ(dummy().GetItemTypeList(e).size(), 1u) << "a new build, not a second";
  // Time passes to show that the freeze does not run out by itself.
  scene.RunFor(1.0f);
  EXPECT_EQ(ai->GetState(), eState::Freeze) << "until the match releases it";

  std::vector<engine::SceneObject*> pets;
  for (int i = 0; i < 2; ++i) {
    auto* pet = engine::SceneObject::Create("Pet")->AddComponent<PetEntity>();
    ai->AddPetEntity(pet);
    // The objects are kept apart because the disable step empties the opponent's list. No scene
    // step follows it, so they can still be asked whether their destruction is pending.
    pets.push_back(pet->gameObject());
  }
  obj->SetActive(false);
  EXPECT_TRUE(ai->_petList.empty());
  for (engine::SceneObject* pet : pets) EXPECT_TRUE(pet->IsDestroyPending());
}

}  // namespace
