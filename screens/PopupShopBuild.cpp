/*
 * Builds the shop panel in code and connects it to the menu. BuildPopupShop creates the component
 * and its scroll content, then hands both to one helper per section, which creates the nodes,
 * stores them in the shop's fields and wires the buttons. Click handlers capture a Ref to the shop
 * and test it on each click, since they outlive the build. Array positions matter throughout: the
 * index a button passes selects the price, product and anchor in PopupShop. The finished panel is
 * left inactive and registered in the menu's panel list.
 */
#include "screens/PopupShopBuild.h"

#include <string>
#include <string_view>
#include <utility>

#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "framework/Util.h"
#include "screens/CellShopFree.h"
#include "screens/CellShopTime.h"
#include "screens/CvsInven.h"
#include "screens/PopupGetPet.h"
#include "screens/PopupShop.h"
#include "screens/RewardPopupsBuild.h"
#include "screens/ScreenBuild.h"

namespace kelvaris::screens {

namespace {

using engine::Ref;
using Util = kelvaris::Util;

constexpr Vector2 kCell{120, 120};
constexpr Vector2 kRowButton{150, 90};

// The ad button and the timer node share one position, as only one of them is meant to be seen at
// a time. The cell starts with the button showing and the timer hidden; PopupShop later switches
// it through SetEnable.
CellShopFree* FreeCell(SceneObject* parent, std::string_view field, Vector2 position, std::function<void()> watch) {
  SceneObject* node = Node(parent, field, position, kCell);
  auto* cell = node->AddComponent<CellShopFree>();
  cell->_imgBg = Icon(node, "_imgBg", {0, 0}, kCell);
  cell->_goPriceBtn = MakeButton(node, "_goPriceBtn", {0, -30}, {110, 50}, "AD", std::move(watch))->gameObject();
  cell->_goTimeBtn = Node(node, "_goTimeBtn", {0, -30}, {110, 50});
  cell->_txtTime = Label(cell->_goTimeBtn.get(), "_txtTime", {0, 0}, {110, 50});
  cell->_goTimeBtn->SetActive(false);
  return cell;
}

// The key is both the product id and the preference flag that RefreshSaleCell reads. Wire is
// called after the key, the labels and the button are assigned, so they are in place for it. The
// cell starts hidden and appears only when its sale is found running.
CellShopTime* SaleCell(SceneObject* parent, std::string_view field, Vector2 position, std::string_view key) {
  SceneObject* node = Node(parent, field, position, kCell);
  auto* cell = node->AddComponent<CellShopTime>();
  cell->_key = std::string(key);
  cell->_txtTime = Label(node, "_txtTime", {0, 35}, {120, 40});
  cell->_btnBuy = MakeButton(node, "_btnBuy", {0, -30}, {110, 50});
  cell->_txtPrice = Label(cell->_btnBuy->gameObject(), "_txtPrice", {0, 0}, {110, 50});
  cell->Wire();
  node->SetActive(false);
  return cell;
}

void BuildSales(PopupShop& shop, SceneObject* content, const Ref<PopupShop>& ref) {
  SceneObject* sale = Node(content, "_goSaleRoot", {0, 620}, {1000, 140});
  shop._goSaleRoot = sale;
  shop._cellGemFree = FreeCell(sale, "_cellGemFree", {-420, 0}, [ref] {
    if (PopupShop* s = ref.get()) s->OnClickGemAds();
  });
  shop._cellSkillFree = FreeCell(sale, "_cellSkillFree", {-290, 0}, [ref] {
    if (PopupShop* s = ref.get()) s->OnClickSkillAds();
  });
  shop._cellPetFree = FreeCell(sale, "_cellPetFree", {-160, 0}, [ref] {
    if (PopupShop* s = ref.get()) s->OnClickPetAds();
  });
  // Cells land at x = 20, 160 and 300, to the right of the three free slots. Cell i takes sale id
  // i, the pairing the shop's refresh methods depend on.
  for (size_t i = 0; i < shop._saleGemCells.size(); ++i) {
    shop._saleGemCells[i] = SaleCell(sale, "_saleGemCells" + std::to_string(i),
                                     {20.0f + 140.0f * static_cast<float>(i), 0}, Util::kelvaris_jewel_sale[i]);
  }
  SceneObject* heroes = Node(content, "_goHeroSaleRoot", {0, 460}, {1000, 140});
  shop._goHeroSaleRoot = heroes;
  for (size_t i = 0; i < shop._saleHeroCells.size(); ++i) {
    shop._saleHeroCells[i] = SaleCell(heroes, "_saleHeroCells" + std::to_string(i),
                                      {-300.0f + 200.0f * static_cast<float>(i), 0}, Util::kelvaris_hero_sale_list[i]);
    // The same objects go into the list that UpdateHeroSaleCheck polls; a cell left out of it
    // could not keep the hero section visible.
    shop._goHeroSaleList.emplace_back(shop._saleHeroCells[i]->gameObject());
  }
}

void BuildPacks(PopupShop& shop, SceneObject* content, const Ref<PopupShop>& ref) {
  SceneObject* packs = Node(content, "_goPackRoot", {0, 300}, {1000, 140});
  shop._goPackRoot = packs;
  // Takes pointers to members so that one helper can fill a different price field and call a
  // different handler for each pack. The click handler copies ref and buy because it runs long
  // after this function returns. Adding the button to _goPackList lets UpdatePcakCheck hide the
  // section when no pack is left.
  auto pack = [&](std::string_view field, float x, Ref<engine::ui::Text> PopupShop::*price, void (PopupShop::*buy)()) {
    engine::ui::Button* button = MakeButton(packs, field, {x, 0}, {230, 120}, "", [ref, buy] {
      if (PopupShop* s = ref.get()) (s->*buy)();
    });
    shop.*price = Label(button->gameObject(), "_txtPrice", {0, -30}, {220, 40});
    shop._goPackList.emplace_back(button->gameObject());
    return button->gameObject();
  };
  shop._goStartPack = pack("_goStartPack", -375, &PopupShop::_txtStartPackPrice, &PopupShop::OnClickStartPack);
  shop._txtStartPackPrice2 = Label(shop._goStartPack.get(), "_txtStartPackPrice2", {0, 30}, {220, 40});
  shop._goStartPackSaleRoot =
      pack("_goStartPackSaleRoot", -125, &PopupShop::_txtStartPackSalePrice, &PopupShop::OnClickStartPackSale);
  shop._goRelicsPack = pack("_goRelicsPack", 125, &PopupShop::_txtRelicsPackPrice, &PopupShop::OnClickRelicsPackage);
  shop._goThunderSkillPackRoot =
      pack("_goThunderSkillPackRoot", 375, &PopupShop::_txtThunderSkillPackPrice, &PopupShop::OnClickThunderPackage);
}

// Three buttons of one store row, a price label on each.
template <class Buy>
void ThreeRows(SceneObject* row, std::string_view field, float x0, float step,
               std::array<Ref<engine::ui::Text>, 3>& prices, Buy buy, std::array<Ref<engine::Transform>, 3>* anchors) {
  // The count matches the three-entry price and anchor arrays. With x0 = -300 and step = 300 the
  // buttons sit at -300, 0 and 300; the pass rows use -165 and 165 to fit half the width.
  for (int32_t i = 0; i < 3; ++i) {
    const Vector2 at{x0 + step * static_cast<float>(i), 0};
    engine::ui::Button* button =
        MakeButton(row, std::string(field) + std::to_string(i), at, kRowButton, "", [buy, i] { buy(i); });
    prices[static_cast<size_t>(i)] = Label(button->gameObject(), "_txtPrice", {0, 0}, kRowButton);
    // Anchors are the starting points of a reward flight. The pass rows give a null pointer here,
    // since buying a pass starts no flight.
    if (anchors) (*anchors)[static_cast<size_t>(i)] = button->transform();
  }
}

void BuildStoreRows(PopupShop& shop, SceneObject* content, const Ref<PopupShop>& ref) {
  SceneObject* jewels = Node(content, "_jewelPacks", {0, 150}, {1000, 100});
  ThreeRows(
      jewels, "_btnJewel", -300, 300, shop._txtJewelPrice,
      [ref](int32_t i) {
        if (PopupShop* s = ref.get()) s->OnClickJewelBuy(i);
      },
      &shop._tsJewel);
  // Each pass type gets a node of its own so that RefreshUI and the purchase callbacks can hide
  // all three of its buttons together. The jewel packs' node is not stored, as the shop does not
  // toggle it.
  shop._goDayGold = Node(content, "_goDayGold", {-250, 0}, {500, 120});
  shop._txtDayGold = Label(shop._goDayGold.get(), "_txtDayGold", {0, 50}, {480, 30});
  ThreeRows(
      shop._goDayGold.get(), "_btnAdsRemove", -165, 165, shop._txtAdsRemovePrice,
      [ref](int32_t i) {
        if (PopupShop* s = ref.get()) s->OnClickAdsRemove(i);
      },
      nullptr);
  shop._goDayJewel = Node(content, "_goDayJewel", {250, 0}, {500, 120});
  ThreeRows(
      shop._goDayJewel.get(), "_btnJewelDay", -165, 165, shop._txtDayJewelPrice,
      [ref](int32_t i) {
        if (PopupShop* s = ref.get()) s->OnClickJewelDay(i);
      },
      nullptr);
}

void BuildDraws(PopupShop& shop, SceneObject* content, const Ref<PopupShop>& ref) {
  SceneObject* draws = Node(content, "_tsPetRoot", {0, -170}, {1000, 140});
  // Stored as the scroll target: OnMoveDrawRoot reads this node's anchored y to bring the draws
  // into view, so moving the node moves the target with it.
  shop._tsPetRoot = draws->rectTransform();
  using Draw = void (PopupShop::*)(int32_t);
  // Each entry gives two buttons whose index goes straight to the handler: 0 is the single draw
  // and 1 the draw of eleven. The six buttons run from x = -400 in steps of 150, ending at 350.
  const std::pair<const char*, Draw> rows[] = {{"_btnItem", &PopupShop::OnClickItem},
                                               {"_btnSkill", &PopupShop::OnClickSkillBuy},
                                               {"_btnPet", &PopupShop::OnClickPetBuy}};
  float x = -400;
  for (const auto& [field, draw] : rows) {
    for (int32_t i = 0; i < 2; ++i) {
      engine::ui::Button* button =
          MakeButton(draws, field + std::to_string(i), {x, 0}, {140, 90}, i == 0 ? "x1" : "x11", [ref, draw, i] {
            if (PopupShop* s = ref.get()) (s->*draw)(i);
          });
      // Only the two equipment buttons get a level label. RefreshLevelText writes the same level
      // to every label collected here.
      if (draw == &PopupShop::OnClickItem) {
        shop._txtItemLv.emplace_back(Label(button->gameObject(), "_txtItemLv", {0, -30}, {140, 30}));
      }
      x += 150;
    }
  }
  MakeButton(draws, "_btnOdds", {450, 0}, {90, 90}, "?", [ref] {
    if (PopupShop* s = ref.get()) s->OnClickItemGachaProbability();
  });
}

void BuildGold(PopupShop& shop, SceneObject* content, const Ref<PopupShop>& ref) {
  SceneObject* gold = Node(content, "_goldPacks", {0, -360}, {1000, 120});
  for (int32_t i = 0; i < 3; ++i) {
    const Vector2 at{-300.0f + 300.0f * static_cast<float>(i), 0};
    engine::ui::Button* button = MakeButton(gold, "_btnCoin" + std::to_string(i), at, {200, 100}, "", [ref, i] {
      if (PopupShop* s = ref.get()) s->OnClickCoin(i);
    });
    shop._txtGoldCnt[static_cast<size_t>(i)] = Label(button->gameObject(), "_txtGoldCnt", {0, 0}, {200, 40});
    // This anchor is where OnClickCoin starts the coin flight for the pack, so it must have the
    // same index as the button's click.
    shop._tsGold[static_cast<size_t>(i)] = button->transform();
  }
  MakeButton(content, "_btnRestore", {0, -520}, {300, 90}, "Restore", [ref] {
    if (PopupShop* s = ref.get()) s->OnStoreRestore();
  });
}

}  // namespace

void BuildPopupShop(ScreenContext& context) {
  CvsInven& menu = *context.menu;
  SceneObject* panel = Panel(context.canvas, "PopupShop", {0, 0}, {1000, 1500});
  auto* shop = panel->AddComponent<PopupShop>();
  // The shop is published at creation: the store's grants refresh it before it is first opened.
  PopupShop::ins = shop;
  const Ref<PopupShop> ref(shop);
  // Copies whatever reveal exists at build time. If there is none yet, the field stays unset and
  // PetReveal looks up the shared instance when a draw is made.
  shop->_popupPetGet = PopupGetPet::Instance;

  SceneObject* view = Node(panel, "_scroll", {0, -40}, {1000, 1400});
  // Taller than the view, so the draw shortcut has room to scroll either way.
  SceneObject* content = Node(view, "Content", {0, 0}, {1000, 2000});
  auto* scroll = view->AddComponent<engine::ui::ScrollRect>();
  scroll->content = content->rectTransform();
  scroll->horizontal = false;
  shop->_scroll = scroll;
  // What a re-layout switches off and on.
  shop->_contentSizeFitter = content->AddComponent<engine::ui::ContentSizeFitter>();

  BuildSales(*shop, content, ref);
  BuildPacks(*shop, content, ref);
  BuildStoreRows(*shop, content, ref);
  BuildDraws(*shop, content, ref);
  BuildGold(*shop, content, ref);
  CloseButton(panel, "_btnClose", {430, 700}, {100, 100}, "X");
  // Done after all sections are built, so the next activation runs OnEnable, and with it a full
  // RefreshUI, on a complete panel.
  panel->SetActive(false);

  // The list is only ever grown, so panels already registered by index keep their places. It must
  // be long enough before the shop's slot is written on the next line.
  if (menu._goPopupList.size() < CvsInven::kPanelSlots) menu._goPopupList.resize(CvsInven::kPanelSlots);
  menu._goPopupList[kPanelShop] = panel;
  menu._popupShop = shop;
  // The menu's shop button opens the shop as its tab.
  if (SceneObject* button = context.canvas->FindChild("side/btnShop")) {
    if (auto* b = button->GetComponent<engine::ui::Button>()) {
      const Ref<CvsInven> menuRef(&menu);
      b->onClick.Add([menuRef] {
        if (CvsInven* m = menuRef.get()) m->OnClickBottomButton(kPanelShop);
      });
    }
  }
}

}  // namespace kelvaris::screens
