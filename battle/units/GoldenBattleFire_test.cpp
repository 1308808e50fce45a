// Golden battle 4: the fire kit. The player's hero casts fire ball, meteor, orb and boom by auto skill,
// with six FireBoom set items (every boom it casts is the enhanced, burning one) and relics 7 (nine
// balls), 8 (mana for meteor kills), 11 (two tornados) and 20 (tornado procs on its attacks), against
// the main line's groups for 30 s (a cleared stage starts the next at once). The hit log is pinned; each
// burning field re-hits with one damage, and the hero's enhanced-skill flag is down when a field ends.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "battle/BattleLog.h"
#include "battle/effects/DamageText.h"
#include "battle/effects/FX_FireBoom.h"
#include "battle/skills/SkillEntity.h"
#include "battle/units/EnemyEntity.h"
#include "battle/units/HeroEntity.h"
#include "battle/units/HitInfo.h"
#include "data/player/MNData.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/text/EnumNames.h"
#include "flow/MNGame.h"
#include "flow/RandomTileSetting.h"
#include "flow/eMonster.h"
#include "framework/MNMonsterPool.h"
#include "framework/MNObjectPool.h"
#include "framework/MNPoolUse.h"
#include "testing/BattleScene.h"
#include "testing/FireEffects.h"

namespace {

using kelvaris::testing::BattleScene;

constexpr uint64_t kGoldenHash4 = 3970386065246594960ull;
constexpr float kBattle = 30.0f;
// Text size of the boom's hits, which no other hit of the kit has.
constexpr int32_t kBoomTextSize = 90;

// The burning field of this frame (its boom's key; 0 for none or for two at once), and the damage of
// every boom hit taken while exactly one burned.
struct BoomWatch {
  int64_t burning = 0;
  std::map<int64_t, std::set<int64_t>> damages;
};
BoomWatch& Watch() {
  static BoomWatch watch;
  return watch;
}

class WatchedMonster : public EnemyEntity {
 public:
  bool BeHit(HitInfo& hitInfo) override {
    if (hitInfo._fontSize == kBoomTextSize && Watch().burning != 0) {
      Watch().damages[Watch().burning].insert(hitInfo.Damage());
    }
    return EnemyEntity::BeHit(hitInfo);
  }
};

void AddMonster(BattleScene& scene, const std::string& name) {
  scene.AddTemplate(*scene.monsterPool, name, BattleScene::BuildMainLineEnemy<WatchedMonster>);
}

// The booms whose field burns now, by (instance id, pool use): a copy may burn again in a later cast.
std::set<int64_t> BurningBooms() {
  std::set<int64_t> out;
  for (FX_FireBoom* boom : engine::FindObjectsOfType<FX_FireBoom>()) {
    if (boom->_goColl) out.insert(int64_t{boom->GetInstanceID()} << 32 | MNPoolUse::Of(boom->gameObject()));
  }
  return out;
}

TEST(GoldenBattle4, FireKitByAutoSkillAgainstTheMainLine) {
  Watch() = {};
  BattleScene scene;
  scene.data->battleData.wave = 41;
  scene.withRelic(7).withRelic(8).withRelic(11).withRelic(20);
  scene.withSlots(eSkillType::FireBall, eSkillType::FireMeteor, eSkillType::FireOrb, eSkillType::FireBoom);
  scene.withSetItems(eSkillType::FireBoom, 6);
  ASSERT_EQ(scene.data->GetSetItemCnt(eSkillType::FireBoom), 6);
  kelvaris::testing::UseFireEffects(scene);
  scene.AddTemplate(*scene.objectPool, "DamageText", DamageText::Build, 4);
  for (int k = static_cast<int>(eMonster::Reaper); k < static_cast<int>(eMonster::MonsterEnd); ++k) {
    AddMonster(scene, std::string(engine::text::EnumNames<eMonster>().NameOf(static_cast<eMonster>(k))));
  }
  scene.BuildMap(20, 3, 3);
  scene.UseMapSummons();
  scene.StartMap(eStageType::None);

  auto* hero = BattleScene::AddUnit<HeroEntity>(eTeamType::My, eUnitType::Hero, {0, 0, 0}, {.skeleton = "hero_0"});
  hero->_stats._hpMax = 1000000;
  hero->_stats._damage = 40;
  hero->_stats._moveSpeed = 2.0f;
  hero->_stats._atkSpeed = 1.5f;
  hero->_stats._idleAniSpeed = 1.0f;
  hero->_stats._criticalPer = 30.0f;
  // Room and pace for the enhanced boom (its cost carries the enhanced surcharge).
  scene.StartAutoSkillBattle(*hero, 100.0f, 8.0f);

  int32_t stages = 0;
  std::set<int64_t> burning;
  int burnsEnded = 0;
  for (float t = 0; t < kBattle; t += BattleScene::kFrame) {
    const std::set<int64_t> now = BurningBooms();
    Watch().burning = now.size() == 1 ? *now.begin() : 0;
    // A field that ended while no other boom is out: the flag is down.
    for (int64_t id : burning) {
      if (now.count(id) || !engine::FindObjectsOfType<FX_FireBoom>().empty()) continue;
      ++burnsEnded;
      EXPECT_FALSE(hero->_isEnhanceSkillPlaying) << "at " << t;
    }
    burning = now;
    scene.Step();
    scene.NextStageWhenCleared(stages);
  }

  EXPECT_GT(BattleLog::Count(BattleLog::Kind::Kill), 30);
  EXPECT_GE(burnsEnded, 1);
  ASSERT_FALSE(Watch().damages.empty());
  for (const auto& [boom, values] : Watch().damages) EXPECT_EQ(values.size(), 1u) << "boom " << boom;

  EXPECT_EQ(BattleLog::Hash(), kGoldenHash4) << BattleLog::Dump().substr(0, 2000);
}

}  // namespace
