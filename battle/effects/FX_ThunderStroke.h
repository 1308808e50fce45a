#pragma once
// The lightning stroke: a small circle hit shortly after it is placed, from the pool "FX_ThunderStroke".
#include "engine/core/Component.h"

class Entity;
struct SpecSkillMetaData;

// pending: the stroke's hit and its return to the pool
class FX_ThunderStroke : public engine::Component {
 public:
  // Arms the stroke for caster with the skill's row; enhanced for the hero's enhanced thunder run.
  void Init(Entity* caster, const SpecSkillMetaData* row, bool enhanced) {
    // pending: the stroke's hit
    (void)caster, (void)row, (void)enhanced;
  }
};
