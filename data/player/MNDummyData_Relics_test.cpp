// The arena opponent's equipped relics answer at once, as the player's do after their save.
#include <gtest/gtest.h>

#include "data/player/MNDummyData.h"
#include "data/player/SSRelicsData.h"
#include "engine/core/SceneObject.h"
#include "online/LobbyRecords.h"
#include "testing/GameTest.h"

namespace {

class MNDummyDataRelicsTest : public kelvaris::testing::GameTest {
 protected:
  MNDummyDataRelicsTest() : GameTest({.spec = Spec::Sample, .player = Player::Local}) {}
};

TEST_F(MNDummyDataRelicsTest, EquippedRelicsReachTheLookupAndTheBonus) {
  MNData* player = data;
  player->CreateAllData(LobbyInfo{});
  MNDummyData* opponent = engine::SceneObject::Create("Opponent")->AddComponent<MNDummyData>();

  opponent->EqRelics(opponent->GetRelicsData(5));
  opponent->EqRelics(opponent->GetRelicsData(9));
  ASSERT_TRUE(opponent->GetEqRelicsData(5));
  EXPECT_EQ(opponent->GetEqRelicsData(9), opponent->GetRelicsData(9));
  EXPECT_EQ(opponent->GetRelicsAtkValue(), 2 * 50);  // level 1 each
  opponent->UnEqRelics(opponent->GetRelicsData(5));
  EXPECT_FALSE(opponent->GetEqRelicsData(5));
  EXPECT_EQ(opponent->GetRelicsAtkValue(), 50);

  // The player's lookup is the player's own.
  EXPECT_FALSE(player->GetEqRelicsData(9));
  EXPECT_EQ(player->GetRelicsAtkValue(), 0);
}

}  // namespace
