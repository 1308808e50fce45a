// The 60 s soak, recorded: its work counters and hit-log hash are pinned, and the optimised build's
// benchmark checks the same values, so any difference between builds shows here.
#include <gtest/gtest.h>

#include <map>

#include "battle/BattleLog.h"
#include "battle/skills/SkillEntity.h"
#include "battle/units/HeroEntity.h"
#include "testing/BattleSceneSoak.h"

namespace {

using kelvaris::testing::BattleWork;
using kelvaris::testing::SoakBattle;

TEST(BattleSoak, SixtySecondsOfTheMainLineGroupRecordTheSameWork) {
  SoakBattle soak({.stores = SoakBattle::Stores::Null, .captureLog = false});
  BattleLog::SetMode(BattleLog::Mode::Recording);
  soak.RunFor(60.0f);
  const BattleWork work = BattleWork::FromLog();
  EXPECT_GT(work.kills, 5 * 62) << "the group came again and again";
  EXPECT_GT(soak.hero->GetSkillEntity()->forcedRequests, 0) << "double casts";
  EXPECT_LT(soak.peaks.skillObjects, 200u);
  // Saves stay coalesced: a frame stores each touched record once, however many kills and coins it has.
  std::map<int32_t, int> savesAt;
  for (const BattleLog::Record& r : BattleLog::Records()) savesAt[r.frame] += r.kind == BattleLog::Kind::RecordSave;
  for (const auto& [frame, saves] : savesAt) EXPECT_LE(saves, 3) << "frame " << frame;
  EXPECT_EQ(work, SoakBattle::kWorkAt60s) << work.ToString();
}

}  // namespace
