/*
 * Holds the skill rules that need no player: the fixed table pairing a skill with its discount
 * relic, and the text form of a ratio.
 */
#include "data/spec/SpecSkillMetaData.h"

#include "engine/text/NumberFormat.h"

int32_t SpecSkillMetaData::DiscountRelic(eSkillType type) {
  switch (type) {
    case eSkillType::AssassinSpear: return 3;
    case eSkillType::AssassinBlow: return 6;
    case eSkillType::FireOrb: return 9;
    case eSkillType::FireBoom: return 12;
    case eSkillType::ThunderRun: return 33;
    // GetNeedManaa takes 0 as no relic and skips the equipped check.
    default: return 0;
  }
}

std::string SpecSkillMetaData::DamageText(float ratio) {
  float percent = ratio * 100.0f;
  return "<color=orange> " + engine::text::ToString(percent, "###.##") + "%</color>";
}
