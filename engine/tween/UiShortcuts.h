#pragma once
// UI-element shortcuts of the tween library: fades and tints of canvas groups, graphics (images,
// texts), sprite renderers and text meshes; fill amount, slider value, scroll position, and the size
// and anchored position of rect transforms. Each tween is bound to the element it changes, so it ends
// silently when that element is destroyed; a null element gives an inactive tween. Per-axis forms
// keep the other axis as it is at each write.
#include "engine/tween/Tween.h"

namespace engine {
class RectTransform;
namespace ui {
class CanvasGroup;
class Graphic;
class Image;
class Slider;
class ScrollRect;
}  // namespace ui
namespace render {
class SpriteRenderer;
class TextMesh;
}  // namespace render
}  // namespace engine

namespace engine::tween {

// Alpha alone; the colour channels stay.
Tween FadeAlpha(ui::CanvasGroup* group, float to, float duration);
Tween FadeAlpha(ui::Graphic* graphic, float to, float duration);
Tween FadeAlpha(render::SpriteRenderer* sprite, float to, float duration);
Tween FadeAlpha(render::TextMesh* text, float to, float duration);
// All four channels.
Tween FadeColor(ui::Graphic* graphic, Color to, float duration);
Tween FadeColor(render::SpriteRenderer* sprite, Color to, float duration);
Tween FadeColor(render::TextMesh* text, Color to, float duration);

// The image keeps its fill amount within 0..1.
Tween FillAmount(ui::Image* image, float to, float duration);
// Through SetValue: clamped (and rounded for whole numbers) by the slider, onValueChanged fired.
Tween SliderValue(ui::Slider* slider, float to, float duration);
// 0 left / bottom to 1 right / top.
Tween NormalizedPosition(ui::ScrollRect* scroll, Vector2 to, float duration);
Tween HorizontalNormalizedPosition(ui::ScrollRect* scroll, float to, float duration);
Tween VerticalNormalizedPosition(ui::ScrollRect* scroll, float to, float duration);

Tween SizeDelta(RectTransform* rect, Vector2 to, float duration);
Tween SizeDeltaX(RectTransform* rect, float to, float duration);
Tween SizeDeltaY(RectTransform* rect, float to, float duration);
Tween AnchoredPosition(RectTransform* rect, Vector2 to, float duration);
Tween AnchoredPositionX(RectTransform* rect, float to, float duration);
Tween AnchoredPositionY(RectTransform* rect, float to, float duration);

}  // namespace engine::tween
