/*
 * Looks up sprites by name and sizes the image's rectangle to its sprite.
 */
#include "engine/ui/Image.h"

#include "engine/core/Debug.h"
#include "engine/render/Assets.h"
#include "engine/ui/Canvas.h"

namespace engine::ui {

const std::string& Image::spriteName() const {
  // Static, so the returned reference stays valid.
  static const std::string none;
  return sprite_ ? sprite_->name : none;
}

bool Image::SetSpriteByName(std::string_view name) {
  sprite_ = render::Assets::FindSprite(name);
  if (!sprite_) Debug::LogWarning("Image: unknown sprite " + std::string(name));
  return sprite_ != nullptr;
}

void Image::SetFillAmount(float v) { fillAmount_ = Mathf::Clamp01(v); }

void Image::SetNativeSize() {
  RectTransform* rt = rectTransform();
  if (!sprite_ || !rt) return;
  float reference = 100.0f;
  if (Canvas* c = canvas()) reference = c->referencePixelsPerUnit;
  float ratio = reference > 0.0f ? sprite_->pixelsPerUnit / reference : 1.0f;
  // Written as a negation so that NaN is caught as well as zero and negatives.
  if (!(ratio > 0.0f)) ratio = 1.0f;
  // With the anchors together, size delta is the actual size: 400 px at ratio 2 gives 200.
  rt->SetAnchorMax(rt->anchorMin());
  rt->SetSizeDelta(sprite_->size / ratio);
}

}  // namespace engine::ui
