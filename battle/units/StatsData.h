#pragma once
// A battle unit's base stats; the unit's getters (Entity::GetDamage, GetMaxHp, ...) answer the effective
// numbers from them. Templates give other starting values; the stage spawner writes a monster's HP,
// maximum HP and damage.
#include <cstdint>

class Entity;

struct StatsData {
  float _moveSpeed = 2;  // world units per second
  int64_t _hp = 100;     // current HP; the unit is dead at 0 or less
  int64_t _hpMax = 100;
  int64_t _hpSpd = 0;  // HP regained per regeneration tick
  int64_t _damage = 1;
  float _criticalPer = 0;  // percent
  float _criticalDmg = 2;  // multiplier
  float _atkSpeed = 1;
  float _idleAniSpeed = 1;  // playback speed of every animation but attack and move
  float _addMoveSpeed = 0;  // on top of the move speed; above 100 the unit dashes onto its target

  // Full HP: the unit's effective maximum.
  void ResetData(Entity& entity);
};
