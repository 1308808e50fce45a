#pragma once
// Record flags: which records a full save handles. A mask is a combination of them.
#include <cstdint>

#include "engine/text/EnumNames.h"

enum class DataType : int32_t {
  ESSENTIAL = 0,
  User = 1,
  Battle = 2,
  Item = 4,
  Pet = 8,
  Skill = 16,
  Relics = 32,
  Time = 64,
  Purchase = 128,
  Compensation = 256,
  All = 2147483647,
};
KELVARIS_ENUM_NAMES(DataType, ESSENTIAL, User, Battle, Item, Pet, Skill, Relics, Time, Purchase, Compensation, All)

constexpr DataType operator|(DataType a, DataType b) {
  return static_cast<DataType>(static_cast<int32_t>(a) | static_cast<int32_t>(b));
}
constexpr DataType operator&(DataType a, DataType b) {
  return static_cast<DataType>(static_cast<int32_t>(a) & static_cast<int32_t>(b));
}
