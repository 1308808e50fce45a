/*
 * Builds value tweens for UI elements, sprites, text meshes and rect transforms out of pairs of
 * getter and setter. The public functions only choose one of three templates: one tweens a whole
 * property, one the alpha inside a colour, one a single axis of a Vector2. Each template passes
 * the element to To both as the bound target and inside the lambdas, which hold it as a bare
 * pointer. That binding is what keeps the lambdas from being called once the element is destroyed.
 */
#include "engine/tween/UiShortcuts.h"

#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"

namespace engine::tween {

namespace {

// A value of the element through its getter and setter, bound to the element.
template <class T, class E, T (E::*Get)() const, void (E::*Set)(T)>
Tween Property(E* e, T to, float duration) {
  // A default Tween is an inactive handle, so callers can pass a missing element without checking.
  if (!e) return {};
  // The accessors are template arguments, so the lambdas carry just the pointer. Their signatures
  // must match exactly: a const getter returning T by value and a setter taking T by value.
  return To<T>(
      e, [e] { return (e->*Get)(); }, [e](T v) { (e->*Set)(v); }, to, duration);
}

// The alpha of an element that only has a colour.
template <class E>
Tween ColorAlpha(E* e, float to, float duration) {
  if (!e) return {};
  // The colour is read again at each write, so changes made to red, green and blue while the fade
  // runs are kept.
  return To<float>(
      e, [e] { return e->color().a; }, [e](float a) { e->SetColor(e->color().WithAlpha(a)); }, to, duration);
}

// One axis of a Vector2 property; the other axis is read at each write.
template <class E, Vector2 (E::*Get)() const, void (E::*Set)(Vector2)>
Tween Axis(E* e, bool y, float to, float duration) {
  if (!e) return {};
  return To<float>(
      e,
      [e, y] {
        const Vector2 v = (e->*Get)();
        return y ? v.y : v.x;
      },
      [e, y](float value) {
        // Reads the pair afresh and replaces one half: with a size of (100, 50), an x tween
        // writing 120 stores (120, 50). Tweens of x and y can therefore run on one element
        // together.
        Vector2 v = (e->*Get)();
        (y ? v.y : v.x) = value;
        (e->*Set)(v);
      },
      to, duration);
}

}  // namespace

Tween FadeAlpha(ui::CanvasGroup* group, float to, float duration) {
  return Property<float, ui::CanvasGroup, &ui::CanvasGroup::alpha, &ui::CanvasGroup::SetAlpha>(group, to, duration);
}
Tween FadeAlpha(ui::Graphic* graphic, float to, float duration) {
  return Property<float, ui::Graphic, &ui::Graphic::alpha, &ui::Graphic::SetAlpha>(graphic, to, duration);
}
// Sprites and text meshes fade through their colour, while groups and graphics above use alpha
// accessors of their own.
Tween FadeAlpha(render::SpriteRenderer* sprite, float to, float duration) { return ColorAlpha(sprite, to, duration); }
Tween FadeAlpha(render::TextMesh* text, float to, float duration) { return ColorAlpha(text, to, duration); }

// Writes alpha along with the other channels, so an alpha fade running on the same graphic
// competes with it for that channel.
Tween FadeColor(ui::Graphic* graphic, Color to, float duration) {
  return Property<Color, ui::Graphic, &ui::Graphic::color, &ui::Graphic::SetColor>(graphic, to, duration);
}
Tween FadeColor(render::SpriteRenderer* sprite, Color to, float duration) {
  return Property<Color, render::SpriteRenderer, &render::SpriteRenderer::color, &render::SpriteRenderer::SetColor>(
      sprite, to, duration);
}
Tween FadeColor(render::TextMesh* text, Color to, float duration) {
  return Property<Color, render::TextMesh, &render::TextMesh::color, &render::TextMesh::SetColor>(text, to, duration);
}

Tween FillAmount(ui::Image* image, float to, float duration) {
  return Property<float, ui::Image, &ui::Image::fillAmount, &ui::Image::SetFillAmount>(image, to, duration);
}
// Rounding happens in the slider, not in the tween: a whole-number slider moves in jumps while the
// tween goes on from its captured start.
Tween SliderValue(ui::Slider* slider, float to, float duration) {
  return Property<float, ui::Slider, &ui::Slider::value, &ui::Slider::SetValue>(slider, to, duration);
}

// Sets both axes at each write and so overrides a single-axis scroll tween running beside it.
Tween NormalizedPosition(ui::ScrollRect* scroll, Vector2 to, float duration) {
  return Property<Vector2, ui::ScrollRect, &ui::ScrollRect::normalizedPosition, &ui::ScrollRect::SetNormalizedPosition>(
      scroll, to, duration);
}
// The scroll rect has accessors for each axis, so this needs no read and rewrite of the pair.
Tween HorizontalNormalizedPosition(ui::ScrollRect* scroll, float to, float duration) {
  return Property<float, ui::ScrollRect, &ui::ScrollRect::horizontalNormalizedPosition,
                  &ui::ScrollRect::SetHorizontalNormalizedPosition>(scroll, to, duration);
}
Tween VerticalNormalizedPosition(ui::ScrollRect* scroll, float to, float duration) {
  return Property<float, ui::ScrollRect, &ui::ScrollRect::verticalNormalizedPosition,
                  &ui::ScrollRect::SetVerticalNormalizedPosition>(scroll, to, duration);
}

Tween SizeDelta(RectTransform* rect, Vector2 to, float duration) {
  return Property<Vector2, RectTransform, &RectTransform::sizeDelta, &RectTransform::SetSizeDelta>(rect, to, duration);
}
// The flag picks the axis: false for x here, true for y in the next function.
Tween SizeDeltaX(RectTransform* rect, float to, float duration) {
  return Axis<RectTransform, &RectTransform::sizeDelta, &RectTransform::SetSizeDelta>(rect, false, to, duration);
}
Tween SizeDeltaY(RectTransform* rect, float to, float duration) {
  return Axis<RectTransform, &RectTransform::sizeDelta, &RectTransform::SetSizeDelta>(rect, true, to, duration);
}
Tween AnchoredPosition(RectTransform* rect, Vector2 to, float duration) {
  return Property<Vector2, RectTransform, &RectTransform::anchoredPosition, &RectTransform::SetAnchoredPosition>(
      rect, to, duration);
}
// Only x is driven, so it can be combined with a tween of y that has another duration or ease.
Tween AnchoredPositionX(RectTransform* rect, float to, float duration) {
  return Axis<RectTransform, &RectTransform::anchoredPosition, &RectTransform::SetAnchoredPosition>(rect, false, to,
                                                                                                    duration);
}
Tween AnchoredPositionY(RectTransform* rect, float to, float duration) {
  return Axis<RectTransform, &RectTransform::anchoredPosition, &RectTransform::SetAnchoredPosition>(rect, true, to,
                                                                                                    duration);
}

}  // namespace engine::tween
