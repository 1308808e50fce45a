/*
 * Fills a message box from its arguments and runs its buttons. ShowPop gets an instance and hands
 * everything to Show, which opens the box and then sets labels, visibility and callbacks. A button
 * click plays the sound, runs the callback and only then hides the box.
 */
#include "ui_kit/MessagePop.h"

#include "engine/ui/Text.h"
#include "framework/LanguageManager.h"
#include "framework/MNSound.h"

namespace {

// The current language's font and the text; without a language manager, the text alone.
void SetLabel(engine::ui::Text* label, const std::string& text) {
  if (!label) return;
  if (auto lm = LanguageManager::Instance()) {
    lm->SetText(label, text);
  } else {
    label->SetText(text);
  }
}

void PlayClick() {
  // Without an MNSound instance the click is silent and the button's action still runs.
  if (auto sound = MNSound::ins) sound->PlaySound("click", 1.5f);
}

}  // namespace

MessagePop* MessagePop::ShowPop(const std::string& title, const std::string& msg, Caption leftBtnText,
                                DelOnClickButton leftBtnCallback, Caption rightBtnText,
                                DelOnClickButton rightBtnCallback, bool canClose) {
  auto* pop = GetInstantiateComponent<MessagePop>(kPath);
  if (!pop) return nullptr;
  pop->Show(title, msg, std::move(leftBtnText), std::move(leftBtnCallback), std::move(rightBtnText),
            std::move(rightBtnCallback), canClose);
  return pop;
}

void MessagePop::Show(const std::string& title, const std::string& msg, Caption button1Text_,
                      DelOnClickButton button1Callback, Caption button2Text_, DelOnClickButton button2Callback,
                      bool canClose) {
  UEPopup::Show(DEFAULT_TWEEN_DURATION, true);
  SetLabel(titleText.get(), title);
  SetLabel(messageText.get(), msg);
  if (auto* o = button1Object.get()) o->SetActive(button1Text_.has_value());
  // A missing caption also writes an empty text, so the hidden button keeps no label from an
  // earlier Show.
  SetLabel(button1Text.get(), button1Text_.value_or(""));
  // Replaced on every Show, even by an empty function, so an earlier action does not linger.
  onClickButton1Callback = std::move(button1Callback);
  if (auto* o = button2Object.get()) o->SetActive(button2Text_.has_value());
  SetLabel(button2Text.get(), button2Text_.value_or(""));
  onClickButton2Callback = std::move(button2Callback);
  // One flag sets both background closing and the close button, so the two agree.
  canBackgroundClose = canClose;
  if (auto* o = clostBtnObj.get()) o->SetActive(canClose);
}

void MessagePop::Hide() { UEPopup::Hide(DEFAULT_TWEEN_DURATION, true); }

void MessagePop::OnClickButton1() {
  PlayClick();
  // Calls a copy, because the callback may replace the member while it runs, for instance through
  // Show. An empty callback is skipped and the box still hides.
  if (DelOnClickButton cb = onClickButton1Callback) cb();
  UEPopup::Hide(DEFAULT_TWEEN_DURATION, true);
}

void MessagePop::OnClickButton2() {
  PlayClick();
  if (DelOnClickButton cb = onClickButton2Callback) cb();
  UEPopup::Hide(DEFAULT_TWEEN_DURATION, true);
}
