/*
 * Reduces a player's separate records to small rows with just the members the ranking carries. A
 * row is either built from its source by an explicit constructor or default-built with zeros and
 * filled afterwards. Values are copied, so a later change to a record does not reach a picture
 * already made. Member names double as the JSON keys, so renaming one changes the format.
 */
#pragma once
// The legacy ranking's picture of a player: nickname, hero, wing, rebirth level and what is equipped.
// Keys are read exactly.
#include <cstdint>
#include <string>
#include <vector>

#include "data/player/ItemData.h"
#include "data/player/RelicsData.h"
#include "data/player/SSPetData.h"
#include "data/player/SSSkillData.h"
#include "data/player/SkillData.h"
#include "engine/serial/Fields.h"

struct UserRankData {
  struct Item {
    int32_t _itemLevel = 0;
    int32_t _itemType = 0;
    int32_t _itemIdx = 0;
    int32_t _itemGrade = 0;
    int32_t _enhanceGrade = 0;
    int32_t _ultraEnhanceGrade = 0;

    // Declaring the constructor below suppresses the implicit default one, so it has to be asked
    // for to allow an empty row.
    Item() = default;
    // Copies six members by name; anything else in the record, such as _newItemNoti, stays out of
    // the ranking.
    explicit Item(const ItemData& item)
        : _itemLevel(item._itemLevel),
          _itemType(item._itemType),
          _itemIdx(item._itemIdx),
          _itemGrade(item._itemGrade),
          _enhanceGrade(item._enhanceGrade),
          _ultraEnhanceGrade(item._ultraEnhanceGrade) {}

    KELVARIS_SERIAL(Item, ExactKeys, KELVARIS_FIELD(_itemLevel), KELVARIS_FIELD(_itemType), KELVARIS_FIELD(_itemIdx),
                    KELVARIS_FIELD(_itemGrade), KELVARIS_FIELD(_enhanceGrade), KELVARIS_FIELD(_ultraEnhanceGrade))
  };

  struct Pet {
    int32_t _idx = 0;
    int32_t _lv = 0;

    Pet() = default;
    // The source names have no underscore, but the row's must keep it because they are the JSON
    // keys.
    explicit Pet(const SSPetData& pet) : _idx(pet.idx), _lv(pet.lv) {}

    KELVARIS_SERIAL(Pet, ExactKeys, KELVARIS_FIELD(_idx), KELVARIS_FIELD(_lv))
  };

  struct Skill {
    int32_t _idx = 0;  // eSkillType number
    int32_t _lv = 0;

    Skill() = default;
    // A saved record already stores the skill type in _idx, so it is copied directly.
    explicit Skill(const SkillData& skill) : _idx(skill._idx), _lv(skill._lv) {}
    // Here idx is the table row's id, so the type comes from skillType: a record with idx 1004 and
    // skillType 4 gives _idx 4.
    explicit Skill(const SSSkillData& skill) : _idx(skill.skillType), _lv(skill.lv) {}

    KELVARIS_SERIAL(Skill, ExactKeys, KELVARIS_FIELD(_idx), KELVARIS_FIELD(_lv))
  };

  struct Relic {
    int32_t _idx = 0;
    int32_t _lv = 0;

    Relic() = default;
    explicit Relic(const RelicsData& relic) : _idx(relic._idx), _lv(relic._lv) {}

    KELVARIS_SERIAL(Relic, ExactKeys, KELVARIS_FIELD(_idx), KELVARIS_FIELD(_lv))
  };

  // Wrapping the single number makes own_hero a list of objects such as {"_idx":3} instead of bare
  // numbers.
  struct Hero {
    int32_t _idx = 0;

    Hero() = default;
    // Being explicit, it keeps a plain number from turning into a Hero unnoticed.
    explicit Hero(int32_t idx) : _idx(idx) {}

    KELVARIS_SERIAL(Hero, ExactKeys, KELVARIS_FIELD(_idx))
  };

  std::string nickname;
  int32_t equipped_hero = 0;
  int32_t equipped_wing = 0;
  int32_t rebirth_level = 0;
  std::vector<Item> equipped_items;
  std::vector<Pet> equipped_pets;
  std::vector<Skill> equipped_skills;
  std::vector<Relic> equipped_relics;
  std::vector<Hero> own_hero;

  KELVARIS_SERIAL(UserRankData, ExactKeys, KELVARIS_FIELD(nickname), KELVARIS_FIELD(equipped_hero),
                  KELVARIS_FIELD(equipped_wing), KELVARIS_FIELD(rebirth_level), KELVARIS_FIELD(equipped_items),
                  KELVARIS_FIELD(equipped_pets), KELVARIS_FIELD(equipped_skills), KELVARIS_FIELD(equipped_relics),
                  KELVARIS_FIELD(own_hero))
};
