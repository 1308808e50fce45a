#pragma once
// Base of the rows of a popup list: an index, a state, and InitItem, which the owner calls to let a
// row prepare itself.
#include "engine/core/Component.h"
#include "ui_kit/ListItemState.h"

class PopupListItem : public engine::Component {
 public:
  int index = 0;

  ListItemState State() const { return state_; }
  void SetState(ListItemState s) { state_ = s; }

  virtual void InitItem() {}

 protected:
  bool WantsFrameCalls() const override { return false; }

 private:
  ListItemState state_ = ListItemState::None;
};
