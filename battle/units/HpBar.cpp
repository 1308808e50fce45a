/*
 * Draws a unit's health by scaling a fill node, after Init has bound the unit and chosen the
 * sprite for its side.
 */
#include "battle/units/HpBar.h"

#include "battle/units/Entity.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"

void HpBar::Init(Entity* entity) {
  _entity = entity;
  if (engine::render::SpriteRenderer* sprite = _sprRender.get()) {
    const bool mine = entity && entity->GetTeamType() == eTeamType::My;
    sprite->SetSprite(_sprHpBarList[mine ? 0 : 1]);
  }
  RefreshHp();
  // Has to follow RefreshHp, which switches the bar on.
  gameObject()->SetActive(false);
}

void HpBar::RefreshHp() {
  // Comes before the check below, so a bar with no unit or fill node still appears.
  gameObject()->SetActive(true);
  const Entity* entity = _entity.get();
  engine::Transform* fill = _tsHpBar.get();
  if (!entity || !fill) return;
  const int64_t hp = entity->GetHp() > 0 ? entity->GetHp() : 0;
  const int64_t max = entity->GetMaxHp();
  const float fraction = max > 0 ? static_cast<float>(hp) / static_cast<float>(max) : 0.0f;
  fill->SetLocalScale(engine::Vector3(fraction, 1.0f, 0.0f));
}

void HpBar::SetActiveHpBar(bool active) {
  engine::Transform* own = transform();
  if (own && own->childCount() > 0) own->GetChild(0)->gameObject()->SetActive(active);
}
