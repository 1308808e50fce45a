// The battle log: off, counting and recording; names by first appearance; the hash over the records.
#include "battle/BattleLog.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

namespace {

using engine::SceneObject;
using K = BattleLog::Kind;

class BattleLogTest : public ::testing::Test {
 protected:
  // The log's state is static and outlives a test. Switching to Off also clears the counts and
  // records, so the next test starts empty.
  ~BattleLogTest() override { BattleLog::SetMode(BattleLog::Mode::Off); }

  // The same short fight whatever units stand in it.
  static void Fight(SceneObject* hero, SceneObject* orc, SceneObject* fx) {
    // Order matters here: fx is named first and so becomes unit 1, and "FX_Hit" becomes name 1.
    // Moving a call changes the expected records below.
    BattleLog::PoolPop(fx, "FX_Hit", 1);
    BattleLog::Hit(hero, orc, 350, true, false);
    BattleLog::DamageNumber(orc, 350, true);
    BattleLog::Hit(orc, hero, 20, false, false);
    BattleLog::Hit(hero, orc, 400, false, true);
    BattleLog::Kill(orc, hero);
    BattleLog::PoolReturn(fx, "FX_Hit", 1);
    BattleLog::RecordSave("SS_BATTLE_DATA");
  }

  engine::Engine eng;
};

TEST_F(BattleLogTest, OffKeepsNothingCountingOnlyCountsRecordingKeepsEveryEvent) {
  SceneObject* hero = SceneObject::Create("Hero");
  SceneObject* orc = SceneObject::Create("Orc");
  SceneObject* fx = SceneObject::Create("Fx");

  // The log has not been switched on yet, so this runs in the default mode, Off.
  Fight(hero, orc, fx);
  EXPECT_EQ(BattleLog::Count(K::Hit), 0);
  EXPECT_TRUE(BattleLog::Records().empty());

  BattleLog::SetMode(BattleLog::Mode::Counting);
  Fight(hero, orc, fx);
  // Fight calls Hit three times. The damage number is a kind of its own and does not add to this
  // count.
  EXPECT_EQ(BattleLog::Count(K::Hit), 3);
  EXPECT_EQ(BattleLog::Count(K::Kill), 1);
  EXPECT_EQ(BattleLog::Count(K::RecordSave), 1);
  EXPECT_TRUE(BattleLog::Records().empty());

  BattleLog::SetMode(BattleLog::Mode::Recording);
  EXPECT_EQ(BattleLog::Count(K::Hit), 0) << "a mode switch starts over";
  Fight(hero, orc, fx);
  // No frame is stepped in this test, so the number read after the fight holds for all its
  // records.
  const int32_t f = engine::Time::frameCount();
  // fx appeared first (1), then hero (2) and orc (3); names: FX_Hit 1, SS_BATTLE_DATA 2.
  const std::vector<BattleLog::Record> expected = {
      {f, K::PoolPop, 1, 1, 1, 0},
      {f, K::Hit, 2, 3, 350, BattleLog::kCritical},
      {f, K::DamageNumber, 3, 0, 350, BattleLog::kCritical},
      {f, K::Hit, 3, 2, 20, 0},
      {f, K::Hit, 2, 3, 400, BattleLog::kKilled},
      {f, K::Kill, 3, 2, 0, 0},
      {f, K::PoolReturn, 1, 1, 1, 0},
      {f, K::RecordSave, 0, 2, 0, 0},
  };
  EXPECT_EQ(BattleLog::Records(), expected) << BattleLog::Dump();
  // The leading space leaves the frame number out of the match, and the newline proves that no
  // second flag follows "crit".
  EXPECT_NE(BattleLog::Dump().find(" Hit 2 3 350 crit\n"), std::string::npos);
}

TEST_F(BattleLogTest, TheHashFollowsTheEventsNotTheObjects) {
  BattleLog::SetMode(BattleLog::Mode::Recording);
  Fight(SceneObject::Create("Hero"), SceneObject::Create("Orc"), SceneObject::Create("Fx"));
  const uint64_t first = BattleLog::Hash();
  EXPECT_EQ(first, BattleLog::Hash(BattleLog::Records()));

  // Fresh objects (other ids and addresses): the same log.
  BattleLog::Clear();
  // Clear has to restart the naming too. If the old names were kept, Fx2 would be 4 and Hero2 5
  // instead of 1 and 2, and the hashes would differ.
  SceneObject::Create("Padding");
  Fight(SceneObject::Create("Hero2"), SceneObject::Create("Orc2"), SceneObject::Create("Fx2"));
  EXPECT_EQ(BattleLog::Hash(), first);

  // One value changed, or two events swapped: another hash.
  std::vector<BattleLog::Record> changed = BattleLog::Records();
  // Record 1 is the critical hit, so its damage goes from 350 to 351.
  changed[1].value += 1;
  EXPECT_NE(BattleLog::Hash(changed), first);
  std::vector<BattleLog::Record> swapped = BattleLog::Records();
  // Both records are hits of the same frame. Just their places change, which a sum that ignores
  // order would miss.
  std::swap(swapped[1], swapped[3]);
  EXPECT_NE(BattleLog::Hash(swapped), first);
  EXPECT_EQ(BattleLog::Hash({}), 14695981039346656037ull) << "FNV-1a offset basis";
}

}  // namespace
