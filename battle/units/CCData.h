#pragma once
// One crowd-control payload: its kind, how long it lasts and the kind's parameters.
#include "battle/units/eCCType.h"
#include "engine/core/Ref.h"

class Entity;

struct CCData {
  float _time = 0;  // seconds; the stun counts it down
  eCCType _ccType = eCCType::None;
  float _value1 = 0;
  float _value2 = 0;
  float _value3 = 0;
  engine::Ref<Entity> _target;  // carried along; InitData leaves it

  // Takes the other record's time, kind and values.
  void InitData(const CCData& other) {
    _time = other._time;
    _ccType = other._ccType;
    _value1 = other._value1;
    _value2 = other._value2;
    _value3 = other._value3;
  }
};
