/*
 * Checks the index test at both ends of a list and on an empty one, appending a list to itself,
 * and adding to and deleting from a vector through ArrayHelper.
 */
#include "framework/ListUtil.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "framework/ArrayHelper.h"

namespace {

TEST(ListUtilTest, SafeIndexAndAppend) {
  std::vector<int> empty;
  std::vector<int> three{1, 2, 3};
  // A std::array shows that IsSafeIndex is not tied to vectors.
  std::array<int, 2> pair{4, 5};
  struct Case {
    // For three elements, 2 is the last good index and 3, the count itself, is already outside.
    int index;
    bool inThree;
  } cases[] = {{-1, false}, {0, true}, {2, true}, {3, false}};
  for (const auto& c : cases) EXPECT_EQ(ListUtil::IsSafeIndex(three, c.index), c.inThree) << c.index;
  EXPECT_FALSE(ListUtil::IsSafeIndex(empty, 0));
  EXPECT_TRUE(ListUtil::IsSafeIndex(pair, 1));

  ListUtil::AddRageInt(empty, three);
  EXPECT_EQ(empty, three);
  ListUtil::AddRageInt(three, three);  // appending a list to itself doubles it
  EXPECT_EQ(three, (std::vector<int>{1, 2, 3, 1, 2, 3}));
}

TEST(ArrayHelperTest, AddAndDelete) {
  std::vector<std::string> array;
  ArrayHelper::AddArrayElement(array, std::string("a"));
  // Without a value the call appends an element and returns a reference to it, which is filled
  // here.
  ArrayHelper::AddArrayElement(array) = "b";
  EXPECT_EQ(array, (std::vector<std::string>{"a", "b"}));
  for (int index : {2, -1, 99}) ArrayHelper::DeleteArrayElement(array, index);  // outside: nothing
  EXPECT_EQ(array.size(), 2u);
  ArrayHelper::DeleteArrayElement(array, 0);
  EXPECT_EQ(array, std::vector<std::string>{"b"});
}

}  // namespace
