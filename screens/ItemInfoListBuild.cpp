/*
 * Builds the item list panel in code: the cell grid, the two stat areas, the action buttons and
 * the popups that belong to them. The panel is switched off before the list component is added,
 * its fields are filled piece by piece, and Wire runs at the end, once the parts it connects
 * exist. Buttons the list keeps no field for get their handlers here instead. The panel is
 * returned still inactive, and ItemInfoList::Init switches it on.
 */
#include "screens/ItemInfoListBuild.h"

#include <cstddef>
#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"
#include "screens/ItemInfoList.h"
#include "screens/PopupEqAllSell.h"
#include "screens/PopupEqUpgrade.h"
#include "screens/PopupUltraEnhance.h"
#include "ui_kit/UIFade.h"
#include "screens/ScreenBuild.h"
#include "screens/SlotItem.h"
#include "ui_kit/PopupQuestion.h"

namespace kelvaris::screens {

namespace {

constexpr size_t kStatLabels = 9;
constexpr Vector2 kCellSize{160, 160};

// A cell drawn in place (not pooled): the stat areas' big cells.
SlotItem* FixedCell(SceneObject* parent, std::string_view field, Vector2 position) {
  SceneObject* root = Node(parent, field, position, kCellSize);
  // Has to come first: it equips the bare node as a cell, and the component fetched next is the
  // one it put there.
  SlotItem::Build(*root);
  return root->GetComponent<SlotItem>();
}

// Label i belongs to index i of the list. The labels run downward 40 apart, so nine of them from
// 160 end at -160, and their height of 36 leaves a gap of 4.
void StatLabels(SceneObject* area, ItemInfoList::TextList& labels, float top) {
  for (size_t i = 0; i < kStatLabels; ++i) {
    labels.emplace_back(Label(area, "_txtStat" + std::to_string(i), {120, top - 40.0f * static_cast<float>(i)},
                              {500, 36}));
  }
}


// The sale question: confirm sells (the list sets the action), cancel only closes.
PopupQuestion* BuildQuestion(SceneObject* list) {
  SceneObject* panel = Panel(list, "_popupEqQuestion", {0, 0}, {800, 500});
  auto* question = panel->AddComponent<PopupQuestion>();
  question->_txtTitle = Label(panel, "_txtTitle", {0, 180}, {700, 60});
  question->_txtDesc = Label(panel, "_txtDesc", {0, 40}, {700, 160});
  auto* confirm = MakeButton(panel, "_btnConfirm", {-180, -170}, {280, 100}, "OK");
  // The click goes to the question itself; what confirming does is set later, when Wire assigns
  // OnClickConfirm.
  confirm->onClick.Add([question] { question->OnClickBtn(); });
  auto* cancel = MakeButton(panel, "_btnCancel", {180, -170}, {280, 100}, "X");
  cancel->onClick.Add([panel] { UIFade::SetActiveFx(*panel, false); });
  panel->SetActive(false);
  return question;
}

// One box per grade, each with its check mark; the sell button is wired by the list.
PopupEqAllSell* BuildAllSell(SceneObject* list) {
  SceneObject* panel = Panel(list, "_popupEqAllSell", {0, 0}, {800, 700});
  // Its marks are set before it first wakes.
  panel->SetActive(false);
  auto* options = panel->AddComponent<PopupEqAllSell>();
  const Grid boxes{{0, 120}, {760, 300}, {130, 130}, 15};
  List(panel, "_btnCheckBoxList", PopupEqAllSell::kBoxCount, boxes, [&](SceneObject& cell, int32_t grade) {
    auto* box = MakeButton(&cell, "_btnCheckBox", {0, 0}, {130, 130});
    // Both values are captured by copy because the handler outlives this call; a reference to
    // grade would dangle by the time of a click.
    box->onClick.Add([options, grade] { options->OnClickCheckBox(grade); });
    options->_goCheckList.emplace_back(Icon(&cell, "_goCheck", {0, 0}, {90, 90})->gameObject());
  });
  options->_btnAllSell = MakeButton(panel, "_btnAllSell", {-180, -250}, {280, 100}, "Sell");
  auto* close = MakeButton(panel, "_btnClose", {180, -250}, {280, 100}, "X");
  close->onClick.Add([panel] { UIFade::SetActiveFx(*panel, false); });
  return options;
}

}  // namespace

ItemInfoList* BuildItemInfoList(SceneObject* screen) {
  // The height equals the list's closed height, so a new panel already matches the state without
  // the comparison area.
  SceneObject* panel = Panel(screen, "_itemInfoList", {0, -200}, {1000, 804.3f});
  // The references are set before the list wakes.
  panel->SetActive(false);
  auto* list = panel->AddComponent<ItemInfoList>();

  SceneObject* cells = Node(panel, "_tsCellRoot", {0, 150}, {1000, 500});
  auto* grid = cells->AddComponent<engine::ui::GridLayoutGroup>();
  grid->cellSize = kCellSize;
  grid->spacing = {10, 10};
  list->_tsCellRoot = cells;

  // The selected item's stat area.
  SceneObject* info = Node(panel, "_goInfoRoot", {0, -250}, {1000, 360});
  list->_imgSlotIconList.emplace_back(Icon(info, "_imgSlotIcon", {-380, 80}, kCellSize));
  list->_infoCell = FixedCell(info, "_infoCell", {-380, 80});
  // The set view and the plain view share one place, and ShowItemInfo shows one of them according
  // to the item's grade. Index 0 must stay with the selected item here, as index 1 does with the
  // equipped one below.
  list->_goViewSetItem[0] = Node(info, "_goViewSetItem", {-380, -60}, {200, 80});
  auto* setColl = MakeButton(list->_goViewSetItem[0].get(), "_btnSetItemColl", {0, 0}, {200, 80}, "Set");
  // The argument picks the cell whose set is opened: 0 for the selected item here, 1 for the
  // equipped item in the comparison area.
  setColl->onClick.Add([list] { list->OnClickSetItemCollection(0); });
  list->_goNotSetItem[0] = Node(info, "_goNotSetItem", {-380, -60}, {200, 80});
  StatLabels(info, list->_txtStatsList, 160);

  // The comparison area: the equipped item beside the selected one, above the list.
  SceneObject* eq = Node(panel, "_goEqInfoRoot", {0, 520}, {1000, 260});
  list->_goEqInfoRoot = eq;
  list->_imgSlotIconList.emplace_back(Icon(eq, "_imgSlotIcon", {-380, 30}, kCellSize));
  list->_eqCell = FixedCell(eq, "_eqCell", {-380, 30});
  list->_goViewSetItem[1] = Node(eq, "_goViewSetItem", {-380, -90}, {200, 70});
  auto* eqSetColl = MakeButton(list->_goViewSetItem[1].get(), "_btnSetItemColl", {0, 0}, {200, 70}, "Set");
  eqSetColl->onClick.Add([list] { list->OnClickSetItemCollection(1); });
  list->_goNotSetItem[1] = Node(eq, "_goNotSetItem", {-380, -90}, {200, 70});
  StatLabels(eq, list->_txtEqStatsList, 110);
  eq->SetActive(false);

  // The actions on the selected item.
  const float row = -470;
  // Equip and Unequip lie on the same spot; ShowItemInfo shows just the one that fits the item's
  // state in the current preset.
  list->_btnEq = MakeButton(panel, "_btnEq", {-390, row}, {180, 90}, "Equip");
  list->_btnUnEq = MakeButton(panel, "_btnUnEq", {-390, row}, {180, 90}, "Unequip");
  list->_btnSell = MakeButton(panel, "_btnSell", {-195, row}, {180, 90}, "Sell");
  list->_btnEnhance = MakeButton(panel, "_btnEnhance", {0, row}, {180, 90}, "Enhance");
  // The label is looked up, not created, so the list can recolour the button's own text. The panel
  // is inactive at this point, hence the true, which includes inactive objects in the search.
  list->_txtEnhanceBtn = list->_btnEnhance->gameObject()->GetComponentInChildren<engine::ui::Text>(true);
  auto* ultra = MakeButton(panel, "_btnUltraEnhance", {195, row}, {180, 90}, "Ultra");
  ultra->onClick.Add([list] { list->OnClickUltraEnhance(); });

  list->_popupEqQuestion = BuildQuestion(panel);
  list->_popupEqAllSell = BuildAllSell(panel);
  auto* allSell = MakeButton(panel, "_btnOpenAllSell", {390, row}, {180, 90}, "Sell all");
  PopupEqAllSell* options = list->_popupEqAllSell.get();
  // Opens the grade choice only; the sale starts from the button inside that popup, which Wire
  // connects to AllSell.
  allSell->onClick.Add([options] { UIFade::SetActiveFx(*options->gameObject(), true); });

  SceneObject* upgrade = Panel(panel, "_popupUpgrade", {0, 0}, {1000, 1100});
  // The list keeps the built component, which OnClickEnhance hands the selected item; the panel
  // stays hidden until then.
  list->_popupUpgrade = PopupEqUpgrade::Build(*upgrade);
  upgrade->SetActive(false);
  SceneObject* ultraPanel = Panel(panel, "_popupUltraEnhance", {0, 0}, {1000, 1100});
  list->_popupUltraEnhance = PopupUltraEnhance::Build(*ultraPanel);
  ultraPanel->SetActive(false);

  // Must follow the assignments above, including both sale popups, since Wire skips what is null
  // and does its work only once. When the panel first wakes, the call from Awake returns at once.
  list->Wire();
  return list;
}

}  // namespace kelvaris::screens
