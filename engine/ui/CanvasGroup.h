#pragma once
// A canvas group: alpha, interactability and raycast blocking for everything below it. Groups
// combine over the parents (alphas multiply, a false flag wins) up to and including the first
// group that ignores its parent groups. Disabled groups count for nothing.
#include "engine/ui/RaycastFilter.h"
#include "engine/ui/UIBehaviour.h"

namespace engine::ui {

class CanvasGroup : public UIBehaviour, public IRaycastFilter {
 public:
  // Kept as set; combined values clamp each alpha to 0..1.
  float alpha() const { return alpha_; }
  void SetAlpha(float a) { alpha_ = a; }
  bool interactable() const { return interactable_; }
  void SetInteractable(bool v) { interactable_ = v; }
  bool blocksRaycasts() const { return blocksRaycasts_; }
  void SetBlocksRaycasts(bool v) { blocksRaycasts_ = v; }
  bool ignoreParentGroups() const { return ignoreParentGroups_; }
  void SetIgnoreParentGroups(bool v) { ignoreParentGroups_ = v; }

  bool IsRaycastLocationValid(Vector2, render::Camera*) const override { return blocksRaycasts_; }

  // Over the groups on the object and above it.
  static float CombinedAlpha(const SceneObject& obj);
  static bool AllowsInteraction(const SceneObject& obj);
  static bool BlocksRaycasts(const SceneObject& obj);

 protected:
  bool WantsFrameCalls() const override { return false; }

 private:
  float alpha_ = 1.0f;
  bool interactable_ = true;
  bool blocksRaycasts_ = true;
  bool ignoreParentGroups_ = false;
};

}  // namespace engine::ui
