#pragma once
// Swaps its image for the current language's sprite, once, 1 s of game time after it first runs, then
// enables the image at the sprite's native size. DE, RU, VI (and any language without a sprite here)
// keep the sprite the scene gave.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/routine/Routine.h"

namespace engine::ui {
class Image;
}

class UIImageLocalizer : public engine::Component {
 public:
  engine::render::SpritePtr krSprite, enSprite, jpSprite, scSprite, tcSprite;
  // The image on the same object, taken when the swap runs.
  engine::Ref<engine::ui::Image> image;

 protected:
  void Start() override;

 private:
  engine::Routine Localize();
};
