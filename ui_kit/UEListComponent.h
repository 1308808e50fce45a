#pragma once
// The part of a list cell the containers use: which data entry and group it shows.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class UEListComponent : public engine::Component {
 public:
  // Looked up on first use and kept.
  engine::RectTransform* RectFrame();
  int Index() const { return index; }
  void SetIndex(int v) { index = v; }
  int Group() const { return group; }
  void SetGroup(int v) { group = v; }

 protected:
  bool WantsFrameCalls() const override { return false; }

 private:
  engine::Ref<engine::RectTransform> rectFrame;
  int group = -1;
  int index = -1;
};
