/*
 * Instantiates the toast template, writes its text and starts Life. Life is the coroutine that
 * grows the body, waits, shrinks it and ends the toast. A tap can end it early, but not until Life
 * has set canClose after the growth.
 */
#include "ui_kit/ToastPop.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"
#include "framework/LanguageManager.h"

ToastPop* ToastPop::ShowPop(LanguageID id, Duration duration) {
  auto lm = LanguageManager::Instance();
  return ShowPop(lm ? lm->GetText(id) : std::string(), duration);
}

ToastPop* ToastPop::ShowPop(const std::string& msg, Duration duration) {
  onShowPop.Invoke(msg, duration);
  auto* toast = GetInstantiateComponent<ToastPop>(kPath);
  if (!toast) return nullptr;
  toast->Show(msg, duration);
  return toast;
}

void ToastPop::Show(const std::string& msg, Duration duration) {
  if (auto* label = messageText.get()) {
    if (auto lm = LanguageManager::Instance()) {
      lm->SetText(label, msg);
    } else {
      label->SetText(msg);
    }
  }
  StartRoutine(Life(duration));
}

void ToastPop::OnClickSkip() {
  if (!canClose) return;
  // Stops Life first, or it would go on to hide the toast a second time.
  StopAllRoutines();
  OnCompleteHide({});
}

engine::Routine ToastPop::Life(Duration duration) {
  // A Duration of value 2 holds for 0.5 + 0.25 × 2 = 1 s, not counting the two scalings.
  const float hold = 0.5f + 0.25f * static_cast<float>(static_cast<int32_t>(duration));
  co_await ScaleBody(hideScale, showScale, DEFAULT_TWEEN_DURATION);
  OnCompleteShow({});
  canClose = true;
  co_await engine::WaitForSecondsRealtime{hold};
  co_await ScaleBody(showScale, hideScale, DEFAULT_TWEEN_DURATION);
  OnCompleteHide({});
}

engine::Routine ToastPop::ScaleBody(engine::Vector3 from, engine::Vector3 to, float duration) {
  float elapsed = 0.0f;
  while (elapsed < duration) {
    // Capped at duration, so the last step lands on the target scale without overshooting.
    elapsed = std::min(elapsed + engine::Time::unscaledDeltaTime(), duration);
    if (auto* body = popBody.get()) body->SetLocalScale(from + (to - from) * (elapsed / duration));
    co_await engine::WaitForEndOfFrame{};
  }
}
