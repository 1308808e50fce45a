/*
 * Builds the trees of the reward panels and wires their fields. BuildRewardPopups is the entry:
 * the draw result and the currency notice are dressed in place on their existing instances, while
 * the scroll notice and the item detail are created new under the popups' canvas. A panel must
 * have its UIFade before CloseButton is called on it, which is why each builder dresses or creates
 * the panel first.
 */
#include "screens/RewardPopupsBuild.h"

#include <string>
#include <utility>

#include "engine/core/Debug.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "screens/CompensationEnhancePop.h"
#include "screens/ItemGachaProbabilityPop.h"
#include "screens/PopupGetCurrency.h"
#include "screens/PopupGetItem.h"
#include "screens/PopupGetScroll.h"
#include "screens/PopupItemInfo.h"
#include "screens/ScreenBuild.h"
#include "screens/SlotItem.h"
#include "ui_kit/UIFade.h"

namespace kelvaris::screens {

void DressRewardPanel(SceneObject* panel, Vector2 size, bool blocking) {
  panel->rectTransform()->SetSizeDelta(size);
  // The image is what catches the pointer; without it taps reach whatever lies below the panel. It
  // is added without looking for an existing one, unlike the two components below, so a blocking
  // panel is dressed once.
  if (blocking) panel->AddComponent<engine::ui::Image>();
  if (!panel->GetComponent<engine::ui::CanvasGroup>()) panel->AddComponent<engine::ui::CanvasGroup>();
  if (!panel->GetComponent<UIFade>()) panel->AddComponent<UIFade>();
}

engine::ui::Button* CloseButton(SceneObject* panel, std::string_view field, Vector2 position, Vector2 size,
                                std::string caption) {
  auto* button = MakeButton(panel, field, position, size, std::move(caption));
  // The fade is looked up now and not at the click, so a UIFade added to the panel later would
  // leave this button without effect.
  engine::Ref<UIFade> fade(panel->GetComponent<UIFade>());
  button->onClick.Add([fade] {
    if (UIFade* f = fade.get()) f->SetActiveFx(false);
  });
  return button;
}

namespace {

constexpr Vector2 kCellSize{160, 160};


// Makes an item cell that starts hidden; the caller or the popup switches it on when there is an
// item to show.
SlotItem* Cell(SceneObject* parent, std::string_view field, Vector2 position) {
  SceneObject* node = Node(parent, field, position, kCellSize);
  SlotItem::Build(*node);
  node->SetActive(false);
  return node->GetComponent<SlotItem>();
}

void BuildDrawResult(PopupGetItem& popup) {
  SceneObject* panel = popup.gameObject();
  DressRewardPanel(panel, {1000, 1500}, true);
  popup._goOne = Node(panel, "_goOne", {0, 100}, {400, 400});
  popup._cell = Cell(popup._goOne.get(), "_cell", {0, 0});
  popup._goMulti = Node(panel, "_goMulti", {0, 100}, {1000, 800});
  // Five columns fit, since (1000 + 20) / (160 + 20) is 5.67 rounded down. The 11 cells therefore
  // fill rows of 5, 5 and 1, and three rows take 3 * 160 + 2 * 20 = 520 of the 800 height.
  const Grid grid{{0, 0}, {1000, 800}, kCellSize, 20};
  List(popup._goMulti.get(), "_cells", kDrawResultCells, grid, [&](SceneObject& slot, int32_t) {
    // The list's own slots stay active and only the item cell inside each is hidden, so _cells
    // holds the cells in draw order and not the slots.
    popup._cells.emplace_back(Cell(&slot, "_cell", {0, 0}));
  });
  CloseButton(panel, "_goClose", {0, -600}, {300, 100}, "OK");
  // The child is found under its stripped name "goClose", the same conversion MakeButton used to
  // name it.
  popup._goClose = panel->FindChild(NodeName("_goClose"));
  popup._goClose->SetActive(false);
}

// A notice lets taps through to the screen below.
void BuildCurrencyNotice(PopupGetCurrency& popup) {
  SceneObject* panel = popup.gameObject();
  DressRewardPanel(panel, {600, 240}, false);
  popup.title = Label(panel, "title", {0, 60}, {560, 60});
  popup.count = Label(panel, "count", {60, -40}, {300, 80});
  using IconField = engine::Ref<SceneObject> PopupGetCurrency::*;
  // Pairs each icon field of the popup with its node name, so one loop builds them all. A new
  // currency needs its field in the popup and a row here.
  const std::pair<IconField, const char*> icons[] = {
      {&PopupGetCurrency::goldIcon, "goldIcon"},         {&PopupGetCurrency::jewelIcon, "jewelIcon"},
      {&PopupGetCurrency::scrollIcon, "scrollIcon"},     {&PopupGetCurrency::rbStoneIcon, "rbStoneIcon"},
      {&PopupGetCurrency::petStoneIcon, "petStoneIcon"}, {&PopupGetCurrency::eventTokenIcon, "eventTokenIcon"},
      {&PopupGetCurrency::pvpTicketIcon, "pvpTicketIcon"}};
  for (const auto& [field, name] : icons) {
    // All icons share one place left of the count and start hidden, so two switched on together
    // would overlap.
    SceneObject* icon = Icon(panel, name, {-120, -40}, {80, 80})->gameObject();
    icon->SetActive(false);
    popup.*field = icon;
  }
}

void BuildScrollNotice(SceneObject* canvas) {
  SceneObject* panel = Node(canvas, "PopupGetScroll", {0, 200}, {500, 160});
  panel->SetActive(false);
  DressRewardPanel(panel, {500, 160}, false);
  auto* popup = panel->AddComponent<PopupGetScroll>();
  Icon(panel, "icon", {-100, 0}, {80, 80});
  popup->_txtCnt = Label(panel, "_txtCnt", {60, 0}, {240, 80});
}

void BuildItemInfo(SceneObject* canvas) {
  SceneObject* panel = Panel(canvas, "PopupItemInfo", {0, 0}, {900, 1200});
  auto* info = panel->AddComponent<PopupItemInfo>();
  info->_infoCell = Cell(panel, "_infoCell", {0, 400});
  // Cell hands its node back hidden, but this panel has a single cell that is part of its fixed
  // layout.
  info->_infoCell->gameObject()->SetActive(true);
  for (int i = 0; i < 9; ++i) {
    info->_txtStatsList.emplace_back(
        Label(panel, "_txtStats" + std::to_string(i), {0, 250.0f - 50.0f * static_cast<float>(i)}, {800, 44}));
  }
  auto* buy = MakeButton(panel, "_goBtnBuy", {0, -450}, {360, 120}, "Buy");
  engine::Ref<PopupItemInfo> self(info);
  buy->onClick.Add([self] {
    if (PopupItemInfo* p = self.get()) p->OnClickBuy();
  });
  info->_goBtnBuy = buy->gameObject();
  // Buy and OK occupy the same rectangle, and both are kept in fields so that the panel can switch
  // between them.
  CloseButton(panel, "_goBtnOk", {0, -450}, {360, 120}, "OK");
  info->_goBtnOk = panel->FindChild(NodeName("_goBtnOk"));
  info->_txtPrice = Label(panel, "_txtPrice", {0, -340}, {360, 60});
  CloseButton(panel, "_btnClose", {400, 550}, {100, 100}, "X");
  // The PvP shop and the arena screen wire _popupPvpShop and _popupPvp when they are built.
  panel->SetActive(false);
}

}  // namespace

void BuildRewardPopups(ScreenContext& context) {
  SceneObject* canvas = SceneObject::Find("LobbyPopups");
  // The fallback canvas matters only to the two panels created new; the other two are reached
  // through their instances and stay where they are.
  if (!canvas) {
    Debug::LogWarning("BuildRewardPopups: no reward popups' canvas; the notices and the item detail go on the menu");
    canvas = context.canvas;
  }
  if (PopupGetItem* popup = PopupGetItem::Instance.get()) {
    BuildDrawResult(*popup);
  } else {
    // A missing panel is only logged, and the remaining popups are still built.
    Debug::LogWarning("BuildRewardPopups: no draw result panel to build");
  }
  if (PopupGetCurrency* popup = PopupGetCurrency::Instance.get()) {
    BuildCurrencyNotice(*popup);
  } else {
    Debug::LogWarning("BuildRewardPopups: no currency notice to build");
  }
  BuildScrollNotice(canvas);
  BuildItemInfo(canvas);
  ItemGachaProbabilityPop::RegisterPrefab();
  CompensationEnhancePop::RegisterPrefab();
}

}  // namespace kelvaris::screens
