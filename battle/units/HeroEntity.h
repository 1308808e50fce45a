#pragma once
// The player's hero unit on the stage, the clones a skill makes of it, and (through AIEntity) the arena
// opponent. Adds to the unit base what only a hero has: the look by hero index (trail, wing, relic aura),
// its hit intake (pet counter, dodge, damage cut, boss limits, the arena's phases), regeneration, the
// procs on each attack, the low-HP pet heal and the pet revive; its skill use with the auto-skill loop,
// double cast and pet procs and strikes; and its companions.
//
// Sources by topic: HeroEntity.cpp (look, steps, hit intake, death, attack), HeroEntity_Skills.cpp (skill
// use, auto skill, pet strikes, thunder run), HeroEntity_Pets.cpp (companions).
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "battle/units/Entity.h"
#include "data/spec/eSkillType.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/routine/Routine.h"

namespace engine {
class SceneObject;
namespace render {
class TrailRenderer;
}
}  // namespace engine
class PetEntity;

class HeroEntity : public Entity {
 public:
  // Shows the trail of the hero index, then loads its skeleton.
  void SetHeroSkeleton(int32_t idx) override;
  // Index 2 has a trail of its own; a clone shows none.
  void RefreshTrail(int32_t idx);
  // Wing object i shows exactly when the data's equipped wing is i + 1; a clone shows no wing nor aura.
  void RefreshWing();
  // The aura shows exactly while relic 17 is equipped.
  void RefreshReleics();
  // Full HP and the arena's once-per-match pet effects ready again; run at every stage start.
  void ResetHero();
  // Fades the skeleton out over 0.5 s, then the companions.
  void HideHero();
  // The hero index of the unit's data (the arena shows its icon by it).
  int32_t GetHeroIndex() const;

  void UpdateEntity() override;
  void OnIntroMotion() override;
  bool BeHit(HitInfo& hitInfo) override;
  void EndAnimation(engine::TrackEntry& trackEntry) override;
  void Death() override;
  void Attack() override;

  // ---- Skill use and auto skill (HeroEntity_Skills.cpp)

  // The HUD's skill button of slot 1..4: the slot's skill, double cast allowed, reservation cleared.
  void OnClickSKill(int32_t slot);
  // One skill use: refused (silently) by CanUseSkill; past the caster's gate it plays the sound, rolls
  // pets 7 and 9 and the double cast. A gate refusal hands the type to the caster and does nothing else.
  void TryUseSkill(eSkillType type, bool recurssive, bool resetReservedSkillIndex);
  // False while stunned, for an empty slot (None) and for a clone; else whether the hero is alive.
  bool CanUseSkill(eSkillType type) const;
  // The four slots' readiness and the mana to the HUD, every frame; nothing for a clone or without a HUD.
  virtual void UpdateSkillStateUI();
  // Toggles auto skill, stores "AUTO_SKILL" and restarts the loop while the hero is active.
  void OnClickAutoSkill();
  // Restarts the auto-skill loop (at most one runs); nothing while the hero is inactive.
  void RefreshAutoSkill();
  // The auto-skill loop: a pass every _autoSkillCoolMax seconds until the hero is inactive, dead, a clone
  // or (outside an arena match) switched off.
  engine::Routine UpdateAutoSkillCheck();
  // The skills changed: the reserved slot of the automatic skill use starts over.
  void SkillEquipped() { reservedSkillIndex = 0; }
  // The free repeat of a double cast: one frame, then the type's delay. Dropped when by then the hero is
  // gone, dead or inactive, or the stage it was cast in has ended.
  engine::Routine WaitForSkillEnd(eSkillType type);
  // The pets that strike every second (11, 12, 16, 17).
  void PetAttack();
  // Pets 19 and 20 on each attack: a free assassin or fire skill.
  void AttackPetRandomSkill();
  // The companion showing the pet plays its proc effect.
  void ShowPetSkillFx(int32_t petId);
  // The enhanced thunder run on or off: the caster's gate refuses every cast while it is on; extra speed
  // and the thunder trail.
  void SetThunderRunEnhance(bool active);
  // The thunder trail in place of the normal trails, or back (the thunder trail lingers 0.5 s).
  void SetActiveTrailThunder(bool active);
  void UpdateCoolTime();

  // ---- Companions (HeroEntity_Pets.cpp)

  // Binds the equipped pets of the unit's data to the companions in order; the rest are hidden.
  void RefreshPetSetting();
  HeroEntity* AddPetEntity(PetEntity* pet);
  // Scatters the companions within 1.3 of the hero, shifted by offset.
  void ResetPetPosition(engine::Vector3 offset);
  // Companions more than 6 away come back near the hero; nothing for a clone.
  void RefreshPetPos();

  // ---- Fields
  float _autoSkillCoolMax = 0;  // seconds between two passes of the automatic skill use
  // Entry 0 the normal trail, entry 1 the trail of hero index 2.
  std::array<engine::Ref<engine::SceneObject>, 2> _goTrail;
  std::vector<engine::Ref<engine::SceneObject>> _goWing;  // entry i is wing i + 1
  // Entry 0 lit by pets 11 and 17, entry 1 by pets 12 and 16.
  std::array<engine::Ref<engine::SceneObject>, 2> _goPetAttakFx;
  engine::Ref<engine::SceneObject> _goRelics17Fx;  // aura while relic 17 is equipped
  engine::Ref<engine::SceneObject> _goTrailRoot;   // parent of the normal trails
  std::vector<engine::Ref<PetEntity>> _petList;    // the companions, in their fixed order
  float _petCoolTime15 = 0;
  float _petCoolTime18 = 0;
  engine::Ref<engine::render::TrailRenderer> _trailThunderSpeed;  // none: no thunder trail
  // Raised when the hero really dies (not for the arena's pet revive).
  engine::Event<HeroEntity*> OnDead;
  float _hpSpdHealTime = 0;  // regeneration timer, at the regeneration tempo
  float _petDelay = 0;       // pet-attack timer
  int32_t _pvpAiRankIdx = 0;      // the arena tier row of this fighter (its rank icon)
  int32_t reservedSkillIndex = 0;  // slot 1..4 the automatic skill use casts next; 0: none
  bool _pvpReborn = false;         // the arena's pet-18 revive of this match is used
  bool _pvpPetHeal = false;        // the arena's pet-15 heal of this match is used
  bool _isThunderRunEnhance = false;

 protected:
  // Reads the automatic-skill setting.
  void Awake() override;
  // The base enable, then the automatic skill loop and the companions' positions.
  void OnEnable() override;
  // A free cast of the caster, without its gate (the relic procs).
  virtual void CastForced(eSkillType type);

 private:
  void RegenerateHp();
  // The companion pet-21 counter-hit on the attacker of hit.
  void CounterHit(const HitInfo& hit);
  // The pet-15 heal after a hit the hero survived.
  void LowHpPetHeal(bool killed);
  // One pass of the auto-skill loop: reserve, cast, the HP-relic extra, re-reserve.
  void AutoSkillPass(MNData& data);

  engine::RoutineHandle autoSkillRoutine_;
  std::string trailTweenId_;  // made at the first use
  std::vector<bool> skillStates_ = std::vector<bool>(4);  // reused by every readiness report
};
