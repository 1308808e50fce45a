/*
 * Trades a watched ad for a stretch of auto skill; any result other than Received leaves the panel
 * open and grants nothing.
 */
#include "screens/PopupAutoAds.h"

#include "engine/core/Debug.h"
#include "engine/core/SceneObject.h"
#include "flow/CvsInGame.h"
#include "framework/LocalPrefsEx.h"
#include "screens/LobbyRequests.h"
#include "ui_kit/UIFade.h"

void PopupAutoAds::OnClickAds() {
  engine::Ref<engine::SceneObject> panel(gameObject());
  kelvaris::screens::RequestRewardedAd(kPlacement, [panel](Zandrel::RewardedAdResult result) {
    if (result != Zandrel::RewardedAdResult::Received) return;
    // The time is stored before the HUD is told, so OnAutoSkill already finds it, and without a
    // HUD it is still kept.
    LocalPrefsEx::setInt(CvsInGame::kAutoAdsTimeKey, kAutoSeconds);
    if (CvsInGame* hud = CvsInGame::ins.get()) {
      hud->OnAutoSkill();
    } else {
      Debug::LogWarning("PopupAutoAds: no HUD to switch auto skill on");
    }
    if (engine::SceneObject* p = panel.get()) UIFade::SetActiveFx(*p, false);
  });
}
