/*
 * Reads a key's text from the language manager at call time; the floating message is worded by
 * that same read.
 */
#include "screens/ScreenViews.h"

#include "framework/LanguageManager.h"
#include "framework/MNRes.h"

namespace kelvaris::screens {

std::string LocalText(std::string_view key) {
  auto language = LanguageManager::Instance();
  return language ? language->GetText(key) : std::string();
}

void FloatText(std::string_view key) { MNRes::ShowSimpleAleart(LocalText(key)); }

}  // namespace kelvaris::screens
