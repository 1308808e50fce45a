/*
 * Holds a texture and the part of it to show, and can size the element to that part in pixels.
 */
#pragma once
// A texture shown as it is (downloaded pictures).
#include "engine/render/Rect.h"
#include "engine/render/Texture.h"
#include "engine/ui/Graphic.h"

namespace engine::ui {

class RawImage : public Graphic {
 public:
  const render::TexturePtr& texture() const { return texture_; }
  void SetTexture(render::TexturePtr t) { texture_ = std::move(t); }
  render::Rect uvRect{0.0f, 0.0f, 1.0f, 1.0f};

  void SetNativeSize() override {
    RectTransform* rt = rectTransform();
    if (!texture_ || !rt) return;
    // Joined anchors make sizeDelta the full size: a 256x128 texture with uvRect.width 0.5 gives
    // 128x128.
    rt->SetAnchorMax(rt->anchorMin());
    rt->SetSizeDelta(Vector2(texture_->width * uvRect.width, texture_->height * uvRect.height));
  }

 private:
  render::TexturePtr texture_;
};

}  // namespace engine::ui
