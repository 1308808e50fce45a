#pragma once
// The full-screen loading blocker of the lobby scene.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

// pending: the blocker's canvas and its time-out
class CvsLoading : public engine::Component {
 public:
  // The blocker; null in a scene without one.
  static inline engine::Ref<CvsLoading> ins;

  // Shows or hides the blocker (hiding also stops its time-out); nothing without a blocker.
  static void SetActive(bool active) {
    if (CvsLoading* blocker = ins.get()) {
      // pending: the canvas and the time-out
      blocker->shown = active;
      ++blocker->setCount;
    }
  }

  // ---- Pending: what SetActive was asked, recorded until the blocker is built
  bool shown = false;
  int32_t setCount = 0;

 protected:
  void Awake() override { ins = this; }
};
