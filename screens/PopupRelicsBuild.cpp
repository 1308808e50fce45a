/*
 * Builds the node trees that the relic screen, the relic reveal and the flying relic cell run on.
 * BuildPopupRelics runs the three builders in turn, and Cell makes the relic cells for both the
 * screen and the reveal. The screen's tree is created first, its references are filled in as the
 * nodes appear, and its equip buttons are bound last. The reveal's popup must already exist,
 * because only its cells and fade parts are added here.
 */
#include "screens/PopupRelicsBuild.h"

#include <string>

#include "data/spec/SpecDataManager.h"
#include "engine/core/Debug.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "screens/CellRelics.h"
#include "screens/CvsInven.h"
#include "screens/PopupGetRelics.h"
#include "screens/PopupRelics.h"
#include "screens/ScreenBuild.h"
#include "ui_kit/UIFade.h"

namespace kelvaris::screens {

namespace {

constexpr Vector2 kCellSize{120, 120};

CellRelics* Cell(SceneObject* parent, std::string_view field, Vector2 position) {
  SceneObject* node = Node(parent, field, position, kCellSize);
  // Build has to come first: the component returned below is looked up on the node it has just
  // filled.
  CellRelics::Build(*node);
  return node->GetComponent<CellRelics>();
}

void BuildGrid(SceneObject* panel, PopupRelics& screen) {
  SceneObject* view = Node(panel, "_scroll", {0, 250}, {1000, 750});
  SceneObject* content = Node(view, "Content", {0, 0}, {1000, 750});
  auto* scroll = view->AddComponent<engine::ui::ScrollRect>();
  scroll->content = content->rectTransform();
  // The grid scrolls up and down only.
  scroll->horizontal = false;
  screen._scroll = scroll;
  // The cells follow their sibling order, so the owned relics the refresh moves to the front lead the grid.
  auto* grid = content->AddComponent<engine::ui::GridLayoutGroup>();
  grid->cellSize = kCellSize;
  grid->spacing = {12, 12};
  auto spec = SpecDataManager::Instance();
  // A missing spec table counts as zero rows, which CellCount then raises to its minimum.
  const auto rows = static_cast<int32_t>(spec ? spec->Relics().size() : 0);
  // Without rows (a lobby before the tables are in) the grid takes its minimum.
  const int32_t count = CellCount(rows, kMinItemCells);
  // The position in _cellRelics decides the relic: cell 0 is relic 1. The node is named by the
  // same index and keeps that name when a refresh reorders the siblings, so a path such as
  // "Content/4" stays with relic 5. The zero position is a placeholder, as the grid layout places
  // the cells.
  for (int32_t i = 0; i < count; ++i) screen._cellRelics.emplace_back(Cell(content, std::to_string(i), {0, 0}));
}

void BuildScreen(ScreenContext& context) {
  SceneObject* panel = Panel(context.canvas, "_popupRelics", {0, -100}, {1000, 1500});
  auto* screen = panel->AddComponent<PopupRelics>();
  context.menu->_popupRelics = screen;
  auto& panels = context.menu->_goPopupList;
  // The list is only ever grown here, so panels that other builders have already entered stay in
  // place.
  if (panels.size() < static_cast<size_t>(CvsInven::kPanelSlots)) panels.resize(CvsInven::kPanelSlots);
  panels[CvsInven::kPanelRelics] = panel;

  screen->_txtMaxEqCnt = Label(panel, "_txtMaxEqCnt", {-250, 680}, {400, 100});
  auto* buy = MakeButton(panel, "_btnMaxCntBuy", {150, 680}, {240, 100}, "+1");
  buy->onClick.Add([screen] { screen->OnClickMaxCntBuy(); });
  auto* close = MakeButton(panel, "_btnClose", {440, 690}, {100, 100}, "X");
  // Closes through the same UIFade call, with false, that OnClick17 uses with true to open.
  close->onClick.Add([screen] { UIFade::SetActiveFx(*screen->gameObject(), false); });

  BuildGrid(panel, *screen);

  SceneObject* info = Node(panel, "_goInfo", {0, -380}, {1000, 500});
  screen->_infoCell = Cell(info, "_infoCell", {-370, 100});
  screen->_txtDesc = Label(info, "_txtDesc", {120, 150}, {700, 120});
  screen->_txtAddStats = Label(info, "_txtAddStats", {120, 20}, {700, 100});
  // Equip and unequip share one position; OnClickCell shows one of them at most.
  screen->_btnEq = MakeButton(info, "_btnEq", {-150, -170}, {260, 100}, "Equip");
  screen->_btnUnEq = MakeButton(info, "_btnUnEq", {-150, -170}, {260, 100}, "Unequip");
  // The scene's get button opens the special stages, where relics drop.
  const engine::Ref<CvsInven> menu(context.menu);
  auto* get = MakeButton(info, "_goGetBtn", {150, -170}, {260, 100}, "Get");
  // The handler keeps a Ref to the menu and does nothing when it yields null.
  get->onClick.Add([menu] {
    if (CvsInven* m = menu.get()) m->OnClickBottomButton(CvsInven::kPanelStages);
  });
  screen->_goGetBtn = get->gameObject();
  // Called only now because Wire binds the buttons it finds and runs its binding once; both fields
  // have to be set by then.
  screen->Wire();
  // Opens from its tab.
  panel->SetActive(false);
}

void BuildReveal() {
  PopupGetRelics* popup = PopupGetRelics::Instance.get();
  if (!popup) {
    Debug::LogWarning("BuildPopupRelics: no relic reveal to build");
    return;
  }
  SceneObject* panel = popup->gameObject();
  panel->rectTransform()->SetSizeDelta({1000, 600});
  // The group and the fade are added only when absent, so a popup that already carries them does
  // not get a second one.
  if (!panel->GetComponent<engine::ui::CanvasGroup>()) panel->AddComponent<engine::ui::CanvasGroup>();
  if (!panel->GetComponent<UIFade>()) panel->AddComponent<UIFade>();
  const Grid grid{{0, 0}, {1000, 300}, kCellSize, 20};
  List(panel, "cellRelics", kRelicRevealCells, grid, [&](SceneObject& slot, int32_t) {
    CellRelics* cell = Cell(&slot, "cell", {0, 0});
    // The cells start hidden; a reveal turns on as many as it has relics, up to the seven made
    // here.
    cell->gameObject()->SetActive(false);
    popup->cellRelics.emplace_back(cell);
  });
}

void BuildFlyingCells() {
  // The prefab is registered before copies are requested under its pool key.
  CellRelics::RegisterPrefab();
  AddPoolCopies(CellRelics::kFxPoolKey, kRelicFxCopies);
}

}  // namespace

void BuildPopupRelics(ScreenContext& context) {
  BuildScreen(context);
  // A missing reveal popup ends only this step with a warning; the flying cells are still made.
  BuildReveal();
  BuildFlyingCells();
}

}  // namespace kelvaris::screens
