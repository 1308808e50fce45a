/*
 * Fills a label from its text row on Start, or one frame later when no manager is registered yet.
 */
#include "framework/LocalText.h"

#include "engine/text/Format.h"
#include "engine/ui/Text.h"
#include "framework/LanguageManager.h"

void LocalText::RefreshText() {
  auto manager = LanguageManager::Instance();
  engine::ui::Text* label = _target.get();
  if (!manager || !label) return;
  std::string text = manager->GetText(_key);
  // Formatting runs only with a parameter; without one, a \"{0}\" in the row is shown as it
  // stands.
  label->SetText(_parameter.empty() ? std::move(text) : engine::text::Format(text, _parameter));
}

void LocalText::Start() {
  _target = GetComponent<engine::ui::Text>();
  if (LanguageManager::Instance()) {
    RefreshText();
  } else {
    StartRoutine(FillNextFrame());
  }
}

engine::Routine LocalText::FillNextFrame() {
  co_await engine::NextFrame{};
  RefreshText();
}
