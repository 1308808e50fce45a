#pragma once
// One relic in the working copy.
#include <cstdint>

struct RelicsData;

struct SSRelicsData {
  int32_t idx = 0;  // relic id
  int32_t cnt = 0;  // copies toward the next level
  int32_t lv = 0;   // 0: not owned yet

  void Import(const RelicsData& relicsData);
  void Export(RelicsData& relicsData) const;
};
