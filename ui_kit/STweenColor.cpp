/*
 * Applies the base class's clock to a colour, writing the start colour at each play before the
 * tween is made. The graphic takes precedence; the sprite renderer gets the colour only when there
 * is no graphic, and with neither nothing is written.
 */
#include "ui_kit/STweenColor.h"

#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Graphic.h"

void STweenColor::Start() {
  graphic = GetComponent<engine::ui::Graphic>();
  renderer = GetComponent<engine::render::SpriteRenderer>();
}

void STweenColor::Restore() {
  STweenBase::Restore();
  SetValue(start);
}

void STweenColor::PlayTween() {
  STweenBase::PlayTween();
  SetValue(start);
  MakeValue();
}

void STweenColor::SetValue(engine::Color color) {
  if (engine::ui::Graphic* g = graphic.get()) {
    g->SetColor(color);
  } else if (engine::render::SpriteRenderer* r = renderer.get()) {
    r->SetColor(color);
  }
}
