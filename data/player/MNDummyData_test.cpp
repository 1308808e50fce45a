// The arena opponent's store: what its creation and its operations build, and that building and using
// it leaves the player's store, device records, preferences, HUD and stage hero as they were.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "battle/units/HeroEntity.h"
#include "data/player/MNDummyData.h"
#include "data/player/SSItemData.h"
#include "data/player/SSPetData.h"
#include "data/player/SSRelicsData.h"
#include "data/spec/SpecDataManager.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/num/Num.h"
#include "engine/random/Random.h"
#include "engine/serial/Json.h"
#include "engine/store/MemoryStore.h"
#include "engine/time/Clock.h"
#include "flow/CvsInGame.h"
#include "flow/MNGame.h"
#include "framework/LocalPrefsEx.h"
#include "online/LobbyRecords.h"
#include "testing/GameTest.h"

namespace {

constexpr float kFrame = 0.05f;
// Differs from the opponent's preset 0, so a lookup built with the wrong store's preset gives a
// visibly wrong result.
constexpr int32_t kPlayerPreset = 1;
// This level and the pet level below differ from each other and from the opponent's starting level
// 1, so the checks can tell a copied level from an untouched one.
constexpr int32_t kPlayerRelicLv = 3;
constexpr int32_t kPlayerPetLv = 4;

// The player's store with its own per-second countdown and pause save switched off, so that any
// countdown step, preference or device write the test sees can only come from the opponent.
class QuietPlayer : public MNData {
 protected:
  void Update() override {}
  void OnApplicationPause(bool /*paused*/) override {}
};

class RecordingHero : public HeroEntity {
 public:
  // Records the call without running the base version, so a non-empty list means that something
  // refreshed the player's hero.
  void SetHeroSkeleton(int32_t idx) override { skeletons.push_back(idx); }
  std::vector<int32_t> skeletons;
};

// The player's records as exported, and the derived tables the battle reads.
std::string Exported(MNData& d) {
  // Each part is exported into a new record and turned into text, so two states can be compared as
  // strings and a failure prints both.
  NewUserData user;
  d.userData.Export(user);
  BattleData battle;
  d.battleData.Export(battle);
  UserItemData items;
  d.itemData.Export(items);
  UserSkillData skills;
  d.skillData.Export(skills);
  UserRelicsData relics;
  d.relicsData.Export(relics);
  UserPetData pets;
  d.petData.Export(pets);
  TimeData time;
  d.usertimeData.Export(time);
  std::string text = engine::serial::ToJson(user) + engine::serial::ToJson(battle) + engine::serial::ToJson(items) +
                     engine::serial::ToJson(skills) + engine::serial::ToJson(relics) + engine::serial::ToJson(pets) +
                     engine::serial::ToJson(time);
  // The exported records leave these lookups out, so they are added by hand; an empty first skill
  // slot shows as " s1=-1". Without them, a lookup rebuilt by mistake could go unnoticed.
  for (const auto& [slot, type] : d._skillSlotDic) text += " s" + std::to_string(slot) + "=" + std::to_string(type);
  for (const auto& [id, entry] : d.relicsData.tempDic) text += " r" + std::to_string(id);
  for (const auto& [id, entry] : d.petData.equipedPet) text += " p" + std::to_string(id);
  text += " atk" + std::to_string(d.GetRelicsAtkValue()) + " eq" + std::to_string(d.GetUserEqSlotIdx());
  return text;
}

// What the opponent unit does with its store each time it is enabled (its own tables stand in: the
// first four skill rows, relics 1, 2 and 17, grades 0..3, one to three pets).
std::shared_ptr<const SpecPvpMetaData> SetUpLikeTheUnit(MNDummyData& opp, MNData& player, const SpecDataManager& spec) {
  // The shared generator, so a caller controls all draws by installing a ScopedDefaultRandom
  // first. Adding, removing or reordering a draw changes the opponent that a given seed produces.
  engine::Random& rng = engine::Random::Default();
  // The upper limit of Range is exclusive, so the offset is -1000 to 999. For 450 points the
  // result lies between 0, after clamping, and 1449. The sum is done in 64 bits so that it cannot
  // overflow before the clamp.
  const int64_t points = std::clamp<int64_t>(int64_t{player.GetPvpPoint()} + rng.Range(-1000, 1000), 0,
                                             std::numeric_limits<int32_t>::max());
  opp.SetPvpPoint(points);
  auto tier = spec.GetSpecMyPvpData(static_cast<int32_t>(points));
  // A null result tells the caller that no tier covers the drawn points; the opponent is then only
  // partly set up.
  if (!tier) return nullptr;

  const float minPoint = static_cast<float>(tier->minPoint);
  // How far the points lie above the tier's minimum, as a share of that minimum; a minimum of 0
  // gives 0 and avoids the division. With a minimum of 1000, 1250 points would give 0.25, so the
  // average below takes a quarter of the next tier's stats and three quarters of this one's.
  const float a = tier->minPoint == 0 ? 0.0f : static_cast<float>(points - tier->minPoint) / minPoint;
  // Tier 12 is treated as the last one: its own average is scaled by 1 + a, and the lookup of the
  // following tier, whose result is dereferenced unchecked, is not made.
  const float avg = tier->id == 12 ? (1 + a) * static_cast<float>(tier->statsAvg)
                                   : a * static_cast<float>(spec.GetSpecPvpData(tier->id + 1)->statsAvg) +
                                         (1 - a) * static_cast<float>(tier->statsAvg);
  opp.CorrectStats(avg);

  int32_t hero = 0;
  // One time in six the hero is drawn evenly from 1 to 5; otherwise the tier's weights decide and
  // hero 0 is possible too.
  if (rng.Range(0, 6) == 0) {
    hero = rng.Range(1, 6);
  } else {
    const int32_t rest = 100 - tier->probSkinDefault - tier->probSkinHuman;
    // The remainder is shared by four skins and truncated. With 40 and 20 for the two named
    // weights, 40 remains and each gets 10. A remainder of 42 also gives 10 each, so the weights
    // add up to 98; the draw uses their real sum and still works.
    const int32_t x = engine::num::ToInt32(static_cast<float>(rest) * 0.25f);
    const int32_t weights[] = {tier->probSkinDefault, x, x, tier->probSkinHuman, x, x};
    hero = opp.GetRandomSkinIndex(weights);
  }
  opp.SetHeroIdx(hero);

  // Slots count from 1 and table rows from 0, hence the slot - 1.
  for (int32_t slot = 1; slot <= 4; ++slot) opp.EqSkill(spec.Skill()[static_cast<size_t>(slot - 1)]->skillType, slot);

  // A player without any such relic leaves the opponent with none equipped. The level is written
  // before equipping, so whatever the equip call derives sees the final value.
  if (auto best = player.GetHighestValueRelics()) {
    for (int32_t id : {1, 2, 17}) {
      auto relic = opp.GetRelicsData(id);
      relic->lv = best->lv;
      opp.EqRelics(relic);
    }
  }

  for (int32_t type = 0; type < 5; ++type) {
    auto item = std::make_shared<SSItemData>();
    item->type = type;
    item->lv = tier->minItemLevel;
    item->grade = rng.Range(0, 4);
    // Each type has a block of four ids: type 2 gives 8 to 11.
    item->idx = 4 * type + rng.Range(0, 4);
    item->isNew = 1;
    // Marked as equipped before the routine below starts, because the combined equipment stats are
    // checked right after this set-up.
    item->SetEq(opp.GetUserEqSlotIdx(), 1);
    opp.GetItemTypeList(type).push_back(item);
  }
  // The tests read the item stats without stepping a frame, so they depend on the routine having
  // computed them by the time StartRoutine returns.
  opp.StartRoutine(opp.MyItemDataInit());

  const std::vector<MNData::PetPtr> owned = player.GetEquipablePetList();
  // All drawn pets take the level of the first pet in the player's list, or 1 when that list is
  // empty.
  const int32_t petLv = owned.empty() ? 1 : owned.front()->lv;
  const int32_t pets = rng.Range(1, 4);
  for (int32_t i = 0; i < pets; ++i) {
    // Pet ids start at 1, so the exclusive limit is the table size plus 1. The same id can be
    // drawn more than once.
    const int32_t id = rng.Range(1, static_cast<int>(spec.Pet().size()) + 1);
    opp.GetPetData(id)->lv = petLv;
    opp.EqPet(id);
  }
  // Comes after the loop so that the rebuilt lookup covers all the equipped pets.
  opp.SaveUserPetDataLocal();

  auto own = spec.GetSpecMyPvpData();
  // Uses the player's own tier, not the opponent's drawn one: tier 1 gives 3, and from tier 6 the
  // player's own rebirth level is copied.
  opp.SetRebirthLevel(own->id < 6 ? 3 * own->id : player.GetRebirthLv());
  // The wing is drawn from lower up to, but not including, upper: tier 1 gives 0 or 1, tiers 6 to
  // 8 give 0 to 8, tiers 9 to 11 give 6 to 8, and tier 12 gives 7 or 8.
  const int32_t lower = (tier->id >= 9 && tier->id <= 11) ? 6 : (tier->id == 12 ? 7 : 0);
  const int32_t upper = tier->id < 6 ? tier->id + 1 : 9;
  opp.SetEqWing(rng.Range(lower, upper));
  return tier;
}

// No server client: its pause save is the player's, and a leaked opponent save would still show as
// device writes.
class MNDummyDataTest : public kelvaris::testing::GameTest {
 protected:
  MNDummyDataTest()
      : GameTest({.spec = Spec::Sample,
                  .player = Player::Local,
                  .makeData = [](engine::SceneObject& root) { return root.AddComponent<QuietPlayer>(); }}) {
    hud = engine::SceneObject::CreateUI("CvsInGame")->AddComponent<CvsInGame>();
    hud->_goNoSkill = engine::SceneObject::CreateUI("NoSkill", hud->gameObject());
    game = engine::SceneObject::Create("MNGame")->AddComponent<MNGame>();
    hero = engine::SceneObject::Create("Hero")->AddComponent<RecordingHero>();
    game->_heroEntity = hero;
    // A recognisable value, so a reset of the player's reserved skill changes the snapshot.
    hero->reservedSkillIndex = 3;
    // Look objects in a state no refresh for the player would leave (wing 1 shown, aura hidden), so a
    // refresh caused by the opponent shows.
    for (int i = 1; i <= 3; ++i) {
      engine::SceneObject* wing = engine::SceneObject::Create("Wing" + std::to_string(i), hero->gameObject());
      wing->SetActive(i == 1);
      hero->_goWing.push_back(wing);
    }
    hero->_goRelics17Fx = engine::SceneObject::Create("Relics17Fx", hero->gameObject());
    hero->_goRelics17Fx->SetActive(false);

    // A player on preset 1 with relic 17 equipped there (the HUD's no-skill marker shows) and one pet.
    player->CreateAllData(LobbyInfo{});
    player->userData.rebirthLv = 7;
    player->itemData.eqSlotIdx = kPlayerPreset;
    auto relic = player->GetRelicsData(17);
    relic->lv = kPlayerRelicLv;
    // slot2 and eqList2 belong to preset 1, since presets count from 0. The entries are added
    // directly, and the lookups follow with the saves in SavePlayer.
    player->relicsData.slot2.push_back(relic);
    player->GetPetData(2)->lv = kPlayerPetLv;
    player->petData.eqList2.push_back(2);
    // Set by hand so that the test can see whether creating or destroying an opponent changes it.
    MNData::IsDataLoaded = true;
    SavePlayer();
    // Values that an item set-up or a countdown working on the player's preferences would alter:
    // the new-item flags are on and 50 seconds of auto time remain.
    for (int32_t type = 0; type < 5; ++type) LocalPrefsEx::setInt("ITEM_NEW_NOTI_" + std::to_string(type), 1);
    LocalPrefsEx::setInt("AUTO_ADS_TIME", 50);
    // Lets the writes made so far settle before a test takes its first snapshot.
    eng.Step(kFrame);
  }

  void SavePlayer() {
    player->SaveUserDataLocal();
    player->SaveUserItemDataLocal();
    player->SaveUserSkillDataLocal();
    player->SaveBattleDataLocal();
    player->SaveUserRelicsDataLocal();
    player->SaveUserPetDataLocal();
    player->SaveUserTimeDataLocal();
  }

  // Everything of the player's that the opponent must leave alone.
  struct PlayerState {
    // Held by value, so a snapshot stays as it was while the stores go on changing.
    std::map<std::string, engine::StoreValue, std::less<>> prefs, device;
    std::string records;
    int32_t iconRefreshes, autoTimeShown, autoOffs;
    bool noSkillShown;
    std::vector<int32_t> skeletons;
    int32_t reservedSkill;
    std::vector<bool> wingsShown;
    bool auraShown;
    // Defaulted, so a field added to this struct joins the comparison without further work.
    bool operator==(const PlayerState&) const = default;
  };
  PlayerState Snapshot() {
    // Filled by position, so the order must match the struct. The three HUD counters share one
    // type, and swapping two of them would still compile.
    return {plain->values(),          secure->values(),     Exported(*player),
            hud->skillIconRefreshCount, hud->autoSkillTimeShown, hud->autoSkillOffCount,
            hud->_goNoSkill->activeSelf(), hero->skeletons,    hero->reservedSkillIndex,
            WingsShown(),             hero->_goRelics17Fx->activeSelf()};
  }
  std::vector<bool> WingsShown() const {
    std::vector<bool> shown;
    for (const auto& wing : hero->_goWing) shown.push_back(wing->activeSelf());
    return shown;
  }

  MNDummyData* MakeOpponent() {
    return engine::SceneObject::Create("AIEntity")->AddComponent<MNDummyData>();
  }

  CvsInGame* hud = nullptr;
  MNGame* game = nullptr;
  RecordingHero* hero = nullptr;
  // The cast holds because makeData in the constructor adds a QuietPlayer. As a member initialiser
  // it runs before the constructor's body, which already uses player.
  QuietPlayer* player = static_cast<QuietPlayer*>(data);
};

// Takes a snapshot of the player, then builds, uses and destroys an opponent, and finally
// compares. The whole sequence runs for a low and a high tier because the set-up rules branch on
// the tier.
TEST_F(MNDummyDataTest, OpponentsOfTwoTiersAreBuiltWithoutTouchingThePlayer) {
  struct Case {
    int64_t playerPoints;
    int32_t playerTier;
    uint64_t seed;
  } cases[] = {{450, 1, 11}, {5600, 12, 12}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.playerTier);
    player->userData.pvpPoint = c.playerPoints;
    // The opponent copies the saved record, so changing only the live points would not reach it.
    // The frame that follows lets the write finish before the write logs are cleared.
    player->SaveUserDataLocal();
    eng.Step(kFrame);
    ASSERT_EQ(spec->GetSpecMyPvpData()->id, c.playerTier);
    const PlayerState before = Snapshot();
    // If the marker were already hidden, an opponent hiding it could not be noticed.
    ASSERT_TRUE(before.noSkillShown);
    plain->ClearWrites();
    secure->ClearWrites();

    // Installed before the opponent is created, so both its creation and its set-up draw from this
    // seed.
    engine::ScopedDefaultRandom rng(c.seed);
    MNDummyData* opp = MakeOpponent();

    // Seeded from the player's saved user record and the tables.
    EXPECT_EQ(opp->userData.pvpPoint, c.playerPoints);
    EXPECT_EQ(opp->userData.heroes, player->oriUserData->heroes);
    EXPECT_EQ(opp->GetWave(), 1);
    EXPECT_EQ(opp->GetStorageCnt(), 0);
    // The player is on preset 1, so 0 shows that the opponent has a preset of its own.
    EXPECT_EQ(opp->GetUserEqSlotIdx(), 0);
    ASSERT_EQ(opp->relicsData.relics.size(), spec->Relics().size());
    for (const auto& r : opp->relicsData.relics) EXPECT_EQ(r->lv, 1) << "relic " << r->idx;
    ASSERT_EQ(opp->petData.pets.size(), spec->Pet().size());
    for (const auto& p : opp->petData.pets) EXPECT_EQ(p->lv, 1) << "pet " << p->idx;
    ASSERT_EQ(opp->skillData.skillList.size(), spec->Skill().size());
    // Level 2 for the player in tier 1 and 13 for the one in tier 12.
    for (const auto& s : opp->skillData.skillList) EXPECT_EQ(s->lv, c.playerTier + 1) << "skill " << s->skillType;
    EXPECT_EQ(opp->_skillSlotDic, (std::map<int32_t, int32_t>{{1, -1}, {2, -1}, {3, -1}, {4, -1}}));

    auto tier = SetUpLikeTheUnit(*opp, *player, *spec);
    ASSERT_TRUE(tier);
    const int64_t points = opp->userData.pvpPoint;
    EXPECT_GE(points, std::max<int64_t>(0, c.playerPoints - 1000));
    EXPECT_LE(points, c.playerPoints + 999);
    EXPECT_EQ(opp->GetAtkLevel(), opp->GetHpLevel());
    EXPECT_EQ(opp->GetAtkLevel(), opp->GetHpSpdLevel());
    EXPECT_GT(opp->GetAtkLevel(), 0);
    EXPECT_GE(opp->GetHeroIdx(), 0);
    EXPECT_LE(opp->GetHeroIdx(), 5);
    for (int32_t slot = 1; slot <= 4; ++slot) {
      const auto type = spec->Skill()[static_cast<size_t>(slot - 1)]->skillType;
      EXPECT_EQ(opp->_skillSlotDic[slot], static_cast<int32_t>(type));
    }
    for (int32_t id : {1, 2, 17}) {
      EXPECT_TRUE(opp->IsRelicsEq(id));
      EXPECT_EQ(opp->GetRelicsData(id)->lv, kPlayerRelicLv);
    }
    for (int32_t type = 0; type < 5; ++type) {
      ASSERT_EQ(opp->GetItemTypeList(type).size(), 1u);
      const SSItemData& item = *opp->GetItemTypeList(type)[0];
      EXPECT_EQ(item.type, type);
      EXPECT_EQ(item.lv, tier->minItemLevel);
      EXPECT_EQ(item.isNew, 1) << "an opponent's item keeps its new flag";
      // The five stats are added up so that the check does not depend on which of them an item
      // type raises.
      EXPECT_GT(item.damage + item.maxHp + item.maxMana + item.damagePer + item.criticalDmg, 0.0f);
    }
    EXPECT_GT(opp->_eqItemData->damage + opp->_eqItemData->maxHp, 0);
    // The pet lookup follows the opponent's own preset 0, not the player's preset 1.
    ASSERT_FALSE(opp->GetPetEqList().empty());
    for (int32_t id : opp->GetPetEqList()) {
      ASSERT_TRUE(opp->GetEqPetData(id)) << "pet " << id;
      EXPECT_EQ(opp->GetEqPetData(id)->lv, kPlayerPetLv);
    }
    EXPECT_EQ(opp->GetRebirthLv(), c.playerTier < 6 ? 3 * c.playerTier : 7);
    // The same wing limits as in the set-up, written again here so that a slip in the drawn range
    // shows.
    const int32_t lower = tier->id == 12 ? 7 : (tier->id >= 9 ? 6 : 0);
    EXPECT_GE(opp->GetEqWing(), lower);
    EXPECT_LT(opp->GetEqWing(), tier->id < 6 ? tier->id + 1 : 9);
    EXPECT_EQ(opp->GetWingAtkValue(), points > 5000 ? 100 : 0);

    // Use it the way a match would, then let it go: saves, a pause and a few seconds of frames.
    opp->SaveUserDataLocal();
    opp->SaveUserItemDataLocal();
    opp->SaveUserSkillDataLocal();
    opp->SaveBattleDataLocal();
    opp->SaveUserRelicsDataLocal();
    opp->SaveUserTimeDataLocal();
    // An optional tells a callback that was not called, which leaves it empty, from one that was
    // called with false.
    std::optional<bool> saved;
    opp->SaveData(DataType::All, [&](bool ok) { saved = ok; });
    EXPECT_EQ(saved, std::optional<bool>(false));
    // Called without a callback, which the store has to accept.
    opp->CompleteConvertData();
    // MNDummyData overrides neither of these two calls, so the base class code runs on the
    // opponent. The comparison at the end shows that no store set-up or grant reaches the player.
    opp->InitIap();
    opp->OnCompletePurchase(true, "kelvaris_growpack_100", "r", false);
    eng.SetPaused(true);
    eng.SetPaused(false);
    // 60 frames of 0.05 s make 3 s, enough for a per-second countdown to lower the 50 seconds of
    // auto time if the opponent ran one.
    for (int i = 0; i < 60; ++i) eng.Step(kFrame);
    EXPECT_EQ(MNData::ins.get(), player);
    EXPECT_TRUE(MNData::IsDataLoaded);
    engine::Object::Destroy(opp->gameObject());
    // The object goes away with this step, so the checks below also cover what its destruction
    // does.
    eng.Step(kFrame);

    // The write logs catch a write that stores the value already there, which the snapshot
    // comparison cannot see.
    EXPECT_TRUE(plain->writes().empty());
    EXPECT_TRUE(secure->writes().empty());
    EXPECT_TRUE(Snapshot() == before);
    // Already part of the snapshot, but this comparison prints the two texts when it fails, where
    // the one above only says false.
    EXPECT_EQ(Exported(*player), before.records);
    EXPECT_EQ(MNData::ins.get(), player);
    EXPECT_TRUE(MNData::IsDataLoaded);
  }
}

TEST_F(MNDummyDataTest, TheSameSeedBuildsTheSameOpponent) {
  player->userData.pvpPoint = 2300;
  std::string first;
  for (int run = 0; run < 2; ++run) {
    // Created anew in each run, so both start at the same point of the random sequence.
    engine::ScopedDefaultRandom rng(99);
    MNDummyData* opp = MakeOpponent();
    ASSERT_TRUE(SetUpLikeTheUnit(*opp, *player, *spec));
    const std::string built = Exported(*opp);
    if (run == 0) first = built;
    // The first run compares with itself; the second one carries the test.
    EXPECT_EQ(built, first);
    // Removed at once, so the second opponent is built in the same surroundings as the first.
    engine::Object::DestroyImmediate(opp->gameObject());
  }
}

TEST_F(MNDummyDataTest, SkinDrawStatsWingAttackAndFreeEquips) {
  MNDummyData* opp = MakeOpponent();
  engine::ScopedDefaultRandom rng(1);
  const int32_t weights[] = {10, 20, 20, 30, 10, 10};
  const struct {
    // The draws sit on the edges of the intervals: 10 is the last value for index 0 and 11 the
    // first for index 1. The weights add up to 100, so 99 is the highest possible draw and falls
    // in (90, 100], index 5.
    int draw;
    int32_t index;
  } draws[] = {{0, 0}, {10, 0}, {11, 1}, {30, 1}, {31, 2}, {99, 5}};
  for (const auto& d : draws) {
    rng.random().ScriptInts({d.draw});
    EXPECT_EQ(opp->GetRandomSkinIndex(weights), d.index) << "draw " << d.draw;
  }
  const int32_t none[] = {0, 0, 0};
  const int32_t negative[] = {-5, 0, 3};  // negatives count as 0
  // With a total of 0 there is no interval to hit, so both this and the empty list give index 0.
  EXPECT_EQ(opp->GetRandomSkinIndex(none), 0);
  EXPECT_EQ(opp->GetRandomSkinIndex({}), 0);
  rng.random().ScriptInts({1});
  // The -5 counts as 0, so the sum is still 0 at the third weight and the draw of 1 falls in (0,
  // 3].
  EXPECT_EQ(opp->GetRandomSkinIndex(negative), 2);

  // -3.7 must become -3: the conversion cuts off the fraction, whereas rounding down would give
  // -4.
  for (const auto& [avg, level] : {std::pair{12.9f, 12}, std::pair{-3.7f, -3}, std::pair{0.0f, 0}}) {
    opp->CorrectStats(avg);
    EXPECT_EQ(opp->GetAtkLevel(), level);
    EXPECT_EQ(opp->GetHpLevel(), level);
    EXPECT_EQ(opp->GetHpSpdLevel(), level);
  }

  // The limit itself does not count: 5000 points give no wing attack and 5001 give 100.
  for (const auto& [points, attack] : {std::pair{int64_t{5000}, int64_t{0}}, std::pair{int64_t{5001}, int64_t{100}}}) {
    opp->SetPvpPoint(points);
    EXPECT_EQ(opp->GetWingAtkValue(), attack);
  }

  // A wing and a hero the player does not own take effect on the opponent only.
  ASSERT_FALSE(player->HasWing(9));
  opp->SetEqWing(9);
  opp->SetHeroIdx(6);
  EXPECT_EQ(opp->GetEqWing(), 9);
  EXPECT_EQ(opp->GetHeroIdx(), 6);
  EXPECT_EQ(player->GetEqWing(), 0);
  EXPECT_EQ(player->GetHeroIdx(), 0);
  EXPECT_EQ(WingsShown(), (std::vector<bool>{true, false, false})) << "the player's wing is not refreshed";
  EXPECT_TRUE(hero->skeletons.empty());
}

}  // namespace
