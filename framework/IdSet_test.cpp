#include "framework/IdSet.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// Members and non-members after inserts past several growths and erases inside probe runs, checked
// against std::set, then once more after Clear.
TEST(IdSet, AgreesWithAnOrderedSetThroughGrowthErasesAndClear) {
  IdSet ids(4);
  std::set<int> model;
  for (int round = 0; round < 2; ++round) {
    for (int i = 1; i <= 300; ++i) {
      EXPECT_EQ(ids.Insert(i * 7), model.insert(i * 7).second);
    }
    EXPECT_FALSE(ids.Insert(7)) << "already present";
    for (int i = 1; i <= 300; i += 3) EXPECT_EQ(ids.Erase(i * 7), model.erase(i * 7) == 1);
    EXPECT_FALSE(ids.Erase(7)) << "already gone";
    for (int id = 0; id <= 2200; ++id) ASSERT_EQ(ids.Contains(id), model.count(id) == 1) << "id " << id;
    EXPECT_EQ(ids.size(), model.size());
    ids.Clear();
    model.clear();
    EXPECT_FALSE(ids.Contains(14));
    EXPECT_EQ(ids.size(), 0u);
  }
  EXPECT_FALSE(ids.Insert(0)) << "0 is no instance id";
}

}  // namespace
