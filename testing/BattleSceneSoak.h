#pragma once
// Long battles on BattleScene, for the soak test and the battle benchmarks. Each steps frames of 1/60 s.
//  - SoakBattle: the main line's group 29 (62 monsters 0.05 s apart) asked for again each time it is
//    cleared, against a hero with auto skill, the enhanced fire boom, the blow, the chain ball with its
//    second ball, sure double casts, the tornado procs and six pets; on memory, null or device stores.
//  - FieldBattle: N training dummies under M continuous radius-100 fields re-hitting every 0.2 s, with
//    20 fire balls and 2 thunder balls a second.
//  - RoyaleBattle: the player and three opponents on the match stand-in, one match.
// The work a run did comes from the battle log (BattleWork); the peaks are sampled once a frame.
//
//   SoakBattle soak({.stores = SoakBattle::Stores::Null});
//   soak.RunFor(60.0f);
//   BattleWork work = BattleWork::FromLog();
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "battle/skills/SkillStats.h"
#include "testing/BattleScene.h"

class HeroEntity;
class SkillEntity;

namespace kelvaris::testing {

class MatchStandIn;

// The player's hero of the main-line battles: 1,000,000 HP, damage 40, move 2, attack speed 1.5, 30 %
// criticals.
void ArmMainLineHero(Entity& hero);
// An arena fighter: 20,000 HP, damage 40, move 2, attack speed 1.5, 20 % criticals.
void SetFighterStats(Entity& unit);
// Room and pace for four skills: 100 mana, 8 a second.
SkillStats FighterSkillStats();

// The battle log's work counters and its hit-log hash (0 unless the log records).
struct BattleWork {
  int64_t hits = 0;
  int64_t kills = 0;
  int64_t spawns = 0;   // pool pops
  int64_t numbers = 0;  // damage numbers shown
  int64_t saves = 0;    // local record saves
  uint64_t hash = 0;
  static BattleWork FromLog();
  bool operator==(const BattleWork&) const = default;
  std::string ToString() const;
};

// Highest values seen over a run, sampled once a frame.
struct BattlePeaks {
  int64_t tweens = 0;       // live tweens
  int64_t pooledInUse = 0;  // pool pops not yet returned
  size_t skillObjects = 0;  // the caster's spawnedSkillObjects
  void Sample(const SkillEntity* caster);
};

class SoakBattle {
 public:
  static constexpr float kDt = 1.0f / 60.0f;
  static constexpr int32_t kGroup = 29;
  static constexpr int32_t kWave = 41;
  enum class Stores {
    Memory,  // the fixture's recording in-memory stores
    Null,    // values kept for reads, nothing recorded, saves go nowhere
    Device,  // SQLite in `directory`, the secure store enciphered, full sync
  };
  struct Options {
    uint64_t seed = 1;
    Stores stores = Stores::Memory;
    std::string directory = {};  // Device only
    bool captureLog = true;
  };
  // What the first 60 s do, recorded: the same in every build.
  static constexpr BattleWork kWorkAt60s{1233, 1073, 2781, 1205, 1886, 17094046843523141774ull};

  explicit SoakBattle(Options options);
  ~SoakBattle();

  // One frame; the group is asked for again whenever the field is cleared.
  void Step();
  void RunFor(float seconds);

  BattleScene scene;
  HeroEntity* hero = nullptr;
  BattlePeaks peaks;
};

class FieldBattle {
 public:
  static constexpr float kDt = 1.0f / 60.0f;
  static constexpr float kRadius = 100.0f;
  static constexpr float kReHit = 0.2f;
  struct Options {
    int32_t dummies = 62;
    int32_t fields = 0;
    uint64_t seed = 1;
    bool captureLog = true;
  };

  explicit FieldBattle(Options options);
  // One frame, with the fire balls (four casts of five a second) and the thunder balls (one cast of two
  // a second) on their frames.
  void Step();
  void RunFor(float seconds);

  BattleScene scene;
  HeroEntity* hero = nullptr;
  BattlePeaks peaks;

 private:
  int64_t frame_ = 0;
};

class RoyaleBattle {
 public:
  static constexpr float kDt = 1.0f / 60.0f;
  struct Options {
    uint64_t seed = 9;
    bool captureLog = true;
  };
  // What the match of seed 9 does, recorded: the same in every build.
  static constexpr BattleWork kWorkOfMatch{625, 3, 1779, 541, 0, 13564151549619331145ull};

  explicit RoyaleBattle(Options options);
  ~RoyaleBattle();
  // One frame; false once the match is over.
  bool Step();
  // To the match's end (at most its 43 s); the frames run.
  int64_t Run();

  BattleScene scene;
  HeroEntity* hero = nullptr;
  BattlePeaks peaks;

 private:
  std::unique_ptr<MatchStandIn> match_;
};

}  // namespace kelvaris::testing
