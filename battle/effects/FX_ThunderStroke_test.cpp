// The lightning stroke: one circle hit 0.2 s after it is placed; the enhanced stroke deals 0.7 of its row's
// ratio and is tripled above 3 set items of the row's skill type, the normal one never.
#include "battle/effects/FX_ThunderStroke.h"

#include <gtest/gtest.h>

#include <string>

#include "battle/units/Entity.h"
#include "data/player/MNData.h"
#include "data/spec/SpecDataManager.h"
#include "engine/core/SceneObject.h"
#include "engine/num/Num.h"
#include "framework/MNObjectPool.h"
#include "framework/Util.h"
#include "testing/BattleScene.h"
#include "testing/ThunderEffects.h"

namespace {

using engine::Vector3;
using engine::num::ScaleToInt64;
using kelvaris::testing::BattleScene;

constexpr int64_t kFullHp = 1000000;

Entity* Unit(eTeamType team, Vector3 at) {
  Entity* u = BattleScene::AddUnit<Entity>(team, eUnitType::Unit, at);
  u->_stats._hpMax = kFullHp;
  u->_stats._hp = kFullHp;
  u->_curState = eState::Freeze;
  return u;
}

// Each case drops one stroke at the origin and reads the inside unit's lost health before the
// delay, after the hit and after the timed return.
TEST(FxThunderStroke, HitsOnceAfterItsDelayAndOnlyTheEnhancedStrokeTriples) {
  BattleScene scene;
  kelvaris::testing::UseThunderEffects(scene);
  // Far from the origin, so a hit at x = 2 shows that the circle is centred on the stroke and not
  // on the caster.
  Entity* caster = Unit(eTeamType::My, {-20, 0, 0});
  caster->_stats._damage = 1000;
  // With radius 2.3 around the origin, x = 2 lies inside the circle and x = 5 outside.
  Entity* inside = Unit(eTeamType::Enemy, {2, 0, 0});
  Entity* outside = Unit(eTeamType::Enemy, {5, 0, 0});
  const auto strokeRow = scene.spec->GetSpecSkillData(eSkillType::ThunderStroke);
  const auto runRow = scene.spec->GetSpecSkillData(eSkillType::ThunderRun);
  const float strokeRatio = strokeRow->GetDamagePercent(scene.data);
  const float runRatio = runRow->GetDamagePercent(scene.data);

  struct Case {
    const SpecSkillMetaData* row;
    bool enhanced;
    eSkillType setType;
    int32_t setItems;
    int64_t expected;
  };
  // Scaled in one step as the stroke does it. The tripling works on the truncated result, so the
  // last case expects enhanced * 3 and not a product with 2.1.
  const int64_t enhanced = ScaleToInt64(1000, runRatio, 0.7f);
  const Case cases[] = {
      {strokeRow.get(), false, eSkillType::ThunderStroke, 0, ScaleToInt64(1000, strokeRatio)},
      {strokeRow.get(), false, eSkillType::ThunderStroke, 4, ScaleToInt64(1000, strokeRatio)},
      {runRow.get(), true, eSkillType::ThunderRun, 3, enhanced},
      {runRow.get(), true, eSkillType::ThunderRun, 4, enhanced * 3},
  };
  // If this were 0, both enhanced cases would pass without any hit.
  ASSERT_GT(enhanced, 0);
  for (const Case& c : cases) {
    scene.data->_setItemCntDic[c.setType] = c.setItems;
    // Refilled so that each loss comes from one stroke.
    inside->_stats._hp = kFullHp;
    engine::SceneObject* obj =
        kelvaris::Util::StartFX({0, 0, 0}, Vector3::one(), FX_ThunderStroke::kPoolName, 1, nullptr);
    obj->GetComponent<FX_ThunderStroke>()->Init(caster, c.row, c.enhanced);
    // The checks fall at about 0.18 s, 0.38 s and 1.38 s: before the hit, after it, and after the
    // 1 s timed return.
    scene.RunFor(0.18f);
    EXPECT_EQ(inside->GetHp(), kFullHp) << "nothing before 0.2 s";
    scene.RunFor(0.2f);
    EXPECT_EQ(kFullHp - inside->GetHp(), c.expected) << c.enhanced << " with " << c.setItems;
    scene.RunFor(1.0f);
    EXPECT_EQ(kFullHp - inside->GetHp(), c.expected) << "one hit";
    EXPECT_FALSE(obj->activeSelf()) << "its template's timed return";
    scene.data->_setItemCntDic[c.setType] = 0;
  }
  EXPECT_EQ(outside->GetHp(), kFullHp) << "radius 2.3";

  // Without a row the stroke deals nothing.
  engine::SceneObject* obj = kelvaris::Util::StartFX({0, 0, 0}, Vector3::one(), FX_ThunderStroke::kPoolName, 1, nullptr);
  obj->GetComponent<FX_ThunderStroke>()->Init(caster, nullptr, false);
  scene.RunFor(0.5f);
  // Health was not refilled after the last case, so an unchanged loss means the stroke without a
  // row added nothing.
  EXPECT_EQ(kFullHp - inside->GetHp(), cases[3].expected);
}

}  // namespace
