// Golden battles 6 and 7: the arena. The player's hero with the fire kit (ball, meteor, orb, boom by auto
// skill) meets seeded opponents built by their enable step, each placed by the stage controller's room
// set-up with five companions, and fights them to the end under the match stand-in. Battle 6 is one
// against one, battle 7 a battle royale of the player and three opponents. The hit log and the death
// order are pinned; the player hits the opponents and they hit the player with their attacks, skill
// areas and pet strikes, opponents hit each other, and no fighter hits itself.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "battle/BattleLog.h"
#include "battle/effects/ColliderAttack.h"
#include "battle/effects/DamageText.h"
#include "battle/skills/SkillEntity.h"
#include "battle/units/AIEntity.h"
#include "battle/units/HeroEntity.h"
#include "battle/units/HeroSkillRules.h"
#include "battle/units/HitInfo.h"
#include "battle/units/PetEntity.h"
#include "data/player/MNData.h"
#include "data/player/MNDummyData.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "flow/MNGame.h"
#include "flow/RandomTileSetting.h"
#include "framework/MNHeroPool.h"
#include "framework/MNObjectPool.h"
#include "framework/MNPoolUse.h"
#include "online/PvpController.h"
#include "testing/BattleScene.h"
#include "testing/ArenaRoom.h"
#include "testing/BattleSceneSoak.h"
#include "testing/FireEffects.h"
#include "testing/MatchStandIn.h"
#include "testing/ThunderEffects.h"

namespace {

using kelvaris::testing::BattleScene;
using kelvaris::testing::MatchStandIn;

constexpr uint64_t kGoldenHash6 = 11025985823165634573ull;
constexpr uint64_t kGoldenHash7 = 6332830887689047327ull;

enum class HitKind { Attack, Skill, Pet };

// Every hit a fighter took: attacker, target, kind, landed damage.
struct FightLog {
  struct Hit {
    const Entity* from;
    const Entity* to;
    HitKind kind;
    int64_t damage;
  };
  std::vector<Hit> hits;
  const Entity* swinging = nullptr;  // the fighter inside its normal attack
  // The area attacks a fighter's pet strikes armed, by (area, pool use).
  std::set<std::pair<const ColliderAttack*, uint32_t>> petAreas;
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

std::set<std::pair<const ColliderAttack*, uint32_t>> LiveAreas(const Entity* owner) {
  std::set<std::pair<const ColliderAttack*, uint32_t>> out;
  for (const ColliderAttack* area : engine::FindObjectsOfType<ColliderAttack>()) {
    if (area->_entity.get() == owner) out.insert({area, MNPoolUse::Of(area->gameObject())});
  }
  return out;
}

// A normal attack is the swing's own hit; a pet strike comes from an area a strike armed (its copy of the
// hit is the one the target gets); anything else is a skill's.
HitKind KindOf(const HitInfo& hit) {
  const Entity* from = hit._entity.get();
  if (Log().swinging == from && hit._fontSize == 40) return HitKind::Attack;
  for (const ColliderAttack* area : engine::FindObjectsOfType<ColliderAttack>()) {
    const HitInfo& armed = area->_attackHitInfo;
    if (area->_entity.get() != from || !Log().petAreas.count({area, MNPoolUse::Of(area->gameObject())})) continue;
    if (armed._damage == hit._damage && armed._fontSize == hit._fontSize && armed._fontColor == hit._fontColor) {
      return HitKind::Pet;
    }
  }
  return HitKind::Skill;
}

template <class Base>
class Watched : public Base {
 public:
  bool BeHit(HitInfo& hitInfo) override {
    const Entity* from = hitInfo._entity.get();
    const HitKind kind = KindOf(hitInfo);
    const bool killed = Base::BeHit(hitInfo);
    Log().hits.push_back({from, this, kind, hitInfo.Damage()});
    return killed;
  }
  void Attack() override {
    const Entity* outer = Log().swinging;
    Log().swinging = this;
    Base::Attack();
    Log().swinging = outer;
  }
  // The strikes come once a second from the unit's step, which starts their timer over.
  void UpdateEntity() override {
    const float delay = this->_petDelay;
    const auto before = LiveAreas(this);
    Base::UpdateEntity();
    if (this->_petDelay >= delay) return;
    for (const auto& area : LiveAreas(this)) {
      if (!before.count(area)) Log().petAreas.insert(area);
    }
  }
};
using WatchedHero = Watched<HeroEntity>;
using WatchedAI = Watched<AIEntity>;

using kelvaris::testing::FighterSkillStats;
using kelvaris::testing::SetFighterStats;

class PvpBattle : public ::testing::Test {
 protected:
  explicit PvpBattle(uint64_t seed) : scene(BattleScene::Options{.seed = seed}) {}

  // The room's set-up as the stage controller runs it, then the match stand-in over every fighter.
  void Build(eStageType type) {
    Log() = {};
    hero = kelvaris::testing::BuildArenaRoom<WatchedHero, WatchedAI>(scene, type, BattleScene::kFrame);
    std::vector<HeroEntity*> fighters{hero};
    for (const auto& ref : scene.game->pvpController->GetEntities()) {
      auto* ai = dynamic_cast<AIEntity*>(ref.get());
      ais.push_back(ai);
      fighters.push_back(ai);
    }
    match = std::make_unique<MatchStandIn>(scene.game->pvpController.get(), fighters);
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

  // The opponents' builds, every fighter's HP and the hits by pair and kind (0 attack, 1 skill, 2 pet), for
  // failure messages.
  std::string Describe() const {
    std::string out;
    for (const AIEntity* ai : ais) {
      MNDummyData& d = *ai->dummyData;
      out += "hero " + std::to_string(d.GetHeroIdx()) + " points " + std::to_string(d.GetPvpPoint()) + " pets";
      for (int32_t id : d.GetPetEqList()) out += " " + std::to_string(id);
      out += " hp " + std::to_string(ai->GetHp()) + "/" + std::to_string(ai->GetMaxHp()) + "\n";
    }
    out += "player hp " + std::to_string(hero->GetHp()) + "/" + std::to_string(hero->GetMaxHp()) + "\n";
    std::map<std::string, std::pair<int, int64_t>> sums;
    auto name = [&](const Entity* e) {
      if (e == hero) return std::string("P");
      for (size_t i = 0; i < ais.size(); ++i) {
        if (e == ais[i]) return "A" + std::to_string(i);
      }
      return std::string("?");
    };
    for (const FightLog::Hit& h : Log().hits) {
      auto& v = sums[name(h.from) + ">" + name(h.to) + " " + std::to_string(static_cast<int>(h.kind))];
      ++v.first;
      v.second += h.damage;
    }
    for (const auto& [k, v] : sums)
      out += k + ": " + std::to_string(v.first) + " hits " + std::to_string(v.second) + "\n";
    out += "fight " + std::to_string(match->fightTime()) + " s\n";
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

// Seeds whose opponents bring a striking pet (battle 6) and fight until one fighter is left (battle 7).
class GoldenBattle6 : public PvpBattle {
 protected:
  GoldenBattle6() : PvpBattle(16) {}
};
class GoldenBattle7 : public PvpBattle {
 protected:
  GoldenBattle7() : PvpBattle(9) {}
};

TEST_F(GoldenBattle6, OneAgainstOne) {
  Build(eStageType::PVPRoom);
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

TEST_F(GoldenBattle7, BattleRoyale) {
  Build(eStageType::PVPRoomMulti);
  ASSERT_EQ(ais.size(), 3u);
  for (AIEntity* ai : ais) EXPECT_EQ(ai->_petList.size(), 5u);
  Fight();
  SCOPED_TRACE(Describe());

  int byPlayer = 0;
  int amongThemselves = 0;
  std::map<HitKind, int> onPlayer;
  for (AIEntity* a : ais) {
    byPlayer += Log().Count(hero, a);
    for (HitKind kind : {HitKind::Attack, HitKind::Skill, HitKind::Pet}) onPlayer[kind] += Log().Count(a, hero, kind);
    for (AIEntity* b : ais) amongThemselves += a != b ? Log().Count(a, b) : 0;
  }
  EXPECT_GT(byPlayer, 0);
  EXPECT_GT(onPlayer[HitKind::Attack], 0);
  EXPECT_GT(onPlayer[HitKind::Skill], 0);
  EXPECT_GT(onPlayer[HitKind::Pet], 0);
  EXPECT_GT(amongThemselves, 0);
  ExpectNobodyHitsItself();
  // Fighters by their start order: 0 the player, 1 to 3 the opponents as the room placed them.
  std::vector<int> order;
  for (const HeroEntity* dead : match->deathOrder()) {
    order.push_back(dead == hero ? 0 : static_cast<int>(std::find(ais.begin(), ais.end(), dead) - ais.begin()) + 1);
  }
  EXPECT_EQ(order, (std::vector<int>{0, 3, 2}));
  EXPECT_EQ(match->Alive(), 1);

  EXPECT_EQ(BattleLog::Hash(), kGoldenHash7) << BattleLog::Dump().substr(0, 2000);
}

}  // namespace
