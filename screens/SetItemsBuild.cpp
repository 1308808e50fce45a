/*
 * Builds the collection, draw, cow-room and item-detail panels as inactive trees under the menu
 * canvas, fills the component fields and hooks the buttons to their owners. Three panels are
 * registered by slot in the menu's _goPopupList, while the detail panel is handed over in
 * _popupSetItemInfo. Clicks capture a Ref instead of a raw pointer, so one that outlives its
 * target finds null and does nothing. Field names double as node names, which lets other code find
 * a node by name.
 */
#include "screens/SetItemsBuild.h"

#include <array>
#include <cstdint>
#include <string>

#include "engine/core/Debug.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "framework/Util.h"
#include "screens/CellSetItemDesc.h"
#include "screens/CellTower.h"
#include "screens/CowRoomDesc.h"
#include "screens/CvsInven.h"
#include "screens/MenuPanelSlots.h"
#include "screens/PopupCowRoom.h"
#include "screens/PopupSetItemBuy.h"
#include "screens/PopupSetItemCollection.h"
#include "screens/PopupSetItemInfo.h"
#include "screens/ScreenBuild.h"
#include "screens/SetItemPieces.h"
#include "screens/SlotItem.h"
#include "ui_kit/UIFade.h"

namespace kelvaris::screens {

namespace {

using engine::Ref;

// What the scene fixes: the menu slots of the panels, the draw counts, the tower's height.
constexpr int32_t kCollectionSlot = kPanelSetItemCollection;
constexpr int32_t kSetItemBuySlot = kPanelSetItemBuy;
constexpr int32_t kCowRoomSlot = kPanelCowRoom;
// A count serves three times: as the suffix of the button's name, as its caption and as the
// argument of OnClickBuy.
constexpr std::array<int32_t, 2> kDrawCounts{1, 11};
constexpr int32_t kTowerFloors = PopupCowRoom::kMaxFloors;
constexpr Vector2 kPieceSize{140, 140};

// Makes a button whose click calls a member function of owner. The action is fixed at build time,
// but the owner is looked up through the Ref at the click, so the owner may be destroyed before
// the button.
template <class T>
engine::ui::Button* Bind(SceneObject* parent, std::string_view field, Vector2 position, Vector2 size, T* owner,
                         void (T::*action)(), std::string caption = {}) {
  auto* button = MakeButton(parent, field, position, size, std::move(caption));
  const Ref<T> ref(owner);
  button->onClick.Add([ref, action] {
    if (T* o = ref.get()) (o->*action)();
  });
  return button;
}

// Places piece i of a row centred on its parent: with six pieces x runs from -400 to 400 in steps
// of 160, which leaves 20 between pieces 140 wide. Another piece count would put the row off
// centre.
SlotItem* Piece(SceneObject* parent, int32_t i, float y) {
  SceneObject* node = Node(parent, std::to_string(i), {-400.0f + 160.0f * static_cast<float>(i), y}, kPieceSize);
  SlotItem::Build(*node);
  return node->GetComponent<SlotItem>();
}

// Returns the content node, under which the caller puts its cells, and hands the ScrollRect back
// through scroll. The content is as wide as the view, so contentHeight alone decides how far it
// can scroll.
SceneObject* ScrollView(SceneObject* panel, std::string_view field, Vector2 size, float contentHeight,
                        engine::ui::ScrollRect*& scroll) {
  SceneObject* view = Node(panel, field, {0, -50}, size);
  SceneObject* content = Node(view, "Content", {0, 0}, {size.x, contentHeight});
  scroll = view->AddComponent<engine::ui::ScrollRect>();
  scroll->content = content->rectTransform();
  return content;
}

// A menu panel in its slot, unless the scene gave that slot to another.
void Slot(CvsInven& menu, int32_t slot, SceneObject* panel) {
  // The list grows but never shrinks, so panels can be registered in any order: slot 7 in a list
  // of 3 makes it 8 long, with unset entries between. The reference below is taken after the
  // resize, which may move the elements.
  if (menu._goPopupList.size() <= static_cast<size_t>(slot)) menu._goPopupList.resize(static_cast<size_t>(slot) + 1);
  auto& at = menu._goPopupList[static_cast<size_t>(slot)];
  // The first panel keeps the slot. The later one still exists in the scene, but cannot be reached
  // through the list.
  if (at) {
    Debug::LogError("BuildSetItems: menu slot " + std::to_string(slot) + " is taken; " + panel->name() +
                    " stays out of the menu's list");
    return;
  }
  at = panel;
}

// Turns an empty list slot into one set's cell. The pieces are added in index order, so
// _cellList[i] is piece i of the set.
void BuildCell(SceneObject& slot, int32_t skillIdx) {
  auto* cell = slot.AddComponent<CellSetItemDesc>();
  cell->_skillIdx = skillIdx;
  cell->_rtDesc = slot.rectTransform();
  cell->_txtTitle = Label(&slot, "_txtTitle", {-150, 240}, {600, 60});
  SceneObject* pieces = Node(&slot, "_cellList", {0, 140}, {1000, 160});
  for (int32_t i = 0; i < kSetPieces; ++i) cell->_cellList.emplace_back(Piece(pieces, i, 0));
  cell->_goAutoEqBtn = Bind(&slot, "_goAutoEqBtn", {350, 240}, {220, 70}, cell, &CellSetItemDesc::OnClickAutoEq)
                           ->gameObject();
  Bind(&slot, "_btnMovi", {120, 240}, {180, 70}, cell, &CellSetItemDesc::OnClickMovi);
  auto* swich = Bind(&slot, "_tsSwichBtn", {0, 30}, {300, 60}, cell, &CellSetItemDesc::OnClickDescSwich);
  cell->_tsSwichBtn = swich->transform();
  // The button is made without a caption, because the cell writes this label itself as the
  // description opens and closes.
  cell->_txtDescBtn = swich->gameObject()->GetComponentInChildren<engine::ui::Text>(true);
  cell->_txArrow = Icon(swich->gameObject(), "_txArrow", {120, 0}, {40, 40})->transform();
  // The three bonus texts hang under one node, so switching _goDescRoot shows or hides them
  // together.
  SceneObject* desc = Node(&slot, "_goDescRoot", {0, -150}, {1000, 300});
  cell->_txtSet2 = Label(desc, "_txtSet2", {0, 90}, {900, 60});
  cell->_txtSet4 = Label(desc, "_txtSet4", {0, 0}, {900, 60});
  cell->_txtSet6 = Label(desc, "_txtSet6", {0, -90}, {900, 60});
  cell->_goDescRoot = desc;
}

SceneObject* BuildCollection(CvsInven& menu, SceneObject* canvas) {
  SceneObject* panel = Panel(canvas, "PopupSetItemCollection", {0, 0}, {1000, 1500});
  auto* collection = panel->AddComponent<PopupSetItemCollection>();
  // Published at once: the equipment list reaches it before it first opens.
  PopupSetItemCollection::instance = collection;
  engine::ui::ScrollRect* scroll = nullptr;
  constexpr auto& sets = kelvaris::Util::SET_ITEM_SKILL_ICON_IDX;
  constexpr float kCellStep = 620.0f;
  // A step is the cell height of 600 plus the 20 between cells, so five sets need a content 3100
  // high in a view of 1300. Content and grid must use the same step.
  SceneObject* content = ScrollView(panel, "_scrollRect", {1000, 1300}, kCellStep * static_cast<float>(sets.size()), scroll);
  collection->_scrollRect = scroll;
  const Grid grid{{0, 0}, {1000, kCellStep * static_cast<float>(sets.size())}, {1000, 600}, 20};
  // The cell is built before it is looked up on the slot, since BuildCell is what adds the
  // component.
  List(content, "_cellList", static_cast<int32_t>(sets.size()), grid, [&](SceneObject& slot, int32_t i) {
    BuildCell(slot, sets[static_cast<size_t>(i)]);
    collection->_cellList.emplace_back(slot.GetComponent<CellSetItemDesc>());
  });
  // The capture takes the name panel for a Ref, which hides the raw pointer inside the click.
  MakeButton(panel, "_btnClose", {440, 700}, {100, 100}, "X")->onClick.Add([panel = Ref<SceneObject>(panel)] {
    if (SceneObject* p = panel.get()) UIFade::SetActiveFx(*p, false);
  });
  panel->SetActive(false);
  Slot(menu, kCollectionSlot, panel);
  return panel;
}

// Builds the detail panel. It takes no slot in _goPopupList; the menu reaches it through its own
// field.
void BuildInfo(CvsInven& menu, SceneObject* canvas) {
  SceneObject* panel = Panel(canvas, "PopupSetItemInfo", {0, 0}, {900, 1300});
  auto* info = panel->AddComponent<PopupSetItemInfo>();
  SceneObject* cell = Node(panel, "_infoCell", {0, 480}, {160, 160});
  SlotItem::Build(*cell);
  info->_infoCell = cell->GetComponent<SlotItem>();
  // The index n matches the n of SetBonusText, so the lines at y 340, 280 and 220 are for two,
  // four and six pieces.
  for (int32_t n = 0; n < 3; ++n) {
    info->_txtSetItemDesc.emplace_back(
        Label(panel, "_txtSetItemDesc" + std::to_string(n), {0, 340.0f - 60.0f * static_cast<float>(n)}, {800, 50}));
  }
  // Nine lines run down from y 120 to -280, which keeps them above the buttons at -550.
  for (int32_t i = 0; i < 9; ++i) {
    info->_txtStats.emplace_back(
        Label(panel, "_txtStats" + std::to_string(i), {0, 120.0f - 50.0f * static_cast<float>(i)}, {800, 44}));
  }
  Bind(panel, "_btnMovi", {-200, -550}, {300, 100}, info, &PopupSetItemInfo::OnClickMovi);
  MakeButton(panel, "_btnClose", {200, -550}, {300, 100}, "OK")->onClick.Add([panel = Ref<SceneObject>(panel)] {
    if (SceneObject* p = panel.get()) UIFade::SetActiveFx(*p, false);
  });
  panel->SetActive(false);
  menu._popupSetItemInfo = info;
}

void BuildBuy(CvsInven& menu, SceneObject* canvas) {
  SceneObject* panel = Panel(canvas, "PopupSetItemBuy", {0, 0}, {800, 600});
  auto* buy = panel->AddComponent<PopupSetItemBuy>();
  buy->_txtJewel = Label(panel, "_txtJewel", {0, 200}, {400, 60});
  const Ref<PopupSetItemBuy> ref(buy);
  // The two buttons stand at x -180 and 180. The click copies cnt, because the loop variable is
  // gone by the time it runs.
  for (size_t i = 0; i < kDrawCounts.size(); ++i) {
    const int32_t cnt = kDrawCounts[i];
    MakeButton(panel, "_btnBuy" + std::to_string(cnt), {-180.0f + 360.0f * static_cast<float>(i), -100}, {300, 120},
               std::to_string(cnt))
        ->onClick.Add([ref, cnt] {
          if (PopupSetItemBuy* b = ref.get()) b->OnClickBuy(cnt);
        });
  }
  panel->SetActive(false);
  Slot(menu, kSetItemBuySlot, panel);
}

void BuildCowRoom(CvsInven& menu, SceneObject* canvas) {
  SceneObject* panel = Panel(canvas, "PopupCowRoom", {0, 0}, {1000, 1500});
  // The tower is built when the panel wakes: everything is wired first.
  panel->SetActive(false);
  auto* room = panel->AddComponent<PopupCowRoom>();
  engine::ui::ScrollRect* scroll = nullptr;
  constexpr float kFloorStep = 260.0f;
  // A floor takes its cell height of 240 plus 20, and the grid below repeats the same total
  // height.
  SceneObject* content = ScrollView(panel, "_scroll", {1000, 1300}, kFloorStep * kTowerFloors, scroll);
  room->_scroll = scroll;
  const Grid grid{{0, 0}, {1000, kFloorStep * kTowerFloors}, {1000, 240}, 20};
  // The floor index is ignored: all floors are built alike, with the door shut, and the number
  // label is left for later code to fill.
  List(content, "_cells", kTowerFloors, grid, [&](SceneObject& slot, int32_t) {
    auto* tower = slot.AddComponent<CellTower>();
    tower->_txtIdx = Label(&slot, "_txtIdx", {-400, 0}, {120, 60});
    tower->_goClose = Icon(&slot, "_goClose", {-250, 0}, {120, 200})->gameObject();
    tower->_goOpen = Icon(&slot, "_goOpen", {-250, 0}, {120, 200})->gameObject();
    tower->_goOpen->SetActive(false);
    Bind(&slot, "_btnCell", {300, 0}, {300, 160}, tower, &CellTower::OnClickCell);
    room->_cells.emplace_back(tower);
  });

  // Beside the floor's door while a floor is chosen.
  SceneObject* descRoot = Node(panel, "_tsDescRoot", {0, 0}, {700, 240});
  auto* desc = descRoot->AddComponent<CowRoomDesc>();
  SceneObject* pieces = Node(descRoot, "_cellList", {0, 40}, {700, 120});
  // These pieces are smaller than those of Piece: 100 wide in steps of 120, from x -300 to 300, so
  // the six fit the 700 of the row.
  for (int32_t i = 0; i < kSetPieces; ++i) {
    SceneObject* node = Node(pieces, std::to_string(i), {-300.0f + 120.0f * static_cast<float>(i), 0}, {100, 100});
    SlotItem::Build(*node);
    desc->_cellList.emplace_back(node->GetComponent<SlotItem>());
  }
  desc->_txtPercent = Label(descRoot, "_txtPercent", {-150, -80}, {380, 50});
  Bind(descRoot, "_btnEnter", {220, -80}, {200, 70}, desc, &CowRoomDesc::OnClickEnter, "Enter");
  room->_tsDescRoot = descRoot->transform();
  room->_cowRoomDesc = desc;
  MakeButton(panel, "_btnClose", {440, 700}, {100, 100}, "X")->onClick.Add([panel = Ref<SceneObject>(panel)] {
    if (SceneObject* p = panel.get()) UIFade::SetActiveFx(*p, false);
  });
  Slot(menu, kCowRoomSlot, panel);

  // The special-stage panel's cow-room entry; it shows its own lock below the opening level.
  engine::Transform* list = nullptr;
  // The list stays null if either the root or the path below it is missing. The return then leaves
  // out just the button, since the panel is already built and in its slot.
  if (SceneObject* stages = canvas->FindChild("StageBtnRoot")) {
    if (engine::Transform* t = stages->transform()->Find("Scroll/Content")) list = t;
  }
  if (!list) {
    Debug::LogWarning("BuildSetItems: no special-stage list for the cow-room button");
    return;
  }
  // The button lives on another panel but calls the cow room's component, which works while the
  // cow-room panel is still inactive.
  Bind(list->gameObject(), "BtnCowRoom", {0, 120}, {300, 120}, room, &PopupCowRoom::PopupOpenCheck, "Cow");
}

}  // namespace

// Needs context.menu and context.canvas to be set. The four builders share no state except the
// menu they register in.
void BuildSetItems(ScreenContext& context) {
  CvsInven& menu = *context.menu;
  BuildCollection(menu, context.canvas);
  BuildBuy(menu, context.canvas);
  BuildCowRoom(menu, context.canvas);
  // Over the panels that open it.
  BuildInfo(menu, context.canvas);
}

}  // namespace kelvaris::screens
