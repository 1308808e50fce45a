#pragma once
// One skill in the working copy.
#include <cstdint>

struct SkillData;

struct SSSkillData {
  int32_t lv = 0;      // 0: not owned yet
  int32_t idx = 0;     // id of the skill's table row; not stored
  int32_t cnt = 0;     // cards toward the next level
  int32_t eqIdx1 = 0;  // slot 1..4 in preset 0; 0 or -1: not equipped there
  int32_t eqIdx2 = 0;
  int32_t eqIdx3 = 0;
  int32_t skillType = 0;  // eSkillType number; _idx of the saved form

  void Import(const SkillData& skillData);
  void Export(SkillData& skillData) const;
};
