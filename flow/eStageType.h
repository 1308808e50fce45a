#pragma once
// The kind of stage being played; the stage controller's map list is indexed by it.
#include <cstdint>

enum class eStageType : int32_t {
  None = 0,  // the endless main stages
  Gold = 1,
  Item = 2,
  SkillBook = 3,
  Relics = 4,
  BossEq = 5,
  PetStone = 6,
  ThunderSkill = 7,
  HalloweenEvent = 8,
  PVPRoom = 9,
  PVPRoomMulti = 10,
  Training = 11,
  ScrollStage = 12,
  CowStage = 13,
  ExpStage = 14,
};
