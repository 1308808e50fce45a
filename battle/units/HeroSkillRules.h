#pragma once
// The fixed numbers and small rules behind a hero's skill use: the double cast's repeat delays, the slot
// the auto-skill loop reserves, the pets that strike every second and the pets that cast a random skill.
// The hero (HeroEntity) applies them; they live apart so the rules read and test on their own.
#include <array>
#include <cstdint>
#include <map>

#include "data/spec/eSkillType.h"
#include "engine/math/Color.h"

namespace engine {
class Random;
}

struct HeroSkillRules {
  // The passive whose damage value is the chance of a free second cast.
  static constexpr int32_t kDoubleCastSkill = static_cast<int32_t>(eSkillType::PassiveDoubleCasting);
  // The reservation moves on every pass below this HP fraction.
  static constexpr float kLowHpPer = 0.4f;
  // Area of the pets' strikes, centred on the hero.
  static constexpr float kPetAttackSize = 5.0f;

  // Seconds from one frame after a cast to its free repeat.
  static constexpr float RepeatDelay(eSkillType type) {
    switch (type) {
      case eSkillType::ThunderRun:
        return 0.8f;
      case eSkillType::AssassinBackStun:
      case eSkillType::FireDash:
      case eSkillType::ThunderBackAttack:
        return 0.3f;
      default:
        return 0.5f;
    }
  }

  // A pet that strikes once a second: the effect it lights, its damage number and the skill kind whose
  // damage factor it takes.
  struct PetStrike {
    int32_t petId;
    int32_t fxIndex;  // entry of the hero's pet-attack effects
    engine::Color color;
    int32_t fontSize;
    int32_t kind;
  };
  static constexpr engine::Color kOrange{1.0f, 0.6f, 0.0f, 1.0f};
  static constexpr engine::Color kGrey{0.5f, 0.5f, 0.5f, 1.0f};
  static constexpr std::array<PetStrike, 4> kPetStrikes{{
      {11, 0, kOrange, 55, 2},
      {12, 1, kGrey, 55, 1},
      {16, 1, kGrey, 70, 1},
      {17, 0, kOrange, 70, 2},
  }};
  // The hero's hit damage raised by the pet's value (percent) and the kind's factor, in single precision.
  static int64_t PetStrikeDamage(int64_t damage, float petValue, float kindFactor);

  // A pet that, on an attack, casts a skill drawn from first..last for free.
  struct RandomSkillPet {
    int32_t petId;
    int32_t first;
    int32_t last;
  };
  static constexpr std::array<RandomSkillPet, 2> kRandomSkillPets{{{19, 0, 5}, {20, 6, 11}}};

  // A chance roll: 1..100; a chance of v succeeds when v >= the roll.
  static int32_t Roll(engine::Random& random);

  // One of the slots 1..4 that hold a skill, other than `except` (0 excludes none), drawn uniformly in
  // slot order; 0 when there is none.
  static int32_t DrawSlot(const std::map<int32_t, int32_t>& slots, int32_t except, engine::Random& random);
  // Whether the auto-skill loop reserves another slot after its pass: always at low HP, else once the
  // reserved skill's cost is in hand (it failed for another reason than mana).
  static bool MovesReservation(float hpPer, int32_t reserved, float mana, float cost) {
    return hpPer < kLowHpPer || (reserved != 0 && mana >= cost);
  }
};
