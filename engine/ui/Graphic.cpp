/*
 * Works out the colour a graphic shows from its own colour, its fade colour and its canvas groups,
 * and tests points against its rectangle.
 */
#include "engine/ui/Graphic.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectGeometry.h"

namespace engine::ui {

void Graphic::CrossFadeColor(Color target, float, bool, bool useAlpha) {
  // Without useAlpha the current fade alpha is kept.
  rendererColor_ = useAlpha ? target : Color(target.r, target.g, target.b, rendererColor_.a);
}

void Graphic::CrossFadeAlpha(float alpha, float, bool) { rendererColor_.a = alpha; }

Color Graphic::visibleColor() const {
  Color c = color_ * rendererColor_;
  // Alphas multiply: 0.5 in colour, fade and groups gives 0.125.
  if (gameObject()) c.a *= CanvasGroup::CombinedAlpha(*gameObject());
  return c;
}

Canvas* Graphic::canvas() const { return gameObject() ? gameObject()->GetComponentInParent<Canvas>() : nullptr; }

bool Graphic::ContainsLocalPoint(Vector2 local) const {
  RectTransform* rt = rectTransform();
  return rt && LocalRect(*rt).Contains(local);
}

}  // namespace engine::ui
