/*
 * Turns the menu's two event panels into token shops and prepares what surrounds them.
 * BuildHalloweenEvent makes room in the menu's popup list, then runs BuildShop per panel with that
 * season's rows and pets; the first panel also gets the store bundle and becomes the menu's shop
 * entry. After that it gives the HUD a landing point for flying tokens, registers the token
 * template with its pool copies, and registers the weekly reward popup. Button handlers keep a Ref
 * and check it at click time.
 */
#include "screens/HalloweenEventBuild.h"

#include <span>
#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "flow/CvsInGame.h"
#include "screens/CvsInven.h"
#include "screens/PeriodPopupListItem.h"
#include "screens/PopupGetPet.h"
#include "screens/PopupGetRelics.h"
#include "screens/PopupHalloweenEvent.h"
#include "screens/ScreenBuild.h"
#include "screens/UIHalloweenPack.h"
#include "screens/UI_HalloweenCurruncy.h"
#include "screens/WeeklyEventRewardPop.h"
#include "ui_kit/UIFade.h"

namespace kelvaris::screens {

namespace {

struct Row {
  int32_t item;
  int32_t price;  // event tokens
};

// What the scene sets: each season's rows and prices, its pet lines, and the bundle of the first panel.
constexpr Row kFirstSeasonRows[] = {{0, 300}, {1, 300}, {2, 1500}, {3, 800}, {4, 800},
                                    {5, 100}, {6, 150}, {7, 100}, {8, 200}};
// Items 100 to 104 stand where the first season has 0 to 4, and the fourth row costs 1500 here
// instead of 800; the rows for 5 to 8 are the same in both seasons.
constexpr Row kSecondSeasonRows[] = {{100, 300}, {101, 300}, {102, 1500}, {103, 1500}, {104, 800},
                                     {5, 100},   {6, 150},   {7, 100},    {8, 200}};
constexpr int32_t kFirstSeasonPets[] = {21, 22};
constexpr int32_t kSecondSeasonPets[] = {23};
constexpr int32_t kBundleItems[] = {2, 3, 4};
constexpr float kTokenSpeed = 8.0f;
constexpr float kTokenTurnRate = 360.0f;

void BuildRows(SceneObject* panel, PopupHalloweenEvent& shop, std::span<const Row> rows) {
  const Grid grid{{0, 100}, {860, 700}, {280, 160}, 10};
  // The callback holds the rows and the shop by reference, so it is valid just during this call,
  // and i must stay below rows.size().
  List(panel, "periodPopupListItems", static_cast<int32_t>(rows.size()), grid, [&](SceneObject& node, int32_t i) {
    auto* row = node.AddComponent<PeriodPopupListItem>();
    row->index = rows[static_cast<size_t>(i)].item;
    row->eventCurrencyPrice = rows[static_cast<size_t>(i)].price;
    Label(&node, "name", {0, 40}, {260, 50})->SetText("item " + std::to_string(row->index));
    row->priceText = Label(&node, "priceText", {0, 0}, {260, 40});
    row->buttonProcessPurchase = MakeButton(&node, "buttonProcessPurchase", {0, -50}, {200, 50}, "Buy");
    shop.periodPopupListItems.emplace_back(row);
  });
}

UIHalloweenPack* BuildBundle(SceneObject* panel, PopupHalloweenEvent& shop) {
  SceneObject* node = Node(panel, "_uiHalloweenPack", {0, -420}, {860, 240});
  auto* pack = node->AddComponent<UIHalloweenPack>();
  pack->_itemIndexList.assign(std::begin(kBundleItems), std::end(kBundleItems));
  // Product and jewel icons of one item share a position and a list index. With three items x runs
  // -300, -100, 100, which leaves 300 for the price and the buy button; a fourth item would land
  // on them.
  for (size_t i = 0; i < pack->_itemIndexList.size(); ++i) {
    const Vector2 at{-300.0f + 200.0f * static_cast<float>(i), 40};
    pack->_goPrdList.emplace_back(Icon(node, "_goPrd" + std::to_string(i), at, {120, 120})->gameObject());
    pack->_goJewelList.emplace_back(Icon(node, "_goJewel" + std::to_string(i), at, {120, 120})->gameObject());
  }
  pack->_txtPrice = Label(node, "_txtPrice", {300, 40}, {200, 50});
  auto* buy = MakeButton(node, "_btnBuy", {300, -60}, {200, 80}, "Buy");
  const engine::Ref<UIHalloweenPack> ref(pack);
  buy->onClick.Add([ref] {
    if (UIHalloweenPack* p = ref.get()) p->OnClickBuy();
  });
  // Pack and shop point at each other, so the shop has to exist before its bundle is built.
  pack->_popupHalloween = &shop;
  shop._uiHalloweenPack = pack;
  return pack;
}

PopupHalloweenEvent* BuildShop(ScreenContext& context, UIFade* fade, std::span<const Row> rows,
                               std::span<const int32_t> pets) {
  SceneObject* panel = fade->gameObject();
  auto* shop = panel->AddComponent<PopupHalloweenEvent>();
  shop->titleText = Label(panel, "titleText", {0, 600}, {700, 60});
  shop->descText = Label(panel, "descText", {0, 540}, {700, 50});
  shop->remainedTimeText = Label(panel, "remainedTimeText", {-200, 480}, {450, 50});
  shop->eventCurrencyText = Label(panel, "eventCurrencyText", {250, 480}, {300, 50});
  BuildRows(panel, *shop, rows);
  float y = -250;
  for (int32_t pet : pets) {
    shop->_petDescTextSetting.push_back(
        {Label(panel, "_petDesc" + std::to_string(pet), {0, y}, {860, 44}), pet});
    y -= 50;
  }
  // These links are read once, here: the stage panel must already be in the menu's list and both
  // popup instances must be set when this runs.
  shop->_popupDungeon = context.menu->_goPopupList[CvsInven::kPanelStages];
  shop->popupGetRelics = PopupGetRelics::Instance;
  shop->_popupPetGet = PopupGetPet::Instance;
  const engine::Ref<PopupHalloweenEvent> ref(shop);
  MakeButton(panel, "btnOdds", {-380, 600}, {100, 80}, "%")->onClick.Add([ref] {
    if (PopupHalloweenEvent* s = ref.get()) s->OnClickItemGachaProbability();
  });
  MakeButton(panel, "btnClose", {400, 600}, {80, 80}, "X")->onClick.Add([ref] {
    if (PopupHalloweenEvent* s = ref.get()) UIFade::SetActiveFx(*s->gameObject(), false);
  });
  return shop;
}

void BuildTokens() {
  // The template is registered before the copies are requested, since both calls refer to it by
  // the same name.
  engine::Resources::Register(
      UI_HalloweenCurruncy::kPoolName,
      [](SceneObject& root) {
        auto* token = root.AddComponent<UI_HalloweenCurruncy>();
        token->_moveSpeed = kTokenSpeed;
        token->_angle = kTokenTurnRate;
        Icon(&root, "icon", {0, 0}, {60, 60});
      },
      true);
  AddPoolCopies(UI_HalloweenCurruncy::kPoolName, kEventTokenCopies);
}

}  // namespace

void BuildHalloweenEvent(ScreenContext& context) {
  CvsInven& menu = *context.menu;
  // BuildShop reads this list by index and the shop entry below is written by index, so it must be
  // long enough first. Growing keeps the entries that are already there.
  if (menu._goPopupList.size() < static_cast<size_t>(CvsInven::kPanelSlots)) menu._goPopupList.resize(CvsInven::kPanelSlots);
  UIFade* first = menu._goEvent1.get();
  UIFade* second = menu._goEvent2.get();
  // One missing panel skips both shops; the HUD target, the tokens and the weekly popup are still
  // handled below.
  if (!first || !second) {
    Debug::LogWarning("BuildHalloweenEvent: the menu has no event panels");
  } else {
    // The menu's shop entry opens the first season's panel.
    BuildShop(context, second, kSecondSeasonRows, kSecondSeasonPets);
    PopupHalloweenEvent* shop = BuildShop(context, first, kFirstSeasonRows, kFirstSeasonPets);
    menu._uiHalloweenPack = BuildBundle(first->gameObject(), *shop);
    menu._goPopupList[CvsInven::kPanelEventShop] = first->gameObject();
  }
  // The tokens land on the menu's event button when the HUD has none of its own.
  CvsInGame* hud = CvsInGame::ins.get();
  engine::Transform* button = context.canvas->transform()->Find("side/btnEvent");
  if (hud && !hud->_tsHalloweenBtn && button) hud->_tsHalloweenBtn = button;
  BuildTokens();
  WeeklyEventRewardPop::RegisterPrefab();
}

}  // namespace kelvaris::screens
