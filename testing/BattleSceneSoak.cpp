/*
 * Builds three long-running battles on a BattleScene and steps them in fixed frames, so that the
 * same seed can be replayed and its work compared. Each constructor registers the effect and unit
 * templates first, then builds the map or room and places the units, because the pools can only
 * hand out what has a template. After that a step advances the scene and samples the peaks from
 * the hero's skill entity. The work totals are not kept here: they are read from the shared battle
 * log, which every pop, hit and save in the process goes through.
 */
#include "testing/BattleSceneSoak.h"

#include <array>
#include <cmath>
#include <map>
#include <string_view>

#include "battle/BattleLog.h"
#include "battle/effects/AssassinKnifeBlades.h"
#include "battle/effects/DamageText.h"
#include "battle/effects/FX_AssassinBlow.h"
#include "battle/effects/FX_AssassinProjectile.h"
#include "battle/effects/FX_RollSlash.h"
#include "battle/skills/SkillEntity.h"
#include "battle/units/AIEntity.h"
#include "battle/units/EnemyEntity.h"
#include "battle/units/HeroEntity.h"
#include "battle/units/HitInfo.h"
#include "battle/units/PetEntity.h"
#include "data/player/MNData.h"
#include "engine/core/Engine.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneObject.h"
#include "engine/store/MemoryStore.h"
#include "engine/store/SqliteStore.h"
#include "engine/store/StoreCipher.h"
#include "engine/store/StoreDatabase.h"
#include "engine/store/StoreSystem.h"
#include "engine/text/EnumNames.h"
#include "engine/tween/Tween.h"
#include "flow/MNGame.h"
#include "flow/RandomTileSetting.h"
#include "flow/eMonster.h"
#include "framework/MNHeroPool.h"
#include "framework/MNMonsterPool.h"
#include "framework/MNObjectPool.h"
#include "framework/Util.h"
#include "online/PvpController.h"
#include "testing/ArenaRoom.h"
#include "testing/FireEffects.h"
#include "testing/MatchStandIn.h"
#include "testing/ThunderEffects.h"

namespace kelvaris::testing {

namespace {

// Keeps the last value of each key, so reads answer as on a device; records nothing and saves nowhere.
template <class Interface>
class NullStore final : public Interface {
 public:
  // The returned pointer refers into the map, so it holds until that key is deleted or the store
  // is cleared; a later Put to the same key changes the value behind it.
  const engine::StoreValue* Find(std::string_view key) const override {
    auto it = values_.find(key);
    return it == values_.end() ? nullptr : &it->second;
  }
  // Looks the key up before inserting, so an owning string is built only for a new key and a
  // repeated save costs one search and a move.
  void Put(std::string_view key, engine::StoreValue value) override {
    if (auto it = values_.find(key); it != values_.end()) {
      it->second = std::move(value);
    } else {
      values_.emplace(std::string(key), std::move(value));
    }
  }
  void DeleteKey(std::string_view key) override {
    if (auto it = values_.find(key); it != values_.end()) values_.erase(it);
  }
  void DeleteAll() override { values_.clear(); }
  bool Save() override { return true; }
  bool HasUnsavedChanges() const override { return false; }

 private:
  // The transparent comparator lets find take a string_view directly, without a temporary string
  // for each read.
  std::map<std::string, engine::StoreValue, std::less<>> values_;
};

// Goes through Put on the target, so the SQLite stores encode the values their own way. Keys
// already in the target but absent from the source would stay.
template <class Store>
void CopyValues(const engine::MemoryStore<Store>& from, Store& to) {
  for (const auto& [key, value] : from.values()) to.Put(key, value);
}

// The fixture's stores handed over to the kind asked for, with what the new player saved so far.
void UseStores(BattleScene& scene, const SoakBattle::Options& options) {
  if (options.stores == SoakBattle::Stores::Memory) return;
  std::shared_ptr<engine::PlainStore> plain;
  std::shared_ptr<engine::SecureStore> secure;
  if (options.stores == SoakBattle::Stores::Null) {
    plain = std::make_shared<NullStore<engine::PlainStore>>();
    secure = std::make_shared<NullStore<engine::SecureStore>>();
  } else {
    // Both stores share this one database, so the plain and the secure values end up in the same
    // file.
    auto db = engine::StoreDatabase::Open(options.directory + "/store.db", {.fullSync = true});
    engine::StoreCipher::Key key{};
    // The key depends on the index alone (1, 8, 15, ...), so each run derives the same one; the
    // cast wraps values above 255, as 260 becomes 4.
    for (size_t i = 0; i < key.size(); ++i) key[i] = static_cast<uint8_t>(i * 7 + 1);
    plain = std::make_shared<engine::SqlitePlainStore>(db);
    secure = std::make_shared<engine::SqliteSecureStore>(db, engine::StoreCipher(key));
  }
  // The copy comes before Use, while the fixture's stores still hold the player. Switching first
  // would leave the scene on stores without the values saved so far.
  CopyValues(*scene.fixture().plain(), *plain);
  CopyValues(*scene.fixture().secure(), *secure);
  scene.engine().System<engine::StoreSystem>().Use(plain, secure);
  scene.engine().System<engine::StoreSystem>().Save();
}

BattleScene::Options SceneOptions(uint64_t seed, bool captureLog) {
  BattleScene::Options o;
  o.seed = seed;
  o.captureLog = captureLog;
  return o;
}

constexpr const char* kSoakHero = "BattleSceneSoak/Hero";

}  // namespace

// ---- Stats

namespace {

// Sets the maximum HP and leaves the current _hp alone, so a unit that needs a certain current
// value has to get it elsewhere, as the field dummies do.
void SetStats(Entity& unit, int64_t hp, float critical) {
  unit._stats._hpMax = hp;
  unit._stats._damage = 40;
  unit._stats._moveSpeed = 2.0f;
  unit._stats._atkSpeed = 1.5f;
  unit._stats._idleAniSpeed = 1.0f;
  unit._stats._criticalPer = critical;
}

}  // namespace

void ArmMainLineHero(Entity& hero) { SetStats(hero, 1000000, 30.0f); }
void SetFighterStats(Entity& unit) { SetStats(unit, 20000, 20.0f); }

SkillStats FighterSkillStats() {
  SkillStats stats;
  stats._maxMana = 100.0f;
  stats._manaSpeed = 8.0f;
  return stats;
}

// ---- Counters

BattleWork BattleWork::FromLog() {
  // The counters are read in whatever mode the log is in, but the hash only while it records;
  // otherwise it stays 0, so two works compare equal only if both runs used the same mode.
  BattleWork w;
  w.hits = BattleLog::Count(BattleLog::Kind::Hit);
  w.kills = BattleLog::Count(BattleLog::Kind::Kill);
  w.spawns = BattleLog::Count(BattleLog::Kind::PoolPop);
  w.numbers = BattleLog::Count(BattleLog::Kind::DamageNumber);
  w.saves = BattleLog::Count(BattleLog::Kind::RecordSave);
  w.hash = BattleLog::mode() == BattleLog::Mode::Recording ? BattleLog::Hash() : 0;
  return w;
}

std::string BattleWork::ToString() const {
  return "hits " + std::to_string(hits) + " kills " + std::to_string(kills) + " spawns " + std::to_string(spawns) +
         " numbers " + std::to_string(numbers) + " saves " + std::to_string(saves) + " hash " + std::to_string(hash);
}

void BattlePeaks::Sample(const SkillEntity* caster) {
  tweens = std::max<int64_t>(tweens, engine::tween::ActiveCount());
  // Pops less returns gives the objects out at this moment: 10 pops and 4 returns make 6. A spike
  // that comes and goes within one frame is not seen.
  pooledInUse = std::max(pooledInUse, BattleLog::Count(BattleLog::Kind::PoolPop) -
                                          BattleLog::Count(BattleLog::Kind::PoolReturn));
  if (caster) skillObjects = std::max(skillObjects, caster->spawnedSkillObjects.size());
}

// ---- The main-line soak

SoakBattle::SoakBattle(Options options) : scene(SceneOptions(options.seed, options.captureLog)) {
  // Swapped before the wave, relics, pets and slots are set below, so the copy carries only what
  // the scene's own construction saved.
  UseStores(scene, options);
  scene.data->battleData.wave = kWave;
  for (int32_t relic : {11, 18, 19, 20, 21, 28, 29, 32}) scene.withRelic(relic);
  for (int32_t pet : {11, 12, 16, 17, 19, 20}) scene.withPet(pet, 30.0f, 50.0f);
  scene.withSlots(eSkillType::FireBoom, eSkillType::AssassinBlow, eSkillType::ThunderChainBall,
                  eSkillType::PassiveDoubleCasting);
  scene.withSkillValue(eSkillType::PassiveDoubleCasting, 100.0f);
  scene.withSetItems(eSkillType::FireBoom, 6);

  UseFireEffects(scene);
  UseThunderEffects(scene);
  MNPool& pool = *scene.objectPool;
  scene.AddTemplate(pool, std::string(FX_AssassinProjectile::kPoolName), FX_AssassinProjectile::Build);
  scene.AddTemplate(pool, std::string(FX_RollSlash::kPoolName), FX_RollSlash::Build);
  scene.AddTemplate(pool, std::string(FX_AssassinBlow::kPoolName), FX_AssassinBlow::Build);
  scene.AddTemplate(pool, "FX_AssassinKnifeBlades", AssassinKnifeBlades::Build);
  scene.AddTemplate(pool, "DamageText", DamageText::Build, 4);
  // Each monster's pool key is its enum name. The loop runs over the numeric values from Reaper up
  // to, but not including, MonsterEnd, so a new monster placed between them gets its template
  // without a change here.
  for (int k = static_cast<int>(eMonster::Reaper); k < static_cast<int>(eMonster::MonsterEnd); ++k) {
    scene.AddTemplate(*scene.monsterPool,
                      std::string(engine::text::EnumNames<eMonster>().NameOf(static_cast<eMonster>(k))),
                      BattleScene::BuildMainLineEnemy<EnemyEntity>);
  }
  // The map follows the templates, since the groups it summons are popped from the monster pool by
  // name.
  scene.BuildMap(20, 3, 3);
  scene.UseMapSummons();
  scene.StartMap(eStageType::None);

  // Clones (forced copies) are built from the hero's own template.
  engine::Resources::Register(kSoakHero, [](engine::SceneObject& root) {
    BattleScene::BuildUnitParts(root, {.skeleton = "hero_0"});
    ArmMainLineHero(*root.AddComponent<HeroEntity>());
  });
  hero = BattleScene::AddUnit<HeroEntity>(eTeamType::My, eUnitType::Hero, {0, 0, 0}, {.skeleton = "hero_0"});
  ArmMainLineHero(*hero);
  // Points at the builder registered above, so a clone gets the same skeleton and stats as the
  // hero. The two setups must be changed together.
  hero->_templatePath = kSoakHero;
  scene.tileSetting->_groupIdx = kGroup;
  scene.StartAutoSkillBattle(*hero, 100.0f, 8.0f);
}

SoakBattle::~SoakBattle() = default;

void SoakBattle::Step() {
  // The next request summons this group again (a request moves the index on to the next group).
  RandomTileSetting& map = *scene.tileSetting;
  // Step puts the index back before the frame runs, because a request made during the frame would
  // otherwise take the next group. A negative index is left as it is.
  if (map._groupIdx >= 0) map._groupIdx = kGroup;
  scene.Step(kDt);
  peaks.Sample(hero->GetSkillEntity());
}

void SoakBattle::RunFor(float seconds) {
  // Rounded, not truncated: 1/60 as a float is slightly too large, so 60 s divided by it falls
  // just short of 3600 and a plain cast would lose the last frame.
  const int64_t frames = static_cast<int64_t>(std::lround(seconds / kDt));
  for (int64_t i = 0; i < frames; ++i) Step();
}

// ---- Fields over training dummies

FieldBattle::FieldBattle(Options options) : scene(SceneOptions(options.seed, options.captureLog)) {
  scene.withRelic(32);
  scene.withSlots(eSkillType::FireBall, eSkillType::ThunderChainBall, eSkillType::None, eSkillType::None);
  UseFireEffects(scene);
  UseThunderEffects(scene);
  scene.AddTemplate(*scene.objectPool, "DamageText", DamageText::Build, 4);
  // One collider object is built ahead for each field, so starting the fields does not have to
  // build them; with the default of 0 fields none is prepared.
  scene.AddTemplate(*scene.objectPool, "ColliderAttack", kelvaris::scenes::BuildColliderAttack, options.fields);
  scene.AddTemplate(
      *scene.monsterPool, "ScareCrow",
      [](engine::SceneObject& root) {
        BattleScene::BuildUnitParts(root, {.skeleton = "ScareCrow"});
        root.tag = "ScareCrow";
        auto* unit = root.AddComponent<EnemyEntity>();
        unit->_teamType = eTeamType::Enemy;
        unit->_unitType = eUnitType::Unit;
        // A dummy that walked could leave the fields, and the number of hits would then depend on
        // its path.
        unit->_stats._moveSpeed = 0.0f;
        unit->_stats._atkSpeed = 1.0f;
        unit->_stats._idleAniSpeed = 1.0f;
      },
      options.dummies);
  scene.BuildMap(1, 0, 1);

  hero = BattleScene::AddUnit<HeroEntity>(eTeamType::My, eUnitType::Hero, {0, 0, 0}, {.skeleton = "hero_0"});
  ArmMainLineHero(*hero);
  hero->_stats._moveSpeed = 0.0f;  // the fields stand around the hero
  scene.game->_heroEntity = hero;
  hero->ResetHero();

  // The dummies on rings around the hero, all inside the fields' radius.
  for (int32_t i = 0; i < options.dummies; ++i) {
    // If the pool has nothing to give, the field simply goes on with fewer dummies.
    engine::SceneObject* obj = scene.monsterPool->PopFromPool("ScareCrow");
    if (!obj) break;
    auto* unit = obj->GetComponent<EnemyEntity>();
    // Large enough to outlast a run: at the hero's base damage of 40 it would take 25 million hits
    // to empty. A dying dummy would lower the load halfway through.
    unit->_stats._hp = 1000000000;
    unit->_stats._hpMax = 1000000000;
    unit->_stats._damage = 0;
    const float angle = static_cast<float>(i) * 2.399963f;  // the golden angle: an even spread
    // The square root spreads the dummies evenly by area instead of crowding them at the centre.
    // With 62 dummies the first stands at about 14.3 and the last at about 92.3; the radius stays
    // below 93 for any count, inside kRadius.
    const float r = 3.0f + 90.0f * std::sqrt(static_cast<float>(i + 1) / static_cast<float>(options.dummies + 1));
    obj->transform()->SetPosition({r * std::cos(angle), r * std::sin(angle), 0.0f});
    // Activated last, when its stats and place are already set.
    obj->SetActive(true);
  }
  // The fields all lie on the origin, where the hero stands, so each covers every dummy and the
  // hits grow with fields times dummies.
  for (int32_t f = 0; f < options.fields; ++f) {
    HitInfo hit = hero->GetHitInfo();
    kelvaris::Util::OnColliderAttackDuration(hero, kRadius, {0, 0, 0}, hit, true, nullptr, kReHit, "", 1.0f);
  }
  // This frame is neither counted in frame_ nor sampled, so the first Step still starts at frame 0
  // with both casts.
  scene.Step(kDt);
}

void FieldBattle::Step() {
  SkillEntity* skills = hero->GetSkillEntity();
  // At 60 frames a second: a five-ball cast every 15 frames, a two-ball cast every 60.
  if (frame_ % 15 == 0) skills->OnSkill(eSkillType::FireBall, true);
  if (frame_ % 60 == 0) skills->OnSkill(eSkillType::ThunderChainBall, true);
  // The count carries on between calls, so two runs of 30 s keep the same cast rhythm as one of 60
  // s.
  ++frame_;
  scene.Step(kDt);
  peaks.Sample(skills);
}

void FieldBattle::RunFor(float seconds) {
  const int64_t frames = static_cast<int64_t>(std::lround(seconds / kDt));
  for (int64_t i = 0; i < frames; ++i) Step();
}

// ---- The battle royale

RoyaleBattle::RoyaleBattle(Options options) : scene(SceneOptions(options.seed, options.captureLog)) {
  const eStageType type = eStageType::PVPRoomMulti;
  hero = BuildArenaRoom<HeroEntity, AIEntity>(scene, type, kDt);
  std::vector<HeroEntity*> fighters{hero};
  // The cast keeps the AI opponents alone; the hero is already first in the list and must not
  // enter the match twice.
  for (const auto& ref : scene.game->pvpController->GetEntities()) {
    if (auto* ai = dynamic_cast<AIEntity*>(ref.get())) fighters.push_back(ai);
  }
  match_ = std::make_unique<MatchStandIn>(scene.game->pvpController.get(), fighters);
  hero->RefreshAutoSkill();
}

// Defined here because the header only forward-declares MatchStandIn, and unique_ptr needs the
// complete type to delete it.
RoyaleBattle::~RoyaleBattle() = default;

// The match moves first. On the frame it finishes, the scene is not stepped and no peak is
// sampled, so that frame is not in Run's count either.
bool RoyaleBattle::Step() {
  match_->Step(kDt);
  if (match_->phase() == MatchStandIn::Phase::Finished) return false;
  scene.Step(kDt);
  peaks.Sample(hero->GetSkillEntity());
  return true;
}

int64_t RoyaleBattle::Run() {
  // The count-in, the time limit and a second to spare.
  const int64_t limit = static_cast<int64_t>((MatchStandIn::kCountIn + MatchStandIn::kTimeLimit + 1.0f) / kDt);
  int64_t frames = 0;
  while (frames < limit && Step()) ++frames;
  // A result equal to the limit means that the match did not finish within the time allowed.
  return frames;
}

}  // namespace kelvaris::testing
