#pragma once
// The skill caster of a unit: mana, the cast gate and the cast routines, and what the casts left on the
// field.
#include "data/spec/eSkillType.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class Entity;
struct SpecSkillMetaData;

// pending: mana, the cast gate, the cast routines and the spawned effects
class SkillEntity : public engine::Component {
 public:
  // Binds the caster to the unit and fills its mana; run by every enable step of the unit.
  void Init(Entity* entity) {
    // pending: the mana refill
    _entity = entity;
  }
  // Clears what the casts left on the field.
  void RemoveAllSpawnedSkill() {
    // pending: the spawned effects, area attacks and clones
  }
  // Casts the skill (force: without the gate's mana and cool-down).
  void OnSkill(eSkillType type, bool force) {
    // pending: the cast
    (void)type, (void)force;
  }
  // The cast gate; the row is not consulted.
  bool CheckSkill(eSkillType type, const SpecSkillMetaData* row) {
    // pending: the gate
    (void)type, (void)row;
    return false;
  }
  bool IsSkillPlaying() const { return _isSkillPlaying; }
  void SetSkillPlaying(bool playing) { _isSkillPlaying = playing; }

  engine::Ref<Entity> _entity;
  bool _isSkillPlaying = false;
};
