/*
 * Builds the six store offers into panels the menu already holds, adding to each its component,
 * its content and its buy and close buttons. The timed packs go through TimedPack, which finds the
 * slot and adds the timer label; the hero-8 and wing-8 offers use Slot directly. Each builder then
 * fills its component's fields and ends in BuyAndClose. An offer whose slot is empty is logged and
 * skipped, and the others are still built. The menu panels and reward popups have to exist first,
 * because their objects are looked up here once.
 */
#include "screens/OfferPanelsBuild.h"

#include <string>
#include <utility>
#include <vector>

#include "engine/anim/SkeletonGraphic.h"
#include "engine/core/Debug.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "data/spec/SpecDataManager.h"
#include "screens/CellPetUI.h"
#include "screens/CellRelicsUI.h"
#include "screens/CellSkillUI.h"
#include "screens/CvsInven.h"
#include "screens/PopupGetPet.h"
#include "screens/PopupGetRelics.h"
#include "screens/PopupGrowPack1.h"
#include "screens/PopupItemInfo.h"
#include "screens/PopupNata.h"
#include "screens/PopupPetPack.h"
#include "screens/PopupSkillPack.h"
#include "screens/PopupThunderPack.h"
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
void BuyAndClose(SceneObject* panel, T* offer, Ref<engine::ui::Text>& price, void (T::*buyAction)() = &T::OnClickBuy) {
  // The handlers capture weak-style references by value and test them at each click, so a button
  // that outlives its panel does nothing.
  const Ref<T> ref(offer);
  engine::ui::Button* buy = MakeButton(panel, "_btnBuy", {0, -520}, {360, 120});
  // The action is a member pointer, so a pack whose buy button needs another entry point can pass
  // its own; the thunder pack passes GetSkill, the others keep OnClickBuy.
  buy->onClick.Add([ref, buyAction] {
    if (T* o = ref.get()) (o->*buyAction)();
  });
  // price is the component's own field taken by reference, so this assignment is what lets the
  // offer write its price onto the button.
  price = Label(buy->gameObject(), "_txtPrice", {0, 0}, {360, 120});
  MakeButton(panel, "_btnClose", {400, 600}, {100, 100}, "X")->onClick.Add([panel = Ref<SceneObject>(panel)] {
    if (SceneObject* p = panel.get()) UIFade::SetActiveFx(*p, false);
  });
}

// Finds the item detail under the reward popups' canvas and gives null if the canvas, the panel or
// its component is missing; the caller decides what that means.
PopupItemInfo* ItemInfoPanel() {
  SceneObject* popups = SceneObject::Find("LobbyPopups");
  SceneObject* panel = popups ? popups->FindChild("PopupItemInfo") : nullptr;
  return panel ? panel->GetComponent<PopupItemInfo>() : nullptr;
}

// A timed pack's panel in menu offer slot idx, with its component and time-left label; null (logged)
// when the menu has no panel there.
template <class Pack>
Pack* TimedPack(ScreenContext& context, int32_t idx, const char* offer) {
  // idx has to be an existing entry of _packList; Slot only catches an entry that holds no panel.
  SceneObject* panel = Slot(context.menu->_packList[static_cast<size_t>(idx)], offer);
  if (!panel) return nullptr;
  auto* pack = panel->AddComponent<Pack>();
  pack->_txtTimer = Label(panel, "_txtTimer", {0, 560}, {400, 60});
  return pack;
}

// One cell per table row (at least minimum) under "_cells", each built by Cell::Build.
template <class Cell>
void RowCells(SceneObject* panel, int32_t rows, int32_t minimum, Vector2 cellSize,
              std::vector<Ref<Cell>>& cells) {
  // Both uses come out at five columns in the 800 width: pet cells need 5 x 140 + 4 x 10 = 740,
  // skill cells 5 x 150 + 4 x 10 = 790.
  const Grid grid{{0, 100}, {800, 700}, cellSize, 10};
  List(panel, "_cells", CellCount(rows, minimum), grid, [&](SceneObject& cell, int32_t) {
    Cell::Build(cell);
    // Build has to run first, since the component fetched here is the one it puts on the cell.
    // Cells are stored in creation order, so an index in the list matches the cell's node name.
    cells.emplace_back(cell.GetComponent<Cell>());
  });
}

int32_t RowCount(size_t rows) { return static_cast<int32_t>(rows); }

void BuildGrowPack(ScreenContext& context) {
  auto* pack = TimedPack<PopupGrowPack1>(context, CvsInven::kGrowPack, "grow pack");
  if (!pack) return;
  SceneObject* panel = pack->gameObject();
  const Grid cells{{0, 150}, {600, 400}, {160, 160}, 20};
  // One cell for each entry of _itemIndex. Three fit in a row, 3 x 160 + 2 x 20 = 520 of 600, so
  // six items make two rows.
  List(panel, "slotItemList", static_cast<int32_t>(pack->_itemIndex.size()), cells, [&](SceneObject& cell, int32_t) {
    SlotItem::Build(cell);
    pack->slotItemList.emplace_back(cell.GetComponent<SlotItem>());
  });
  pack->_popupItemInfo = ItemInfoPanel();
  // Without the detail panel the pack is still finished and can be bought; only a warning is
  // logged.
  if (!pack->_popupItemInfo) Debug::LogWarning("BuildOfferPanels: no item detail panel for the grow pack's cells");
  BuyAndClose(panel, pack, pack->_txtPrice);
}

void BuildThunderPack(ScreenContext& context) {
  auto* pack = TimedPack<PopupThunderPack>(context, 1, "thunder pack");
  if (!pack) return;
  SceneObject* panel = pack->gameObject();
  // The label's own object serves as the jewel line, so switching it on or off shows or hides the
  // text.
  pack->_goJewelRoot = Label(panel, "_goJewelRoot", {0, 400}, {800, 60})->gameObject();
  // Both relic bounds are inclusive, hence the + 1.
  constexpr int32_t relics = PopupThunderPack::kLastRelic - PopupThunderPack::kFirstRelic + 1;
  const Grid cells{{0, 150}, {800, 360}, {160, 160}, 20};
  List(panel, "_relicsList", relics, cells, [&](SceneObject& cell, int32_t) {
    auto* relic = cell.AddComponent<CellRelicsUI>();
    relic->_imgGradeBg = Icon(&cell, "_imgGradeBg", {0, 0}, {160, 160});
    relic->_imgIcon = Icon(&cell, "_imgIcon", {0, 0}, {120, 120});
    relic->_goSkillRoot = Node(&cell, "_goSkillRoot", {50, 50}, {50, 50});
    // The skill icon is a child of _goSkillRoot, so that node has to be made first and hides the
    // icon along with itself.
    relic->_imgSkill = Icon(relic->_goSkillRoot.get(), "_imgSkill", {0, 0}, {50, 50});
    pack->_relicsList.emplace_back(relic);
    // The count labels run parallel to _relicsList: the same index means the same relic in both.
    pack->_txtRelicsCntList.emplace_back(Label(&cell, "_txtRelicsCnt", {0, -60}, {160, 36}));
  });
  pack->_popupGetRelics = PopupGetRelics::Instance;
  BuyAndClose(panel, pack, pack->_txtPrice, &PopupThunderPack::GetSkill);
}

void BuildPetPack(ScreenContext& context) {
  auto* pack = TimedPack<PopupPetPack>(context, CvsInven::kPetPack, "pet pack");
  if (!pack) return;
  auto spec = SpecDataManager::Instance();
  // Without the spec tables the row count is 0, and the minimum alone decides how many cells are
  // made.
  RowCells(pack->gameObject(), spec ? RowCount(spec->Pet().size()) : 0, kMinPetCells, {140, 140}, pack->_cells);
  pack->_popupPetGet = PopupGetPet::Instance;
  BuyAndClose(pack->gameObject(), pack, pack->_txtPrice);
}

void BuildSkillPack(ScreenContext& context) {
  auto* pack = TimedPack<PopupSkillPack>(context, 3, "skill pack");
  if (!pack) return;
  auto spec = SpecDataManager::Instance();
  RowCells(pack->gameObject(), spec ? RowCount(spec->Skill().size()) : 0, kMinSkillCells, {150, 150},
           pack->_cells);
  BuyAndClose(pack->gameObject(), pack, pack->_txtPrice);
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
  // The preview gets a node of its own, so the skeleton graphic can be placed and sized apart from
  // the panel.
  offer->_wingPreview = Node(panel, "_wingPreview", {0, 100}, {400, 500})->AddComponent<engine::SkeletonGraphic>();
  BuyAndClose(panel, offer, offer->_txtPrice);
}

}  // namespace

void BuildOfferPanels(ScreenContext& context) {
  BuildGrowPack(context);
  BuildThunderPack(context);
  BuildPetPack(context);
  BuildSkillPack(context);
  BuildNata(context);
  BuildWingPack(context);
}

}  // namespace kelvaris::screens
