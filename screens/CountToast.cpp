/*
 * Fades a toast in with its count and schedules the fade-out. The text goes through the language
 * manager when there is one and straight to the label otherwise; the fade-out is a callback on a
 * sequence tied to the toast's object.
 */
#include "screens/CountToast.h"

#include <string>

#include "engine/core/Component.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Text.h"
#include "framework/LanguageManager.h"
#include "ui_kit/UIFade.h"

namespace kelvaris::screens {

void ShowCountToast(engine::Component& toast, const engine::Ref<engine::ui::Text>& label, int32_t cnt, float seconds) {
  UIFade::SetActiveFx(*toast.gameObject(), true);
  const std::string text = "x" + std::to_string(cnt);
  if (auto language = LanguageManager::Instance()) {
    language->SetText(label.get(), text);
  } else if (auto* l = label.get()) {
    l->SetText(text);
  }
  // The toast may be destroyed before the time is up, so the callback checks a Ref.
  const engine::Ref<engine::SceneObject> obj(toast.gameObject());
  engine::tween::NewSequence().SetTarget(toast.gameObject()).InsertCallback(seconds, [obj] {
    if (engine::SceneObject* o = obj.get()) UIFade::SetActiveFx(*o, false);
  });
}

}  // namespace kelvaris::screens
