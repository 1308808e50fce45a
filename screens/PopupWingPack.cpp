/*
 * Sells and equips one wing: the panel previews the hero, refreshes the price every frame and
 * starts the purchase. Grant is static, so the purchase callback can equip the wing even if the
 * panel has gone by then.
 */
#include "screens/PopupWingPack.h"

#include <string>

#include "data/player/MNData.h"
#include "engine/core/Debug.h"
#include "engine/core/SceneObject.h"
#include "framework/Util.h"
#include "screens/HeroPreview.h"
#include "screens/LobbyRequests.h"
#include "screens/OfferTimer.h"
#include "screens/PopupRebirth.h"

using kelvaris::Util;

bool PopupWingPack::Grant() {
  MNData* data = MNData::ins.get();
  if (!data) {
    Debug::LogError("PopupWingPack: no player data; wing 8 is not equipped");
    return false;
  }
  data->SetEqWing(kWing);
  // Saved after the wing is set, so the local save already holds it.
  data->SaveUserDataLocal();
  if (PopupRebirth* rebirth = PopupRebirth::ins.get()) rebirth->Init();
  return true;
}

void PopupWingPack::OnEnable() {
  if (MNData* data = MNData::ins.get()) kelvaris::screens::ShowHeroPreview(_wingPreview.get(), data->GetHeroIdx());
}

void PopupWingPack::Update() { kelvaris::screens::ShowStorePrice(_txtPrice.get(), Util::kelvaris_wing_8_100); }

void PopupWingPack::OnClickBuy() {
  const engine::Ref<PopupWingPack> self(this);
  kelvaris::screens::BuyProduct(std::string(Util::kelvaris_wing_8_100), [self](bool rst, const std::string&) {
    // A failed purchase leaves the panel open and the player data untouched.
    if (!rst) return;
    Grant();
    if (PopupWingPack* panel = self.get()) panel->gameObject()->SetActive(false);
  });
}
