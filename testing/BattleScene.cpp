/*
 * Builds a battle stage out of live scene objects on top of the game fixture and drives it frame
 * by frame. The constructor creates the stage and the pools, the chained with-methods change the
 * player's data, the map methods start stages, and the time methods step the engine. Pool items
 * are built through a map of named builders that is read at each copy, so a test can swap a
 * template after the pool exists. The battle log is recording while the scene lives.
 */
#include "testing/BattleScene.h"

#include <algorithm>

#include "battle/BattleLog.h"
#include "battle/skills/SkillEntity.h"
#include "battle/effects/ColliderAttack.h"
#include "battle/units/AtkColl.h"
#include "battle/units/BattleLayers.h"
#include "battle/units/HitColl.h"
#include "battle/units/HeroEntity.h"
#include "battle/units/HpBar.h"
#include "battle/units/MNEntity.h"
#include "data/player/MNData.h"
#include "data/player/SSItemData.h"
#include "data/player/SSPetData.h"
#include "data/player/SSSkillData.h"
#include "data/spec/SpecDataManager.h"
#include "data/spec/SpecPetMetaData.h"
#include "data/spec/SpecSkillMetaData.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/SkeletonLibrary.h"
#include "engine/core/Engine.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Settings.h"
#include "engine/core/Transform.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "flow/CvsInGame.h"
#include "flow/MNGame.h"
#include "flow/MNTimer.h"
#include "flow/MNUpdate.h"
#include "flow/RandomTileSetting.h"
#include "framework/MNHeroPool.h"
#include "framework/MNMonsterPool.h"
#include "framework/MNObjectPool.h"
#include "framework/MNPoolUse.h"
#include "framework/PushObject.h"
#include "framework/Util.h"
#include "screens/CvsInven.h"

namespace kelvaris::testing {

namespace {

// Keeps the scene's templates under their own prefix in the resource registry.
constexpr std::string_view kTemplateFolder = "BattleScene/";

GameFixture::Options GameOptions(const BattleScene::Options& options) {
  GameFixture::Options o;
  o.spec = GameFixture::Spec::Sample;
  o.player = GameFixture::Player::New;
  o.seed = options.seed;
  o.now = options.now;
  o.captureLog = options.captureLog;
  o.settings = [](engine::Settings& settings) {
    settings.Set("content.dir", std::string(KELVARIS_SOURCE_DIR) + "/content");
  };
  return o;
}

}  // namespace

const std::vector<std::string_view>& BattleScene::EffectNames() { return kelvaris::scenes::EffectNames(); }

BattleScene::BattleScene(Options options) : fixture_(GameOptions(options)) {
  // Both pointers are taken before BuildStage, which refreshes the player's preset through data.
  spec = fixture_.spec();
  data = fixture_.data();
  BuildStage();
  BattleLog::SetMode(BattleLog::Mode::Recording);
}

// The log mode is static and would outlast the scene, so it is switched off here.
BattleScene::~BattleScene() { BattleLog::SetMode(BattleLog::Mode::Off); }

void BattleScene::BuildStage() {
  hud = engine::SceneObject::CreateUI("CvsInGame")->AddComponent<CvsInGame>();
  hud->_goNoSkill = engine::SceneObject::CreateUI("NoSkill", hud->gameObject());
  inven = engine::SceneObject::CreateUI("CvsInven")->AddComponent<CvsInven>();
  game = engine::SceneObject::Create("MNGame")->AddComponent<MNGame>();
  driver = engine::SceneObject::Create("MNUpdate")->AddComponent<MNUpdate>();
  entities = engine::SceneObject::Create("MNEntity")->AddComponent<MNEntity>();
  engine::SceneObject* map = engine::SceneObject::Create("Map");
  // Switched off before the component is added, so the map's set-up waits for StartMap.
  map->SetActive(false);
  tileSetting = map->AddComponent<RandomTileSetting>();
  // Group requests are only counted here until UseMapSummons removes the script.
  tileSetting->summonScript = [this] { ++summonRequests; };
  game->_tileSetting = tileSetting;
  BattleLayers::SetCollisionMatrix();
  timer = engine::SceneObject::Create("MNTimer")->AddComponent<MNTimer>();
  // Only the keeper's scene references serve a battle: its clock work (offline check, day start, power
  // saving after 180 idle seconds) would add saves and switch the camera off mid-fight.
  timer->SetEnabled(false);
  engine::SceneObject* safeMode = engine::SceneObject::CreateUI("SafeModeCvs", timer->gameObject());
  safeMode->SetActive(false);
  timer->_goSafeModeCvs = safeMode;
  camera = engine::SceneObject::Create("InGameCamera")->AddComponent<engine::render::Camera>();
  timer->_camInGame = camera;

  objectPool = engine::SceneObject::Create("MNObjectPool")->AddComponent<MNObjectPool>();
  monsterPool = engine::SceneObject::Create("MNMonsterPool")->AddComponent<MNMonsterPool>();
  heroPool = engine::SceneObject::Create("MNHeroPool")->AddComponent<MNHeroPool>();
  game->_heroPool = heroPool;
  for (std::string_view name : EffectNames()) {
    // No count is given, so these items start with no copies requested.
    AddTemplate(*objectPool, std::string(name), kelvaris::scenes::SelfReturningEffect(name, kEffectLife));
  }
  AddTemplate(*objectPool, "ColliderAttack", kelvaris::scenes::BuildColliderAttack);

  // The player's preset as the stage sees it (relic marks on the HUD, pets, skill slots).
  RefreshPreset();
}

void BattleScene::RegisterTemplate(const std::string& name) {
  // One prefab per item, registered once: it builds whatever the item copies at the time.
  engine::Resources::Register(std::string(kTemplateFolder) + name, [this, name](engine::SceneObject& root) {
    // The builder is looked up at copy time, not captured, so replacing it in the map changes
    // later copies without registering the prefab again. A name without a builder leaves the
    // object bare.
    auto it = templates_.find(name);
    if (it != templates_.end() && it->second) it->second(root);
  });
}

// A new name registers its prefab, while a known one only swaps the builder. If the pool has no
// such item yet, the item is created with the count; if it has one, that many extra copies are
// made at once and appended to its list. Copies made earlier keep their old build.
void BattleScene::AddTemplate(MNPool& pool, std::string name, Builder build, int32_t count) {
  auto [it, added] = templates_.insert_or_assign(name, std::move(build));
  if (added) RegisterTemplate(name);
  if (!pool.GetPoolItem(name)) {
    pool.AddPoolItem(std::make_shared<PooledObject>(name, std::string(kTemplateFolder) + name, count));
  } else if (count > 0) {
    auto item = pool.GetPoolItem(name);
    for (int32_t i = 0; i < count; ++i) {
      if (engine::SceneObject* copy = item->CreateItem(pool.gameObject())) {
        MNPoolUse::On(copy);
        item->poolList.emplace_back(copy);
      }
    }
  }
}

void BattleScene::BuildUnitParts(engine::SceneObject& root, const UnitParts& parts) {
  kelvaris::scenes::BuildUnitParts(root, parts);
}

void BattleScene::AddSkeleton(std::shared_ptr<const engine::SkeletonData> skeleton) {
  engine().System<engine::SkeletonLibrary>().Add(std::move(skeleton));
}

// ---- The player

void BattleScene::RefreshPreset() {
  // Selects the preset already in use again and then refreshes the equipped items. The
  // with-methods that change equipment end here, so their change counts at once.
  data->SetEqSlot(data->GetUserEqSlotIdx());
  data->RefreshEqItemData();
}

BattleScene& BattleScene::withPet(int32_t id, float value, float other) {
  auto pet = data->GetPetData(id);
  auto row = spec->GetSpecPetData(id);
  if (!pet || !row) {
    Debug::LogError("BattleScene: no pet " + std::to_string(id));
    return *this;
  }
  // The pet's own copy of its row, so the value holds at level 1 whatever the table says.
  auto own = std::make_shared<SpecPetMetaData>(*row);
  own->baseValue = value;
  // With no growth per level, the value stays as given when the pet is already above level 1.
  own->upValue = 0.0f;
  own->otherValue = other;
  pet->specPet = std::move(own);
  pet->lv = std::max(pet->lv, 1);
  data->EqPet(id);
  RefreshPreset();
  return *this;
}

BattleScene& BattleScene::withRelic(int32_t id) {
  auto relic = data->GetRelicsData(id);
  if (!relic) {
    Debug::LogError("BattleScene: no relic " + std::to_string(id));
    return *this;
  }
  // Raises an unowned relic to level 1 but keeps a higher level.
  relic->lv = std::max(relic->lv, 1);
  data->EqRelics(relic);
  RefreshPreset();
  return *this;
}

BattleScene& BattleScene::withSlots(eSkillType t1, eSkillType t2, eSkillType t3, eSkillType t4) {
  const eSkillType types[] = {t1, t2, t3, t4};
  for (int32_t slot = 1; slot <= 4; ++slot) {
    // Slots count from 1 and the array from 0, so slot 4 reads types[3].
    const eSkillType type = types[slot - 1];
    if (type == eSkillType::None) {
      data->UnEqSkill(slot);
      continue;
    }
    if (auto skill = data->GetSkillData(type)) skill->lv = std::max(skill->lv, 1);
    data->EqSkill(type, slot);
  }
  RefreshPreset();
  return *this;
}

BattleScene& BattleScene::withSetItems(eSkillType type, int32_t n) {
  // The lowest item index whose set skill is the type.
  int32_t idx = -1;
  // Tries indexes 0 to 24 and stops at the first match, because the loop also ends once idx is no
  // longer negative.
  for (int32_t i = 0; i < 25 && idx < 0; ++i) {
    if (kelvaris::Util::GetSetItemSkillType(i) == type) idx = i;
  }
  // Checked before an item is made, so a bad request leaves the inventory as it was.
  if (idx < 0 || n < 1 || n > 10) {
    Debug::LogError("BattleScene: no set of " + std::to_string(static_cast<int32_t>(type)) + " with " +
                    std::to_string(n) + " pieces");
    return *this;
  }
  const int32_t preset = data->GetUserEqSlotIdx();
  for (int32_t type5 = 0; type5 < n; ++type5) {
    auto item = std::make_shared<SSItemData>();
    // Wraps round the five equipment types: n = 7 gives types 0, 1, 2, 3, 4, 0, 1.
    item->type = type5 % 5;
    item->idx = idx;
    item->lv = 1;
    item->grade = SpecDataManager::kSetItemGrade;
    item->SetEq(preset, 1);
    data->PushItemData(item);
  }
  RefreshPreset();
  return *this;
}

BattleScene& BattleScene::withSkillValue(eSkillType type, float value) {
  auto skill = data->GetSkillData(type);
  if (!skill || !skill->specSkill) {
    Debug::LogError("BattleScene: no skill " + std::to_string(static_cast<int32_t>(type)));
    return *this;
  }
  // The skill gets a private copy of its row, so the shared spec table keeps its own numbers for
  // other readers.
  auto own = std::make_shared<SpecSkillMetaData>(*skill->specSkill);
  own->damage = value;
  own->upValue = 0.0f;
  skill->specSkill = std::move(own);
  skill->lv = std::max(skill->lv, 1);
  return *this;
}

BattleScene& BattleScene::withStage(eStageType type) {
  game->_stageType = type;
  return *this;
}

// ---- The stage map

void BattleScene::BuildMap(int32_t tiles, int32_t decorations, int32_t spawnPoints) {
  // The hero transform must exist before the map is filled, since FillMap takes it.
  stageHero = engine::SceneObject::Create("StageHero")->transform();
  kelvaris::scenes::FillMap(*tileSetting, tiles, decorations, spawnPoints, stageHero);
}

void BattleScene::UseMapSummons() { tileSetting->summonScript = nullptr; }

void BattleScene::StartMap(eStageType type) {
  game->_stageType = type;
  engine::SceneObject* map = tileSetting->gameObject();
  // Off and then on, so the map is enabled anew even when a stage is already running. The stage
  // type is set first, so it is in place when the per-stage set-up runs.
  map->SetActive(false);
  map->SetActive(true);
}

void BattleScene::StartAutoSkillBattle(HeroEntity& hero, float maxMana, float manaSpeed) {
  SkillEntity* skills = hero.GetSkillEntity();
  skills->_skillStats._maxMana = maxMana;
  skills->_skillStats._manaSpeed = manaSpeed;
  game->_heroEntity = &hero;
  hero.ResetHero();
  // This one frame must pass before auto skill is switched on, or the HUD could switch it off
  // again. The group is asked for last, when the hero is ready.
  Step();
  hero._autoSkill = true;
  hero._autoSkillCoolMax = 0.5f;
  hero.RefreshAutoSkill();
  tileSetting->NextEnemyGroupSummon();
}

void BattleScene::NextStageWhenCleared(int32_t& stages) {
  // The caller keeps the counter between calls, so each advance is handled once: with stages at 2
  // and the serial at 3, the next stage starts and stages becomes 3, and the following call
  // returns here.
  if (game->_stageSerial <= stages) return;
  stages = game->_stageSerial;
  StartMap(eStageType::None);
  tileSetting->NextEnemyGroupSummon();
}

// ---- Time

void BattleScene::Step(float dt) { engine().Step(dt); }

void BattleScene::RunFor(float seconds, float dt) {
  // Written as a negation so that a NaN step is refused along with zero and negative ones.
  if (!(dt > 0.0f)) return;
  // Counted in whole frames, so a long run does not drift with float sums.
  const int64_t frames = static_cast<int64_t>(seconds / dt + 0.5f);
  for (int64_t i = 0; i < frames; ++i) Step(dt);
}

bool BattleScene::RunUntil(const std::function<bool()>& pred, float maxSeconds, float dt) {
  // Tested before the first step, so a condition that already holds costs no game time and
  // succeeds even with an unusable dt. After that it is tested once after each frame, the last one
  // included.
  if (pred()) return true;
  if (!(dt > 0.0f)) return false;
  const int64_t frames = static_cast<int64_t>(maxSeconds / dt + 0.5f);
  for (int64_t i = 0; i < frames; ++i) {
    Step(dt);
    if (pred()) return true;
  }
  return false;
}

}  // namespace kelvaris::testing
