#include "screens/PopupItemBuild.h"

#include <string>
#include <utility>

#include "engine/anim/SkeletonGraphic.h"
#include "engine/ui/Button.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "screens/CvsInven.h"
#include "screens/ItemInfoList.h"
#include "screens/PopupItem.h"
#include "screens/ScreenBuild.h"

namespace kelvaris::screens {

void BuildPopupItem(ScreenContext& context) {
  SceneObject* panel = Panel(context.canvas, "_popupItem", {0, -100}, {1000, 1500});
  auto* screen = panel->AddComponent<PopupItem>();
  context.menu->_popupItem = screen;

  // Slots in two rows of three; each cell holds its button, then the item cell (sibling 1), then the dot.
  const Grid slots{{0, 450}, {600, 400}, {180, 180}, 20};
  List(panel, "_btnEqSlotList", 6, slots, [&](SceneObject& cell, int32_t i) {
    screen->_btnEqSlotList[static_cast<size_t>(i)] = MakeButton(&cell, "_btnEqSlot", {0, 0}, {180, 180});
    SceneObject* dot = Icon(&cell, "_goNewItemNoti", {70, 70}, {30, 30})->gameObject();
    dot->SetActive(false);
    screen->_goNewItemNoti[static_cast<size_t>(i)] = dot;
  });

  using TextField = engine::Ref<engine::ui::Text> PopupItem::*;
  const std::pair<TextField, const char*> stats[] = {
      {&PopupItem::_txtAtk, "_txtAtk"},           {&PopupItem::_txtAtkSpd, "_txtAtkSpd"},
      {&PopupItem::_txtMoveSpd, "_txtMoveSpd"},   {&PopupItem::_txtHp, "_txtHp"},
      {&PopupItem::_txtCritical, "_txtCritical"}, {&PopupItem::_txtCriticalDmg, "_txtCriticalDmg"},
      {&PopupItem::_txtMaxMana, "_txtMaxMana"},   {&PopupItem::_txtManaSpd, "_txtManaSpd"},
      {&PopupItem::_txtHpSpd, "_txtHpSpd"},       {&PopupItem::_txtHpScale, "_txtHpScale"}};
  float y = 150;
  for (const auto& [field, name] : stats) {
    screen->*field = Label(panel, name, {200, y}, {400, 36});
    y -= 40;
  }
  screen->_txtStorage = Label(panel, "_txtStorage", {-300, 150}, {300, 36});
  screen->_txtScrollCnt = Label(panel, "_txtScrollCnt", {-300, 100}, {300, 36});

  screen->_goNotDesc = Label(panel, "_goNotDesc", {0, -320}, {900, 40})->gameObject();
  screen->_goDescScroll = Node(panel, "_goDescScroll", {0, -420}, {900, 160});
  for (size_t i = 0; i < screen->_txtSetItemDesc.size(); ++i) {
    screen->_txtSetItemDesc[i] = Label(screen->_goDescScroll.get(), "_txtSetItemDesc" + std::to_string(i),
                                       {0, 50.0f - 50.0f * static_cast<float>(i)}, {900, 44});
    // A line takes the height of its text; the screen makes it re-measure after a rewrite.
    screen->_txtSetItemDesc[i]->gameObject()->AddComponent<engine::ui::ContentSizeFitter>()->verticalFit =
        engine::ui::ContentSizeFitter::FitMode::PreferredSize;
  }
  SceneObject* preview = Node(panel, "_skeleton", {0, 100}, {300, 400});
  screen->_skeleton = preview->AddComponent<engine::SkeletonGraphic>();
  // The hero-change panel is the menu's hero screen (the screen finds it when the field is unset).
  screen->_goHeroNoti = Icon(panel, "_goHeroNoti", {-420, 700}, {30, 30})->gameObject();

  auto* autoEq = MakeButton(panel, "_btnAutoEq", {-250, -650}, {300, 100}, "Auto");
  autoEq->onClick.Add([screen] { screen->OnClickAutoEq(); });
  auto* close = MakeButton(panel, "_btnClose", {420, 700}, {100, 100}, "X");
  close->onClick.Add([screen] { screen->OnClickClosePanel(); });

  // The item list lies over the screen and opens from a slot.
  SceneObject* list = Panel(panel, "_itemInfoList", {0, -200}, {1000, 1100});
  screen->_itemInfoList = list->AddComponent<ItemInfoList>();
  list->SetActive(false);

  screen->Wire();
  // Opens from its tab.
  panel->SetActive(false);
}

}  // namespace kelvaris::screens
