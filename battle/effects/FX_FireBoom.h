#pragma once
// The fire boom of the FireBoom cast; one class serves "FX_FireBoom" and "FX_FireBoom2", each returned by
// its template's PushObject. 1.25 s after Init the whole field is blasted: the normal form hits every
// opposing unit once (a circle of radius 100 around the world origin), the enhanced form keeps that circle
// burning for 7.2 s, re-hitting each unit every 0.2 s with copies of the one hit built at the blast, then
// ends itself. A boom cancelled before its blast never blasts.
#include <string>
#include <string_view>

#include "battle/effects/FxSkill.h"
#include "engine/core/Ref.h"
#include "framework/MNPoolHandle.h"

namespace engine {
class SceneObject;
}
class Entity;

class FX_FireBoom : public FxSkill {
 public:
  static constexpr std::string_view kPoolName = "FX_FireBoom";
  static constexpr std::string_view kEnhancedPoolName = "FX_FireBoom2";
  static constexpr std::string_view kSound = "kv_sfx_ingame_skill_explosion";
  static constexpr std::string_view kEnhancedSound = "kv_sfx_ingame_ultraskill_explosion";
  static constexpr float kBlastDelay = 1.25f;
  static constexpr float kBurnTime = 7.2f;
  static constexpr float kReHitInterval = 0.2f;
  static constexpr float kRadius = 100.0f;
  // Template values: the timed returns; the enhanced one outlasts the blast and its burning field.
  static constexpr float kLife = 3.0f;
  static constexpr float kEnhancedLife = 8.5f;
  // The template of either pool name.
  static void Build(engine::SceneObject& root, std::string_view poolName);

  void Init(Entity* entity, float damagePer, bool isEnhanceSkill);
  // Ends the boom: the caster's enhanced-skill flag cleared, the boom returned, its blast and the end of
  // its burning field killed, the burning field back in its pool.
  void RemoveObject() override;

  engine::Ref<Entity> _entity;
  MNPoolHandle _goColl;  // the enhanced form's burning field; empty until its blast

 private:
  void Blast(float damagePer, bool isEnhanceSkill);
  void BindIds();

  std::string blastId_;
  std::string collId_;
};
