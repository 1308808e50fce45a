#pragma once
// One blow in battle: built on the attacker's side, applied to one target. A value passed by reference,
// so the target's changes to its damage reach whoever holds it; every blow has its own copy.
//
// The rules read and write the attacker, damage, text colour and size, crowd control, the critical mark
// and the boss flag; the other fields are parameters that projectiles, effects and kill rules carry,
// copied along and otherwise left at their defaults.
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "battle/units/CCData.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

class Entity;

class HitInfo {
 public:
  // The crowd control of a hit, held inline so a hit never allocates: no rule puts more than one
  // record on a hit, and two fit.
  class CCList {
   public:
    static constexpr size_t kCapacity = 2;
    // False (logged) when the list is full; the record is dropped.
    bool Add(const CCData& data);
    void Clear() { size_ = 0; }
    size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    CCData& operator[](size_t i) { return items_[i]; }
    const CCData& operator[](size_t i) const { return items_[i]; }
    CCData* begin() { return items_.data(); }
    CCData* end() { return items_.data() + size_; }
    const CCData* begin() const { return items_.data(); }
    const CCData* end() const { return items_.data() + size_; }

   private:
    std::array<CCData, kCapacity> items_{};
    size_t size_ = 0;
  };

  engine::Ref<Entity> _entity;  // the attacker
  int64_t _damage = 0;
  engine::Color _fontColor;  // of the damage number
  int32_t _fontSize = 0;
  std::string _desc;
  CCList _ccData;
  engine::Vector3 _startPos;
  engine::Vector3 _endPos;
  float _fxSize = 0;
  float _projectileScale = 0;
  int32_t _direction = 0;
  int32_t _criticalPer = 0;
  int32_t _killPercent = 0;
  float _deathPoisonDotRange = 0;
  float _deathPoisonDotDuration = 0;
  bool _isSoul = false;
  bool _dontText = false;
  float _criticalDmg = 0;
  int32_t _criticalAddDmg = 0;
  float _perDamage = 0;
  bool _isCCSkill = false;
  bool _isCopyUnit = false;
  engine::Vector3 _hommingEndPos;
  std::function<void()> _hitCallBack;
  bool _notTrail = false;
  float _enhanceProjectile = 0;
  float _addGravity = 0;
  float _addRotateValue = 0;
  float _addMoveSpeed = 0;
  float _addHomingAngleSpeed = 0;
  bool _isCritical = false;        // the damage number shows it
  bool _isBossHardDamage = false;  // the attacker has the boss-damage passive: a boss takes more
  bool _isCounter = false;         // a hero's pet counter-hit: never countered in turn

  int64_t Damage() const { return _damage; }
  void Damage(int64_t value) { _damage = value; }

  // Every field of the other record, in declaration order; the crowd-control entries are copied, so
  // the copy and the source each apply their own.
  void CopyData(const HitInfo& other) {
    if (this != &other) *this = other;
  }
};
