/*
 * Drives the warning with a coroutine that sets the game's time scale to 0, which the button
 * handler later undoes.
 */
#include "online/CvsGuestModePopup.h"

#include "engine/core/Time.h"
#include "framework/LocalPrefsEx.h"
#include "framework/Util.h"

void CvsGuestModePopup::Awake() { StartRoutine(CheckNextFrame()); }

engine::Routine CvsGuestModePopup::CheckNextFrame() {
  co_await engine::NextFrame{};
  if (LocalPrefsEx::getInt(kConfirmedKey, 0) == 1) {
    gameObject()->SetActive(false);
    kelvaris::Util::_dataPopupLoaded = true;
    co_return;
  }
  if (auto* popup = _goPopup.get()) popup->SetActive(true);
  engine::Time::SetTimeScale(0.0f);
}

void CvsGuestModePopup::OnClickBtn() {
  // Util supplies the scale to return to, because the engine's own value is 0 while the warning is
  // up.
  engine::Time::SetTimeScale(kelvaris::Util::GetTimeScale());
  LocalPrefsEx::setInt(kConfirmedKey, 1);
  if (auto* popup = _goPopup.get()) popup->SetActive(false);
  gameObject()->SetActive(false);
  kelvaris::Util::_dataPopupLoaded = true;
}
