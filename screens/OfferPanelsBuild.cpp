#include "screens/OfferPanelsBuild.h"

#include <string>
#include <utility>

#include "engine/anim/SkeletonGraphic.h"
#include "engine/core/Debug.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "screens/CvsInven.h"
#include "screens/PopupGrowPack1.h"
#include "screens/PopupItemInfo.h"
#include "screens/PopupNata.h"
#include "screens/PopupWingPack.h"
#include "screens/ScreenBuild.h"
#include "screens/SlotItem.h"
#include "ui_kit/UIFade.h"

namespace kelvaris::screens {

namespace {

using engine::Ref;

// The offer's panel object in its menu slot; null (logged) when the menu has none there.
SceneObject* Slot(const Ref<UIFade>& slot, const char* offer) {
  if (UIFade* fade = slot.get()) return fade->gameObject();
  Debug::LogError(std::string("BuildOfferPanels: no menu panel for the ") + offer);
  return nullptr;
}

// The buy button calling the panel while it lives, the price label on it, and a close button that
// fades the panel out (the timer goes on).
template <class T>
void BuyAndClose(SceneObject* panel, T* offer, Ref<engine::ui::Text>& price) {
  const Ref<T> ref(offer);
  engine::ui::Button* buy = MakeButton(panel, "_btnBuy", {0, -520}, {360, 120});
  buy->onClick.Add([ref] {
    if (T* o = ref.get()) o->OnClickBuy();
  });
  price = Label(buy->gameObject(), "_txtPrice", {0, 0}, {360, 120});
  MakeButton(panel, "_btnClose", {400, 600}, {100, 100}, "X")->onClick.Add([panel = Ref<SceneObject>(panel)] {
    if (SceneObject* p = panel.get()) UIFade::SetActiveFx(*p, false);
  });
}

PopupItemInfo* ItemInfoPanel() {
  SceneObject* popups = SceneObject::Find("LobbyPopups");
  SceneObject* panel = popups ? popups->FindChild("PopupItemInfo") : nullptr;
  return panel ? panel->GetComponent<PopupItemInfo>() : nullptr;
}

void BuildGrowPack(ScreenContext& context) {
  SceneObject* panel = Slot(context.menu->_packList[CvsInven::kGrowPack], "grow pack");
  if (!panel) return;
  auto* pack = panel->AddComponent<PopupGrowPack1>();
  pack->_txtTimer = Label(panel, "_txtTimer", {0, 560}, {400, 60});
  const Grid cells{{0, 150}, {600, 400}, {160, 160}, 20};
  List(panel, "slotItemList", static_cast<int32_t>(pack->_itemIndex.size()), cells, [&](SceneObject& cell, int32_t) {
    SlotItem::Build(cell);
    pack->slotItemList.emplace_back(cell.GetComponent<SlotItem>());
  });
  pack->_popupItemInfo = ItemInfoPanel();
  if (!pack->_popupItemInfo) Debug::LogWarning("BuildOfferPanels: no item detail panel for the grow pack's cells");
  BuyAndClose(panel, pack, pack->_txtPrice);
}

void BuildNata(ScreenContext& context) {
  SceneObject* panel = Slot(context.menu->_goNata, "hero-8 offer");
  if (!panel) return;
  auto* offer = panel->AddComponent<PopupNata>();
  BuyAndClose(panel, offer, offer->_txtPrice);
}

void BuildWingPack(ScreenContext& context) {
  SceneObject* panel = Slot(context.menu->_goWingPackPopup, "wing-8 offer");
  if (!panel) return;
  auto* offer = panel->AddComponent<PopupWingPack>();
  offer->_wingPreview = Node(panel, "_wingPreview", {0, 100}, {400, 500})->AddComponent<engine::SkeletonGraphic>();
  BuyAndClose(panel, offer, offer->_txtPrice);
}

}  // namespace

void BuildOfferPanels(ScreenContext& context) {
  BuildGrowPack(context);
  BuildNata(context);
  BuildWingPack(context);
}

}  // namespace kelvaris::screens
