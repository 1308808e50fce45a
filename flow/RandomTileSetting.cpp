// The map's creation, per-stage set-up, tiles and arena spawns.
#include "flow/RandomTileSetting.h"

#include <string>

#include "battle/units/AIEntity.h"
#include "battle/units/EnemyEntity.h"
#include "battle/units/Entity.h"
#include "battle/units/PetEntity.h"
#include "data/player/MNData.h"
#include "engine/core/Debug.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Vector2.h"
#include "engine/num/Num.h"
#include "engine/random/Random.h"
#include "engine/tween/Shortcuts.h"
#include "engine/tween/Tween.h"
#include "flow/CvsInGame.h"
#include "flow/MNGame.h"
#include "framework/MNHeroPool.h"
#include "framework/MNMonsterPool.h"
#include "framework/MNRes.h"
#include "framework/MNSound.h"

namespace {

using engine::render::SpriteRenderer;

// Serves both as the step between companions' follow distances and as the radius they are
// scattered in when spawned.
constexpr float kPetSpacing = 1.3f;
// The largest int32_t value, so the training dummy practically never runs out of health.
constexpr int32_t kScarecrowHp = 2147483647;

// Without a stage controller the map is set up like a main-line stage.
eStageType StageType() {
  const MNGame* game = MNGame::ins.get();
  return game ? game->_stageType : eStageType::None;
}

// Main-line monster defence by stage number.
float MonsterDefense(int64_t stage) {
  // Tested from the highest bound down, so the first match wins: stage 2000001 gets 0.35, and
  // stage 1000000 falls through to 0.
  if (stage >= 2500001) return 0.4f;
  if (stage >= 2000001) return 0.35f;
  if (stage >= 1500001) return 0.3f;
  if (stage >= 1000001) return 0.2f;
  return 0.0f;
}

// The sprite is also the tween's target, which is what lets StartSetting stop a running tint by
// killing the sprite's tweens.
engine::tween::Tween ColorTo(SpriteRenderer* sprite, engine::Color to, float duration) {
  return engine::tween::To<engine::Color>(
      sprite, [sprite] { return sprite->color(); }, [sprite](engine::Color c) { sprite->SetColor(c); }, to,
      duration);
}

// The start point at index; null (logged) when the scene has none there.
engine::Transform* StartPoint(const std::vector<engine::Ref<engine::Transform>>& points, int32_t index,
                              std::string_view what) {
  // The sign is checked before the cast, because a negative index would turn into a huge unsigned
  // one.
  engine::Transform* point =
      index >= 0 && static_cast<size_t>(index) < points.size() ? points[static_cast<size_t>(index)].get() : nullptr;
  if (!point) {
    Debug::LogError("RandomTileSetting: no start point " + std::to_string(index) + " for " + std::string(what));
  }
  return point;
}

}  // namespace

// ---- Creation and set-up

void RandomTileSetting::Awake() {
  // The instance id keeps the summon ids of two maps apart.
  summonId_ = "SUMMON_MONSTER" + std::to_string(GetInstanceID());
  // Read before the loop, which may fill this list itself; testing it inside would stop after the
  // first tile was added.
  const bool sceneSprites = !_spriteCenterTiles.empty();
  _tsTiles.clear();
  _orignPos.clear();
  if (engine::Transform* root = _centerTilesRoot.get()) {
    for (int i = 0; i < root->childCount(); ++i) {
      engine::Transform* tile = root->GetChild(i);
      // _tsTiles and _orignPos grow together, centre tiles first and decorations after, so one
      // index means the same tile in both.
      _tsTiles.emplace_back(tile);
      _orignPos.push_back(tile->position());
      if (!sceneSprites) _spriteCenterTiles.emplace_back(tile->GetComponent<SpriteRenderer>());
    }
  }
  if (engine::Transform* root = _objTilesRoot.get()) {
    for (int i = 0; i < root->childCount(); ++i) {
      engine::Transform* tile = root->GetChild(i);
      SpriteRenderer* sprite = tile->GetComponent<SpriteRenderer>();
      _sprObjList.emplace_back(sprite);
      // A decoration without a sprite still gets a colour entry, so that objColors_ stays aligned
      // with _sprObjList.
      objColors_.push_back(sprite ? sprite->color() : engine::Color::white());
      _tsTiles.emplace_back(tile);
      _orignPos.push_back(tile->position());
    }
  }
}

// Each time the map is enabled it is set up afresh for the current stage; the lists built in Awake
// are reused.
void RandomTileSetting::OnEnable() { StartSetting(); }

void RandomTileSetting::StartSetting() {
  MNGame* game = MNGame::ins.get();
  MNSound* sound = MNSound::ins.get();
  const MNData* data = MNData::ins.get();
  // Cleared for every stage type, since only the main line sets it again below; otherwise the last
  // main-line value would carry over.
  if (game) game->_monsterDefensePer = 0.0f;
  if (sound) sound->PlaySound("kv_sfx_ingame_start", 1.0f);
  _enemyCnt = 0;
  _groupIdx = 0;

  const int64_t stage = data ? data->GetWave() : 0;
  // Stages ending in 0 or 5 are boss stages, such as 25 or 30. The check for player data matters
  // because the fallback stage 0 would pass the test too. Most stage types below override this
  // result.
  _isBoos = game && data && (stage % 10 == 0 || stage % 10 == 5);
  const eStageType type = StageType();
  const auto points = static_cast<int32_t>(_tsPosList.size());
  switch (type) {
    case eStageType::None:
      // Stage 15 has one wave, stage 7 has three and stage 12 has five.
      _waveCnt = _isBoos ? 1 : (stage < 10 ? 3 : 5);
      if (game) game->_monsterDefensePer = MonsterDefense(stage);
      break;
    case eStageType::Gold:
    case eStageType::ExpStage:
      _waveCnt = points;
      _isBoos = false;
      break;
    case eStageType::Item:
    case eStageType::SkillBook:
    case eStageType::Relics:
    case eStageType::BossEq:
    case eStageType::PetStone:
      _waveCnt = points;
      _isBoos = true;
      break;
    case eStageType::ThunderSkill:
    case eStageType::HalloweenEvent:
    case eStageType::ScrollStage:
      _waveCnt = 30;
      _isBoos = false;
      break;
    case eStageType::CowStage:
      // A negative count also selects the fixed total of 10 monsters further down.
      _waveCnt = -1;
      _isBoos = false;
      if (sound) sound->PlaBgmCow();
      if (CvsInGame* hud = CvsInGame::ins.get()) hud->OnCowRoomTopBar();
      break;
    case eStageType::PVPRoom:
    case eStageType::PVPRoomMulti:
    case eStageType::Training:
      break;
  }

  if (sound) {
    if (_isBoos) {
      sound->PlaySound("kv_sfx_ingame_boss_appear", 1.0f);
      sound->PlayBgmBoss();
    } else if (type == eStageType::CowStage) {
      sound->PlaBgmCow();
    } else {
      sound->PlaBgmInGame();
    }
  }
  if (CvsInGame* hud = CvsInGame::ins.get()) hud->RefreshPrice(true, true);
  // For n waves the total is n * n + 3 * n: 3 waves give 18, 5 give 40 and 30 give 990.
  _totalMonCnt =
      _waveCnt <= 0 ? 10 : engine::num::WrapAdd(engine::num::WrapMul(_waveCnt, _waveCnt), engine::num::WrapMul(3, _waveCnt));

  // Tiles back where they were made, unrevealed; a reveal or fade of the last stage still running would
  // move or tint them after this.
  _tsTempTiles = _tsTiles;
  for (size_t i = 0; i < _tsTiles.size(); ++i) {
    engine::Transform* tile = _tsTiles[i].get();
    if (!tile) continue;
    engine::tween::Kill(tile);
    if (SpriteRenderer* sprite = tile->GetComponent<SpriteRenderer>()) engine::tween::Kill(sprite);
    if (i < _orignPos.size()) tile->SetPosition(_orignPos[i]);
  }
  // The last stage end took the decorations away; they belong to the map, so every stage shows them.
  for (size_t i = 0; i < _sprObjList.size(); ++i) {
    SpriteRenderer* sprite = _sprObjList[i].get();
    if (!sprite) continue;
    sprite->SetColor(objColors_[i]);
    sprite->gameObject()->SetActive(true);
  }
  if (const MNRes* res = MNRes::ins.get()) {
    for (const auto& ref : _spriteCenterTiles) {
      SpriteRenderer* sprite = ref.get();
      if (!sprite) continue;
      sprite->SetSprite(res->GetRandomTile());
      // Fully transparent until OnStartTile tints the tile to white.
      sprite->SetColor(engine::Color(0, 0, 0, 0));
    }
  }
}

// ---- Tiles

void RandomTileSetting::HideTiles() {
  engine::Random& random = engine::Random::Default();
  for (const auto& ref : _spriteCenterTiles) {
    // Each tile draws its own duration, so the floor dissolves unevenly rather than all at once.
    if (SpriteRenderer* sprite = ref.get()) ColorTo(sprite, engine::Color(1, 1, 1, 0), random.Range(0.1f, 0.45f));
  }
  for (const auto& ref : _sprObjList) {
    // Decorations vanish at once; StartSetting switches them on again for the next stage.
    if (SpriteRenderer* sprite = ref.get()) sprite->gameObject()->SetActive(false);
  }
}

void RandomTileSetting::UpdateTileCheck() {
  const engine::Transform* hero = _tsHero.get();
  const MNGame* game = MNGame::ins.get();
  if (!hero || !game) return;
  const engine::Vector3 h = hero->position();
  // In an arena fight every remaining tile is revealed in a single call, wherever the hero stands.
  const bool all = game->pvpController != nullptr;
  size_t i = 0;
  while (i < _tsTempTiles.size()) {
    const engine::Transform* tile = _tsTempTiles[i].get();
    if (!tile) {
      // A destroyed tile stays in the list, so the index has to move on or the loop would never
      // end.
      ++i;
      continue;
    }
    const engine::Vector3 t = tile->position();
    // Only x and y count; depth is left out of the distance.
    if (all || engine::Vector2::Distance({h.x, h.y}, {t.x, t.y}) <= _showDistance) {
      // The list shrinks, so the same index holds the next tile.
      OnStartTile(static_cast<int32_t>(i));
      continue;
    }
    ++i;
  }
}

void RandomTileSetting::OnStartTile(int32_t idx) {
  if (idx < 0 || static_cast<size_t>(idx) >= _tsTempTiles.size()) {
    Debug::LogError("RandomTileSetting: no unrevealed tile " + std::to_string(idx));
    return;
  }
  engine::Transform* tile = _tsTempTiles[static_cast<size_t>(idx)].get();
  // Removed before the null check and the animation, so a tile is revealed at most once per stage,
  // and UpdateTileCheck can rely on the list shrinking at each valid call.
  _tsTempTiles.erase(_tsTempTiles.begin() + idx);
  if (!tile) return;
  engine::Random& random = engine::Random::Default();
  engine::Vector3 position = tile->position();
  // The resting height is kept before the tile is lifted, because the drop below has to end there.
  const float y = position.y;
  position.y = y + random.Range(1.0f, 1.5f);
  tile->SetPosition(position);
  const float duration = random.Range(0.6f, 1.25f);
  if (SpriteRenderer* sprite = tile->GetComponent<SpriteRenderer>()) {
    ColorTo(sprite, engine::Color::white(), duration);
  }
  // The upper bound is excluded, so one tile in three settles 0.335 lower. A tile at y 2 starts
  // between 3 and 3.5 and ends at 2 or at 1.665.
  engine::tween::MoveY(tile, random.Range(0, 3) == 0 ? y - 0.335f : y, duration);
}

// ---- Arena spawns

AIEntity* RandomTileSetting::SpawnAI(int32_t aiIndex, bool flipped) {
  // The start point is looked up before a hero is taken, so a missing point leaves nothing to give
  // back.
  engine::Transform* point = StartPoint(_tsStartPos, aiIndex, "an opponent");
  MNGame* game = MNGame::ins.get();
  if (!point || !game) return nullptr;
  engine::SceneObject* obj = game->GetHero();
  if (!obj) return nullptr;
  auto* ai = obj->GetComponent<AIEntity>();
  if (!ai) {
    Debug::LogError("RandomTileSetting: the opponent template AIHero has no opponent unit");
    // An object without the expected unit goes back under its own key instead of staying in the
    // scene unused.
    if (MNHeroPool* pool = game->_heroPool.get()) pool->PushToPool("AIHero", obj);
    return nullptr;
  }
  obj->SetActive(true);
  obj->transform()->SetLocalScale(engine::Vector3::one());
  obj->transform()->SetPosition(point->position());
  // False leaves the facing as it is; it does not turn a flipped opponent back.
  if (flipped) ai->SetFlipped(true);
  return ai;
}

PetEntity* RandomTileSetting::SpawnAIPet(AIEntity* aiEntity) {
  MNGame* game = MNGame::ins.get();
  if (!aiEntity || !game) {
    Debug::LogError("RandomTileSetting: a companion needs an opponent and the stage controller");
    return nullptr;
  }
  engine::SceneObject* obj = game->GetPet();
  if (!obj) return nullptr;
  auto* pet = obj->GetComponent<PetEntity>();
  if (!pet) {
    Debug::LogError("RandomTileSetting: the companion template Pet_20 has no companion");
    if (MNHeroPool* pool = game->_heroPool.get()) pool->PushToPool("Pet_20", obj);
    return nullptr;
  }
  engine::Transform* hero = aiEntity->transform();
  pet->SetTarget(hero);
  // Each further companion keeps a wider range: an opponent's pet count of 0 gives 1.3, and 2
  // gives 3.9.
  pet->SetDistanceRange(static_cast<float>(aiEntity->GetPetCount() + 1) * kPetSpacing);
  obj->SetActive(true);
  obj->transform()->SetLocalScale(engine::Vector3::one());
  // A random point within 1.3 of the opponent, so companions do not all appear on the same spot.
  const engine::Vector2 offset = engine::Random::Default().InsideUnitCircle() * kPetSpacing;
  obj->transform()->SetPosition(hero->position() + engine::Vector3(offset.x, offset.y, 0.0f));
  return pet;
}

EnemyEntity* RandomTileSetting::SpawnScarecrow() {
  // The dummy stands on the second start point, from the same list SpawnAI uses, so the scene
  // needs at least two.
  engine::Transform* point = StartPoint(_tsStartPos, 1, "the training dummy");
  MNMonsterPool* pool = MNMonsterPool::instance.get();
  const MNData* data = MNData::ins.get();
  if (!point) return nullptr;
  if (!pool || !data) {
    Debug::LogError("RandomTileSetting: the training dummy needs the monster pool and the player data");
    return nullptr;
  }
  Entity* unit = PopUnit(*pool, "ScareCrow");
  if (!unit) return nullptr;
  engine::SceneObject* obj = unit->gameObject();
  // Health and its maximum are set together, so the dummy starts full, and before activation, so
  // anything that runs on enable already sees these stats.
  unit->_stats._hp = kScarecrowHp;
  unit->_stats._hpMax = kScarecrowHp;
  unit->_stats._damage = data->GetEnemyDamage();
  obj->SetActive(true);
  obj->transform()->SetPosition(point->position());
  unit->SetFlipped(true);
  return dynamic_cast<EnemyEntity*>(unit);
}

// The key must be the one the object was taken under, as it is handed back to the pool with it. If
// the pool is gone, only the error is logged.
void RandomTileSetting::Refuse(std::string_view key, engine::SceneObject* obj, std::string_view why) {
  Debug::LogError("RandomTileSetting: " + std::string(key) + " not spawned: " + std::string(why));
  if (MNMonsterPool* pool = MNMonsterPool::instance.get()) pool->PushToPool(key, obj);
}
