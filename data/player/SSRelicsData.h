#pragma once
// One relic in the working copy. A level step needs the relic's grade plus its current level in
// copies; the rest carries over.
#include <cstdint>

struct RelicsData;

struct SSRelicsData {
  int32_t idx = 0;  // relic id
  int32_t cnt = 0;  // copies toward the next level
  int32_t lv = 0;   // 0: not owned yet

  // grade of the relic's table row + lv; 0 (logged) without a row.
  int32_t GetNeedCnt() const;
  // Adds copies and raises the level as far as they reach; stops at a need that is not positive.
  void AddCnt(int32_t addCnt);

  void Import(const RelicsData& relicsData);
  void Export(RelicsData& relicsData) const;
};
