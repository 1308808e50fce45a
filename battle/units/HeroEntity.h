#pragma once
// The player's hero unit on the stage, the clones a skill makes of it, and (through AIEntity) the arena
// opponent. Adds to the unit base what only a hero has: the look by hero index (trail, wing, relic aura),
// its hit intake (pet counter, dodge, damage cut, boss limits, the arena's phases), regeneration, the
// procs on each attack, the low-HP pet heal and the pet revive.
#include <array>
#include <cstdint>
#include <vector>

#include "battle/units/Entity.h"
#include "data/spec/eSkillType.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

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

  // The skills changed: the reserved slot of the automatic skill use starts over.
  void SkillEquipped() { reservedSkillIndex = 0; }

  // ---- Pending: skill use, pet procs and companions, built with the hero's skill and pet rules
  // The four skill slots' readiness to the HUD, every frame.
  virtual void UpdateSkillStateUI() {
    // pending: the readiness report
  }
  // The HUD's skill button of slot 1..4.
  void OnClickSKill(int32_t slot) {
    // pending: the skill use
    (void)slot;
  }
  // Toggles the automatic skill use.
  void OnClickAutoSkill() {
    // pending: the automatic skill use
  }
  // Restarts the automatic skill loop.
  void RefreshAutoSkill() {
    // pending: the automatic skill use
  }
  // Enhanced thunder-run mode on or off; the caster's gate refuses every cast while it is on.
  void SetThunderRunEnhance(bool active) {
    // pending: the run's extra move speed, the run flag and the thunder trail
    _isEnhanceSkillPlaying = active;
  }
  // The thunder trail in place of the normal trails, or back.
  void SetActiveTrailThunder(bool active) {
    // pending: the trails
    (void)active;
  }
  // Refreshes the companions from the equipped pets of the unit's data.
  void RefreshPetSetting() {
    // pending: the companions' binding
  }
  // Brings back companions that fell too far behind.
  void RefreshPetPos() {
    // pending: the companions' positions
  }
  // The pets' area attacks, once a second.
  void PetAttack() {
    // pending: the pet attacks
  }
  // Pets 19 and 20 on each attack.
  void AttackPetRandomSkill() {
    // pending: the random pet skills
  }
  // The companion showing the pet plays its proc effect.
  void ShowPetSkillFx(int32_t petId) {
    // pending: the companions' proc effect
    (void)petId;
  }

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
};
