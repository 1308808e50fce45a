#pragma once
// The patch-note panel of the lobby: this version's notes and the toggle that keeps them closed.
#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"

// pending: the patch-note panel
class PopupUpdateNote : public engine::Component {
 public:
  // Opens the panel with this version's notes.
  void Show() {
    // pending: the title and notes texts and the stop-showing toggle; meanwhile the panel opens
    gameObject()->SetActive(true);
  }

 protected:
  bool WantsFrameCalls() const override { return false; }
};
