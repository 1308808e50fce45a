#pragma once
// A companion that walks beside a hero: the player's pets, and the arena opponent's. Not a battle unit:
// no HP, never hit, never attacks. It shows its pet's skeleton at the pet's scale over a grade
// background, follows its hero at a set distance and faces the way it walks, plays a small effect when
// its pet's proc fires (the procs are the hero's), and for pets 15 and 18 shows and advances the
// cool-down counters the hero reads. Pets 13 and 14 show a marker while their low-HP buff is on.
//
// The counters are the player's plain preferences "PET_SKILL_COOL_15" and "PET_SKILL_COOL_18", read every
// frame (no cache), so the hero's resets show at once. They climb only while the player's own store has
// the pet equipped, whichever hero the companion follows; two companions of the same pet (the player's
// and the arena opponent's) therefore advance a counter twice a second.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "battle/units/eState.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Color.h"

namespace engine {
class SceneObject;
class SkeletonAnimation;
}  // namespace engine
class HeroEntity;
struct SpecPetMetaData;

class PetEntity : public engine::Component {
 public:
  static constexpr std::string_view kCoolKey15 = "PET_SKILL_COOL_15";
  static constexpr std::string_view kCoolKey18 = "PET_SKILL_COOL_18";
  // Seconds pet 15's low-HP heal needs between two uses.
  static constexpr int32_t kCoolMax15 = 30;

  // Shows the pet of row beside hero; no row hides the companion and changes nothing else.
  void RefreshPet(std::shared_ptr<const SpecPetMetaData> row, HeroEntity* hero);
  // What the companion follows (its hero).
  void SetTarget(engine::Transform* transform) { _target = transform; }
  // How close the companion stands to what it follows before it stops walking.
  void SetDistanceRange(float value) { _distanceRange = value; }
  // Plays the state's animation on track 0; nothing without a built skeleton or for the state shown now.
  void SetAnimation(eState state, bool loop);
  // Fades the skeleton out over 0.5 s, effects hidden at once.
  void OnHide();
  // Fades the skeleton in over 0.5 s; the effects show once it has faded in.
  void OnIntro();
  void SetSkeletonColor(engine::Color color);
  // The pooled "FX_Skill_Start" at the centre point when this companion shows pet petId.
  virtual void OnSkillFx(int32_t petId);
  // Destroys the companion's object.
  void RemovePet();

  // ---- Fields (the scene template or the arena spawner gives those without a default)
  engine::Ref<engine::Transform> _tsRoot;    // child "Root": mirrored to face the walking direction
  engine::Ref<engine::Transform> _tsCenter;  // child "CenterPos": parent of the proc effect
  engine::Ref<engine::Transform> _transform;
  engine::Ref<engine::Transform> _target;
  engine::Ref<engine::SkeletonAnimation> skeleton;
  float _moveSpd = 0;  // world units per second
  float _distanceRange = 0;
  engine::Ref<engine::SceneObject> _fxRoot;
  engine::Ref<engine::SceneObject> _goSkillCoolRoot;  // gauge of pets 15 and 18
  engine::Ref<engine::SceneObject> _goAtkBuffRoot;    // marker of pets 13 and 14
  engine::Ref<engine::Transform> _tsSkillCool;        // the gauge's bar: x scale is the filled fraction
  std::vector<engine::Ref<engine::SceneObject>> _fxGradeBg;  // entry i: grade i + 1
  eState _myState = eState::None;
  std::shared_ptr<const SpecPetMetaData> _specPet;
  float _coolTime = 0;  // one-second timer of the counters
  engine::Ref<HeroEntity> _hero;

 protected:
  void Awake() override;
  void Update() override;

 private:
  // One second has passed: the counter of the pet shown climbs.
  void AdvanceCounter();
  void UpdateGauges();
  // Tween id of the fades, made at the first fade (a companion may fade before its creation step).
  const std::string& FadeTweenId();

  std::string fadeTweenId_;
};
