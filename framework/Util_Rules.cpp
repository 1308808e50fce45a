// kelvaris::Util: relic and arena rules.
#include "framework/Util.h"

#include "battle/units/Entity.h"
#include "data/player/MNData.h"
#include "data/spec/SpecDataManager.h"
#include "data/spec/SpecPvpMetaData.h"
#include "engine/random/Random.h"

namespace kelvaris {

// Each of the four skills is tied to one relic index: AssassinSpear is true exactly when
// GetEqRelicsData(23) finds something. A null entity or one without data gives false.
bool Util::IsHpRelicsSkill(eSkillType skillType, const Entity* entity) {
  int relic = 0;
  switch (skillType) {
    case eSkillType::AssassinSpear: relic = 23; break;
    case eSkillType::AssassinBlow: relic = 24; break;
    case eSkillType::FireOrb: relic = 25; break;
    case eSkillType::FireBoom: relic = 26; break;
    default: return false;
  }
  const MNData* data = entity ? entity->GetData() : nullptr;
  return data && data->GetEqRelicsData(relic) != nullptr;
}

int Util::GetAiRankIdx() {
  auto spec = SpecDataManager::Instance();
  if (!spec) return 0;
  auto tier = spec->GetSpecMyPvpData<MNData>();
  if (!tier) return 0;
  if (tier->rankGrade == -1) return tier->id;
  // Tier 0 returns before the random step, because an offset of -1 would make it negative.
  if (tier->id == 0) return 0;
  return tier->id + engine::Random::Default().Range(-1, 2);
}

}  // namespace kelvaris
