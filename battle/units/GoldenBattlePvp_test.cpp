// Golden battles 6 and 7: the arena. The player's hero with the fire kit (ball, meteor, orb, boom by auto
// skill) meets seeded opponents built by their enable step, each placed by the stage controller's room
// set-up with five companions, and fights them to the end under the match stand-in. Battle 6 is one
// against one, battle 7 a battle royale of the player and three opponents. The hit log and the death
// order are pinned; the player hits the opponents and they hit the player with their attacks, skill
// areas and pet strikes, opponents hit each other, and no fighter hits itself.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "battle/BattleLog.h"
#include "battle/effects/DamageText.h"
#include "battle/skills/SkillEntity.h"
#include "battle/units/AIEntity.h"
#include "battle/units/HeroEntity.h"
#include "battle/units/HeroSkillRules.h"
#include "battle/units/HitInfo.h"
#include "battle/units/PetEntity.h"
#include "data/player/MNData.h"
#include "data/player/MNDummyData.h"
#include "engine/core/SceneObject.h"
#include "flow/MNGame.h"
#include "flow/RandomTileSetting.h"
#include "framework/MNHeroPool.h"
#include "framework/MNObjectPool.h"
#include "online/PvpController.h"
#include "testing/BattleScene.h"
#include "testing/FireEffects.h"
#include "testing/MatchStandIn.h"

namespace {

using kelvaris::testing::BattleScene;
using kelvaris::testing::MatchStandIn;

constexpr uint64_t kGoldenHash6 = 0;
constexpr uint64_t kGoldenHash7 = 0;

enum class HitKind { Attack, Skill, Pet };

// Every hit a fighter took: attacker, target, kind.
struct FightLog {
  struct Hit {
    const Entity* from;
    const Entity* to;
    HitKind kind;
  };
  std::vector<Hit> hits;
  const Entity* swinging = nullptr;  // the fighter inside its normal attack
  int Count(const Entity* from, const Entity* to, HitKind kind) const {
    int n = 0;
    for (const Hit& h : hits) n += h.from == from && h.to == to && h.kind == kind;
    return n;
  }
  int Count(const Entity* from, const Entity* to) const {
    int n = 0;
    for (const Hit& h : hits) n += h.from == from && h.to == to;
    return n;
  }
};
FightLog& Log() {
  static FightLog log;
  return log;
}

// A pet strike carries its pet's colour and number size; a normal attack is the swing's own hit.
HitKind KindOf(const HitInfo& hit) {
  for (const auto& strike : HeroSkillRules::kPetStrikes) {
    if (hit._fontSize == strike.fontSize && hit._fontColor == strike.color && !hit._isCritical) return HitKind::Pet;
  }
  if (Log().swinging == hit._entity.get() && hit._fontSize == 40) return HitKind::Attack;
  return HitKind::Skill;
}

template <class Base>
class Watched : public Base {
 public:
  bool BeHit(HitInfo& hitInfo) override {
    Log().hits.push_back({hitInfo._entity.get(), this, KindOf(hitInfo)});
    return Base::BeHit(hitInfo);
  }
  void Attack() override {
    const Entity* outer = Log().swinging;
    Log().swinging = this;
    Base::Attack();
    Log().swinging = outer;
  }
};
using WatchedHero = Watched<HeroEntity>;
using WatchedAI = Watched<AIEntity>;

void SetFighterStats(Entity& unit) {
  unit._stats._hpMax = 20000;
  unit._stats._damage = 40;
  unit._stats._moveSpeed = 2.0f;
  unit._stats._atkSpeed = 1.5f;
  unit._stats._idleAniSpeed = 1.0f;
  unit._stats._criticalPer = 20.0f;
}

class GoldenBattlePvp : public ::testing::Test {
 protected:
  explicit GoldenBattlePvp(uint64_t seed = 1) : scene(BattleScene::Options{.seed = seed}) {}

  // The room's set-up as the stage controller runs it, then the match stand-in over every fighter.
  void SetUp(eStageType type) {
    Log() = {};
    scene.data->userData.pvpPoint = 1500;
    scene.withSlots(eSkillType::FireBall, eSkillType::FireMeteor, eSkillType::FireOrb, eSkillType::FireBoom);
    scene.withStage(type);
    kelvaris::testing::UseFireEffects(scene);
    scene.AddTemplate(*scene.objectPool, "DamageText", DamageText::Build, 4);
    scene.AddTemplate(*scene.heroPool, std::string(MNHeroPool::kAIHero), [](engine::SceneObject& root) {
      BattleScene::BuildUnitParts(root, {.skeleton = "hero_0"});
      SetFighterStats(*MNHeroPool::BuildAIHero<WatchedAI>(root));
    });
    scene.AddTemplate(*scene.heroPool, std::string(MNHeroPool::kAIPet),
                      [](engine::SceneObject& root) { root.AddComponent<PetEntity>(); });
    scene.BuildMap(20, 0, 1);

    hero = BattleScene::AddUnit<WatchedHero>(eTeamType::My, eUnitType::Hero, {0, 0, 0}, {.skeleton = "hero_0"});
    SetFighterStats(*hero);
    SkillEntity* skills = hero->GetSkillEntity();
    skills->_skillStats._maxMana = 100.0f;
    skills->_skillStats._manaSpeed = 8.0f;
    scene.game->_heroEntity = hero;
    scene.game->_stageType = type;
    scene.game->pvpController = std::make_shared<PvpController>(type);
    scene.game->pvpController->PositionIndex = 0;
    hero->ResetHero();
    scene.Step();
    hero->_autoSkill = true;
    hero->_autoSkillCoolMax = 0.5f;

    scene.game->CheckPVPState();
    std::vector<HeroEntity*> fighters{hero};
    for (const auto& ref : scene.game->pvpController->enrolledAi) {
      ais.push_back(ref.get());
      fighters.push_back(ref.get());
    }
    match = std::make_unique<MatchStandIn>(fighters);
    hero->RefreshAutoSkill();
  }

  void Fight() {
    const bool done = scene.RunUntil(
        [&] {
          match->Step(BattleScene::kFrame);
          return match->phase() == MatchStandIn::Phase::Finished;
        },
        MatchStandIn::kCountIn + MatchStandIn::kTimeLimit + 1.0f);
    ASSERT_TRUE(done);
  }

  // Each fighter's pets and the look of its build, for failure messages.
  std::string Describe() const {
    std::string out;
    for (const AIEntity* ai : ais) {
      MNDummyData& d = *ai->dummyData;
      out += "hero " + std::to_string(d.GetHeroIdx()) + " points " + std::to_string(d.GetPvpPoint()) + " pets";
      for (int32_t id : d.GetPetEqList()) out += " " + std::to_string(id);
      out += " hp " + std::to_string(ai->GetHp()) + "/" + std::to_string(ai->GetMaxHp()) + "\n";
    }
    out += "player hp " + std::to_string(hero->GetHp()) + "/" + std::to_string(hero->GetMaxHp()) + "\n";
    return out;
  }

  void ExpectNobodyHitsItself() const {
    for (const FightLog::Hit& h : Log().hits) EXPECT_NE(h.from, h.to);
  }

  BattleScene scene;
  WatchedHero* hero = nullptr;
  std::vector<AIEntity*> ais;
  std::unique_ptr<MatchStandIn> match;
};

TEST_F(GoldenBattlePvp, OneAgainstOne) {
  SetUp(eStageType::PVPRoom);
  ASSERT_EQ(ais.size(), 1u);
  AIEntity* ai = ais[0];
  EXPECT_EQ(ai->_petList.size(), 5u);
  EXPECT_EQ(ai->GetState(), eState::Freeze);
  Fight();
  SCOPED_TRACE(Describe());

  EXPECT_GT(Log().Count(hero, ai), 0);
  EXPECT_GT(Log().Count(ai, hero, HitKind::Attack), 0);
  EXPECT_GT(Log().Count(ai, hero, HitKind::Skill), 0);
  EXPECT_GT(Log().Count(ai, hero, HitKind::Pet), 0);
  ExpectNobodyHitsItself();
  ASSERT_EQ(match->deathOrder().size(), 1u);
  EXPECT_EQ(match->deathOrder()[0], hero);

  EXPECT_EQ(BattleLog::Hash(), kGoldenHash6) << BattleLog::Dump().substr(0, 2000);
}

TEST_F(GoldenBattlePvp, BattleRoyale) {
  SetUp(eStageType::PVPRoomMulti);
  ASSERT_EQ(ais.size(), 3u);
  for (AIEntity* ai : ais) EXPECT_EQ(ai->_petList.size(), 5u);
  Fight();
  SCOPED_TRACE(Describe());

  int amongThemselves = 0;
  for (AIEntity* a : ais) {
    EXPECT_GT(Log().Count(hero, a) + Log().Count(a, hero), 0);
    for (AIEntity* b : ais) amongThemselves += a != b ? Log().Count(a, b) : 0;
  }
  EXPECT_GT(amongThemselves, 0);
  ExpectNobodyHitsItself();

  EXPECT_EQ(BattleLog::Hash(), kGoldenHash7) << BattleLog::Dump().substr(0, 2000);
}

}  // namespace
