/*
 * Builds the two panels closed, hands the patch-note panel to both the options panel and the menu,
 * and last connects the menu's options button. The button must already be on the canvas, since it
 * is looked up there and not made.
 */
#include "screens/OptionsBuild.h"

#include "engine/core/Debug.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "screens/CvsInven.h"
#include "screens/PopupOption.h"
#include "screens/PopupUpdateNote.h"
#include "screens/ScreenBuild.h"
#include "ui_kit/UIFade.h"

namespace kelvaris::screens {

void BuildOptions(ScreenContext& context) {
  SceneObject* panel = Panel(context.canvas, "_popupOption", {0, 0}, {1000, 1500});
  PopupOption* option = PopupOption::Build(*panel);
  panel->SetActive(false);

  SceneObject* notesPanel = Panel(context.canvas, "_popupUpdateNote", {0, 0}, {1000, 1300});
  notesPanel->SetActive(false);
  PopupUpdateNote* notes = PopupUpdateNote::Build(*notesPanel);
  option->popupUpateNote = notes;
  context.menu->_popupUpdateNote = notes;

  SceneObject* button = context.canvas->FindChild("side/btnOption");
  auto* open = button ? button->GetComponent<engine::ui::Button>() : nullptr;
  // Both panels are built and linked by now, so a missing button costs only this way of opening
  // the options.
  if (!open) {
    Debug::LogWarning("BuildOptions: no options button on the menu");
    return;
  }
  // The listener holds a Ref, so a tap after the panel is gone does nothing.
  engine::Ref<SceneObject> target(panel);
  open->onClick.Add([target] {
    if (SceneObject* p = target.get()) UIFade::SetActiveFx(*p, true);
  });
}

}  // namespace kelvaris::screens
