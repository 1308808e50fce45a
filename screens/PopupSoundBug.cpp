/*
 * Pays the jewels once and remembers it in a local preference, which both the showing of the panel
 * and the button check.
 */
#include "screens/PopupSoundBug.h"

#include "data/player/MNData.h"
#include "engine/core/Debug.h"
#include "engine/core/SceneObject.h"
#include "framework/LocalPrefsEx.h"

namespace {

// A missing key reads 0, meaning not yet paid.
bool Rewarded() { return LocalPrefsEx::getInt(PopupSoundBug::kRewardedKey, 0) == 1; }

}  // namespace

void PopupSoundBug::OnEnable() {
  if (Rewarded()) gameObject()->SetActive(false);
}

void PopupSoundBug::OnClickReward() {
  MNData* data = MNData::ins.get();
  if (Rewarded() || !data) {
    if (!data) Debug::LogWarning("PopupSoundBug: no player data for the compensation");
    // The flag stays unset here, so the reward remains claimable.
    gameObject()->SetActive(false);
    return;
  }
  // The flag goes with the grant, in one frame.
  data->AddJewel(kJewels, true, eGemConsumWhere::NONE);
  data->SaveUserDataLocal();
  LocalPrefsEx::setInt(kRewardedKey, 1);
  gameObject()->SetActive(false);
}
