/*
 * Turns a spear toward its target once, then advances it by speed times frame time; at 37 units a
 * second, 0.1 s carries it 3.7 units.
 */
#include "battle/effects/FX_FireSpear.h"

#include "battle/effects/FxCommon.h"
#include "battle/effects/FxTemplate.h"
#include "battle/units/Entity.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

void FX_FireSpear::Build(engine::SceneObject& root) {
  root.AddComponent<FX_FireSpear>();
  FxTemplate::AddPushObject(root, kPoolName, kLife);
}

void FX_FireSpear::Init(Entity* entity, Entity* target) {
  (void)entity;
  if (!_transform) _transform = transform();
  // Without a target the spear keeps the facing it already has.
  if (target) FxCommon::FaceToward(*_transform, target->GetCenterPosition());
}

void FX_FireSpear::UpdateMove() {
  if (_transform) FxCommon::Advance(*_transform, _moveSpeed, engine::Time::deltaTime());
}
