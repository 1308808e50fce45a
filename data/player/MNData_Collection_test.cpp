// Relics, pets, heroes and wings in the store, against small tables built here.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <string>
#include <vector>

#include "battle/units/HeroEntity.h"
#include "data/player/MNData.h"
#include "data/player/SSPetData.h"
#include "data/player/SSRelicsData.h"
#include "data/spec/SpecDataManager.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/random/Random.h"
#include "engine/store/MemoryStore.h"
#include "flow/MNGame.h"
#include "framework/LocalPrefsEx.h"
#include "screens/CvsInven.h"
#include "testing/GameTest.h"

namespace {

// One line of a test's pet table. Install turns it into a spec row and a matching player entry at
// the default level.
struct PetRow {
  int32_t id, grade, rarity;
  bool visible;
};

// Install passes the same number for id and grade, so the copies needed per level differ from
// relic to relic.
std::shared_ptr<SpecRelicsMetaData> RelicRow(int32_t id, int32_t grade) {
  auto row = std::make_shared<SpecRelicsMetaData>();
  row->id = id;
  row->grade = grade;
  return row;
}

// Notes the requested skeletons in call order instead of changing one, so a test can tell a
// refused hero change from an accepted one by the length of the list.
class RecordingHero : public HeroEntity {
 public:
  void SetHeroSkeleton(int32_t idx) override { skeletons.push_back(idx); }
  std::vector<int32_t> skeletons;
};

// Gives the hero wing objects 1..10, all hidden.
void AddWings(HeroEntity& hero) {
  for (int i = 1; i <= 10; ++i) {
    engine::SceneObject* wing = engine::SceneObject::Create("Wing" + std::to_string(i), hero.gameObject());
    // Starting hidden means that a wing seen later was switched on by a refresh.
    wing->SetActive(false);
    hero._goWing.push_back(wing);
  }
}

// The wing number the hero shows; 0: none, -1: more than one.
int32_t ShownWing(const HeroEntity& hero) {
  int32_t shown = 0;
  for (size_t i = 0; i < hero._goWing.size(); ++i) {
    if (!hero._goWing[i]->activeSelf()) continue;
    // Position 0 holds wing 1, hence the + 1. Once a second active wing has turned the result into
    // -1, further ones keep it there, because -1 is not 0 either.
    shown = shown == 0 ? static_cast<int32_t>(i) + 1 : -1;
  }
  return shown;
}

// Lets a test wipe the display first, so that a refresh which should not happen would become
// visible.
void HideWings(HeroEntity& hero) {
  for (auto& wing : hero._goWing) wing->SetActive(false);
}

// Gives each test a local player with four relics and four pets, the tables and the player's
// entries in step. Tests that need other pets call Install again, and those that need a hero or a
// menu create the scene objects themselves.
class MNDataCollectionTest : public kelvaris::testing::GameTest {
 protected:
  // The fixed seed makes the counting tests below repeat the same draws on each run.
  MNDataCollectionTest() : GameTest({.spec = Spec::Empty, .player = Player::Local, .seed = 7}) {
    // The visible rarities 50, 30 and 20 add up to 100 tickets, so they read as percentages. Pet 3
    // has the largest rarity but is invisible, so counting it by mistake would upset the shares
    // clearly.
    Install({{1, 1, 50, true}, {2, 1, 30, true}, {3, 2, 100, false}, {4, 2, 20, true}});
  }

  // Installs the pet rows and four relics of grades 1..4, with one entry per row as after the merge.
  void Install(const std::vector<PetRow>& pets) {
    ServerSpecData doc;
    for (int32_t id = 1; id <= 4; ++id) doc.Relics.push_back(RelicRow(id, id));
    for (const PetRow& p : pets) {
      auto row = std::make_shared<SpecPetMetaData>();
      row->id = p.id;
      row->grade = p.grade;
      row->rarity = p.rarity;
      row->visible = p.visible;
      doc.Pet.push_back(row);
    }
    // The rows go in before the entries are built, since both loops below read them back from the
    // spec store.
    spec->SetServerSpecData(doc);
    // A fresh record drops the entries, levels and equip lists left by an earlier Install in the
    // same test.
    data->relicsData = SSUserRelicsData{};
    for (const auto& row : spec->Relics()) {
      auto entry = std::make_shared<SSRelicsData>();
      entry->idx = row->id;
      data->relicsData.relics.push_back(entry);
    }
    data->petData = SSUserPetData{};
    for (const auto& row : spec->Pet()) {
      auto entry = std::make_shared<SSPetData>();
      entry->idx = row->id;
      data->petData.pets.push_back(entry);
    }
  }

  // Draw counts per pet id.
  std::map<int32_t, int32_t> DrawPets(int32_t draws, std::optional<int32_t> grade = std::nullopt) {
    std::map<int32_t, int32_t> counts;
    for (int32_t i = 0; i < draws; ++i) {
      auto pet = grade ? data->GetRandomPetData(*grade) : data->GetRandomPetData();
      // A draw that answers no pet is counted under 0, so a comparison of the whole map also
      // catches failed draws.
      counts[pet ? pet->idx : 0] += 1;
    }
    return counts;
  }

  // Writes the index that relics, pets and heroes share as their active preset, without the rest
  // of a preset change.
  void SetPreset(int32_t preset) { data->itemData.eqSlotIdx = preset; }

};

TEST_F(MNDataCollectionTest, RelicCopiesRaiseLevelsCarryOverAndSetTheNotice) {
  // Need per step: grade + current level.
  struct Case {
    int32_t relic, startLv, startCnt, add;
    int32_t lv, cnt;
  };
  // The third case traced: relic 3 has grade 3, so level 1 takes 3 copies and level 2 takes 4. Of
  // 9 copies 2 are left, short of the 5 needed for level 3.
  const Case cases[] = {
      {1, 0, 0, 3, 2, 0},      // 1 for level 1, 2 for level 2
      {1, 0, 0, 2, 1, 1},      // one copy carries over
      {3, 0, 0, 3 + 4 + 2, 2, 2},
      {2, 4, 5, 1, 5, 0},      // 6 reached
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.add);
    auto relic = data->GetRelicsData(c.relic);
    // Level and count are set anew because the first two cases use the same relic.
    relic->lv = c.startLv;
    relic->cnt = c.startCnt;
    // Cleared per case, so that the 1 read back must come from this very call.
    LocalPrefsEx::setInt("RELICS_NOTI", 0);
    EXPECT_EQ(data->AddRelicsCnt(c.relic, c.add), relic);
    EXPECT_EQ(relic->lv, c.lv);
    EXPECT_EQ(relic->cnt, c.cnt);
    EXPECT_EQ(LocalPrefsEx::getInt("RELICS_NOTI", 0), 1);
  }

  LocalPrefsEx::setInt("RELICS_NOTI", 0);
  // No entry has idx 9: the call answers null, logs it and leaves the notice at 0.
  EXPECT_EQ(data->AddRelicsCnt(9, 1), nullptr);
  EXPECT_EQ(LocalPrefsEx::getInt("RELICS_NOTI", 0), 0);
  EXPECT_TRUE(log.Contains("no relic 9"));
}

TEST_F(MNDataCollectionTest, RandomRelicIsAnyEntryWithTheSameChanceAndAddsOneCopy) {
  std::map<int32_t, int32_t> counts;
  constexpr int32_t kDraws = 8000;
  for (int32_t i = 0; i < kDraws; ++i) counts[data->GetRandomRelicsData()->idx] += 1;
  ASSERT_EQ(counts.size(), 4u);
  // 8000 draws over four relics give 2000 expected for each, and a deviation of 200 is accepted.
  for (const auto& [id, n] : counts) EXPECT_NEAR(n, kDraws / 4, kDraws / 40) << "relic " << id;

  // Created after the counting loop. From here on AddRelicsCnt and CreateRandomRelics find a menu
  // and take their display branches.
  CvsInven* menu = engine::SceneObject::CreateUI("CvsInven")->AddComponent<CvsInven>();
  // The scripted 2 is used as a list index, which is the third entry, relic 3.
  fixture.random().ScriptInts({2});
  auto relic = data->CreateRandomRelics();
  ASSERT_EQ(relic, data->GetRelicsData(3));
  EXPECT_EQ(relic->cnt, 1);  // grade 3: one copy is not a level yet
  // The one refresh comes from AddRelicsCnt; showing the relic adds none of its own.
  EXPECT_EQ(menu->relicsRefreshCount, 1);
  ASSERT_EQ(menu->relicFlights.size(), 1u);
  EXPECT_EQ(menu->relicFlights[0].relics, relic);
  EXPECT_LE(std::abs(menu->relicFlights[0].pos.x), 2.0f);
  EXPECT_LE(std::abs(menu->relicFlights[0].pos.y), 2.0f);
  EXPECT_EQ(menu->relicFlights[0].pos.z, 0.0f);

  // With the list empty the draw fails first, so no copy is booked and the menu still holds the
  // single flight from before.
  data->relicsData.relics.clear();
  log.Clear();
  EXPECT_EQ(data->GetRandomRelicsData(), nullptr);
  EXPECT_EQ(data->CreateRandomRelics(), nullptr);
  EXPECT_TRUE(log.Contains("relic list is empty"));
  EXPECT_EQ(menu->relicFlights.size(), 1u);
}

TEST_F(MNDataCollectionTest, RelicsEquipPerPresetOnceAndTheLookupFollowsTheRefresh) {
  auto r1 = data->GetRelicsData(1);
  auto r2 = data->GetRelicsData(2);
  EXPECT_FALSE(data->IsRelicsEq(r1));  // empty list
  data->EqRelics(r1);
  data->EqRelics(r2);
  // Equipping r1 again changes nothing: it neither appears twice nor moves behind r2.
  data->EqRelics(r1);
  EXPECT_EQ(data->relicsData.slot1, (SSUserRelicsData::List{r1, r2}));

  // Equipped in preset 0, then also in preset 1.
  SetPreset(1);
  EXPECT_FALSE(data->IsRelicsEq(1));
  data->EqRelics(r1);
  EXPECT_EQ(data->relicsData.slot2, (SSUserRelicsData::List{r1}));
  EXPECT_EQ(data->relicsData.slot1.size(), 2u);
  // Preset indexes start at 0, so preset 1 is slot2, while index 3 lies past the last preset and
  // has no list.
  EXPECT_EQ(data->GetUserRelicsDataList(1), &data->relicsData.slot2);
  EXPECT_EQ(data->GetUserRelicsDataList(3), nullptr);

  // Re-equipping puts the relic last.
  SetPreset(0);
  data->UnEqRelics(r1);
  data->UnEqRelics(data->GetRelicsData(4));  // not equipped: nothing
  data->EqRelics(r1);
  EXPECT_EQ(data->relicsData.slot1, (SSUserRelicsData::List{r2, r1}));

  // The lookup and bonuses answer the last refresh; the equip list answers at once.
  r1->lv = 2;
  EXPECT_TRUE(data->IsRelicsEq(1));
  // The equip list already holds r1, but a local player's lookup is rebuilt by RefreshData and not
  // by EqRelics, so it is still empty here.
  EXPECT_EQ(data->GetEqRelicsData(1), nullptr);
  data->relicsData.RefreshData();
  EXPECT_EQ(data->GetEqRelicsData(1), r1);
  EXPECT_EQ(data->GetRelicsAtkValue(), 100);
  EXPECT_EQ(data->GetRelicsHpValue(), 2000);

  // Owned ones in relic order; the highest level wins.
  data->GetRelicsData(4)->lv = 1;
  // Relics 2 and 3 are at level 0 and are left out, although relic 2 is equipped.
  EXPECT_EQ(data->GetEquipableRelics(), (std::vector{r1, data->GetRelicsData(4)}));
  EXPECT_EQ(data->GetHighestValueRelics(), r1);
  // Relic 3 is not in the list, so the search runs to the end and must step over the null entry
  // placed there.
  data->relicsData.slot1.push_back(nullptr);
  EXPECT_FALSE(data->IsRelicsEq(data->GetRelicsData(3)));

  data->userData.relicsSlotCount = 4;
  data->AddRelicsSlotCount();
  EXPECT_EQ(data->GetRelicsSlotCount(), 5);
}

TEST_F(MNDataCollectionTest, PetDrawFollowsRarityOfVisibleRowsOnly) {
  // Tickets in table order: pet 1 holds 0..49, pet 2 50..79, pet 4 80..99; pet 3 is invisible.
  fixture.random().ScriptInts({0, 49, 50, 79, 80, 99});
  // The script takes the first and the last ticket of each visible pet, where a bound wrong by one
  // would name the neighbour.
  std::vector<int32_t> drawn;
  for (int32_t i = 0; i < 6; ++i) drawn.push_back(data->GetRandomPetData()->idx);
  EXPECT_EQ(drawn, (std::vector<int32_t>{1, 1, 2, 2, 4, 4}));

  constexpr int32_t kDraws = 10000;
  auto counts = DrawPets(kDraws);
  EXPECT_EQ(counts.count(3), 0u);
  // Of 10000 draws 5000, 3000 and 2000 are expected, each with 200 to spare either way.
  EXPECT_NEAR(counts[1], kDraws * 50 / 100, kDraws / 50);
  EXPECT_NEAR(counts[2], kDraws * 30 / 100, kDraws / 50);
  EXPECT_NEAR(counts[4], kDraws * 20 / 100, kDraws / 50);

  // The draw answers the entry whether it is owned or not.
  data->GetPetData(1)->lv = 3;
  // Ticket 0 belongs to pet 1, which has just been raised to level 3, so an owned pet is still
  // drawn.
  fixture.random().ScriptInts({0});
  EXPECT_EQ(data->GetRandomPetData(), data->GetPetData(1));
}

TEST_F(MNDataCollectionTest, GradeDrawLeavesOutPets21And22AndEmptyDrawsAnswerNone) {
  Install({{20, 4, 5, true}, {21, 4, 500, true}, {22, 4, 500, true}, {23, 4, 5, false}, {24, 3, 5, true}});
  // In grade 4 pets 21 and 22 are excluded and pet 23 is invisible, which leaves the 5 tickets of
  // pet 20. All 200 draws must therefore answer it, however large the rarities of the others are.
  auto counts = DrawPets(200, 4);
  EXPECT_EQ(counts, (std::map<int32_t, int32_t>{{20, 200}}));
  // Without a grade 21 and 22 are in play.
  EXPECT_GT(DrawPets(200)[21], 0);

  struct Case {
    const char* name;
    std::vector<PetRow> rows;
    std::optional<int32_t> grade;
    const char* logged;
  };
  // Different ways to end with no tickets. The row with rarity -5 has to be skipped, not
  // subtracted, or the logged total would not be 0.
  const Case cases[] = {
      {"no rows", {}, std::nullopt, "0 tickets"},
      {"only invisible", {{1, 1, 10, false}}, std::nullopt, "0 tickets"},
      {"rarity 0 or below", {{1, 1, 0, true}, {2, 1, -5, true}}, std::nullopt, "0 tickets"},
      {"no row of the grade", {{1, 1, 10, true}}, 2, "0 tickets in grade 2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Install(c.rows);
    log.Clear();
    auto pet = c.grade ? data->GetRandomPetData(*c.grade) : data->GetRandomPetData();
    EXPECT_EQ(pet, nullptr);
    EXPECT_TRUE(log.Contains(c.logged));
  }

  // A drawn row without a pet entry.
  Install({{1, 1, 10, true}});
  // The spec row stays and the player's entry goes, so the draw itself succeeds and the failure
  // comes from looking up the entry.
  data->petData.pets.clear();
  log.Clear();
  EXPECT_EQ(data->GetRandomPetData(), nullptr);
  EXPECT_TRUE(log.Contains("drew pet 1, which has no entry"));
}

TEST_F(MNDataCollectionTest, PetsLevelEquipOncePerPresetAndReEquipLast) {
  data->LevelUpPet(2, 0);
  EXPECT_EQ(data->GetPetData(2)->lv, 1);
  data->LevelUpPet(2, 0);
  EXPECT_EQ(data->GetPetData(2)->lv, 2);
  // A count other than 0 sets the level: 2 becomes 7, not 9.
  data->LevelUpPet(2, 7);
  EXPECT_EQ(data->GetPetData(2)->lv, 7);
  data->LevelUpPet(9, 0);  // no such pet
  EXPECT_EQ(data->GetPetData(9), nullptr);

  // Pets 1, 3 and 4 are still at level 0 at this point.
  EXPECT_FALSE(data->IsAllHavePet());
  data->GetPetData(4)->lv = 1;
  EXPECT_EQ(data->GetEquipablePetList(), (std::vector{data->GetPetData(2), data->GetPetData(4)}));
  // Raises pets at level 0 to 1 and leaves pet 2 at 7.
  for (auto& pet : data->petData.pets) pet->lv = std::max(pet->lv, 1);
  EXPECT_TRUE(data->IsAllHavePet());

  EXPECT_TRUE(data->EqPet(1));
  EXPECT_TRUE(data->EqPet(2));
  EXPECT_FALSE(data->EqPet(1));
  data->UnEqPet(1);
  data->UnEqPet(4);  // not equipped
  EXPECT_TRUE(data->EqPet(1));
  // Pet 1 was taken out and equipped again, so it now stands behind pet 2.
  EXPECT_EQ(data->GetPetEqList(), (std::vector<int32_t>{2, 1}));
  // Comparing addresses shows that the store's own list is handed out, not a copy.
  EXPECT_EQ(&data->GetPetEqList(), &data->petData.eqList1);

  // Lookup after the refresh only; another preset has its own list.
  EXPECT_FALSE(data->IsPetEq(2));
  data->petData.RefreshData();
  EXPECT_TRUE(data->IsPetEq(2));
  EXPECT_EQ(data->GetEqPetData(1), data->GetPetData(1));
  SetPreset(2);
  EXPECT_TRUE(data->GetPetEqList().empty());
  // Accepted although pet 1 is in preset 0 as well, since the duplicate check looks at the active
  // preset's list alone.
  EXPECT_TRUE(data->EqPet(1));
  EXPECT_EQ(data->petData.eqList3, (std::vector<int32_t>{1}));

  data->PetStorageLvUp();
  data->PetStorageLvUp();
  EXPECT_EQ(data->GetPetStorageLv(), 2);
}

TEST_F(MNDataCollectionTest, HeroesAreHiredOnceAndChosenPerPreset) {
  MNGame* game = engine::SceneObject::Create("MNGame")->AddComponent<MNGame>();
  RecordingHero* hero = engine::SceneObject::Create("Hero")->AddComponent<RecordingHero>();
  // SetHeroIdx reaches the hero through MNGame::StageHero, so the recording hero has to be hooked
  // into a game object first.
  game->_heroEntity = hero;
  data->userData.heroes = {0};

  data->HireHero(4);
  data->HireHero(4);
  data->HireHero(2);
  // The second hiring of hero 4 adds nothing, and the list keeps the order of hiring.
  EXPECT_EQ(data->userData.heroes, (std::vector<int32_t>{0, 4, 2}));
  EXPECT_TRUE(data->IsHaveHero(eHero::Thor));
  EXPECT_FALSE(data->IsHaveHero(eHero::Cat));

  SetPreset(1);
  data->SetHeroIdx(4);
  // Only the entry of preset 1 changes.
  EXPECT_EQ(data->userData.eqHeroList, (std::vector<int32_t>{0, 4, 0}));
  EXPECT_EQ(data->GetHeroIdx(), 4);
  EXPECT_EQ(hero->skeletons, (std::vector<int32_t>{4}));

  data->SetHeroIdx(7);  // not owned: nothing, silently
  EXPECT_EQ(data->userData.eqHeroList, (std::vector<int32_t>{0, 4, 0}));
  EXPECT_EQ(hero->skeletons.size(), 1u);

  SetPreset(2);
  data->SetHeroIdx(2);
  EXPECT_EQ(data->userData.eqHeroList, (std::vector<int32_t>{0, 4, 2}));

  hero->_stats._hp = 0;  // dead
  log.Clear();
  // Hero 0 is owned, so this refusal can only come from the death check. The skeleton count stays
  // at 2, from heroes 4 and 2.
  data->SetHeroIdx(0);
  EXPECT_EQ(data->userData.eqHeroList, (std::vector<int32_t>{0, 4, 2}));
  EXPECT_TRUE(log.Contains("floating-message"));  // the notice was asked for
  EXPECT_EQ(hero->skeletons.size(), 2u);

  // Favoured skill colour of the preset's hero.
  const std::pair<int32_t, int32_t> colours[] = {{0, -1}, {1, 1}, {2, 2}, {3, -1}, {4, 3}, {5, -1}, {8, -1}};
  for (auto [heroIdx, colour] : colours) {
    // Written straight into the list because the stage hero is still dead and SetHeroIdx would
    // refuse.
    data->userData.eqHeroList[2] = heroIdx;
    EXPECT_EQ(data->GetHeroColor(), colour) << "hero " << heroIdx;
  }
}

TEST_F(MNDataCollectionTest, WingEightCountsWhenOwnedEvenIfNotEquipped) {
  MNGame* game = engine::SceneObject::Create("MNGame")->AddComponent<MNGame>();
  RecordingHero* hero = engine::SceneObject::Create("Hero")->AddComponent<RecordingHero>();
  game->_heroEntity = hero;
  AddWings(*hero);
  // Wing 8 is left out, so both the bonus and the attempt to wear it start from not owned.
  data->userData.wings = {0, 1, 2, 3, 4, 5, 6, 7};
  data->SetEqWing(3);
  EXPECT_TRUE(data->IsEqWing(3));
  EXPECT_EQ(ShownWing(*hero), 3);

  EXPECT_EQ(data->GetWingAtkValue(), 0);
  // Wing 3 is still the one worn. Hiding it first means that a refresh after the refused change
  // would show it again.
  HideWings(*hero);
  data->SetEqWing(8);  // not owned yet
  EXPECT_EQ(data->GetEqWing(), 3);
  EXPECT_EQ(ShownWing(*hero), 0) << "a refused change does not refresh the wing";

  data->AddWing(8);
  data->AddWing(8);
  // Eight wings plus one: the second AddWing(8) finds it owned and adds nothing.
  EXPECT_EQ(data->userData.wings.size(), 9u);
  EXPECT_TRUE(data->HasWing(8));
  EXPECT_EQ(data->GetEqWing(), 3);
  // The bonus counts while wing 3 is worn; wing 8 is merely owned.
  EXPECT_EQ(data->GetWingAtkValue(), 2000);

  data->SetEqWing(8);
  EXPECT_TRUE(data->IsEqWing(8));
  EXPECT_EQ(ShownWing(*hero), 8);
}

}  // namespace
