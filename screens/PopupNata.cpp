/*
 * Refreshes the offer's price label each frame and starts its purchase, whose answer may come
 * after the panel is gone.
 */
#include "screens/PopupNata.h"

#include <string>

#include "engine/core/SceneObject.h"
#include "framework/Util.h"
#include "screens/LobbyRequests.h"
#include "screens/OfferTimer.h"

using kelvaris::Util;

void PopupNata::Update() { kelvaris::screens::ShowStorePrice(_txtPrice.get(), Util::kelvaris_hero_8_100); }

void PopupNata::OnClickBuy() {
  const engine::Ref<PopupNata> self(this);
  kelvaris::screens::BuyProduct(
      std::string(Util::kelvaris_hero_8_100),
      [self](bool rst, const std::string&) {
        // A failed purchase leaves the offer open for another try.
        if (!rst) return;
        if (PopupNata* panel = self.get()) panel->gameObject()->SetActive(false);
      },
      true);
}
