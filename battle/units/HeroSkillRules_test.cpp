// The skill-use rules of the hero: repeat delays, the pets' strikes and the slot reservation.
#include "battle/units/HeroSkillRules.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <map>
#include <set>

#include "engine/random/Random.h"

namespace {

TEST(HeroSkillRulesTest, RepeatDelayByType) {
  // Values 0, 9 and 12 are the three types with 0.3 s and 15 is ThunderRun, so the loop meets each
  // case label as well as the default.
  for (int32_t t = 0; t <= 15; ++t) {
    const auto type = static_cast<eSkillType>(t);
    const float expected = t == 15 ? 0.8f : (t == 0 || t == 9 || t == 12) ? 0.3f : 0.5f;
    EXPECT_FLOAT_EQ(HeroSkillRules::RepeatDelay(type), expected) << t;
  }
  EXPECT_FLOAT_EQ(HeroSkillRules::RepeatDelay(eSkillType::Cherryblossomblow), 0.5f);
}

TEST(HeroSkillRulesTest, PetStrikesAndTheirDamage) {
  ASSERT_EQ(HeroSkillRules::kPetStrikes.size(), 4u);
  const int32_t ids[] = {11, 12, 16, 17};
  const int32_t fx[] = {0, 1, 1, 0};
  const int32_t sizes[] = {55, 55, 70, 70};
  const int32_t kinds[] = {2, 1, 1, 2};
  for (size_t i = 0; i < 4; ++i) {
    const auto& row = HeroSkillRules::kPetStrikes[i];
    EXPECT_EQ(row.petId, ids[i]);
    EXPECT_EQ(row.fxIndex, fx[i]);
    EXPECT_EQ(row.fontSize, sizes[i]);
    EXPECT_EQ(row.kind, kinds[i]);
    // The green channel is enough to tell the two colours apart: 0.6 is orange, paired with kind
    // 2, and 0.5 is grey, paired with kind 1.
    EXPECT_FLOAT_EQ(row.color.g, kinds[i] == 2 ? 0.6f : 0.5f);
  }
  // 1000 x 1.5 x 2; 1000 x 1.1 x 0.3 in single precision, truncated; an overflow reads as the minimum.
  EXPECT_EQ(HeroSkillRules::PetStrikeDamage(1000, 50.0f, 2.0f), 3000);
  EXPECT_EQ(HeroSkillRules::PetStrikeDamage(1000, 10.0f, 0.3f), 330);
  EXPECT_EQ(HeroSkillRules::PetStrikeDamage(7, 0.0f, 1.0f), 7);
  // A value of 100 percent doubles the largest int64_t, which no longer fits.
  EXPECT_EQ(HeroSkillRules::PetStrikeDamage(std::numeric_limits<int64_t>::max(), 100.0f, 1.0f),
            std::numeric_limits<int64_t>::min());
}

TEST(HeroSkillRulesTest, DrawSlotAmongFilledSlotsOtherThanTheExcluded) {
  engine::Random random(7);
  // Slot 2 holds -1, the value of None, so it counts as empty although it has an entry.
  const std::map<int32_t, int32_t> slots{{1, 3}, {2, -1}, {3, 9}, {4, 100}};
  std::set<int32_t> seen;
  for (int i = 0; i < 200; ++i) seen.insert(HeroSkillRules::DrawSlot(slots, 0, random));
  EXPECT_EQ(seen, (std::set<int32_t>{1, 3, 4}));
  seen.clear();
  for (int i = 0; i < 200; ++i) seen.insert(HeroSkillRules::DrawSlot(slots, 3, random));
  EXPECT_EQ(seen, (std::set<int32_t>{1, 4}));

  // One skill: nothing else to reserve; none at all, or no table: 0.
  const std::map<int32_t, int32_t> one{{1, -1}, {2, 5}, {3, -1}, {4, -1}};
  EXPECT_EQ(HeroSkillRules::DrawSlot(one, 0, random), 2);
  // Slot 2 is the one filled slot, and excluding it leaves no candidate.
  EXPECT_EQ(HeroSkillRules::DrawSlot(one, 2, random), 0);
  EXPECT_EQ(HeroSkillRules::DrawSlot({}, 0, random), 0);
}

TEST(HeroSkillRulesTest, ReservationMovesAtLowHpOrOnceTheManaIsThere) {
  struct Case {
    float hpPer;
    int32_t reserved;
    float mana;
    float cost;
    bool moves;
  };
  // 0.39 is low HP and moves even with nothing reserved, while exactly 0.4 is not low. Mana of 50
  // against a cost of 50 is enough and 49.9 is not. With no reservation at full HP, even 100 mana
  // moves nothing.
  const Case cases[] = {
      {0.39f, 0, 0, 50, true},   {0.39f, 2, 0, 50, true},  {0.4f, 2, 10, 50, false},
      {1.0f, 2, 50, 50, true},   {1.0f, 2, 49.9f, 50, false}, {1.0f, 0, 100, 50, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(HeroSkillRules::MovesReservation(c.hpPer, c.reserved, c.mana, c.cost), c.moves)
        << c.hpPer << " " << c.reserved << " " << c.mana;
  }
}

TEST(HeroSkillRulesTest, RollIsOneToHundred) {
  engine::Random random(3);
  // Each starts at the opposite end of the range, so the final values must come from real rolls.
  int lo = 100, hi = 1;
  for (int i = 0; i < 2000; ++i) {
    const int32_t r = HeroSkillRules::Roll(random);
    lo = std::min(lo, r);
    hi = std::max(hi, r);
  }
  // Missing one given number in 2000 fair rolls has a chance of 0.99^2000, about two in a billion.
  EXPECT_EQ(lo, 1);
  EXPECT_EQ(hi, 100);
}

}  // namespace
