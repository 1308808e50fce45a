#pragma once
// One skill in the working copy. Levels start at 0 (not owned); cards carry over: a level step
// takes its need and the rest counts toward the next level.
#include <cstdint>
#include <memory>

struct SkillData;
struct SpecSkillMetaData;

struct SSSkillData {
  int32_t lv = 0;      // 0: not owned yet
  int32_t idx = 0;     // id of the skill's table row; not stored
  int32_t cnt = 0;     // cards toward the next level
  int32_t eqIdx1 = 0;  // slot 1..4 in preset 0; 0 or -1: not equipped there
  int32_t eqIdx2 = 0;
  int32_t eqIdx3 = 0;
  int32_t skillType = 0;  // eSkillType number; _idx of the saved form
  std::shared_ptr<const SpecSkillMetaData> specSkill;  // cached table row of skillType

  int32_t GetLevel() const { return lv; }
  // needCardFirst at level 0, level × needCardUpCnt above; 0 (logged) without a table row.
  int32_t GetNeedCnt();
  int32_t GetNeedCnt(int32_t level);
  // Adds cards and raises the level as far as they reach; stops at a need that is not positive.
  void AddCnt(int32_t addCnt);
  // cnt / GetNeedCnt(); 0 when the need is not positive.
  float GetExpPer();
  // skillColor of the table row; 0 (logged) without one.
  int32_t GetColor() const;
  // The slot of preset 0..2; -1 for any other preset.
  int32_t GetEqSlotIdx(int32_t eqSlotIndex) const;
  // Any preset other than 0..2 changes nothing (logged).
  void SetEqSlotIdx(int32_t eqIdx, int32_t eqSlotIndex);
  // Level, row id, cards, type and slots; the cached row is not copied.
  void CopyFrom(const SSSkillData& skillData);

  // The cached row's id; -1 while no row is cached.
  int32_t Id() const;
  // upValue × lv + damage of the cached row, in float; 0 (logged "tlqkf") without a cached row.
  float Damage() const;

  // Copies the saved fields, caches the table row and takes its id.
  void Import(const SkillData& skillData);
  void Export(SkillData& skillData) const;

 private:
  const SpecSkillMetaData* Row();
};
