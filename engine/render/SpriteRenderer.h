#pragma once
// A world sprite: what it shows and how it is ordered; nothing is drawn.
#include <string>

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"

namespace engine::render {

class SpriteRenderer : public Component {
 public:
  const SpritePtr& sprite() const { return sprite_; }
  void SetSprite(SpritePtr sprite) { sprite_ = std::move(sprite); }
  // "" when no sprite is set.
  const std::string& spriteName() const;
  Color color() const { return color_; }
  void SetColor(Color c) { color_ = c; }

  bool flipX = false;
  bool flipY = false;
  int sortingOrder = 0;
  std::string sortingLayerName = "Default";
  MaterialPtr material;  // null: the default sprite material

 protected:
  bool WantsFrameCalls() const override { return false; }

 private:
  SpritePtr sprite_;
  Color color_ = Color::white();
};

}  // namespace engine::render
