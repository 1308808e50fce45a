#pragma once
// One skill row, and the skill rules computed from it for one player: the mana cost, whether the
// enhanced variant applies, the damage ratio and its text.
//
// The rules take the player-data store whose player is meant (MNData, or the arena opponent's
// MNDummyData) by pointer and ask it afresh on every call; any type with the queries of
// SkillRowPlayer serves. Without a store (null) a skill is not enhanced, costs its row's own mana
// and deals no damage.
#include <algorithm>
#include <concepts>
#include <cstdint>
#include <string>

#include "data/spec/LocalizedMetaData.h"
#include "data/spec/eSkillType.h"

// What the skill rules ask of a player-data store.
template <class D>
concept SkillRowPlayer = requires(D& d, eSkillType type, int32_t n) {
  { d.GetSetItemCnt(type) } -> std::convertible_to<int32_t>;      // equipped set items of a set skill
  static_cast<bool>(d.GetEqRelicsData(n));                        // the relic is equipped (current preset)
  { d.GetHeroIdx() } -> std::convertible_to<int32_t>;              // hero of the current preset
  { d.GetHeroColor() } -> std::convertible_to<int32_t>;            // the skill colour that hero favours
  { d.GetSkillLevel(type) } -> std::convertible_to<int32_t>;
  { d.GetSkillTypeDamagePer(n, n) } -> std::convertible_to<float>;  // (colour, row id)
};

struct SpecSkillMetaData : LocalizedMetaData {
  int32_t skillColor = 0;  // 4: no card bar on the skill screen
  eSkillType skillType = eSkillType::AssassinBackStun;
  int32_t unlockLevel = 0;  // -1: no level unlocks it
  int32_t mana = 0;
  float damage = 0;  // ratio at level 1 (passives: base value)
  float upValue = 0;
  int32_t needCardFirst = 0;
  int32_t needCardUpCnt = 0;
  int32_t pvpCorrect = 0;  // carried; nothing reads it

  // Set items of the row's skill type above this count enhance the skill.
  static constexpr int32_t kEnhanceSetItemCount = 5;
  static constexpr int32_t kEnhanceManaCost = 50;
  static constexpr int32_t kRelicManaDiscount = 4;
  static constexpr int32_t kBlossomManaCost = 10;

  // Mana cost for the player: Cherryblossomblow costs 10 and nothing else applies; otherwise mana,
  // + 50 when enhanced, - 4 with the skill's discount relic equipped, - 1 for hero 5 or 8 or else for
  // a hero whose colour is the skill's. Never below 0.
  template <SkillRowPlayer D>
  int32_t GetNeedManaa(D* data) const {
    if (skillType == eSkillType::Cherryblossomblow) return kBlossomManaCost;
    int32_t cost = mana;
    if (data != nullptr) {
      if (IsEnhanceSkill(data)) cost += kEnhanceManaCost;
      int32_t relic = DiscountRelic(skillType);
      if (relic > 0 && static_cast<bool>(data->GetEqRelicsData(relic))) cost -= kRelicManaDiscount;
      int32_t hero = data->GetHeroIdx();
      if (hero == 5 || hero == 8) {
        cost -= 1;
      } else if (data->GetHeroColor() == skillColor) {
        cost -= 1;
      }
    }
    return std::max(cost, 0);
  }

  // More than 5 equipped set items of the row's skill type; exactly 5 is not enough.
  template <SkillRowPlayer D>
  bool IsEnhanceSkill(D* data) const {
    return data != nullptr && data->GetSetItemCnt(skillType) > kEnhanceSetItemCount;
  }

  // The player's multiplier for the row's colour and id × (upValue × (level − 1) + damage), in float.
  template <SkillRowPlayer D>
  float GetDamagePercent(D* data) const {
    if (data == nullptr) return 0.0f;
    float multiplier = data->GetSkillTypeDamagePer(skillColor, id);
    int32_t level = data->GetSkillLevel(skillType);
    float bracket = upValue * static_cast<float>(level - 1) + damage;
    return multiplier * bracket;
  }

  // "<color=orange> " + the ratio × 100 with the pattern "###.##" + "%</color>" (150, 12.5, 12.35;
  // a ratio of 0 gives no digits).
  template <SkillRowPlayer D>
  std::string GetDamageText(D* data) const {
    return DamageText(GetDamagePercent(data));
  }

  // The relic whose equipping takes 4 off the skill's mana cost; 0 for a skill without one.
  static int32_t DiscountRelic(eSkillType type);
  // The coloured percentage text of a damage ratio.
  static std::string DamageText(float ratio);

  KELVARIS_SERIAL(SpecSkillMetaData, KELVARIS_BASE(LocalizedMetaData), KELVARIS_FIELD(skillColor),
                  KELVARIS_FIELD(skillType, ByName), KELVARIS_FIELD(unlockLevel), KELVARIS_FIELD(mana),
                  KELVARIS_FIELD(damage), KELVARIS_FIELD(upValue), KELVARIS_FIELD(needCardFirst),
                  KELVARIS_FIELD(needCardUpCnt), KELVARIS_FIELD(pvpCorrect))
};
