/*
 * Keeps the number of waiting claims in local prefs and pays them out one per showing. OnEnable
 * writes the days, draws, then lowers the count and calls the subclass's Grant; OnDisable shows
 * the panel again while claims remain, so two waiting claims take two showings.
 */
#include "screens/DayPassClaim.h"

#include <string>

#include "data/player/MNData.h"
#include "engine/core/Debug.h"
#include "engine/core/SceneObject.h"
#include "engine/text/Format.h"
#include "engine/ui/Text.h"
#include "framework/LanguageID.h"
#include "framework/LanguageManager.h"
#include "framework/LocalPrefsEx.h"
#include "framework/Run.h"

void DayPassClaim::AddClaim(std::string_view key) { LocalPrefsEx::setInt(key, Claims(key) + 1); }

int32_t DayPassClaim::Claims(std::string_view key) { return LocalPrefsEx::getInt(key, 0); }

void DayPassClaim::OnEnable() {
  if (engine::ui::Text* day = _txtDay.get()) {
    auto lang = LanguageManager::Instance();
    day->SetText(engine::text::Format(lang ? lang->GetText(LanguageID::local_347) : std::string("{0}"), DaysLeft()));
  }
  Draw();
  const int32_t claims = Claims(claimKey_);
  if (claims <= 0) return;
  if (!MNData::ins) {
    Debug::LogWarning("DayPassClaim: no player data; the claim waits");
    return;
  }
  // The claim goes with its grant, in this frame.
  LocalPrefsEx::setInt(claimKey_, claims - 1);
  Grant();
}

void DayPassClaim::OnDisable() {
  if (Claims(claimKey_) <= 0) return;
  // A claim that came while the panel was open: the panel comes back for it.
  engine::Ref<engine::SceneObject> panel(gameObject());
  // Waiting a frame keeps the panel from being switched on inside its own disable call. By then it
  // may be destroyed or already open, hence both checks.
  Run::NextFrame([panel] {
    if (engine::SceneObject* p = panel.get(); p && !p->activeSelf()) p->SetActive(true);
  });
}
