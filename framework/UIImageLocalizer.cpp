/*
 * Start launches a routine that waits, then looks up the image and the language manager and sets
 * the matching sprite; if either is absent it ends without changing anything.
 */
#include "framework/UIImageLocalizer.h"

#include "engine/ui/Image.h"
#include "framework/LanguageManager.h"

void UIImageLocalizer::Start() { StartRoutine(Localize()); }

engine::Routine UIImageLocalizer::Localize() {
  co_await engine::WaitForSeconds{1.0f};
  image = GetComponent<engine::ui::Image>();
  engine::ui::Image* target = image.get();
  auto manager = LanguageManager::Instance();
  if (!target || !manager) co_return;
  switch (manager->Language()) {
    case Language::EN: target->SetSprite(enSprite); break;
    case Language::KR: target->SetSprite(krSprite); break;
    case Language::TC: target->SetSprite(tcSprite); break;
    case Language::SC: target->SetSprite(scSprite); break;
    case Language::JP: target->SetSprite(jpSprite); break;
    default: break;
  }
  // Reached from the default case too, so the image is enabled and resized even when its sprite
  // was kept.
  target->SetEnabled(true);
  target->SetNativeSize();
}
