/*
 * Checks that IndexGuard reads ids outside a table as the none entry with one log line, and passes
 * ids at both ends of the range unchanged. The first test calls the guard directly and counts
 * lines in the fixture's log. The second sends an unknown hero through a local save and reads the
 * record back.
 */
#include "framework/IndexGuard.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/player/MNData.h"
#include "data/player/NewUserData.h"
#include "framework/SecurePrefsEx.h"
#include "testing/GameTest.h"

namespace {

using kelvaris::IndexGuard;

class IndexGuardTest : public kelvaris::testing::GameTest {
 protected:
  // The guard's memory of logged ids is static and outlives a test. Without this, an id already
  // logged by an earlier test in the same process would add no line and the counts would fail.
  IndexGuardTest() : GameTest({.player = Player::New}) { IndexGuard::ForgetLogged(); }
};

TEST_F(IndexGuardTest, UnknownIdsReadAsTheNoneEntryWithOneLogLine) {
  const std::vector<int32_t> relicRows = {10, 20, 30};  // relic ids 0..2
  // The guard calls run while the array is built, so their lines are in the log before the loop
  // counts them. The relic case turns a null row into -1 to fit the integer column.
  struct Case {
    const char* what;
    int32_t got;
    int32_t none;
    const char* logged;
  } cases[] = {
      {"hero -1", IndexGuard::Hero(-1), 0, "hero -1"},
      {"hero 9", IndexGuard::Hero(9), 0, "hero 9"},
      {"wing 9", IndexGuard::Wing(9), IndexGuard::kNoWing, "wing 9"},
      {"grade 6", IndexGuard::Grade(6), 0, "grade 6"},
      {"pet 0", IndexGuard::Pet(0, 15), IndexGuard::kNoPet, "pet 0"},
      {"pet 16", IndexGuard::Pet(16, 15), IndexGuard::kNoPet, "pet 16"},
      {"relic 3", IndexGuard::Row("relic", relicRows, 3) ? 1 : -1, -1, "relic 3"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.got, c.none) << c.what;
    EXPECT_EQ(log.Count(c.logged), 1) << c.what;
  }
  // Read again: the same answer, nothing more logged.
  EXPECT_EQ(IndexGuard::Hero(9), 0);
  EXPECT_EQ(log.Count("hero 9"), 1);
  // The baseline for the last check of this test.
  const int lines = static_cast<int>(log.entries().size());

  // Known ids pass as they are, at both ends, without a word.
  EXPECT_EQ(IndexGuard::Hero(0), 0);
  EXPECT_EQ(IndexGuard::Hero(8), 8);
  EXPECT_EQ(IndexGuard::Wing(0), 0);
  EXPECT_EQ(IndexGuard::Wing(8), 8);
  EXPECT_EQ(IndexGuard::Grade(5), 5);
  EXPECT_EQ(IndexGuard::Pet(1, 15), 1);
  EXPECT_EQ(IndexGuard::Pet(15, 15), 15);
  ASSERT_NE(IndexGuard::Row("relic", relicRows, 2), nullptr);
  EXPECT_EQ(*IndexGuard::Row("relic", relicRows, 2), 30);
  // Far ends do not wrap into the range.
  EXPECT_EQ(IndexGuard::Index("skill", INT32_MAX, 10, -1, 1), -1);
  EXPECT_EQ(IndexGuard::Index("skill", INT32_MIN, 10, -1), -1);
  // The two new lines are the skill ids INT32_MAX and INT32_MIN; the known ids read in between
  // added none.
  EXPECT_EQ(static_cast<int>(log.entries().size()), lines + 2);
}

TEST_F(IndexGuardTest, ANewerVersionsHeroSurvivesTheRoundTrip) {
  // 9 is one past the last known hero, 8.
  data->userData.heroes = {0, 9};
  data->userData.eqHeroList = {9, 0, 0};
  EXPECT_EQ(IndexGuard::Hero(data->GetHeroIdx()), 0);  // hero 0's preview
  data->SaveUserDataLocal();
  auto saved = SecurePrefsEx::getClass<NewUserData>("SS_USER_DATA" + std::to_string(data->GetUid()));
  ASSERT_TRUE(saved);
  // Both lists still hold 9, since reading it as 0 wrote nothing back.
  EXPECT_EQ(saved->eqHeroList, (std::vector<int32_t>{9, 0, 0}));
  EXPECT_EQ(saved->heroes, (std::vector<int32_t>{0, 9}));
}

}  // namespace
