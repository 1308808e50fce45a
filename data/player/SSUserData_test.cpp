// The user record's helpers: the preset hero list, owned heroes and the duplicate.
#include "data/player/SSUserData.h"

#include <gtest/gtest.h>

#include "data/player/NewUserData.h"
#include "engine/serial/Json.h"

namespace {

TEST(SSUserDataTest, EqHeroListHasOneHeroPerPreset) {
  SSUserData user;
  EXPECT_EQ(user.GetEqHeroList(), (std::vector<int32_t>{0, 0, 0}));
  // Equal addresses show that the caller gets the member itself and not a copy.
  EXPECT_EQ(&user.GetEqHeroList(), &user.eqHeroList);

  // A list of one is not padded to three: the fill applies to an empty list only.
  user.eqHeroList = {4};
  EXPECT_EQ(user.GetEqHeroList(), (std::vector<int32_t>{4}));
}

TEST(SSUserDataTest, AddHeroKeepsHeroesUnique) {
  SSUserData user;
  user.AddHero(0);
  user.AddHero(3);
  user.AddHero(3);
  EXPECT_EQ(user.heroes, (std::vector<int32_t>{0, 3}));
  EXPECT_TRUE(user.HasHero(3));
  EXPECT_FALSE(user.HasHero(5));
}

TEST(SSUserDataTest, DuplicateCopiesAllButTheSavedOnlyFields) {
  NewUserData user;
  user.uid = 9;
  user.legacyUid = 77;
  user.forceChanged = true;
  user.nickName = "Owl";
  user.gold = 123;
  user.heroes = {0, 2};
  user.relicsSlotCount = 6;

  NewUserData copy = user.GetDuplicated();
  EXPECT_EQ(copy.legacyUid, 0);
  EXPECT_FALSE(copy.forceChanged);
  // With the two expected differences evened out, one comparison of the JSON texts covers all the
  // serialized fields.
  copy.legacyUid = user.legacyUid;
  copy.forceChanged = user.forceChanged;
  EXPECT_EQ(engine::serial::ToJson(copy), engine::serial::ToJson(user));

  // If the two records shared their hero list, the original would now show three heroes.
  copy.heroes.push_back(5);
  EXPECT_EQ(user.heroes.size(), 2u);
}

}  // namespace
