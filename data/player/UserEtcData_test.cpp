// The key-value list of integer preferences.
#include "data/player/UserEtcData.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <string>

namespace {

// The third call finds "A" at index 0 and turns its 1 into 5, so the list stays at two entries and
// keeps its order.
TEST(UserEtcDataTest, SetDataChangesAnExistingKeyInPlace) {
  UserEtcData etc;
  etc.SetData("A", 1);
  etc.SetData("B", 2);
  etc.SetData("A", 5);
  ASSERT_EQ(etc._keyValue.size(), 2u);
  EXPECT_EQ(etc._keyValue[0]._key, "A");
  EXPECT_EQ(etc.GetData("A"), 5.0);
  EXPECT_EQ(etc.GetData("a"), 0.0);  // ordinal
  EXPECT_EQ(etc.GetData("missing"), 0.0);
}

TEST(UserEtcDataTest, LoadDataTruncatesAndSaturatesAndSkipsNonFinite) {
  constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
  constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
  struct Case {
    double value;
    std::optional<int32_t> stored;
  };
  // The rows cover both signs of truncation, the upper limit itself, values beyond each limit, and
  // the three non-finite kinds. For example, -2147483648.5 lies below the smallest int and comes
  // out as that int.
  const Case cases[] = {
      {2.9, 2},
      {-2.9, -2},
      {2147483647.0, kMax},
      {1e12, kMax},
      {-2147483648.5, kMin},
      {-1e12, kMin},
      {std::nan(""), std::nullopt},
      {std::numeric_limits<double>::infinity(), std::nullopt},
      {-std::numeric_limits<double>::infinity(), std::nullopt},
  };
  UserEtcData etc;
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    etc._keyValue.push_back(KeyValue{"K" + std::to_string(i), cases[i].value});
  }
  // The value 1 is finite, so the missing key is the only reason for this entry to be skipped.
  etc._keyValue.push_back(KeyValue{std::nullopt, 1});

  std::map<std::string, int32_t> prefs;
  std::vector<std::string> order;
  etc.LoadData([&](const std::string& key, int32_t value) {
    prefs[key] = value;
    order.push_back(key);
  });
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    auto it = prefs.find("K" + std::to_string(i));
    if (cases[i].stored) {
      ASSERT_NE(it, prefs.end()) << i;
      EXPECT_EQ(it->second, *cases[i].stored) << i;
    } else {
      EXPECT_EQ(it, prefs.end()) << i;
    }
  }
  // Nine cases less the three non-finite ones leave six; a keyless entry let through would raise
  // the count.
  EXPECT_EQ(prefs.size(), 6u);
  EXPECT_EQ(order.front(), "K0");
}

}  // namespace
