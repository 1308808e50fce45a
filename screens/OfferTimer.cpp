#include "screens/OfferTimer.h"

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "framework/LocalPrefsEx.h"
#include "framework/Util.h"

namespace kelvaris::screens {

void ShowStorePrice(engine::ui::Text* price, std::string_view pid) {
  if (!price) return;
  std::string text = kelvaris::Util::GetInAppPriceStr(pid);
  if (!text.empty()) price->SetText(std::move(text));
}

void StepTimedOffer(engine::SceneObject& panel, std::string_view timerKey, engine::ui::Text* timer,
                    engine::ui::Text* price, std::string_view pid) {
  const int32_t left = LocalPrefsEx::getInt(timerKey, 0);
  if (timer) timer->SetText(kelvaris::Util::GetReplaceTime3(left));
  if (left <= 0) {
    panel.SetActive(false);
    return;
  }
  ShowStorePrice(price, pid);
}

void EndTimedOffer(std::string_view timerKey) { LocalPrefsEx::setInt(timerKey, 0); }

}  // namespace kelvaris::screens
