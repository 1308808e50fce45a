/*
 * A routine started in Awake calls RefreshTarget over and over, which either hides _goRoot or
 * shows it and moves the marker to the target's HP bar.
 */
#include "battle/feedback/SpriteTarget.h"

#include "battle/units/Entity.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

void SpriteTarget::Awake() {
  ins = this;
  _transform = transform();
  StartRoutine(RefreshLoop());
}

engine::Routine SpriteTarget::RefreshLoop() {
  for (;;) {
    RefreshTarget();
    co_await engine::WaitForSeconds{kRefreshInterval};
  }
}

void SpriteTarget::RefreshTarget() {
  const Entity* entity = _entity.get();
  const Entity* target = entity ? entity->GetTargetEntity() : nullptr;
  engine::SceneObject* root = _goRoot.get();
  // A null unit gives a null target, so the test stops before it reads through entity.
  if (!target || entity->IsDeath() || !entity->gameObject()->activeInHierarchy()) {
    if (root) root->SetActive(false);
    return;
  }
  if (root) root->SetActive(true);
  if (engine::Transform* own = _transform.get()) own->SetPosition(target->GetHpBarPosition());
}
