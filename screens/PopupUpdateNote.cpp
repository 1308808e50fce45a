/*
 * Runs the patch-note panel, whose stop toggle compares one stored number with the running
 * version. Build makes the node tree and wires the close button. Show fills the texts and derives
 * the toggle from the preference, and OnClickClose writes that preference back before it looks for
 * a pending refund notice.
 */
#include "screens/PopupUpdateNote.h"

#include "data/player/CompensationEnhanceData.h"
#include "data/player/MNData.h"
#include "engine/core/Debug.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "framework/LanguageID.h"
#include "framework/LanguageManager.h"
#include "framework/NumberUtil.h"
#include "framework/Pref.h"
#include "framework/Preference.h"
#include "screens/CompensationEnhancePop.h"
#include "screens/ScreenBuild.h"

void PopupUpdateNote::Show() {
  gameObject()->SetActive(true);
  if (auto language = LanguageManager::Instance()) {
    if (title) language->SetText(title.get(), LanguageID::local_400);
    if (content) language->SetText(content.get(), LanguageID::PatchNote);
  }
  if (auto* toggle = stopShowToggle.get()) {
    // Only an exact match ticks the toggle, so a choice stored under another version number leaves
    // it off, as does the default 0 when nothing is stored.
    toggle->SetIsOnWithoutNotify(Preference::LoadPreference(Pref::PATCH_NOTE, 0) == NumberUtil::GetVersionAsNumber());
  }
}

void PopupUpdateNote::OnClickClose() {
  gameObject()->SetActive(false);
  // With the toggle off nothing is written, so a version stored earlier survives and the toggle is
  // on again at the next Show.
  if (const auto* toggle = stopShowToggle.get(); toggle && toggle->isOn()) {
    Preference::SavePreference(Pref::PATCH_NOTE, NumberUtil::GetVersionAsNumber());
  }
  const MNData* data = MNData::ins.get();
  if (data && data->CompensatioEnhanceData && !data->CompensatioEnhanceData->hasShow) {
    CompensationEnhancePop::ShowPop();
  }
}

PopupUpdateNote* PopupUpdateNote::Build(engine::SceneObject& panel) {
  namespace s = kelvaris::screens;
  auto* notes = panel.AddComponent<PopupUpdateNote>();
  notes->title = s::Label(&panel, "title", {0, 560}, {800, 80});
  engine::SceneObject* scroll = s::Node(&panel, "scrollView", {0, 0}, {860, 980});
  notes->content = s::Label(scroll, "content", {0, 0}, {840, 980});
  auto* view = scroll->AddComponent<engine::ui::ScrollRect>();
  // The label's own rectangle is what scrolls, and the scroll node serves as its viewport.
  view->content = notes->content->gameObject()->rectTransform();
  view->viewport = scroll->rectTransform();
  view->horizontal = false;
  notes->scrollView = view;
  notes->stopShowToggle = s::MakeToggle(&panel, "stopShowToggle", {-300, -580}, {80, 80});
  s::Label(&panel, "stopShowLabel", {-80, -580}, {340, 60});
  auto* close = s::MakeButton(&panel, "_btnClose", {250, -580}, {260, 100}, "OK");
  // The handler looks the panel up through the Ref at each click and does nothing once it is gone.
  engine::Ref<PopupUpdateNote> self(notes);
  close->onClick.Add([self] {
    if (PopupUpdateNote* n = self.get()) n->OnClickClose();
  });
  return notes;
}
