// The hero's companions: binding the equipped pets in order, scattering them and bringing back the ones
// left behind.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "battle/units/HeroEntity.h"
#include "battle/units/PetEntity.h"
#include "data/player/MNData.h"
#include "data/spec/SpecPetMetaData.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/random/Random.h"
#include "testing/BattleScene.h"

namespace {

using kelvaris::testing::BattleScene;

// Runs the companion code on a hero standing at (10, 4, 0) in a BattleScene. The tests add
// companions through AddCompanions, prepare the equipped pets, the random points or the positions,
// then call the hero and read the companions back. The binding test compares pet ids and active
// flags, the scatter test exact positions, and the return test ranges, since its offsets stay
// random.
class HeroPetsTest : public ::testing::Test {
 protected:
  HeroPetsTest() {
    hero = BattleScene::AddUnit<HeroEntity>(eTeamType::My, eUnitType::Hero, {10, 4, 0},
                                            {.skeleton = "", .atkRadius = -1.0f, .hitRadius = 0.5f, .hpBar = true});
  }

  // The result keeps the order of adding, so pets[i] is also entry i of the hero's list.
  std::vector<PetEntity*> AddCompanions(int n) {
    std::vector<PetEntity*> pets;
    for (int i = 0; i < n; ++i) {
      pets.push_back(engine::SceneObject::Create("Pet")->AddComponent<PetEntity>());
      EXPECT_EQ(hero->AddPetEntity(pets.back()), hero);
    }
    return pets;
  }

  BattleScene scene;
  HeroEntity* hero = nullptr;
};

TEST_F(HeroPetsTest, EquippedPetsGoToTheCompanionsInOrder) {
  scene.withPet(4, 10.0f, 0.0f).withPet(2, 10.0f, 0.0f).withPet(9, 10.0f, 0.0f);
  // The expected order is read back from the data, so the test does not assume that it equals the
  // order of the withPet calls.
  const std::vector<int32_t> order = scene.data->GetPetEqList();
  ASSERT_EQ(order.size(), 3u);
  std::vector<PetEntity*> pets = AddCompanions(5);
  hero->RefreshPetSetting();
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_TRUE(pets[i]->gameObject()->activeSelf()) << i;
    ASSERT_TRUE(pets[i]->_specPet) << i;
    EXPECT_EQ(pets[i]->_specPet->id, order[i]);
    EXPECT_EQ(pets[i]->_hero.get(), hero);
  }
  // Three equipped pets for five companions leave the last two without a row, and those must be
  // hidden.
  EXPECT_FALSE(pets[3]->gameObject()->activeSelf());
  EXPECT_FALSE(pets[4]->gameObject()->activeSelf());

  // A pet id the spec tables do not know hides its companion; a destroyed companion is passed over.
  scene.data->GetPetEqList()[1] = 999;
  // The destroyed companion keeps its place in the list, so pets[2] still takes the third equipped
  // pet and does not move up.
  engine::Object::DestroyImmediate(pets[0]->gameObject());
  hero->RefreshPetSetting();
  EXPECT_FALSE(pets[1]->gameObject()->activeSelf());
  EXPECT_TRUE(pets[2]->gameObject()->activeSelf());
}

TEST_F(HeroPetsTest, ResetScattersAroundTheHeroWithTheOffset) {
  std::vector<PetEntity*> pets = AddCompanions(3);
  // One point is used per companion, in list order. The second, (0, -1), gives y = 4 - 1.3 + 1 =
  // 3.7 and leaves x at 10 - 3 = 7.
  scene.random().ScriptPoints({{1, 0}, {0, -1}, {0.5f, 0.5f}});
  hero->ResetPetPosition({-3, 1, 2});
  EXPECT_EQ(pets[0]->transform()->position(), engine::Vector3(10 + 1.3f - 3, 4 + 1, 2));
  EXPECT_EQ(pets[1]->transform()->position(), engine::Vector3(10 - 3, 4 - 1.3f + 1, 2));
  EXPECT_EQ(pets[2]->transform()->position(), engine::Vector3(10 + 1.3f * 0.5f - 3, 4 + 1.3f * 0.5f + 1, 2));
}

TEST_F(HeroPetsTest, CompanionsLeftBehindComeBackNearTheHero) {
  std::vector<PetEntity*> pets = AddCompanions(3);
  pets[0]->transform()->SetPosition({17, 4, 3});  // 7 away
  pets[1]->transform()->SetPosition({10, -3, 0});  // 7 away
  pets[2]->transform()->SetPosition({16, 4, 9});   // 6 away: stays
  // The offsets are random, so the check is repeated. Both companions are moved away again in each
  // run, because once back near the hero they would be skipped.
  for (int run = 0; run < 40; ++run) {
    pets[0]->transform()->SetPosition({17, 4, 3});
    pets[1]->transform()->SetPosition({10, -3, 0});
    hero->RefreshPetPos();
    const engine::Vector3 p0 = pets[0]->transform()->position();
    const engine::Vector3 p1 = pets[1]->transform()->position();
    // Entry 0 is offset by -1 or 0 from (10, 4). Entry 1 below is offset by -2 to 1, which gives x
    // from 8 to 11 and y from 2 to 5. The z of 3 becomes 0.
    EXPECT_TRUE(p0.x >= 9 && p0.x <= 10 && p0.y >= 3 && p0.y <= 4 && p0.z == 0) << p0.x << "," << p0.y;
    EXPECT_TRUE(p1.x >= 8 && p1.x <= 11 && p1.y >= 2 && p1.y <= 5 && p1.z == 0) << p1.x << "," << p1.y;
    EXPECT_EQ(p0.x, std::floor(p0.x));
  }
  EXPECT_EQ(pets[2]->transform()->position(), engine::Vector3(16, 4, 9));

  // The visit ends at the first missing companion; a clone brings back none.
  engine::Object::DestroyImmediate(pets[1]->gameObject());
  pets[0]->transform()->SetPosition({30, 4, 0});
  pets[2]->transform()->SetPosition({30, 4, 0});
  hero->RefreshPetPos();
  // It is 20 away, yet stays: the destroyed entry 1 ends the loop before entry 2 is reached, while
  // entry 0 was already handled.
  EXPECT_EQ(pets[2]->transform()->position(), engine::Vector3(30, 4, 0));
  EXPECT_NE(pets[0]->transform()->position(), engine::Vector3(30, 4, 0));
  pets[0]->transform()->SetPosition({30, 4, 0});
  hero->_isCopy = true;
  hero->RefreshPetPos();
  EXPECT_EQ(pets[0]->transform()->position(), engine::Vector3(30, 4, 0));
}

}  // namespace
