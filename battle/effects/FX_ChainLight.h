#pragma once
// One link of a chain lightning, from the pool "FX_ChainLight": zaps its target and jumps on to the next unit,
// all links of one chain sharing one hit list.
//
// A link hits its target at Init and picks the next unit at once; 0.08 s later, when that unit still lives,
// it stretches its chain graphic toward it and starts the next link there. The next unit is the FIRST unit
// of the registry's enemy list (not the nearest) that lives, has not been hit by this chain and is of team
// Enemy or AI, within _attackRange of this link. So the arena opponent's chain, whose first link may hit the
// player's hero, never jumps to the player's side. Each link returns itself to its pool 2 s after Init.
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "battle/effects/FxHitList.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class SceneObject;
class Transform;
}  // namespace engine
class Entity;
struct SpecSkillMetaData;

class FX_ChainLight : public engine::Component {
 public:
  static constexpr std::string_view kPoolName = "FX_ChainLight";
  static constexpr float kJumpDelay = 0.08f;
  static constexpr float kLife = 2.0f;

  // Builds the template of a link: the component and its chain graphic "FxChain".
  static void Build(engine::SceneObject& root);

  // Sets the link up for the caster's chain at target and zaps it; hitList is shared by every link of the
  // chain (null: a chain of its own).
  void Init(Entity* entity, Entity* target, std::shared_ptr<FxHitList> hitList,
            std::shared_ptr<const SpecSkillMetaData> row);
  // The hit on this link's target.
  void TargetAttack();
  // Chooses the next unit now and jumps to it 0.08 s later.
  void ChainAttack();
  // The first qualifying unit within range of this link (see above); null when none.
  Entity* GetNearTarget();

  // ---- Fields
  engine::Ref<Entity> _myEntity;
  engine::Ref<Entity> _targetEntity;
  float _attackRange = 5.0f;  // template value
  engine::Ref<engine::Transform> _tsFxChain;
  float _tempDistance = 0.0f;
  std::shared_ptr<FxHitList> _hitList = std::make_shared<FxHitList>();
  std::shared_ptr<const SpecSkillMetaData> _specSkillData;

 protected:
  bool WantsFrameCalls() const override { return false; }

 private:
  void Jump(const engine::Ref<Entity>& next);
  void ShowChain(bool show);

  std::vector<engine::Ref<Entity>> candidates_;  // reused by GetNearTarget
};
