#pragma once
// The menu canvas of the lobby scene: its tabs, screens, offers and notification dots.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class PopupItem;

class CvsInven : public engine::Component {
 public:
  // The menu canvas; null outside the lobby scene.
  static inline engine::Ref<CvsInven> ins;

  // The item screen.
  engine::Ref<PopupItem> _popupItem;

  // Sets the menu's notification dots from the plain preferences.
  void RefreshNoti();
  // Redraws the cells of the skill screen.
  void RefreshSkill();
};
