#pragma once
// The lightning stroke, from the pool "FX_ThunderStroke": a small circle hit shortly after it is placed. Its
// template returns it by a timed return.
//
// The enhanced stroke (dropped by the hero's attacks during the enhanced thunder run) deals 0.7 of the row's
// ratio, tripled while the caster holds more than 3 set items of the row's skill type; the normal stroke
// never triples.
#include <optional>
#include <string>
#include <string_view>

#include "data/spec/SpecSkillMetaData.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class SceneObject;
}
class Entity;

class FX_ThunderStroke : public engine::Component {
 public:
  static constexpr std::string_view kPoolName = "FX_ThunderStroke";
  static constexpr float kAttackDelay = 0.2f;
  static constexpr float kRadius = 2.3f;
  static constexpr float kEnhanceFactor = 0.7f;
  // Life of the template's timed return: the stroke has hit by then.
  static constexpr float kTemplateLife = 1.0f;

  // Builds the template: the component and its timed return.
  static void Build(engine::SceneObject& root);

  // Arms the stroke for caster with the skill's row (null: it deals nothing); enhanced for the hero's
  // enhanced thunder run. The row is copied: the stroke outlives the call.
  void Init(Entity* caster, const SpecSkillMetaData* row, bool enhanced);
  // The circle hit at the stroke's own position.
  void Attack();

  // ---- Fields
  engine::Ref<Entity> _entity;
  std::optional<SpecSkillMetaData> _specSkillData;
  bool _isEnhance = false;

 protected:
  bool WantsFrameCalls() const override { return false; }
};
