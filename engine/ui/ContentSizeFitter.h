#pragma once
// Sizes its own rectangle to the preferred (or minimum) size of its layout group, or of its
// LayoutElement when it has no group, along the axes that fit.
#include "engine/ui/UIBehaviour.h"

namespace engine::ui {

class ContentSizeFitter : public UIBehaviour {
 public:
  enum class FitMode { Unconstrained, MinSize, PreferredSize };
  FitMode horizontalFit = FitMode::Unconstrained;
  FitMode verticalFit = FitMode::Unconstrained;

 protected:
  friend class LayoutRebuilder;
  void OnEnable() override;
  void OnDisable() override;
  bool WantsFrameCalls() const override { return false; }
  void Fit();
};

}  // namespace engine::ui
