#pragma once
// The player's hero unit on the stage (and, as a copy unit, the arena opponent's).
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "battle/units/Entity.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"

namespace engine {
class SceneObject;
namespace render {
class TrailRenderer;
}
}  // namespace engine
class PetEntity;

// pending: trails, skeleton, wings, pets and relic effect of the hero unit
class HeroEntity : public Entity {
 public:
  // Shows the trail of the hero and loads its skeleton and appearance.
  void SetHeroSkeleton(int32_t idx) override {
    // pending: the trails and the skeleton load
    (void)idx;
  }
  // Shows the relic-17 effect while that relic is equipped in the current preset.
  void RefreshReleics() {
    // pending: the relic effect object
    ++relicRefreshCount;
  }
  // Shows the wing picture of the store's equipped wing (none for wing 0).
  void RefreshWing() {
    // pending: the wing pictures
    ++wingRefreshCount;
  }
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
  // The skills changed: the reserved slot starts over.
  void SkillEquipped() { reservedSkillIndex = 0; }
  // The free repeat of a double cast: one frame, then the type's delay.
  engine::Routine WaitForSkillEnd(eSkillType type);
  // The pets that strike every second (11, 12, 16, 17).
  void PetAttack();
  // Pets 19 and 20 on an attack: a free assassin or fire skill.
  void AttackPetRandomSkill();
  // Pets 6 and 8 on an attack, then pets 19 and 20.
  void AttackPetProcs();
  // The companion of pet petId plays its proc effect.
  void ShowPetSkillFx(int32_t petId);
  // The enhanced thunder run on or off: every skill refused, extra speed, the thunder trail.
  void SetThunderRunEnhance(bool active);
  // The thunder trail in place of the normal trails, or back (the thunder trail lingers 0.5 s).
  void SetActiveTrailThunder(bool active);
  void UpdateCoolTime();

  // ---- Companions (HeroEntity_Pets.cpp)

  // Binds the equipped pets of the hero's store to the companions in order; the rest are hidden.
  void RefreshPetSetting();
  HeroEntity* AddPetEntity(PetEntity* pet);
  // Scatters the companions within 1.3 of the hero, shifted by offset.
  void ResetPetPosition(engine::Vector3 offset);
  // Companions more than 6 away come back near the hero; nothing for a clone.
  void RefreshPetPos();

  // ---- Fields of skill use and companions
  float _autoSkillCoolMax = 1.0f;  // seconds between auto-skill passes
  int32_t reservedSkillIndex = 0;  // slot 1..4 the auto-skill loop casts next; 0: none
  std::array<engine::Ref<engine::SceneObject>, 2> _goTrail;
  engine::Ref<engine::SceneObject> _goTrailRoot;
  std::array<engine::Ref<engine::SceneObject>, 2> _goPetAttakFx;  // 0: pets 11 and 17; 1: pets 12 and 16
  engine::Ref<engine::render::TrailRenderer> _trailThunderSpeed;
  std::vector<engine::Ref<PetEntity>> _petList;
  float _petCoolTime15 = 0;
  float _petCoolTime18 = 0;
  float _petDelay = 0;
  bool _isThunderRunEnhance = false;

  // ---- Pending: what the calls above were asked, recorded until the hero unit is built
  int32_t wingRefreshCount = 0;
  int32_t relicRefreshCount = 0;

 private:
  // The pass of the auto-skill loop: reserve, cast, the HP-relic extra, re-reserve.
  void AutoSkillPass(MNData& data);
  engine::RoutineHandle autoSkillRoutine_;
  std::string trailTweenId_;  // made at the first use
  std::vector<bool> skillStates_ = std::vector<bool>(4);  // reused by every readiness report
};
