/*
 * Takes a monster from sleep to its kill rewards. Each enable puts it to sleep and resets its
 * defence, and the base per-frame step runs only once the target has come within range. A hit is
 * scaled down before the base intake sees it; a death grants the drops, runs the base death and
 * then marks the player's records for saving. The rewards depend on the stage and the monster's
 * drop flags and go to the player data and the HUD, where a missing receiver does not stop the
 * rewards of the other.
 */
#include "battle/units/EnemyEntity.h"

#include <string>
#include <string_view>

#include "battle/units/HitInfo.h"
#include "data/player/DataType.h"
#include "data/player/MNData.h"
#include "engine/core/Debug.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Vector2.h"
#include "engine/num/Num.h"
#include "engine/random/Random.h"
#include "flow/CvsInGame.h"
#include "flow/MNGame.h"
#include "flow/StageBtnRoot.h"
#include "framework/LocalPrefsEx.h"
#include "framework/Util.h"

namespace {

constexpr float kBossEqDamage = 0.1f;
constexpr int32_t kBossExp = 40;
constexpr int32_t kUnitExp = 1;
constexpr int32_t kPiecesPerStoneStep = 5;
constexpr int32_t kStonesPerStep = 100;
constexpr int32_t kItemStageDrops = 4;
constexpr int32_t kBossEqDrops = 2;
constexpr float kDropScatter = 1.5f;

eStageType StageType() {
  const MNGame* game = MNGame::ins.get();
  return game ? game->_stageType : eStageType::None;
}

bool IsQuestStepCountedByKills(int32_t step) { return step == 1 || step == 5 || step == 9 || step == 10 || step == 11; }

void Skipped(std::string_view reward, std::string_view why) {
  Debug::LogWarning("kill reward skipped (" + std::string(reward) + "): " + std::string(why));
}

}  // namespace

void EnemyEntity::OnEnable() {
  Entity::OnEnable();
  _awake = false;
  const MNGame* game = MNGame::ins.get();
  // Outside the main line the fraction goes back to 0, so a monster reused from the pool does not
  // keep the one from its last stage. A value from SetDefensePer has to be set after the enable to
  // last.
  _monsterDefensePer = game && game->_stageType == eStageType::None ? game->_monsterDefensePer : 0.0f;
}

void EnemyEntity::UpdateEntity() {
  // Checked first, so a monster that wakes also acts in the same frame.
  UpdateAwakeCheck();
  if (_awake) Entity::UpdateEntity();
}

void EnemyEntity::UpdateAwakeCheck() {
  const Entity* target = _target.get();
  // Without a target it stays asleep; once awake it stays so until the next enable, however far
  // the target goes.
  if (_awake || !target) return;
  const engine::Vector3 a = target->GetCenterPosition();
  const engine::Vector3 b = GetCenterPosition();
  if (engine::Vector2::Distance({a.x, a.y}, {b.x, b.y}) <= _awakeRange) _awake = true;
}

void EnemyEntity::SetActiveAura(bool active) {
  engine::SceneObject* aura = _goAura.get();
  if (!aura) return;
  aura->SetActive(active);
  if (engine::SceneObject* eye = _goEyeFx.get()) eye->SetActive(active);
}

bool EnemyEntity::BeHit(HitInfo& hitInfo) {
  if (const MNGame* game = MNGame::ins.get(); game && game->IsHeroDeath()) return false;
  // The scalings multiply and are written into the caller's record: 1000 damage in the BossEq
  // stage with a defence of 0.2 becomes 100, then 80.
  if (StageType() == eStageType::BossEq) hitInfo.Damage(engine::num::ScaleToInt64(hitInfo.Damage(), kBossEqDamage));
  if (_monsterDefensePer != 0.0f) {
    hitInfo.Damage(engine::num::ScaleToInt64(hitInfo.Damage(), 1.0f - _monsterDefensePer));
  }
  return Entity::BeHit(hitInfo);
}

void EnemyEntity::Death() {
  const engine::Vector3 centre = GetCenterPosition();
  SetActiveAura(false);
  GrantDrops(centre);
  Entity::Death();
  // Marked now, stored once at the frame end however many monsters fall in the frame.
  if (MNData* data = MNData::ins.get()) {
    if (_isDropRelics) data->SaveLocalAtFrameEnd(DataType::Relics);
    data->SaveLocalAtFrameEnd(DataType::Skill);
    data->SaveLocalAtFrameEnd(DataType::User);
  }
}

void EnemyEntity::GrantDrops(engine::Vector3 centre) {
  MNData* data = MNData::ins.get();
  CvsInGame* hud = CvsInGame::ins.get();
  MNGame* game = MNGame::ins.get();
  const eStageType stage = StageType();
  engine::Random& random = engine::Random::Default();

  if (!data) {
    Skipped("all", "no player data");
  } else if (IsQuestStepCountedByKills(data->GetQuestStep())) {
    data->AddQuestValue();
  }

  // The last operand is the call that gives the relic, so it has to stay behind the flag and the
  // data check.
  if (_isDropRelics && data && !data->CreateRandomRelics()) Skipped("relic", "no relic to give");

  if (stage != eStageType::SkillBook && data) data->AddExp(_unitType == eUnitType::Boss ? kBossExp : kUnitExp);

  // The HUD shows pieces for any count but 0, while stones are added only for 1 to 5. A count of 3
  // gives 15 pieces and 300 stones; a count of 6 gives 30 pieces and no stones.
  if (const int32_t n = _isDropPetStone; n != 0) {
    if (hud) {
      hud->CreatePetStone(centre, n * kPiecesPerStoneStep);
    } else {
      Skipped("pet-stone pieces", "no HUD");
    }
    if (data && n >= 1 && n <= 5) data->AddPetStone(n * kStonesPerStep);
  }

  if (stage == eStageType::CowStage) {
    const auto& odds = kelvaris::Util::SET_ITEM_DROP_PERCENT_VALUE;
    const int32_t diff = game ? game->_cowRoomDiff : 0;
    // The difficulty is the index into the odds, so one outside the table is logged and nothing is
    // drawn.
    if (diff < 0 || static_cast<size_t>(diff) >= odds.size()) {
      Skipped("set item", "no odds for cow-room difficulty " + std::to_string(diff));
    } else if (random.Range(0, odds[static_cast<size_t>(diff)]) == 0) {
      // The set item is counted in the game even when there is no HUD to show it.
      if (game) game->AddSetItemCow();
      if (hud) {
        hud->CreateRandItem(centre, false, true);
      } else {
        Skipped("set item", "no HUD");
      }
    }
  }

  if (_isDropItem) {
    if (stage == eStageType::BossEq) {
      // The highest cleared difficulty, stored as difficulty + 1; it never goes down.
      const int32_t cleared = LocalPrefsEx::getInt("BOSS_EQ_STAGE", 0) + 1;
      if (LocalPrefsEx::getInt("BOSS_EQ_STAGE_CLEAR", 0) < cleared) {
        LocalPrefsEx::setInt("BOSS_EQ_STAGE_CLEAR", cleared);
        if (StageBtnRoot* panel = StageBtnRoot::ins.get()) panel->RefreshBoss();
      }
    }
    // The cleared difficulty above is stored before this check, so it does not depend on the HUD.
    if (!hud) {
      Skipped("item", "no HUD");
    } else if (stage == eStageType::Item || stage == eStageType::BossEq) {
      // These stages drop several items, each up to 1.5 away from the centre on either axis, and
      // pass false for the auto-sell choice that the single drop below reads from the preferences.
      const int32_t drops = stage == eStageType::Item ? kItemStageDrops : kBossEqDrops;
      for (int32_t i = 0; i < drops; ++i) {
        const float x = centre.x + random.Range(-kDropScatter, kDropScatter);
        const float y = centre.y + random.Range(-kDropScatter, kDropScatter);
        hud->CreateRandItem(engine::Vector3(x, y, 0.0f), false, false);
      }
    } else {
      hud->CreateRandItem(centre, LocalPrefsEx::getInt("EQ_AUTO_SELL", 0) == 1, false);
    }
  }

  if (_isDropGold) {
    if (hud) {
      hud->CreateCoin(centre, _unitType == eUnitType::Boss, 0);
    } else {
      Skipped("gold", "no HUD");
    }
  }
}
