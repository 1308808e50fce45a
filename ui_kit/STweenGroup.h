#pragma once
// Begins or restores a list of tween components at once, in list order.
#include <vector>

#include "engine/core/Ref.h"
#include "ui_kit/STween.h"

class STweenGroup : public STween {
 public:
  std::vector<engine::Ref<STween>> stweens;

  void Begin() override;
  void Restore() override;

 protected:
  bool WantsFrameCalls() const override { return false; }

 private:
  bool busy_ = false;
};
