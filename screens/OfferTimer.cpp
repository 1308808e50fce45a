/*
 * Each step reads the seconds left afresh from local prefs and keeps no timer of its own. A 0
 * written by EndTimedOffer therefore closes the panel on the next StepTimedOffer.
 */
#include "screens/OfferTimer.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "framework/LocalPrefsEx.h"
#include "framework/Util.h"
#include "sdk/IAPManager.h"

namespace kelvaris::screens {

void ShowStorePrice(engine::ui::Text* price, std::string_view pid) {
  if (!price || !engine::Engine::Current()) return;
  const auto& prices = Zandrel::IAPManager::Instance().localizedPriceNameDic;
  const auto it = prices.find(pid);
  // An empty store text counts as no price, so the label keeps what it shows.
  if (it == prices.end() || it->second.empty() || price->text() == it->second) return;
  price->SetText(it->second);
}

void StepTimedOffer(engine::SceneObject& panel, std::string_view timerKey, engine::ui::Text* timer,
                    engine::ui::Text* price, std::string_view pid, int32_t& shownSeconds) {
  const int32_t left = LocalPrefsEx::getInt(timerKey, 0);
  // With shownSeconds at 10 and 9 left, the label is rewritten and shownSeconds becomes 9. Without
  // a timer label shownSeconds stays as it was.
  if (timer && left != shownSeconds) {
    timer->SetText(kelvaris::Util::GetReplaceTime3(left));
    shownSeconds = left;
  }
  if (left <= 0) {
    panel.SetActive(false);
    return;
  }
  ShowStorePrice(price, pid);
}

void EndTimedOffer(std::string_view timerKey) { LocalPrefsEx::setInt(timerKey, 0); }

}  // namespace kelvaris::screens
