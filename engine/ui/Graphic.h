#pragma once
// Base of what a canvas shows: colour, raycast target and material. The renderer colour is what
// cross-fades (selection tints, toggle marks) multiply in; fades apply at once.
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/render/Material.h"
#include "engine/ui/UIBehaviour.h"

namespace engine::ui {

class Canvas;

class Graphic : public UIBehaviour {
 public:
  Color color() const { return color_; }
  void SetColor(Color c) { color_ = c; }
  // The colour's alpha alone.
  float alpha() const { return color_.a; }
  void SetAlpha(float a) { color_.a = a; }
  bool raycastTarget() const { return raycastTarget_; }
  void SetRaycastTarget(bool v) { raycastTarget_ = v; }

  // Null: the default UI material.
  const render::MaterialPtr& material() const { return material_; }
  void SetMaterial(render::MaterialPtr m) { material_ = std::move(m); }
  bool isGrey() const { return material_ && material_->grey; }

  Color rendererColor() const { return rendererColor_; }
  void CrossFadeColor(Color target, float duration = 0.0f, bool ignoreTimeScale = true, bool useAlpha = true);
  void CrossFadeAlpha(float alpha, float duration = 0.0f, bool ignoreTimeScale = true);

  // Colour x renderer colour, with the alpha also x the combined canvas groups.
  Color visibleColor() const;
  float visibleAlpha() const { return visibleColor().a; }

  // The nearest canvas on or above the object.
  Canvas* canvas() const;
  // Whether a point in the object's space hits this graphic (its rectangle by default).
  virtual bool ContainsLocalPoint(Vector2 local) const;
  virtual void SetNativeSize() {}

 protected:
  bool WantsFrameCalls() const override { return false; }

 private:
  Color color_ = Color::white();
  Color rendererColor_ = Color::white();
  render::MaterialPtr material_;
  bool raycastTarget_ = true;
};

}  // namespace engine::ui
