/*
 * Supplies plain structs that pair their members with a field list handed to the serialiser's
 * macros, plus builders that fill four of them with fixed data. A member and its entry in the list
 * are separate, so a member added to a struct takes part in serialising only once it is listed
 * too. The builders use no clock or randomness, so the same call gives the same contents every
 * time. Some structs define equality and can be compared directly; the fuzz bodies need none, as
 * they compare the rewritten bytes or text.
 */
#pragma once
// Record types for the serialiser's tests, fuzz targets and benchmarks: shaped like the saved
// records (a wide profile record, an item collection, entries shared between preset lists).
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/serial/Fields.h"

namespace engine::serial::samples {

// The values have a gap: Gold is the third name but its number is 5, so code that mistakes a
// name's position for its value shows up with this enum.
enum class Tier : int32_t { Bronze = 0, Silver = 1, Gold = 5 };
KELVARIS_ENUM_NAMES(Tier, Bronze, Silver, Gold)

enum Color : uint8_t { Red = 1, Green = 2 };
KELVARIS_ENUM_NAMES(Color, Red, Green)

struct Point {
  int32_t x = 0;
  int32_t y = 0;
  // Compares member by member, so a member added later joins the comparison without a change here.
  bool operator==(const Point&) const = default;
  KELVARIS_SERIAL(Point, KELVARIS_FIELD(x), KELVARIS_FIELD(y))
};

// Every kind of field.
struct Everything {
  bool flag = false;
  uint8_t u8 = 0;
  int16_t i16 = 0;
  uint16_t u16 = 0;
  int32_t i32 = 0;
  uint32_t u32 = 0;
  int64_t i64 = 0;
  uint64_t u64 = 0;
  float f32 = 0;
  double f64 = 0;
  Tier tier = Tier::Bronze;
  // Same type as tier, but listed with ByName, so one record carries both treatments of the same
  // enum.
  Tier tierByName = Tier::Bronze;
  // Starts at Red because Color has no enumerator for 0; a zeroed field would hold a value without
  // a name.
  Color color = Red;
  std::string text;
  // Has a state that text lacks: no value at all, as distinct from an empty string.
  std::optional<std::string> maybeText;
  std::vector<int32_t> ints;
  std::vector<int64_t> longs;
  std::vector<double> doubles;
  // The standard packs this vector into bits: its elements are proxies and it has no data(), so
  // code written for the other vectors cannot take a bool& or a pointer to its contents.
  std::vector<bool> bools;
  std::vector<std::string> texts;
  std::vector<Tier> tiers;
  Point point;
  std::optional<Point> maybePoint;
  std::shared_ptr<Point> sharedPoint;
  std::vector<Point> points;
  // Three states must stay apart: absent, present but empty, and filled.
  std::optional<std::vector<int32_t>> maybeInts;  // a list that may be null
  std::string jsonText;                            // JSON nested as text
  // Default-constructed it holds JSON null; the ordered variant keeps object keys in insertion
  // order instead of sorting them.
  nlohmann::ordered_json extra;                    // already-built JSON, JSON form only
  int32_t binaryOnly = 0;
  int32_t derived = 0;  // not serialised

  KELVARIS_SERIAL(Everything, KELVARIS_FIELD(flag), KELVARIS_FIELD(u8), KELVARIS_FIELD(i16), KELVARIS_FIELD(u16),
                  KELVARIS_FIELD(i32), KELVARIS_FIELD(u32), KELVARIS_FIELD(i64), KELVARIS_FIELD(u64),
                  KELVARIS_FIELD(f32), KELVARIS_FIELD(f64), KELVARIS_FIELD(tier), KELVARIS_FIELD(tierByName, ByName),
                  KELVARIS_FIELD(color, ByName), KELVARIS_FIELD(text), KELVARIS_FIELD(maybeText), KELVARIS_FIELD(ints),
                  KELVARIS_FIELD(longs), KELVARIS_FIELD(doubles), KELVARIS_FIELD(bools), KELVARIS_FIELD(texts),
                  KELVARIS_FIELD(tiers, ByName), KELVARIS_FIELD(point), KELVARIS_FIELD(maybePoint),
                  KELVARIS_FIELD(sharedPoint), KELVARIS_FIELD(points), KELVARIS_FIELD(maybeInts),
                  KELVARIS_FIELD(jsonText, JsonText), KELVARIS_FIELD(extra, JsonOnly),
                  KELVARIS_FIELD(binaryOnly, BinaryOnly))
};

// An equipment-like entry; the derived stats are not part of either form.
struct Item {
  int32_t _itemLevel = 0;
  int32_t _itemType = 0;
  int32_t _itemIdx = 0;
  int32_t _itemGrade = 0;
  int32_t _enhanceGrade = 0;
  int32_t _ultraEnhanceGrade = 0;
  int32_t _newItemNoti = 0;
  float _randomCriPer = 0;
  float _randomDmgPer = 0;
  float _randomManaPer = 0;
  std::vector<int32_t> _eqList;
  // This and _atkSpd are missing from the field list but do count in operator==. An item with
  // either one set therefore differs from a fresh item filled only from the listed fields.
  int32_t _damage = 0;
  float _atkSpd = 0;
  bool operator==(const Item&) const = default;

  KELVARIS_SERIAL(Item, KELVARIS_FIELD(_itemLevel), KELVARIS_FIELD(_itemType), KELVARIS_FIELD(_itemIdx),
                  KELVARIS_FIELD(_itemGrade), KELVARIS_FIELD(_enhanceGrade), KELVARIS_FIELD(_ultraEnhanceGrade),
                  KELVARIS_FIELD(_newItemNoti), KELVARIS_FIELD(_randomCriPer), KELVARIS_FIELD(_randomDmgPer),
                  KELVARIS_FIELD(_randomManaPer), KELVARIS_FIELD(_eqList))
};

// MakeBag spreads its items over the five lists by index, and equality depends on the order within
// each list.
struct ItemBag {
  std::vector<Item> _itemType0;
  std::vector<Item> _itemType1;
  std::vector<Item> _itemType2;
  std::vector<Item> _itemType3;
  std::vector<Item> _itemType4;
  int32_t _eqSlotIdx = 0;
  int32_t storageMax = 0;
  double lastSaveTime = 0;
  bool forceChanged = false;
  bool operator==(const ItemBag&) const = default;

  KELVARIS_SERIAL(ItemBag, KELVARIS_FIELD(_itemType0), KELVARIS_FIELD(_itemType1), KELVARIS_FIELD(_itemType2),
                  KELVARIS_FIELD(_itemType3), KELVARIS_FIELD(_itemType4), KELVARIS_FIELD(_eqSlotIdx),
                  KELVARIS_FIELD(storageMax), KELVARIS_FIELD(lastSaveTime), KELVARIS_FIELD(forceChanged))
};

// Entries shared between the full list and the preset lists: identity matters.
struct Skill {
  int32_t _lv = 0;
  int32_t _idx = 0;
  int32_t _cnt = 0;
  KELVARIS_SERIAL(Skill, KELVARIS_FIELD(_lv), KELVARIS_FIELD(_idx), KELVARIS_FIELD(_cnt))
};

// Has no operator==: a defaulted one would compare the shared_ptr elements by address, so two
// books with equal contents would still differ.
struct SkillBook {
  std::vector<std::shared_ptr<Skill>> _skillList;
  std::vector<std::shared_ptr<Skill>> _eqSlotList;
  std::vector<std::shared_ptr<Skill>> _eqSlotList2;
  double lastSaveTime = 0;
  KELVARIS_SERIAL(SkillBook, KELVARIS_FIELD(_skillList), KELVARIS_FIELD(_eqSlotList),
                  KELVARIS_FIELD(_eqSlotList2), KELVARIS_FIELD(lastSaveTime))
};

// A wide profile record of about fifty fields, written on every currency change.
struct Profile {
  int32_t uid = 0;
  int32_t legacyUid = 0;
  int32_t version = 0;
  std::optional<std::string> nickName;
  bool isMigrated = false;
  std::optional<std::string> createdTime;
  std::optional<std::string> migratedTime;
  std::optional<std::string> lan;
  int32_t level = 0;
  int32_t rebirthLv = 0;
  int32_t rebirthCnt = 0;
  int64_t exp = 0;
  int64_t gold = 0;
  int64_t jewel = 0;
  int64_t rebirthStone = 0;
  int64_t petStone = 0;
  int64_t enhanceScroll = 0;
  int64_t pvpTicket = 0;
  int64_t eventToken = 0;
  // The three levels from here start at 1 and relicsSlotCount at 4, so a default profile is not
  // all zeros and a field left unread keeps these values.
  int64_t atkLevel = 1;
  int64_t hpLevel = 1;
  int64_t hpSpdLevel = 1;
  float playTime = 0;
  int32_t payCnt = 0;
  int32_t dayCnt = 0;
  int32_t wingEqIdx = 0;
  bool thunderSkillBought = false;
  int64_t pvpPoint = 0;
  int64_t pvpTotalPoint = 0;
  // Unsigned, unlike the 64-bit amounts around it; MakeProfile gives it a value above the signed
  // maximum.
  uint64_t totalDamage = 0;
  std::vector<int32_t> eqHeroList;
  std::vector<int32_t> heroes;
  std::vector<int32_t> wings;
  int32_t eventType = 0;
  int32_t questStep = 0;
  int32_t questVal = 0;
  // Each name needs its own "= 0": an initialiser covers only the declarator it follows, and one
  // without it would start indeterminate.
  int64_t accGetJewel = 0, accUseJewel = 0, accGetGold = 0, accUseGold = 0, accGetRebirthStone = 0,
          accUseRebirthStone = 0, accGetPetStone = 0, accUsePetStone = 0, accGetEventToken = 0,
          accUseEventToken = 0, accGetExp = 0, accGetEnhanceScroll = 0, accUseEnhanceScroll = 0,
          accGetPvpTicket = 0, accUsePvpTicket = 0, accGetPvpPoint = 0, accUsePvpPoint = 0;
  double lastSaveTime = 0;
  bool forceChanged = false;
  int32_t reqJoinOrderId = 0;
  int32_t reqJoinClanId = 0;
  std::optional<std::string> reqClanName;
  bool adFree = false;
  int32_t relicsSlotCount = 4;
  bool reStoneErrRw = false;
  // Floating-point members are compared exactly, and a NaN in playTime or lastSaveTime makes a
  // profile unequal even to itself.
  bool operator==(const Profile&) const = default;

  KELVARIS_SERIAL(Profile, KELVARIS_FIELD(uid), KELVARIS_FIELD(legacyUid), KELVARIS_FIELD(version),
                  KELVARIS_FIELD(nickName), KELVARIS_FIELD(isMigrated), KELVARIS_FIELD(createdTime),
                  KELVARIS_FIELD(migratedTime), KELVARIS_FIELD(lan), KELVARIS_FIELD(level), KELVARIS_FIELD(rebirthLv),
                  KELVARIS_FIELD(rebirthCnt), KELVARIS_FIELD(exp), KELVARIS_FIELD(gold), KELVARIS_FIELD(jewel),
                  KELVARIS_FIELD(rebirthStone), KELVARIS_FIELD(petStone), KELVARIS_FIELD(enhanceScroll),
                  KELVARIS_FIELD(pvpTicket), KELVARIS_FIELD(eventToken), KELVARIS_FIELD(atkLevel),
                  KELVARIS_FIELD(hpLevel), KELVARIS_FIELD(hpSpdLevel), KELVARIS_FIELD(playTime), KELVARIS_FIELD(payCnt),
                  KELVARIS_FIELD(dayCnt), KELVARIS_FIELD(wingEqIdx), KELVARIS_FIELD(thunderSkillBought),
                  KELVARIS_FIELD(pvpPoint), KELVARIS_FIELD(pvpTotalPoint), KELVARIS_FIELD(totalDamage),
                  KELVARIS_FIELD(eqHeroList), KELVARIS_FIELD(heroes), KELVARIS_FIELD(wings), KELVARIS_FIELD(eventType),
                  KELVARIS_FIELD(questStep), KELVARIS_FIELD(questVal), KELVARIS_FIELD(accGetJewel),
                  KELVARIS_FIELD(accUseJewel), KELVARIS_FIELD(accGetGold), KELVARIS_FIELD(accUseGold),
                  KELVARIS_FIELD(accGetRebirthStone), KELVARIS_FIELD(accUseRebirthStone),
                  KELVARIS_FIELD(accGetPetStone), KELVARIS_FIELD(accUsePetStone), KELVARIS_FIELD(accGetEventToken),
                  KELVARIS_FIELD(accUseEventToken), KELVARIS_FIELD(accGetExp), KELVARIS_FIELD(accGetEnhanceScroll),
                  KELVARIS_FIELD(accUseEnhanceScroll), KELVARIS_FIELD(accGetPvpTicket),
                  KELVARIS_FIELD(accUsePvpTicket), KELVARIS_FIELD(accGetPvpPoint), KELVARIS_FIELD(accUsePvpPoint),
                  KELVARIS_FIELD(lastSaveTime), KELVARIS_FIELD(forceChanged), KELVARIS_FIELD(reqJoinOrderId),
                  KELVARIS_FIELD(reqJoinClanId), KELVARIS_FIELD(reqClanName), KELVARIS_FIELD(adFree),
                  KELVARIS_FIELD(relicsSlotCount), KELVARIS_FIELD(reStoneErrRw))
};

// Envelope records: a base's fields come first; a legacy answer reads keys exactly.
struct Envelope {
  int32_t code = 0;
  std::optional<std::string> msg;
  KELVARIS_SERIAL(Envelope, KELVARIS_FIELD(code), KELVARIS_FIELD(msg))
};

struct ProfileAnswer : Envelope {
  // Null until set, so an answer can carry just the code and msg of its base.
  std::shared_ptr<Profile> data;
  KELVARIS_SERIAL(ProfileAnswer, KELVARIS_BASE(Envelope), KELVARIS_FIELD(data))
};

struct LegacyAnswer {
  int32_t uid = 0;
  std::optional<std::string> token;
  KELVARIS_SERIAL_AS(LegacyAnswer, "Legacy.Answer", ExactKeys, KELVARIS_FIELD(uid), KELVARIS_FIELD(token))
};

// A recursive record: shared links can form cycles, which a stream must not make it follow.
struct Chain {
  int32_t v = 0;
  // A shared_ptr may name Chain while it is still incomplete; a Chain or an optional of one could
  // not be a member here. Null ends the chain.
  std::shared_ptr<Chain> next;
  KELVARIS_SERIAL(Chain, KELVARIS_FIELD(v), KELVARIS_FIELD(next))
};

// Filled samples.
inline Profile MakeProfile() {
  // Fields not set below keep their defaults; migratedTime and reqClanName thus stay absent while
  // the other optional strings hold text, which covers both cases in one record.
  Profile p;
  p.uid = 1234567;
  // Holds quotes, which JSON must escape, and a character outside ASCII, whose length in bytes
  // differs from its length in characters.
  p.nickName = "Night\"Owl\" 夜";
  p.createdTime = "3/14/2024 9:26:53 AM";
  p.lan = "EN";
  p.level = 87;
  p.rebirthLv = 3;
  // Above 4294967295, so any step that narrows it to 32 bits changes it.
  p.exp = 9876543210LL;
  p.gold = 123456789012345LL;
  p.jewel = 4200;
  p.atkLevel = 350;
  p.hpLevel = 340;
  p.hpSpdLevel = 120;
  p.playTime = 86400.25f;
  // This is 2^64 - 616. It does not fit int64_t, and doubles just below 2^64 are 2048 apart, so a
  // detour through double would round it up to 2^64.
  p.totalDamage = 18446744073709551000ULL;
  // The repeated 2 must survive: this is a list, not a set.
  p.eqHeroList = {0, 2, 2};
  p.heroes = {0, 2, 5};
  p.wings = {8};
  p.accGetGold = 999999999999LL;
  // Doubles of this size are 2^-17 apart, about 0.0000076, so the stored fraction is near 0.123459
  // and not the digits written here.
  p.lastSaveTime = 63840000000.1234567;
  p.relicsSlotCount = 4;
  return p;
}

// Derives the fields from i by different remainders, so indices from 0 to 3299 give distinct
// items. For i = 7: level 8, type 2, idx 7, grade 1, enhance grade 7, noti 1 and an _eqList of
// three zeros. The members left out of the field list stay 0, so they cannot upset a comparison
// after a round trip.
inline Item MakeItem(int i) {
  Item it;
  it._itemLevel = 1 + i % 100;
  it._itemType = i % 5;
  it._itemIdx = i % 25;
  it._itemGrade = i % 6;
  it._enhanceGrade = i % 11;
  it._newItemNoti = i % 2;
  it._randomCriPer = 8;
  it._randomDmgPer = 1;
  it._randomManaPer = 8;
  it._eqList = {i % 3 == 0 ? 1 : 0, 0, 0};
  return it;
}

inline ItemBag MakeBag(int items) {
  ItemBag bag;
  std::vector<Item>* lists[] = {&bag._itemType0, &bag._itemType1, &bag._itemType2, &bag._itemType3, &bag._itemType4};
  // i % 5 picks the list and is also the item's _itemType, so the two agree. With items = 7, the
  // first two lists get two items each (0 and 5, 1 and 6) and the others one. Zero or a negative
  // count leaves all five empty.
  for (int i = 0; i < items; ++i) lists[i % 5]->push_back(MakeItem(i));
  bag.storageMax = 250;
  bag.lastSaveTime = 63840000000.5;
  return bag;
}

inline SkillBook MakeSkillBook() {
  SkillBook book;
  for (int i = 0; i < 6; ++i) {
    // A new object per pass, so the six entries have six addresses; Writer::SharedId tells objects
    // apart by address, not by content.
    auto s = std::make_shared<Skill>();
    s->_idx = i;
    s->_lv = i == 0 ? 1 : 0;
    book._skillList.push_back(s);
  }
  // Copies the pointers, not the skills, and must follow the loop because it indexes the filled
  // list. Entry 3 ends up in all three lists, entry 0 in two and the rest in one; a reader that
  // loses identity would yield nine skills instead of six.
  book._eqSlotList = {book._skillList[0], book._skillList[3]};
  book._eqSlotList2 = {book._skillList[3]};
  book.lastSaveTime = 1.5;
  return book;
}

}  // namespace engine::serial::samples
