#pragma once
// The thunder ball, from the pool "FX_ThunderTrap": circles its caster and, every _attackCoolMax seconds, zaps
// a random unit inside its circle and starts a chain lightning there with a chain of its own (two balls start
// separate chains, so one unit can be hit by both). With nobody inside, the gathered time stays: the ball zaps
// in the first frame a unit is inside. It returns through its template's PushObject (a timed return, or the
// caster's clean-up); when the caster's object goes inactive the ball only switches itself off.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "battle/effects/FxSkill.h"
#include "engine/core/Ref.h"

namespace engine {
class SceneObject;
class Transform;
}  // namespace engine
class AtkColl;
class Entity;
struct SpecSkillMetaData;

class FX_ThunderTrap : public FxSkill {
 public:
  static constexpr std::string_view kPoolName = "FX_ThunderTrap";
  static constexpr float kZapShown = 0.35f;
  // Template values of the built template.
  static constexpr float kTemplateRadius = 2.5f;
  static constexpr float kTemplateLife = 6.0f;

  // Builds the template under the pool name: the component, its circle "AtkColl", its zap graphic "FxChain"
  // and the timed return.
  static void Build(engine::SceneObject& root, std::string_view poolName = kPoolName);

  // Sets the ball up for the caster with the skill's row, which its chains use.
  void Init(Entity* entity, std::shared_ptr<const SpecSkillMetaData> row);
  // The zap: nothing while nobody is inside.
  void Attack();
  // Points the shown zap graphic at the zapped unit, stretched to the distance measured at the zap.
  void UpdateChain();
  // Steers toward the caster at _angle degrees per second and advances at _moveSpd.
  void UpdateHomingMove(float dt);
  // Back through the template's PushObject.
  void RemoveObject() override;

  // ---- Fields
  float _moveSpd = 6.0f;        // template value
  float _attackCoolMax = 0.5f;  // template value
  float _angle = 360.0f;        // template value
  float _attackCool = 0.0f;
  engine::Ref<engine::Transform> _tsHero;
  engine::Ref<engine::Transform> _transform;
  engine::Ref<AtkColl> _atkColl;
  float _tempDistance = 0.0f;
  engine::Ref<engine::Transform> _tsFxChain;
  engine::Ref<Entity> _entity;
  engine::Ref<Entity> _target;
  std::shared_ptr<const SpecSkillMetaData> _specSkillData;

 protected:
  void Update() override;

 private:
  bool ChainShown() const;
  void ShowChain(bool show);

  std::string zapId_;
  std::vector<Entity*> inside_;  // reused by Attack
};
