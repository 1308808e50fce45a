#pragma once
// The skill caster every battle unit carries: its mana (SkillStats), the cast gate, the dispatch of a skill
// type to its cast routine, and the bookkeeping of what the casts leave on the field (effect objects, area
// attacks, clones, the running dash or thunder run). The hero and the arena opponent cast through it;
// monsters and the fire-tornado summon only keep mana.
//
// Sources by topic: SkillEntity.cpp (mana, gate, dispatch, landing point, clean-up), SkillEntity_Dash.cpp
// (the dash strikes: back stab, fire dash, thunder back attack). The other cast routines are built with
// their skill families.
//
// Casts: a non-forced cast routine runs the gate for its own type and pays the row's cost
// (SpecSkillMetaData::GetNeedManaa); a forced cast (double casting, relic and pet procs, follow-ups inside
// skills) skips both and is never the enhanced form. A routine that finds neither its unit nor (where it
// needs one) the target, or a type without a skill row, does nothing, pays nothing and logs one line.
//
// Spawned objects are held as (object, pool use), so the clean-up never touches a pooled copy that was
// handed to another user since; finished entries are dropped as the list grows.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "battle/skills/SkillStats.h"
#include "data/spec/eSkillType.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "framework/MNPoolHandle.h"

namespace engine {
class SceneObject;
}
class Entity;
class MNData;
struct SpecSkillMetaData;

class SkillEntity : public engine::Component {
 public:
  using SkillRow = std::shared_ptr<const SpecSkillMetaData>;

  // ---- Fields
  // Every effect object, area attack and clone the casts spawned, in spawn order, with the pool use it was
  // spawned for.
  std::vector<MNPoolHandle> spawnedSkillObjects;
  engine::Ref<Entity> _entity;
  bool _isSkillPlaying = false;
  SkillStats _skillStats;
  std::vector<engine::Ref<Entity>> _copyList;  // live clones
  // Damage ratio of the last non-forced blossom strike cast with at least 10 mana; forced ones reuse it.
  float _cherryBlossomBlowDamagePerTemp = 0.0f;
  int32_t _thunderAttackIdx = 0;
  std::vector<engine::Ref<Entity>> _thunderAttackEnemyList;
  engine::Ref<MNData> binded;  // the unit's data model, cached by GetData

  // ---- Binding and data
  // Binds the caster to the unit and fills its mana to the maximum of this moment; every enable of the unit
  // runs it. The data model is read afresh afterwards.
  void Init(Entity* entity);
  // The unit's data model (the player's, or the arena opponent's); null without a unit or a model.
  MNData* GetData();

  // ---- Mana
  int32_t GetMaxMana();
  float GetManaSpeed();  // per second
  float GetMana() const { return _skillStats._mana; }
  // 0 while the maximum is 0 or less.
  float GetManaPercent();
  float GetSkillCoolPercent() const;
  // Adds the amount (negative takes mana away, without a floor), then caps at the maximum.
  void AddMana(float amount);
  // One frame of regeneration on scaled time, capped at the maximum; the per-frame step.
  void UpdateMana();

  bool IsSkillPlaying() const { return _isSkillPlaying; }
  void SetSkillPlaying(bool playing) { _isSkillPlaying = playing; }

  // ---- The cast gate; it changes nothing, so it may run any number of times a frame.
  // False for a clone or while an enhanced skill plays; for a castable type the type's check with the type's
  // own skill row (the row argument is not consulted); true for the passives 100..102; false otherwise.
  bool CheckSkill(eSkillType type, const SpecSkillMetaData* row);
  // Each first refuses with relic 17 equipped, without a target or while a skill plays; then its own
  // condition; then mana >= the cost (the blossom strike: 10).
  bool CheckAssassinBackStun(const SpecSkillMetaData& row);     // target not an end marker
  bool CheckAssassinKnifeBlades(const SpecSkillMetaData& row);  // target within 4
  bool CheckAssassinSpear(const SpecSkillMetaData& row);
  bool CheckAssassinProjectile(const SpecSkillMetaData& row);
  bool CheckAssassinCopy(const SpecSkillMetaData& row);
  bool CheckAssassinBlow(const SpecSkillMetaData& row);  // enhanced, or the target's centre within 3.5
  bool CheckFireBall(const SpecSkillMetaData& row);
  bool CheckFireMeteor(const SpecSkillMetaData& row);
  bool CheckFireOrb(const SpecSkillMetaData& row);
  bool CheckFireDash(const SpecSkillMetaData& row);  // target not an end marker and within 7.5
  bool CheckFireTornado(const SpecSkillMetaData& row);
  bool CheckFireBoom(const SpecSkillMetaData& row);
  bool CheckThunderBackAttack(const SpecSkillMetaData& row);
  bool CheckThunderStroke(const SpecSkillMetaData& row);
  bool CheckThunderChainBall(const SpecSkillMetaData& row);
  bool CheckThunderRun(const SpecSkillMetaData& row);
  bool CheckCherryblossomblow(const SpecSkillMetaData& row);

  // ---- Casting
  // Fetches the type's skill row and runs its cast routine; no gate here (the routine runs it unless
  // forced). Passives and other values do nothing.
  void OnSkill(eSkillType type, bool force);

  // The enhanced form of a cast: more than 5 set items of the row's type, and not forced.
  bool IsEnhancedCast(const SpecSkillMetaData& row, bool force);

  // The dash strikes (SkillEntity_Dash.cpp): vanish, land 0.25 s later behind the target and strike it; a kill
  // refunds the cost and casts the family's follow-up.
  void OnAssassinBackStun(const SkillRow& row, bool force);
  void OnFireDash(const SkillRow& row, bool force);
  void OnThunderBackAttack(const SkillRow& row, bool force);

  // ---- Pending: the cast routines of the skill families, each built by its own family
  void OnAssassinKnifeBlades(const SkillRow& row, bool force, bool secondUse);
  void OnAssassinSpear(const SkillRow& row, bool force);
  void OnAssassinProjectile(const SkillRow& row, bool force);
  void OnAssassinCopy(const SkillRow& row, bool force);
  void OnAssassinBlow(const SkillRow& row, bool force);
  // The fire family (SkillEntity_Fire.cpp): 5 balls 0.08 s apart (9 with relic 7), the meteor (on the unit
  // itself without a target), 1 orb or 4 enhanced ones, 1 tornado (2 with relic 11), the boom (paid after
  // its effect exists).
  void OnFireBall(const SkillRow& row, bool force);
  void OnFireMeteor(const SkillRow& row, bool force);
  void OnFireOrb(const SkillRow& row, bool force);
  void OnFireTornadoe(const SkillRow& row, bool force);
  void OnFireBoom(const SkillRow& row, bool force);

  // The thunder skills and the blossom strike (SkillEntity_Thunder.cpp).
  // Three strokes 0.3 s apart (five with relic 31), each on the unit's target of its own moment.
  void OnThunderStroke(const SkillRow& row, bool force);
  // One thunder ball (two with relic 32) within 2 of the unit on each axis, at z 0.
  void OnThunderChainBall(const SkillRow& row, bool force);
  // Normal: every unit of this moment's enemy list struck once, in list order. Enhanced: the hero's
  // enhanced run for 5 s (id ThunderRunTweenId), every cast refused meanwhile.
  void OnThunderRun(const SkillRow& row, bool force);
  // One step of a normal run from `unit` on: the next live unit of the run, reached after 0.02 s and a
  // 0.05 s move, then ThunderSpeedStrike; the run ends when none is left.
  void ThunderSpeedAttack(Entity* unit, const SkillRow& row);
  void ThunderSpeedStrike(Entity* unit, engine::Vector3 landing, const SkillRow& row);
  // The end of a normal run: not playing, the thunder trail off.
  void ThunderRunFinish();
  // The blossom strike under the camera follower; its ratio grows with the mana, which goes to 0.
  void OnCherryBlossomBlow(const SkillRow& row, bool force);

  // ---- Field bookkeeping
  // Where a dash lands behind target: its position moved by (attack radius − 0.05) on each axis away from
  // the unit (+ on an axis where the two are equal), the target's z.
  engine::Vector3 GetTargetBackPos(const Entity& target) const;
  // Enters an object a cast spawned (after it is set up and active); null and an entry already held for the
  // same use are ignored.
  void AddSpawnedSkill(engine::SceneObject* obj);
  // Removes every live clone (unregistered and destroyed) and empties the list.
  void ClearCopyList();
  // Hero reset: clones removed, mana and cool time refilled; the playing flag is left alone.
  void ResetStats();
  // Stage end, arena end, a non-monster unit removed: every spawned object still this caster's and active is
  // deactivated and cancelled (FxSkill::RemoveObject); a hero's enhanced thunder run ends and its 5 s end
  // is killed; the list is emptied and the unit's enhanced-skill flag cleared.
  void RemoveAllSpawnedSkill();
  // The id of the enhanced thunder run's end: "OnThunderRunEnhance" + the caster's instance id.
  const std::string& ThunderRunTweenId();

  // What differs between the dash strikes (SkillEntity_Dash.cpp).
  struct DashMember;

  // Casts asked of this caster, refused ones included (the routines check mana and targets).
  int32_t unforcedRequests = 0;
  int32_t forcedRequests = 0;

 protected:
  void Update() override { UpdateMana(); }

 private:
  // The shared form of the three dash strikes.
  void DashStrike(const DashMember& member, const SkillRow& row, bool force);
  void DashLanding(const DashMember& member, const SkillRow& row);
  // The target when no check refuses yet (relic 17 not equipped, a unit with a target, no skill playing);
  // else null.
  const Entity* GateTarget();
  bool HasMana(int32_t cost) const { return _skillStats._mana >= static_cast<float>(cost); }
  int32_t CostOf(const SpecSkillMetaData& row);
  // Non-forced casts pay the row's cost once the cast is under way.
  void Pay(const SpecSkillMetaData& row);
  // The unit, or null (logged with the routine's name).
  Entity* UnitOrLog(const char* routine);
  // The row of type for a follow-up cast; null (logged) when the table has none.
  SkillRow FollowUpRow(eSkillType type);
  // Drops entries that no longer hold an active object of their use.
  void CompactSpawned();

  std::vector<MNPoolHandle> cleanUp_;  // reused by RemoveAllSpawnedSkill
  size_t compactAt_ = kCompactMin;
  std::string thunderRunTweenId_;
  static constexpr size_t kCompactMin = 64;
};
