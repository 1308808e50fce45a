// The saved records and their working copies: defaults, the copy in both directions, and both
// stored forms of the whole record set.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <type_traits>
#include <vector>

#include "data/player/BattleData.h"
#include "data/player/CompensationEnhanceData.h"
#include "data/player/NewUserData.h"
#include "data/player/RewardData.h"
#include "data/player/SSBattleData.h"
#include "data/player/SSTimeData.h"
#include "data/player/SSUserData.h"
#include "data/player/SSUserItemData.h"
#include "data/player/SSUserPetData.h"
#include "data/player/SSUserRelicsData.h"
#include "data/player/SSUserSkillData.h"
#include "data/player/TimeData.h"
#include "data/player/UserEtcData.h"
#include "data/player/UserItemData.h"
#include "data/player/UserPetData.h"
#include "data/player/UserRelicsData.h"
#include "data/player/UserSkillData.h"
#include "engine/serial/Json.h"
#include "engine/serial/nrbf/Nrbf.h"

namespace serial = engine::serial;

namespace {

// Gives every stored field of a record a value of its own, none of them a default.
class Filler {
 public:
  // Walks the fields the record lists for the serializer, so a new field is filled as soon as it
  // is listed. Value calls back into this for nested records, and the count runs on through them.
  template <class R>
  void Record(R& record) {
    serial::VisitFields(record, [&](std::string_view, auto& member, uint32_t) { Value(member); });
  }

 private:
  template <class M>
  void Value(M& v) {
    // The order of the branches matters. A bool is also an integral type, so it has to be caught
    // before the integers. An optional text comes before the general optional, which would pass a
    // bare string on to the last branch, where only records are accepted.
    if constexpr (std::is_same_v<M, bool>) {
      // A bool has no room for a value of its own; true at least differs from the false defaults.
      v = true;
    } else if constexpr (std::is_enum_v<M>) {
      // The number may match no named enumerator. Enums are stored as numbers, so it still
      // survives a round trip.
      v = static_cast<M>(++seed_);
    } else if constexpr (std::is_integral_v<M>) {
      v = static_cast<M>(++seed_);
    } else if constexpr (std::is_floating_point_v<M>) {
      // 0.25 is exact in binary, so nothing is lost to rounding, and the fraction would be missing
      // if the value had passed through an integer.
      v = static_cast<M>(++seed_) + static_cast<M>(0.25);
    } else if constexpr (std::is_same_v<M, std::optional<std::string>>) {
      v = "t" + std::to_string(++seed_);
    } else if constexpr (serial::IsOptional<M>::value) {
      v.emplace();
      Value(*v);
    } else if constexpr (serial::IsSharedPtr<M>::value) {
      // Each pointer gets a new object, so lists filled here share no entries. FilledSkills sets
      // up the sharing afterwards.
      v = std::make_shared<typename M::element_type>();
      Value(*v);
    } else if constexpr (serial::IsVector<M>::value) {
      // Two entries with different values show a changed order, which a single one could not.
      v.resize(2);
      for (auto& e : v) Value(e);
    } else {
      // Only nested records may get this far. A field of an unhandled type stops the build instead
      // of silently keeping its default.
      static_assert(serial::SerialRecord<M>);
      Record(v);
    }
  }

  // Raised before each use, so NewUserData gets uid 1, legacyUid 2, version 3 and nickName "t4".
  // isMigrated takes no number, and createdTime follows with "t5".
  int seed_ = 0;
};

template <class R>
R Filled() {
  // The new Filler starts counting from the beginning, so two calls for the same type give equal
  // records.
  R r;
  Filler().Record(r);
  return r;
}

UserItemData FilledItems() {
  UserItemData d = Filled<UserItemData>();
  // Pointers, because a braced list of the vectors themselves would hold copies and the edits
  // below would be lost.
  for (auto* list : {&d._itemType0, &d._itemType1, &d._itemType2, &d._itemType3, &d._itemType4}) {
    for (ItemData& item : *list) {
      // The working item always holds the set-item maxima; see ItemImportWritesRollMaximaAndCarriesStats.
      item._randomCriPer = 8;
      item._randomDmgPer = 1;
      item._randomManaPer = 8;
    }
  }
  return d;
}

// Entry 0 in presets 0 and 2, entry 1 in preset 2 only.
UserSkillData FilledSkills() {
  UserSkillData d = Filled<UserSkillData>();
  // Copying the pointer puts the very object of _skillList into the preset. The tests that compare
  // pointers depend on this.
  d._eqSlotList = {d._skillList[0]};
  // Left empty so that a preset without members has to survive the round trip too.
  d._eqSlotList2.clear();
  d._eqSlotList3 = {d._skillList[0], d._skillList[1]};
  return d;
}

UserRelicsData FilledRelics() {
  UserRelicsData d = Filled<UserRelicsData>();
  // The three slots differ from each other, with entries 0 and 1, entry 1 alone and none, so
  // swapping two of them would show.
  d._slot1 = {d._myRelics[0], d._myRelics[1]};
  d._slot2 = {d._myRelics[1]};
  d._slot3.clear();
  return d;
}

// Gives a JSON value and not its text, so that CheckPair can replace single keys in it.
serial::Json JsonOf(const auto& record) { return serial::ToJsonValue(record); }

// Import, then Export into the same saved form and into a fresh one: the first leaves the form as
// it was, the second gives the same form but for the fields only the saved form has.
template <class Working, class Saved>
void CheckPair(const Saved& saved, const std::set<std::string>& savedOnly) {
  const serial::Json before = JsonOf(saved);
  Working working;
  working.Import(saved);

  // Export writes over a full record here, so whatever it does not set has to stay as it was.
  Saved same = saved;
  working.Export(same);
  EXPECT_EQ(JsonOf(same), before);

  // Starting from defaults shows what Export really writes. A field left out of the copy would go
  // unnoticed above, where the target already holds the right value, but keeps its default here.
  Saved fresh;
  working.Export(fresh);
  serial::Json expected = before;
  const serial::Json defaults = JsonOf(Saved{});
  // Export leaves these fields alone, so the expected form takes them from an unfilled record: for
  // NewUserData, legacyUid goes from the filler's 2 back to 0.
  for (const auto& key : savedOnly) expected[key] = defaults[key];
  EXPECT_EQ(JsonOf(fresh), expected);
}

// Compares exact text, so a change in the spelling or order of keys, in a default or in the way a
// number is written fails here. Odd spellings such as _sceondBestWave are part of the stored form
// and have to stay.
TEST(RecordsTest, SavedFormDefaultsAndKeys) {
  struct Case {
    const char* name;
    // Owns its text: ToJson returns a temporary, and a plain pointer into it would dangle.
    std::string json;
    const char* expected;
  };
  const Case cases[] = {
      {"NewUserData", serial::ToJson(NewUserData{}),
       R"({"uid":0,"legacyUid":0,"version":0,"nickName":null,"isMigrated":false,"createdTime":null,)"
       R"("migratedTime":null,"lan":null,"level":0,"rebirthLv":0,"rebirthCnt":0,"exp":0,"gold":0,"jewel":0,)"
       R"("rebirthStone":0,"petStone":0,"enhanceScroll":0,"pvpTicket":0,"eventToken":0,"atkLevel":1,"hpLevel":1,)"
       R"("hpSpdLevel":1,"playTime":0.0,"payCnt":0,"dayCnt":0,"wingEqIdx":0,"thunderSkillBought":false,)"
       R"("pvpPoint":0,"pvpTotalPoint":0,"totalDamage":0,"eqHeroList":[],"heroes":[],"wings":[],"eventType":0,)"
       R"("questStep":0,"questVal":0,"accGetJewel":0,"accUseJewel":0,"accGetGold":0,"accUseGold":0,)"
       R"("accGetRebirthStone":0,"accUseRebirthStone":0,"accGetPetStone":0,"accUsePetStone":0,)"
       R"("accGetEventToken":0,"accUseEventToken":0,"accGetExp":0,"accGetEnhanceScroll":0,)"
       R"("accUseEnhanceScroll":0,"accGetPvpTicket":0,"accUsePvpTicket":0,"accGetPvpPoint":0,"accUsePvpPoint":0,)"
       R"("lastSaveTime":0.0,"forceChanged":false,"reqJoinOrderId":0,"reqJoinClanId":0,"reqClanName":null,)"
       R"("adFree":false,"relicsSlotCount":4,"reStoneErrRw":false})"},
      {"BattleData", serial::ToJson(BattleData{}),
       R"({"_wave":1,"_bestWave":0,"_sceondBestWave":0,"lastSaveTime":0.0,"forceChanged":false})"},
      {"TimeData", serial::ToJson(TimeData{}),
       R"({"lastLogin":0,"adFreeT":0,"adsDay":0,"jewelDay":0,"goldDay":0,"attDay":0,"initTime":null,)"
       R"("pvpEndTime":null,"eventEndTime":null,"saveOfflineTime":null,"lastSaveTime":0.0,"forceChanged":false})"},
      {"UserItemData", serial::ToJson(UserItemData{}),
       R"({"_itemType0":[],"_itemType1":[],"_itemType2":[],"_itemType3":[],"_itemType4":[],"_eqSlotIdx":0,)"
       R"("storageMax":0,"lastSaveTime":0.0,"forceChanged":false})"},
      {"ItemData", serial::ToJson(ItemData{}),
       R"({"_itemLevel":0,"_itemType":0,"_itemIdx":0,"_itemGrade":0,"_enhanceGrade":0,"_ultraEnhanceGrade":0,)"
       R"("_newItemNoti":0,"_randomCriPer":0.0,"_randomDmgPer":0.0,"_randomManaPer":0.0,"_eqList":[]})"},
      {"UserSkillData", serial::ToJson(UserSkillData{}),
       R"({"_skillList":[],"_eqSlotList":[],"_eqSlotList2":[],"_eqSlotList3":[],"lastSaveTime":0.0,)"
       R"("forceChanged":false})"},
      {"SkillData", serial::ToJson(SkillData{}), R"({"_lv":0,"_idx":0,"_cnt":0,"_eqIdx":0,"_eqIdx2":0,"_eqIdx3":0})"},
      {"UserRelicsData", serial::ToJson(UserRelicsData{}),
       R"({"_myRelics":[],"_slot1":[],"_slot2":[],"_slot3":[],"lastSaveTime":0.0,)"
       R"("forceChanged":false})"},
      {"RelicsData", serial::ToJson(RelicsData{}), R"({"_idx":0,"_cnt":0,"_lv":0})"},
      {"UserPetData", serial::ToJson(UserPetData{}),
       R"({"_myPet":[],"_petEqList":[],"_petEqList2":[],"_petEqList3":[],"_storageLv":0,"lastSaveTime":0.0,)"
       R"("forceChanged":false})"},
      {"PetData", serial::ToJson(PetData{}), R"({"_idx":0,"_cnt":0,"_lv":0})"},
      {"CompensationEnhanceData", serial::ToJson(CompensationEnhanceData{}),
       R"({"bi":null,"ai":null,"jc":null,"hasShow":false})"},
      {"UserEtcData", serial::ToJson(UserEtcData{}), R"({"_keyValue":[]})"},
      {"KeyValue", serial::ToJson(KeyValue{}), R"({"_key":null,"_value":0.0})"},
      {"RewardData", serial::ToJson(RewardData{RewardType::SEASON_PASS_P, 3, 4, true}),
       R"({"reward_type":1401,"reward_key":3,"count":4,"isNew":true})"},
  };
  // EXPECT goes on after a mismatch, so one changed record does not hide the others.
  for (const Case& c : cases) EXPECT_EQ(c.json, c.expected) << c.name;
}

// Converts each value to double so that one table can hold levels, waves and list sizes; numbers
// this small stay exact. Sizes are added up per group, and the sum is 0 only when every list in it
// is empty.
TEST(RecordsTest, WorkingCopyDefaults) {
  const SSUserData user;
  const SSBattleData battle;
  const SSUserItemData items;
  const SSItemData item;
  const SSUserSkillData skills;
  const SSUserRelicsData relics;
  const SSUserPetData pets;
  struct Case {
    const char* name;
    double actual;
    double expected;
  };
  const Case cases[] = {
      {"wave", static_cast<double>(battle.wave), 1},
      {"bestWave", static_cast<double>(battle.bestWave), 0},
      {"atkLevel", static_cast<double>(user.atkLevel), 1},
      {"hpLevel", static_cast<double>(user.hpLevel), 1},
      {"hpSpdLevel", static_cast<double>(user.hpSpdLevel), 1},
      {"relicsSlotCount", static_cast<double>(user.relicsSlotCount), 0},
      {"user lists", static_cast<double>(user.eqHeroList.size() + user.heroes.size() + user.wings.size()), 0},
      {"item lists",
       static_cast<double>(items.t0.size() + items.t1.size() + items.t2.size() + items.t3.size() + items.t4.size() +
                           item.eqList.size()),
       0},
      {"skill lists",
       static_cast<double>(skills.skillList.size() + skills.eqSlot1.size() + skills.eqSlot2.size() +
                           skills.eqSlot3.size()),
       0},
      {"relic lists",
       static_cast<double>(relics.relics.size() + relics.slot1.size() + relics.slot2.size() + relics.slot3.size()), 0},
      {"pet lists",
       static_cast<double>(pets.pets.size() + pets.eqList1.size() + pets.eqList2.size() + pets.eqList3.size()), 0},
  };
  for (const Case& c : cases) EXPECT_EQ(c.actual, c.expected) << c.name;
  // An unset text has no number, so it is checked outside the table.
  EXPECT_FALSE(user.nickname.has_value());
}

// Runs CheckPair on the seven pairs. The keys passed along are those the working copy does not
// carry; a new field of that kind has to be added there, or the export into a fresh record will
// not match.
TEST(RecordsTest, ExportAfterImportKeepsEverySavedField) {
  struct Case {
    const char* name;
    // The lambdas each have their own type, and std::function gives the table a common one.
    std::function<void()> check;
  };
  const Case cases[] = {
      {"user",
       [] {
         CheckPair<SSUserData>(Filled<NewUserData>(), {"legacyUid", "forceChanged"});
       }},
      {"battle", [] { CheckPair<SSBattleData>(Filled<BattleData>(), {"forceChanged"}); }},
      {"time", [] { CheckPair<SSTimeData>(Filled<TimeData>(), {"forceChanged"}); }},
      {"items", [] { CheckPair<SSUserItemData>(FilledItems(), {"forceChanged"}); }},
      {"skills", [] { CheckPair<SSUserSkillData>(FilledSkills(), {"forceChanged"}); }},
      {"relics",
       [] {
         CheckPair<SSUserRelicsData>(FilledRelics(), {"forceChanged"});
       }},
      {"pets", [] { CheckPair<SSUserPetData>(Filled<UserPetData>(), {"forceChanged"}); }},
  };
  for (const Case& c : cases) {
    // The comparisons sit in CheckPair, so a failure there needs this to tell which pair it was.
    SCOPED_TRACE(c.name);
    c.check();
  }
}

TEST(RecordsTest, PresetMembershipSurvivesTheRoundTrip) {
  const UserSkillData saved = FilledSkills();
  SSUserSkillData skills;
  skills.Import(saved);
  // ASSERT, because the lines below index into the list.
  ASSERT_EQ(skills.skillList.size(), 2u);
  // Comparing shared pointers compares addresses, so an equal copy of the entry would fail here.
  EXPECT_EQ(skills.eqSlot1, (std::vector{skills.skillList[0]}));
  EXPECT_TRUE(skills.eqSlot2.empty());
  EXPECT_EQ(skills.eqSlot3, (std::vector{skills.skillList[0], skills.skillList[1]}));
  // The filler gave this entry the number 6 although it stands first in the preset, so the index
  // has to be carried as stored and not worked out from the position.
  EXPECT_EQ(skills.skillList[0]->eqIdx3, saved._skillList[0]->_eqIdx3);

  // With no saved entries to reuse, Export has to create them and point the presets at the new
  // objects.
  UserSkillData out;
  skills.Export(out);
  ASSERT_EQ(out._eqSlotList3.size(), 2u);
  EXPECT_EQ(out._eqSlotList3[0], out._skillList[0]);  // the same object, not a copy
  EXPECT_EQ(out._eqSlotList3[1], out._skillList[1]);
}

// Covers both directions: the skill and item lists shrink from 5 entries to 3, and the pet list
// grows from 2 to 4.
TEST(RecordsTest, ExportReusesSavedEntriesAndTrimsTheRest) {
  UserSkillData savedSkills;
  for (int i = 0; i < 5; ++i) savedSkills._skillList.push_back(std::make_shared<SkillData>());
  // Holds on to the first entry, so its address stays valid for the comparison even if Export were
  // to drop it from the list.
  const std::shared_ptr<SkillData> first = savedSkills._skillList[0];
  SSUserSkillData skills;
  for (int i = 0; i < 3; ++i) skills.skillList.push_back(std::make_shared<SSSkillData>());
  skills.skillList[0]->skillType = 7;
  skills.Export(savedSkills);
  ASSERT_EQ(savedSkills._skillList.size(), 3u);
  EXPECT_EQ(savedSkills._skillList[0], first);
  // skillType is saved as _idx. Seeing 7 through the old pointer shows that the existing object
  // was updated in place.
  EXPECT_EQ(first->_idx, 7);

  UserItemData savedItems;
  // Items are stored by value and have no identity to compare, so only the count is checked.
  savedItems._itemType0.resize(5);
  SSUserItemData items;
  for (int i = 0; i < 3; ++i) items.t0.push_back(std::make_shared<SSItemData>());
  items.Export(savedItems);
  EXPECT_EQ(savedItems._itemType0.size(), 3u);

  UserPetData savedPets;
  savedPets._myPet.resize(2);
  SSUserPetData pets;
  for (int i = 0; i < 4; ++i) pets.pets.push_back(std::make_shared<SSPetData>());
  pets.Export(savedPets);
  EXPECT_EQ(savedPets._myPet.size(), 4u);
}

TEST(RecordsTest, EmptyReferencesNeverCrossOver) {
  UserSkillData saved;
  // JSON cannot say that two entries are one object, so the preset's entry is read as a separate
  // object with the same _idx. Both lists also begin with a null.
  ASSERT_TRUE(serial::FromJson(R"({"_skillList":[null,{"_idx":3}],"_eqSlotList":[null,{"_idx":3}]})", saved));
  SSUserSkillData skills;
  skills.Import(saved);
  ASSERT_EQ(skills.skillList.size(), 1u);
  EXPECT_EQ(skills.skillList[0]->skillType, 3);
  // Compares pointers: after Import the preset holds the list's own entry, although the saved form
  // had two objects.
  EXPECT_EQ(skills.eqSlot1, skills.skillList);

  SSUserRelicsData relics;
  // The same in the other direction, with the null last in the list and first in the slot, so its
  // position must not matter.
  relics.relics = {std::make_shared<SSRelicsData>(), nullptr};
  relics.slot1 = {nullptr, relics.relics[0]};
  UserRelicsData out;
  relics.Export(out);
  ASSERT_EQ(out._myRelics.size(), 1u);
  EXPECT_EQ(out._slot1, out._myRelics);
}

// Import sets the three random values to 8, 1 and 8 whatever was stored. The 5.5 below becomes 8
// and is still 8 after Export.
TEST(RecordsTest, ItemImportWritesRollMaximaAndCarriesStats) {
  ItemData saved = Filled<ItemData>();
  saved._randomCriPer = 5.5f;
  // _damage and _moveSpeed are not among the keys ToJson writes, so CheckPair, which compares
  // JSON, would not notice their loss. They are set and compared by hand here.
  saved._damage = 120;
  saved._moveSpeed = 2.5f;
  SSItemData item;
  item.Import(saved);
  EXPECT_EQ(item.randCrtPer, 8.0f);
  EXPECT_EQ(item.randDmgPer, 1.0f);
  EXPECT_EQ(item.randManaPer, 8.0f);
  EXPECT_EQ(item.damage, 120);
  EXPECT_EQ(item.lv, saved._itemLevel);
  EXPECT_EQ(item.isNew, saved._newItemNoti);

  // A fresh target, so what is found in it can only have come from the working item.
  ItemData out;
  item.Export(out);
  EXPECT_EQ(out._randomCriPer, 8.0f);
  EXPECT_EQ(out._damage, 120);
  EXPECT_EQ(out._moveSpeed, 2.5f);
  EXPECT_EQ(out._eqList, saved._eqList);
}

// Every saved record, filled, through both stored forms and back.
template <class... R>
void ForEachRecord(const auto& fn) {
  (fn(std::string(serial::kRecord<R>.name), Filled<R>()), ...);
}

TEST(RecordsTest, WholeSetRoundTripsThroughJsonAndTheDeviceForm) {
  // A generic lambda, as each record has its own type. A failed ASSERT returns from the lambda
  // only, so the records after it are still checked.
  auto check = [](const std::string& name, const auto& record) {
    SCOPED_TRACE(name);
    using R = std::decay_t<decltype(record)>;
    const std::string text = serial::ToJson(record);
    R fromJson;
    ASSERT_TRUE(serial::FromJson(text, fromJson));
    // Comparing texts avoids the need for an equality operator on the records; the same text
    // serves as the reference for the device form.
    EXPECT_EQ(serial::ToJson(fromJson), text);

    const std::vector<uint8_t> bytes = serial::nrbf::Write(record);
    R fromDevice;
    // Kept in a variable so that a failed read can print its message.
    serial::Status s = serial::nrbf::Read(bytes, fromDevice);
    ASSERT_TRUE(s) << s.message();
    EXPECT_EQ(serial::ToJson(fromDevice), text);
  };
  ForEachRecord<NewUserData, BattleData, TimeData, UserItemData, UserSkillData, UserRelicsData, UserPetData,
                CompensationEnhanceData, UserEtcData, RewardData>(check);
  // Filled alone makes no shared entries, so records with real presets are checked as well.
  check("UserSkillData with presets", FilledSkills());
  check("UserRelicsData with presets", FilledRelics());
  // Covers null fields, which the filler replaces with values.
  check("CompensationEnhanceData unset", CompensationEnhanceData{});
}

// The text comparison above cannot tell a shared entry from two equal ones, so the pointers are
// compared here.
TEST(RecordsTest, DeviceFormKeepsSharedPresetEntries) {
  UserSkillData skills;
  // Entry 0 is in the main list and in two presets, so after reading all three have to point at
  // one object.
  ASSERT_TRUE(serial::nrbf::Read(serial::nrbf::Write(FilledSkills()), skills));
  ASSERT_EQ(skills._eqSlotList3.size(), 2u);
  EXPECT_EQ(skills._eqSlotList3[0], skills._skillList[0]);
  EXPECT_EQ(skills._eqSlotList[0], skills._skillList[0]);

  UserRelicsData relics;
  ASSERT_TRUE(serial::nrbf::Read(serial::nrbf::Write(FilledRelics()), relics));
  EXPECT_EQ(relics._slot2[0], relics._myRelics[1]);
}

TEST(RecordsTest, JsonReadKeepsDefaultsForMissingKeysAndIgnoresKeyCase) {
  BattleData battle;
  // _wave is left out and keeps its 1. The time needs a double: near 63840000000 a float moves in
  // steps of 4096.
  ASSERT_TRUE(serial::FromJson(R"({"_BESTWAVE":12,"_sceondbestwave":4,"lastSaveTime":63840000000.25})", battle));
  EXPECT_EQ(battle._wave, 1);
  EXPECT_EQ(battle._bestWave, 12);
  EXPECT_EQ(battle._sceondBestWave, 4);
  EXPECT_EQ(battle.lastSaveTime, 63840000000.25);

  NewUserData user;
  ASSERT_TRUE(serial::FromJson(R"({"uid":7,"NICKNAME":"Owl","Gold":5})", user));
  EXPECT_EQ(user.nickName, "Owl");
  EXPECT_EQ(user.gold, 5);
  // These two defaults are not 0, so they show that missing keys leave the members alone and do
  // not clear them.
  EXPECT_EQ(user.atkLevel, 1);
  EXPECT_EQ(user.relicsSlotCount, 4);
}

}  // namespace
