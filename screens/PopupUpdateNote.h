#pragma once
// The patch-note panel of the lobby: this version's notes, shown at each creation of the menu canvas until
// the player closes them with the stop toggle on; closing also brings the one-time refund notice when the
// player has one not yet shown.
//
//   notes->Show();  // title 800289, notes 2000001, the toggle on when PATCH_NOTE is this version
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class SceneObject;
}
namespace engine::ui {
class ScrollRect;
class Text;
class Toggle;
}  // namespace engine::ui

class PopupUpdateNote : public engine::Component {
 public:
  engine::Ref<engine::ui::Text> title;
  engine::Ref<engine::ui::Text> content;
  engine::Ref<engine::ui::ScrollRect> scrollView;
  engine::Ref<engine::ui::Toggle> stopShowToggle;

  // Opens the panel with this version's notes; the toggle is set without raising its change.
  void Show();
  // Closes; with the toggle on, this version's notes stay closed from now on (stored at once).
  void OnClickClose();

  // The panel's tree on panel: "title", "scrollView" with "content", "stopShowToggle", "_btnClose".
  static PopupUpdateNote* Build(engine::SceneObject& panel);

 protected:
  bool WantsFrameCalls() const override { return false; }
};
