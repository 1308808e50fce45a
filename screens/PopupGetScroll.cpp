#include "screens/PopupGetScroll.h"

#include <string>

#include "engine/tween/Tween.h"
#include "engine/ui/Text.h"
#include "framework/LanguageManager.h"
#include "ui_kit/UIFade.h"

void PopupGetScroll::Init(int32_t cnt) {
  UIFade::SetActiveFx(*gameObject(), true);
  const std::string text = "x" + std::to_string(cnt);
  if (auto language = LanguageManager::Instance()) {
    language->SetText(_txtCnt.get(), text);
  } else if (auto* label = _txtCnt.get()) {
    label->SetText(text);
  }
  engine::Ref<PopupGetScroll> self(this);
  engine::tween::NewSequence().SetTarget(gameObject()).InsertCallback(kShowSeconds, [self] {
    if (PopupGetScroll* popup = self.get()) UIFade::SetActiveFx(*popup->gameObject(), false);
  });
}
