#pragma once
// The HP bar above a battle unit (its template's child "HpBar"): the fill node's x scale is the unit's HP
// over its maximum, the fill sprite is the player's side's or everyone else's. Hidden from the unit's
// enable step until its first redraw.
#include <array>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"

namespace engine {
class Transform;
namespace render {
class SpriteRenderer;
}
}  // namespace engine
class Entity;

class HpBar : public engine::Component {
 public:
  // Binds the unit, picks the fill sprite by its team, redraws, then hides the bar.
  void Init(Entity* entity);
  // Shows the bar and redraws the fill; run after every HP change. No HP (or none left) draws an empty
  // fill, and so does a maximum of 0 or less; HP above the maximum draws wider than full.
  void RefreshHp();
  // Shows or hides the first child of the bar's node.
  void SetActiveHpBar(bool active);

  engine::Ref<engine::Transform> _tsHpBar;  // the fill node
  engine::Ref<Entity> _entity;
  // [0] the player's side, [1] every other team.
  std::array<engine::render::SpritePtr, 2> _sprHpBarList;
  engine::Ref<engine::render::SpriteRenderer> _sprRender;
};
