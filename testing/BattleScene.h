#pragma once
// A lobby-scene battle ready to run, for tests and benchmarks (no test framework inside). On the game
// fixture (fresh engine, manual clocks, seeded random, in-memory stores, captured log, the sample spec
// tables and a new player) it adds the stage controller, HUD, time keeper (with its battle camera) and menu
// canvas as they stand, the three named pools with a self-returning template for every effect the battle
// spawns, the skeleton clips of content/skeletons, and the battle log recording.
//
//   kelvaris::testing::BattleScene scene;
//   scene.withPet(15, 30.0f, 50.0f).withRelic(17).withStage(eStageType::Gold);
//   scene.AddTemplate(*scene.monsterPool, "Orc", [](engine::SceneObject& root) { ... });
//   ASSERT_TRUE(scene.RunUntil([&] { return done; }, 10.0f));
//
// It holds the unit driver and the unit registry; later battle parts add theirs (layer matrix, unit
// templates) here.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "battle/units/Entity.h"
#include "data/spec/eSkillType.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "flow/StageParts.h"
#include "flow/eStageType.h"
#include "testing/GameFixture.h"

class HeroEntity;

namespace engine {
class SceneObject;
class SkeletonData;
namespace render {
class Camera;
}
}  // namespace engine

class CvsInGame;
class CvsInven;
class MNData;
class MNEntity;
class MNGame;
class MNHeroPool;
class MNMonsterPool;
class MNObjectPool;
class MNPool;
class MNTimer;
class MNUpdate;
class RandomTileSetting;
class SpecDataManager;

namespace kelvaris::testing {

class BattleScene {
 public:
  struct Options {
    uint64_t seed = 1;
    int64_t now = GameFixture::kNow;  // the manual clocks' start, Unix seconds
    bool captureLog = true;           // false: the log goes nowhere (long runs, benchmarks)
  };
  using Builder = std::function<void(engine::SceneObject& root)>;

  // The children of a unit template; the caller adds its unit component afterwards, which finds them.
  using UnitParts = kelvaris::scenes::UnitParts;
  static void BuildUnitParts(engine::SceneObject& root, const UnitParts& parts);
  // A main-line enemy of class U with the orc look: awake range 100, move speed 1.5, attack speed 1.
  template <class U>
  static void BuildMainLineEnemy(engine::SceneObject& root) {
    BuildUnitParts(root, {.skeleton = "Orc"});
    auto* unit = root.AddComponent<U>();
    unit->_teamType = eTeamType::Enemy;
    unit->_unitType = eUnitType::Unit;
    unit->_awakeRange = 100;
    unit->_stats._moveSpeed = 1.5f;
    unit->_stats._atkSpeed = 1.0f;
    unit->_stats._idleAniSpeed = 1.0f;
  }
  // A unit of class T at `at` built from parts, enabled with its team, kind and a maximum of 1000 HP
  // (full): it registers and joins the driver as a unit of the stage does.
  template <class T>
  static T* AddUnit(eTeamType team, eUnitType type, engine::Vector3 at = {}, const UnitParts& parts = {}) {
    engine::SceneObject* root = engine::SceneObject::Create("Unit");
    root->transform()->SetPosition(at);
    BuildUnitParts(*root, parts);
    root->SetActive(false);
    T* unit = root->AddComponent<T>();
    unit->_teamType = team;
    unit->_unitType = type;
    unit->_stats._hpMax = 1000;
    root->SetActive(true);
    return unit;
  }

  // Pool items with a template that returns itself to MNObjectPool a while after each activation.
  static const std::vector<std::string_view>& EffectNames();
  static constexpr float kEffectLife = kelvaris::scenes::kEffectLife;
  static constexpr float kFrame = 0.02f;

  BattleScene() : BattleScene(Options{}) {}
  explicit BattleScene(Options options);
  ~BattleScene();
  BattleScene(const BattleScene&) = delete;
  BattleScene& operator=(const BattleScene&) = delete;

  // ---- The player (each applies at once, to the current preset)
  // Pet id owned and equipped, with its value and second value (percentages) as given.
  BattleScene& withPet(int32_t id, float value, float other);
  // Relic id owned (level 1) and equipped.
  BattleScene& withRelic(int32_t id);
  // The four skill slots, in slot order; None leaves a slot empty.
  BattleScene& withSlots(eSkillType t1, eSkillType t2, eSkillType t3, eSkillType t4);
  // n (1..10) set items of that set skill equipped, one per equipment type from the weapon on, then a second
  // one per type (equipping never checks the limits).
  BattleScene& withSetItems(eSkillType type, int32_t n);
  BattleScene& withStage(eStageType type);
  // The skill's value (its Damage()) fixed at `value` whatever its level, on its own copy of the row.
  BattleScene& withSkillValue(eSkillType type, float value);

  // ---- The stage map (inactive until StartMap; its summons scripted until UseMapSummons)
  // Fills the map: `tiles` ground tiles 1 apart along x from the origin (each with a sprite), `decorations`
  // decoration sprites at y 2, `spawnPoints` spawn points at (10 g, 0, 0) and four start points at
  // (±5, ±5); the hero transform is a "StageHero" object at the origin.
  void BuildMap(int32_t tiles, int32_t decorations, int32_t spawnPoints);
  // The registry's group requests go to the map's own summons instead of summonRequests.
  void UseMapSummons();
  // The stage type set and the map enabled again, which runs its per-stage set-up.
  void StartMap(eStageType type);
  // The main-line battle by auto skill: the hero's caster gets maxMana and manaSpeed, the hero is placed and
  // reset, auto skill is switched on after the first frame (the HUD switches it off in that frame when no ad
  // time is left) and the map's first group is asked for.
  void StartAutoSkillBattle(HeroEntity& hero, float maxMana, float manaSpeed);
  // After a cleared stage (the stage count passed `stages`) the next main stage starts at once, so the groups
  // keep coming.
  void NextStageWhenCleared(int32_t& stages);

  // ---- Pools and clips
  // The pool item `name` copies `build` from now on (count copies made at once); replaces the default
  // template of an effect name.
  void AddTemplate(MNPool& pool, std::string name, Builder build, int32_t count = 0);
  // Skeleton data built by the test, found by its name from now on.
  void AddSkeleton(std::shared_ptr<const engine::SkeletonData> data);

  // ---- Time (game seconds at time scale 1)
  void Step(float dt = kFrame);
  void RunFor(float seconds, float dt = kFrame);
  // Steps until pred holds; false once maxSeconds have run without it.
  bool RunUntil(const std::function<bool()>& pred, float maxSeconds, float dt = kFrame);

  GameFixture& fixture() { return fixture_; }
  engine::Engine& engine() { return fixture_.eng(); }
  engine::Random& random() { return fixture_.random(); }
  engine::ScopedClocks& clocks() { return fixture_.clocks(); }
  // Every log line since the scene stood up.
  engine::LogCapture& log() { return fixture_.log(); }

  SpecDataManager* spec = nullptr;
  MNData* data = nullptr;
  MNGame* game = nullptr;
  MNUpdate* driver = nullptr;  // steps every enabled unit once a frame
  MNEntity* entities = nullptr;
  RandomTileSetting* tileSetting = nullptr;  // the stage map, inactive until StartMap
  engine::Transform* stageHero = nullptr;    // the map's hero transform (BuildMap)
  // The registry's requests for the next group while the map's summons are scripted (the default).
  int32_t summonRequests = 0;
  CvsInGame* hud = nullptr;
  CvsInven* inven = nullptr;
  MNTimer* timer = nullptr;
  engine::render::Camera* camera = nullptr;
  MNObjectPool* objectPool = nullptr;
  MNMonsterPool* monsterPool = nullptr;
  MNHeroPool* heroPool = nullptr;

 private:
  // The lobby scene's stage objects and pools on top of the fixture's game.
  void BuildStage();
  void RefreshPreset();
  void RegisterTemplate(const std::string& name);

  // What each pool item copies; the registered prefab reads it at each copy. Declared before the fixture,
  // so it outlives the engine.
  std::map<std::string, Builder, std::less<>> templates_;
  GameFixture fixture_;
};

}  // namespace kelvaris::testing
