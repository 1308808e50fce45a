#pragma once
// A picture: sprite, how it fills its rectangle, fill amount (0..1) for filled images.
#include <string>
#include <string_view>

#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"

namespace engine::ui {

enum class ImageType { Simple, Sliced, Tiled, Filled };
enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

class Image : public Graphic {
 public:
  const render::SpritePtr& sprite() const { return sprite_; }
  void SetSprite(render::SpritePtr s) { sprite_ = std::move(s); }
  // "" when no sprite is set.
  const std::string& spriteName() const;
  // From the registry; an unknown name clears the sprite (logged) and answers false.
  bool SetSpriteByName(std::string_view name);

  float fillAmount() const { return fillAmount_; }
  void SetFillAmount(float v);  // clamped to 0..1

  ImageType type = ImageType::Simple;
  FillMethod fillMethod = FillMethod::Radial360;
  int fillOrigin = 0;
  bool fillClockwise = true;
  bool fillCenter = true;
  bool preserveAspect = false;

  // The rectangle takes the sprite's pixel size (scaled by the canvas's reference pixels per unit).
  void SetNativeSize() override;

 private:
  render::SpritePtr sprite_;
  float fillAmount_ = 1.0f;
};

}  // namespace engine::ui
