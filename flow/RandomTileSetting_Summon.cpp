// The map's monster groups, monsters and bosses, and the finish of a cleared stage.
#include <array>
#include <string>
#include <string_view>

#include "battle/units/EnemyEntity.h"
#include "battle/units/Entity.h"
#include "data/player/MNData.h"
#include "data/spec/SpecDataManager.h"
#include "data/spec/SpecExpMetaData.h"
#include "engine/core/Debug.h"
#include "engine/core/SceneObject.h"
#include "engine/num/Num.h"
#include "engine/random/Random.h"
#include "engine/tween/Tween.h"
#include "flow/MNGame.h"
#include "flow/RandomTileSetting.h"
#include "flow/StageBtnRoot.h"
#include "framework/LocalPrefsEx.h"
#include "framework/MNMonsterPool.h"
#include "framework/Util.h"
#include "screens/CvsInven.h"

namespace {

using engine::num::ScaleToInt64;

// Both delays are in seconds. A group asked for now starts about 0.1 s later and then adds a
// monster every 0.05 s, so the last of four comes 0.15 s after the first.
constexpr float kGroupDelay = 0.1f;
constexpr float kMonsterSpacing = 0.05f;
constexpr int32_t kCowGroup = 40;
constexpr int32_t kMonsterDrop = 12;  // per thousand
constexpr int32_t kBossDrop = 500;
constexpr int32_t kNoviceBest = 10;   // best stage up to which monsters are weaker and bosses always drop
constexpr int32_t kNoviceDrop = 51;   // a monster drops below this draw of 1..1000 (5 %)
constexpr std::string_view kCowKey = "Cow";
const std::array<std::string, 3> kSkins = {"01", "02", "03"};

// Without a game object the answer is None, so the code below then follows its main-line branches.
eStageType StageType() {
  const MNGame* game = MNGame::ins.get();
  return game ? game->_stageType : eStageType::None;
}

// Every delayed step asks this again when it runs, because the index can turn negative between
// scheduling and running.
bool Stopped(int32_t groupIdx) { return groupIdx == -1 || groupIdx == -2; }

// Monsters of these types stand on a random tile; the others at their group's spawn point.
bool OnTiles(eStageType type) {
  return type == eStageType::None || type == eStageType::ThunderSkill || type == eStageType::HalloweenEvent ||
         type == eStageType::ScrollStage || type == eStageType::CowStage;
}

// A draw of 1..1000 at most the chance per thousand.
bool DropRoll(int32_t perThousand) { return engine::Random::Default().Range(1, 1001) <= perThousand; }

// Scales a chance per thousand and drops to a whole number: 0.7 x 12 = 8.4 becomes 8, so a draw of
// 8 still drops an item and 9 does not.
int32_t Factor(float dropRateValue, int32_t chance) {
  return engine::num::ToInt32(dropRateValue * static_cast<float>(chance));
}

// Replaying below this rebirth cycle's best stage.
bool BelowRunBest(const MNData& data) { return data.GetWave() < data.GetSceondBestWave(); }

// Sets current and maximum HP together, so a unit starts full. Callers scale by passing a multiple
// of _hp back in, which makes successive factors multiply.
void SetHp(Entity& unit, int64_t hp) {
  unit._stats._hp = hp;
  unit._stats._hpMax = hp;
}

// The clear key of a special stage counts cleared difficulties; it only rises.
void RaiseClear(const char* key, int32_t difficulty, void (StageBtnRoot::*refresh)()) {
  // With 1 stored, clearing difficulty 3 writes 3 and refreshes the panel. With 4 stored, clearing
  // difficulty 1 leaves both alone, though the caller still grants its reward.
  if (difficulty <= LocalPrefsEx::getInt(key, 0)) return;
  LocalPrefsEx::setInt(key, difficulty);
  if (StageBtnRoot* panel = StageBtnRoot::ins.get()) (panel->*refresh)();
}

// Null means the reward is lost but the stage must still finish, so callers skip only the grant
// and keep their pause.
CvsInven* RewardCanvas(std::string_view reward) {
  CvsInven* inven = CvsInven::ins.get();
  if (!inven) Debug::LogError("stage reward skipped (" + std::string(reward) + "): no menu canvas");
  return inven;
}

}  // namespace

// One call advances the map by one step at most: it schedules a group or starts the finish, never
// both.
void RandomTileSetting::NextEnemyGroupSummon() {
  if (summonScript) {
    summonScript();
    return;
  }
  // Also keeps the reward single: the finish sets -1, so a further request during the pause ends
  // here.
  if (Stopped(_groupIdx)) return;
  // A group still appearing: its last monster's death asks again later.
  if (engine::tween::IsTweening(summonId_)) return;
  // With three groups, indices 0, 1 and 2 each schedule one and index 3 equals the count, which
  // leads to the finish. An endless map never gets there.
  if (_waveCnt == -1 || _groupIdx != _waveCnt) {
    // Copied by value because _groupIdx moves on before the callback runs; reading the member
    // there would summon the wrong group.
    const int32_t group = _groupIdx;
    const bool boss = _isBoos;
    engine::Ref<RandomTileSetting> self(this);
    engine::tween::NewSequence().SetTarget(this).InsertCallback(kGroupDelay, [self, group, boss] {
      RandomTileSetting* map = self.get();
      if (!map) return;
      if (boss) {
        map->SpawnBoss(group);
      } else {
        map->SummonMonsterGroup(group);
      }
    });
    // Advances at scheduling time, not when the monsters appear, so the index names the next group
    // to ask for.
    _groupIdx = group + 1;
    return;
  }

  // Every group summoned and the last one cleared: the reward comes first, so a death in the pause
  // cancels only the clear.
  const float pause = GrantClearReward();
  // Set before the pause starts, so nothing else can be summoned or granted while EndStage is
  // pending.
  _groupIdx = -1;
  engine::Ref<RandomTileSetting> self(this);
  engine::tween::NewSequence().SetTarget(this).InsertCallback(pause, [self] {
    RandomTileSetting* map = self.get();
    if (!map || map->_groupIdx == -2) return;
    if (MNGame* game = MNGame::ins.get()) game->EndStage(true);
  });
}

// The returned pause is in seconds and does not depend on whether the grant worked. The difficulty
// settings count from 0 while clears and reward sizes count from 1, hence the + 1: a setting of 2
// is cleared difficulty 3.
float RandomTileSetting::GrantClearReward() {
  switch (StageType()) {
    case eStageType::None:
      return 0.5f;
    case eStageType::ThunderSkill: {
      const int32_t d = LocalPrefsEx::getInt("THUNDER_SKILL_DIFF", 0) + 1;
      RaiseClear("THUNDER_SKILL_STAGE_CLEAR", d, &StageBtnRoot::RefreshThunderSkill);
      if (CvsInven* inven = RewardCanvas("thunder skill cards")) {
        inven->GetRandomSkill(kelvaris::Util::GetThunderStageSkillCnt(d), true);
      }
      return 3.0f;
    }
    case eStageType::HalloweenEvent: {
      const int32_t d = LocalPrefsEx::getInt("Halloween_DIFF", 0) + 1;
      RaiseClear("Halloween_STAGE_CLEAR", d, &StageBtnRoot::RefreshHalloween);
      if (CvsInven* inven = RewardCanvas("event tokens")) inven->GetHalloweenCnt(kelvaris::Util::GetHalloweenCnt(d));
      return 2.0f;
    }
    case eStageType::ScrollStage: {
      const int32_t d = LocalPrefsEx::getInt("Scroll_DIFF", 0) + 1;
      RaiseClear("Scroll_STAGE_CLEAR", d, &StageBtnRoot::RefreshScroll);
      if (CvsInven* inven = RewardCanvas("enhance scrolls")) inven->GetScrollCnt(kelvaris::Util::GetScrollCnt(d));
      return 2.0f;
    }
    case eStageType::SkillBook: {
      const MNData* data = MNData::ins.get();
      CvsInven* inven = RewardCanvas("skill cards");
      // Integer division gives one more card per ten levels: level 37 yields 3 + 10 = 13. The
      // false asks for cards of any kind, not only thunder ones.
      if (data && inven) inven->GetRandomSkill(data->GetUserLevel() / 10 + 10, false);
      return 3.0f;
    }
    case eStageType::ExpStage: {
      const MNData* data = MNData::ins.get();
      // Stays 0 without player data or a row for the level; the grant is then still made, with 0.
      int32_t exp = 0;
      if (data) {
        auto spec = SpecDataManager::Instance();
        if (auto row = spec ? spec->GetExp(data->GetUserLevel()) : nullptr) exp = row->expDgnClr;
      }
      if (CvsInven* inven = RewardCanvas("experience")) inven->GetExp(exp);
      return 3.0f;
    }
    case eStageType::PVPRoom:
      return 10.0f;
    // Stage types without a case get no reward here, only the pause.
    default:
      return 1.5f;
  }
}

// Runs after the group delay, in which the map may have been stopped, so it checks again before
// scheduling anything.
void RandomTileSetting::SummonMonsterGroup(int32_t group) {
  if (Stopped(_groupIdx)) return;
  // Groups grow by two: 4, 6, 8 and so on, which makes 18 monsters over three groups. The endless
  // room uses a fixed size instead.
  const int32_t n = _waveCnt == -1 ? kCowGroup : 2 * group + 4;
  engine::Ref<RandomTileSetting> self(this);
  for (int32_t i = 0; i < n; ++i) {
    // Each monster gets its own sequence under the shared id. The id therefore stays busy until
    // the last one has appeared, and NextEnemyGroupSummon relies on that to ignore early requests.
    engine::tween::NewSequence()
        .SetId(summonId_)
        .SetTarget(this)
        .InsertCallback(static_cast<float>(i) * kMonsterSpacing, [self, group] {
          if (RandomTileSetting* map = self.get()) map->SpawnMonster(group);
        });
  }
}

// Handles an index outside the list and an entry whose object is gone alike. It is called once per
// monster, so a missing point logs once for each monster of the group.
engine::Transform* RandomTileSetting::SpawnPoint(int32_t group) const {
  engine::Transform* point = group >= 0 && static_cast<size_t>(group) < _tsPosList.size()
                                 ? _tsPosList[static_cast<size_t>(group)].get()
                                 : nullptr;
  if (!point) Debug::LogError("RandomTileSetting: no spawn point for group " + std::to_string(group));
  return point;
}

Entity* RandomTileSetting::PopUnit(MNMonsterPool& pool, std::string_view key) {
  engine::SceneObject* obj = pool.PopFromPool(key);
  if (!obj) {
    Debug::LogError("RandomTileSetting: the monster pool has no " + std::string(key));
    return nullptr;
  }
  auto* unit = obj->GetComponent<Entity>();
  if (!unit) {
    Refuse(key, obj, "no unit on the template");
    return nullptr;
  }
  // Units are reused, and one may come back still enlarged from its last stage; callers set a new
  // size only where they need one.
  obj->transform()->SetLocalScale(engine::Vector3::one());
  return unit;
}

bool RandomTileSetting::HasTiles() const {
  if (_tsTiles.empty()) Debug::LogError("RandomTileSetting: no tile to place a monster on");
  return !_tsTiles.empty();
}

// Draws from the whole tile list, decorations included, whether revealed or not. On failure the
// position is left untouched, and an empty list uses up no random draw.
bool RandomTileSetting::RandomTilePosition(engine::Vector3& position) const {
  if (!_tsTiles.empty()) {
    const auto pick = engine::Random::Default().Range(0, static_cast<int>(_tsTiles.size()));
    if (const engine::Transform* tile = _tsTiles[static_cast<size_t>(pick)].get()) {
      position = tile->position();
      return true;
    }
  }
  Debug::LogError("RandomTileSetting: the drawn tile is gone");
  return false;
}

// Strength is built in layers: base values, then the kind's factors, then the beginner's factor,
// then the stage type, which may scale or replace them. Drop flags come last, and the unit is
// activated only when all is set.
void RandomTileSetting::SpawnMonster(int32_t group) {
  if (Stopped(_groupIdx)) return;
  MNData* data = MNData::ins.get();
  MNMonsterPool* pool = MNMonsterPool::instance.get();
  if (!data || !pool) {
    Debug::LogError("RandomTileSetting: a monster needs the player data and the monster pool");
    return;
  }
  // The order of draws is part of the behaviour under a seed: kind, place, skin or cow size, drop
  // roll, then the beginner's second roll. The tests script values in this order, so a new or
  // moved draw shifts all later ones.
  engine::Random& random = engine::Random::Default();
  const eStageType type = StageType();
  // The place is checked before the pool is asked, so a scene fault leaves the pool as it was.
  engine::Transform* point = nullptr;
  // The types that pass through SpawnPoint are exactly those reaching the default case below,
  // which is why that case can use point without a check.
  if (OnTiles(type) ? !HasTiles() : !(point = SpawnPoint(group))) return;
  const bool cowRoom = _waveCnt == -1;
  // The upper bound is exclusive, giving kinds 0 to 7. The cow room draws too, but the kind has no
  // lasting effect there, since its stage values replace HP and damage.
  const auto kind = static_cast<eMonster>(random.Range(0, 8));
  const std::string_view key = cowRoom ? kCowKey : engine::text::EnumNames<eMonster>().NameOf(kind);
  Entity* unit = PopUnit(*pool, key);
  if (!unit) return;
  engine::SceneObject* obj = unit->gameObject();
  engine::Transform* ts = obj->transform();

  SetHp(*unit, data->GetEnemyHp());
  unit->_stats._damage = data->GetEnemyDamage();
  unit->_isDropGold = true;
  // These kinds are tough but weak hitters: 1000 HP and 100 damage become 2500 and 40.
  if (kind == eMonster::Tauren || kind == eMonster::Gargoyle || kind == eMonster::Orc) {
    SetHp(*unit, ScaleToInt64(unit->_stats._hp, 2.5f));
    unit->_stats._damage = ScaleToInt64(unit->_stats._damage, 0.4f);
  }
  const bool novice = data->GetBestWave() <= kNoviceBest;
  if (novice) SetHp(*unit, ScaleToInt64(unit->_stats._hp, 0.8f));
  int32_t chance = BelowRunBest(*data) ? Factor(_dropRateValue, kMonsterDrop) : kMonsterDrop;

  engine::Vector3 position;
  const float grow = static_cast<float>(group);
  switch (type) {
    case eStageType::None:
      // HasTiles only proved that the list is not empty; the drawn tile itself can be gone, and by
      // now a unit is out of the pool and must go back.
      if (!RandomTilePosition(position)) return Refuse(key, obj, "no tiles");
      break;
    case eStageType::ThunderSkill:
    case eStageType::HalloweenEvent:
    case eStageType::ScrollStage: {
      if (!RandomTilePosition(position)) return Refuse(key, obj, "no tiles");
      ts->SetLocalScale({1.0f + 0.01f * grow, 1.0f + 0.01f * grow, 1.0f + 0.03f * grow});
      const bool thunder = type == eStageType::ThunderSkill;
      // The setting counts from 0 and is passed on as it is. Halloween and scroll stages share
      // their HP and damage formulas and differ only in the key read here.
      const int32_t t = LocalPrefsEx::getInt(
          thunder ? "THUNDER_SKILL_DIFF" : (type == eStageType::HalloweenEvent ? "Halloween_DIFF" : "Scroll_DIFF"), 0);
      // Replaces the values so far, so neither the kind nor the beginner's factor counts in these
      // stages.
      SetHp(*unit, thunder ? data->GetThunderSkillStageHp(t) : data->GetHalloweenStageHp(t));
      unit->_stats._damage = thunder ? data->GetThunderSKillStageDamage(t) : data->GetHalloweenStageDamage(t);
      unit->_isDropGold = false;
      chance = 0;
      break;
    }
    case eStageType::CowStage: {
      if (!RandomTilePosition(position)) return Refuse(key, obj, "no tiles");
      ts->SetLocalScale(engine::Vector3::one());
      const int32_t c = MNGame::ins ? MNGame::ins->_cowRoomDiff : 0;
      SetHp(*unit, data->GetCowStageHp(c));
      unit->_stats._damage = data->GetCowStageDamage(c);
      unit->_isDropGold = false;
      chance = 0;
      break;
    }
    default: {
      // Gold and ExpStage, and any other type that summons monsters.
      unit->_stats._damage = ScaleToInt64(data->GetEnemyDamage(), 0.85f);
      SetHp(*unit, ScaleToInt64(unit->_stats._hp, 0.65f));
      const float x = random.Range(-6.0f, 6.0f);
      const float y = random.Range(-1.0f, 6.0f);
      position = point->position() + engine::Vector3(x, y, 0.0f);
      chance = 0;
      break;
    }
  }
  ts->SetPosition(position);

  if (cowRoom) {
    auto* cow = dynamic_cast<EnemyEntity*>(unit);
    // One cow in ten is large, with 100 times the HP but unchanged damage.
    if (random.Range(0, 10) == 0) {
      ts->SetLocalScale({1.4f, 1.4f, 1.4f});
      if (cow) cow->SetActiveAura(true);
      SetHp(*unit, ScaleToInt64(unit->_stats._hp, 100.0f));
    } else if (cow) {
      // Switched off explicitly, because a reused cow may have been a large one before.
      cow->SetActiveAura(false);
    }
  } else {
    unit->SetSkin(kSkins[static_cast<size_t>(random.Range(1, 4) - 1)]);
  }
  // -1 means no override. Any other value replaces every chance above, even the 0 of stages that
  // otherwise drop no items.
  if (data->_dropRate != -1) chance = data->_dropRate;
  unit->_isDropItem = DropRoll(chance);
  // Replaces the earlier result altogether, so for a beginner neither the stage's chance nor the
  // override counts.
  if (novice) unit->_isDropItem = random.Range(1, 1001) < kNoviceDrop;

  obj->SetActive(true);
  ++_enemyCnt;
}

// Follows the same order as SpawnMonster: check the place, take the unit, set strength, position
// and drops, then activate.
void RandomTileSetting::SpawnBoss(int32_t group) {
  if (Stopped(_groupIdx)) return;
  MNData* data = MNData::ins.get();
  MNMonsterPool* pool = MNMonsterPool::instance.get();
  if (!data || !pool) {
    Debug::LogError("RandomTileSetting: a boss needs the player data and the monster pool");
    return;
  }
  engine::Random& random = engine::Random::Default();
  const eStageType type = StageType();
  engine::Transform* point = nullptr;
  bool placed = true;
  switch (type) {
    case eStageType::None:
      if (!HasTiles()) return;
      break;
    case eStageType::Item:
      // Point 0 serves every group here, unlike the stages below, where each group has its own.
      if (!(point = SpawnPoint(0))) return;
      break;
    case eStageType::SkillBook:
    case eStageType::Relics:
    case eStageType::PetStone:
    case eStageType::BossEq:
      if (!(point = SpawnPoint(group))) return;
      break;
    default:
      placed = false;  // no boss of its own: it stays where the pool gave it
      break;
  }
  const auto kind = static_cast<eMonster>(random.Range(static_cast<int>(eMonster::Boss_OrcKing),
                                                       static_cast<int>(eMonster::BossEnd)));
  const std::string_view key = engine::text::EnumNames<eMonster>().NameOf(kind);
  Entity* unit = PopUnit(*pool, key);
  if (!unit) return;
  engine::SceneObject* obj = unit->gameObject();
  engine::Transform* ts = obj->transform();

  SetHp(*unit, data->GetBossEnemyHp());
  unit->_stats._damage = data->GetBossEnemyDamage();
  unit->_isDropGold = true;
  // Cleared on each spawn, as only the PetStone case sets it and a reused boss could still carry
  // an old amount.
  unit->_isDropPetStone = 0;
  unit->_isDropRelics = type == eStageType::Relics;
  int32_t chance = BelowRunBest(*data) ? Factor(_dropRateValue, kBossDrop) : kBossDrop;
  const int32_t best = data->GetBestWave();
  const float grow = 1.0f + 0.2f * static_cast<float>(group);

  engine::Vector3 position;
  switch (type) {
    case eStageType::None:
      // Two steps ease the early game: up to best stage 10 a boss has 0.7 x HP and 0.3 x damage,
      // from 11 to 50 0.7 x and 0.45 x, and above that full strength.
      if (best <= kNoviceBest) {
        SetHp(*unit, ScaleToInt64(unit->_stats._hp, 0.7f));
        unit->_stats._damage = ScaleToInt64(data->GetBossEnemyDamage(), 0.3f);
      } else if (best <= 50) {
        SetHp(*unit, ScaleToInt64(unit->_stats._hp, 0.7f));
        unit->_stats._damage = ScaleToInt64(unit->_stats._damage, 0.45f);
      }
      if (!RandomTilePosition(position)) return Refuse(key, obj, "no tiles");
      break;
    case eStageType::Item:
      unit->_isDropGold = false;
      // The roll is 1 to 1000 and passes when at most the chance, so 1000 always drops; the 1001
      // further down has the same effect.
      chance = 1000;
      break;
    case eStageType::SkillBook:
      SetHp(*unit, ScaleToInt64(unit->_stats._hp, 0.35f));
      unit->_isDropGold = false;
      chance = 0;
      break;
    case eStageType::Relics:
    case eStageType::PetStone: {
      // Size grows by a fifth per group: 1.0, 1.2, 1.4.
      ts->SetLocalScale({grow, grow, grow});
      SetHp(*unit, data->GetRelicsBossHp(group));
      unit->_stats._damage = data->GetRelicsBossDamage(group);
      const int32_t quest = data->GetQuestStep();
      if (type == eStageType::Relics && group == 0 && (quest == 7 || quest == 8)) {
        // The guide quest's first relic boss is one the new player can beat.
        SetHp(*unit, 500);
        unit->_stats._damage = 20;
      }
      if (type == eStageType::PetStone) unit->_isDropPetStone = group + 1;
      unit->_isDropGold = false;
      chance = 0;
      break;
    }
    case eStageType::BossEq: {
      ts->SetLocalScale({2.0f, 2.0f, 2.0f});
      const int32_t b = LocalPrefsEx::getInt("BOSS_EQ_STAGE", 0);
      SetHp(*unit, data->GetBossStageHp(b));
      unit->_stats._damage = data->GetBossStageDamage(b);
      unit->_isDropGold = false;
      chance = 1001;
      break;
    }
    case eStageType::Gold:
      chance = 0;
      break;
    default:
      break;
  }
  // On the main line point is null and position already holds the tile drawn above; in unplaced
  // stages position is never used.
  if (point) position = point->position();
  if (placed) ts->SetPosition(position);

  if (data->_dropRate != -1) chance = data->_dropRate;
  unit->_isDropItem = DropRoll(chance);
  // Overrides even a chance of 0, so a beginner's boss drops an item in every stage type.
  if (best <= kNoviceBest) unit->_isDropItem = true;
  obj->SetActive(true);
}
