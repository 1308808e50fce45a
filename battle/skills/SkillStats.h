#pragma once
// The mana values of one skill caster. Nothing writes the speed or the base maximum after construction;
// the cool time is refilled by SkillEntity::ResetStats only.

struct SkillStats {
  float _manaSpeed = 1.0f;     // base mana regained per second
  float _mana = 10.0f;         // current mana (may be fractional, and below 0 after AddMana)
  float _maxMana = 10.0f;      // base maximum mana
  float _coolTime = 12.0f;     // seconds
  float _coolTimeMax = 12.0f;  // seconds
};
