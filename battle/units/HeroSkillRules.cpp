/*
 * Scales pet damage and draws chance rolls and skill slots from the arguments alone, using the
 * caller's generator.
 */
#include "battle/units/HeroSkillRules.h"

#include "engine/num/Num.h"
#include "engine/random/Random.h"

int64_t HeroSkillRules::PetStrikeDamage(int64_t damage, float petValue, float kindFactor) {
  return engine::num::ScaleToInt64(damage, 1.0f + petValue * 0.01f, kindFactor);
}

int32_t HeroSkillRules::Roll(engine::Random& random) { return random.Range(1, 101); }

int32_t HeroSkillRules::DrawSlot(const std::map<int32_t, int32_t>& slots, int32_t except, engine::Random& random) {
  std::array<int32_t, 4> candidates{};
  int count = 0;
  for (int32_t k = 1; k <= 4; ++k) {
    auto it = slots.find(k);
    // A slot missing from the table and one holding None count alike as empty.
    if (it == slots.end() || it->second == static_cast<int32_t>(eSkillType::None) || k == except) continue;
    candidates[count++] = k;
  }
  // Range excludes its upper bound, so the index stays below count.
  return count == 0 ? 0 : candidates[random.Range(0, count)];
}
