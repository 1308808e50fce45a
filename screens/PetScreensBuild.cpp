/*
 * Builds the pet screen from nothing and fills in the pet reveal on a panel that already exists.
 * Each node is created under the name of the field that will hold it, and its reference is stored
 * in the screen component, which then works through those fields. Button listeners capture a Ref
 * to their component and test it on each tap, so they may outlive it.
 */
#include "screens/PetScreensBuild.h"

#include <string>
#include <utility>

#include "data/spec/SpecDataManager.h"
#include "engine/core/Debug.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "screens/CellPet.h"
#include "screens/CvsInven.h"
#include "screens/PopupGetPet.h"
#include "screens/PopupPet.h"
#include "screens/RewardPopupsBuild.h"
#include "screens/ScreenBuild.h"

namespace kelvaris::screens {

namespace {

using engine::Ref;

constexpr Vector2 kCellSize{160, 160};

// CellPet::Build sets up the node, and the component is then fetched from that node.
CellPet* Cell(SceneObject* parent, std::string_view field, Vector2 position, Vector2 size) {
  SceneObject* node = Node(parent, field, position, size);
  CellPet::Build(*node);
  return node->GetComponent<CellPet>();
}

// Adds the action to a new button and returns the button's scene object, which the screens keep so
// that they can show or hide it. The object is found again through NodeName, so the lookup uses
// the node's name and not the raw field name.
template <class Action>
SceneObject* Button(SceneObject* panel, std::string_view field, Vector2 position, Vector2 size, std::string caption,
                    Action action) {
  MakeButton(panel, field, position, size, std::move(caption))->onClick.Add(action);
  return panel->FindChild(NodeName(field));
}

void BuildPetScreen(ScreenContext& context) {
  const SpecDataManager* spec = SpecDataManager::Instance().get();
  // Without spec data the pet count goes in as 0, and the screen is still built.
  const int32_t pets = CellCount(spec ? static_cast<int32_t>(spec->Pet().size()) : 0, kMinPetCells);
  SceneObject* panel = Panel(context.canvas, "PopupPet", {0, 0}, {1000, 1500});
  auto* screen = panel->AddComponent<PopupPet>();
  const Ref<PopupPet> ref(screen);

  screen->_txtPetStoneCnt = Label(panel, "_txtPetStoneCnt", {-300, 680}, {300, 50});
  screen->_infoCell = Cell(panel, "_infoCell", {-300, 500}, {300, 300});
  screen->_txtDesc = Label(panel, "_txtDesc", {200, 580}, {560, 60});
  screen->_txtNextDesc = Label(panel, "_txtNextDesc", {200, 510}, {560, 60});
  screen->_txtStorage = Label(panel, "_txtStorage", {100, 420}, {360, 80});
  screen->_goStorageLvUpBtn = Button(panel, "_goStorageLvUpBtn", {380, 420}, {200, 80}, "+", [ref] {
    if (PopupPet* s = ref.get()) s->OnClickStorageLevelUp();
  });
  screen->_goPetLevelUpBtn = Button(panel, "_goPetLevelUpBtn", {-300, 290}, {260, 100}, "Lv.Up", [ref] {
    if (PopupPet* s = ref.get()) s->OnClickLevelUp();
  });
  // This label is a child of the level-up button, so the button has to exist first, and hiding the
  // button hides the label with it.
  screen->_txtNeedPetStone = Label(screen->_goPetLevelUpBtn.get(), "_txtNeedPetStone", {0, -30}, {240, 36});
  screen->_goBtnEq = Button(panel, "_goBtnEq", {0, 290}, {260, 100}, "Equip", [ref] {
    if (PopupPet* s = ref.get()) s->OnClcikEq();
  });
  // Equip and Unequip have the same place and size, so only one of them should be visible at a
  // time.
  screen->_goBtnUnEq = Button(panel, "_goBtnUnEq", {0, 290}, {260, 100}, "Unequip", [ref] {
    if (PopupPet* s = ref.get()) s->OnClcikUnEq();
  });
  // Where a pet comes from is the shop's: the get button opens nothing of its own.
  screen->_goGetBtn = MakeButton(panel, "_goGetBtn", {300, 290}, {260, 100}, "Get")->gameObject();
  // The event text lies exactly over the get button, which is why it starts hidden.
  screen->_goEventDesc = Label(panel, "_goEventDesc", {300, 290}, {260, 100})->gameObject();
  screen->_goEventDesc->SetActive(false);
  CloseButton(panel, "_btnClose", {430, 690}, {100, 100}, "X");

  const Grid grid{{0, -320}, {1000, 1000}, kCellSize, 20};
  // The callback captures locals by reference, so List has to run it before returning. Cells are
  // appended in the order List makes the slots.
  List(panel, "_cellPetList", pets, grid, [&](SceneObject& slot, int32_t) {
    screen->_cellPetList.emplace_back(Cell(&slot, "_cell", {0, 0}, kCellSize));
  });
  // Create comes after the labels, buttons and cells are stored, so it can use all of them; the
  // panel is closed only afterwards.
  screen->Create();
  panel->SetActive(false);

  CvsInven& menu = *context.menu;
  // The list only ever grows here, so panels that other builders put in their slots stay. Without
  // the resize, writing slot kPanelPet could run past the end.
  if (menu._goPopupList.size() < CvsInven::kPanelSlots) menu._goPopupList.resize(CvsInven::kPanelSlots);
  menu._goPopupList[kPanelPet] = panel;
  const Ref<CvsInven> menuRef(&menu);
  MakeButton(context.canvas, "_btnPet", {-480, -400}, {100, 100}, "Pet")->onClick.Add([menuRef] {
    if (CvsInven* m = menuRef.get()) m->OnClickBottomButton(kPanelPet);
  });
}

void BuildPetReveal() {
  // The reveal component has to be registered in Instance before this runs; otherwise the reveal
  // is skipped, while the pet screen built before it stays usable.
  PopupGetPet* popup = PopupGetPet::Instance.get();
  if (!popup) {
    Debug::LogWarning("BuildPetScreens: no pet reveal panel to build");
    return;
  }
  SceneObject* panel = popup->gameObject();
  DressRewardPanel(panel, {1000, 1500}, true);
  const Grid grid{{0, 100}, {1000, 800}, kCellSize, 20};
  List(panel, "_cellList", kPetRevealCells, grid, [&](SceneObject& slot, int32_t) {
    CellPet* cell = Cell(&slot, "_cell", {0, 0}, kCellSize);
    // Cells start hidden, so an opened reveal shows no pet until one is switched on.
    cell->gameObject()->SetActive(false);
    popup->_cellList.emplace_back(cell);
  });
  const Ref<PopupGetPet> ref(popup);
  popup->_goCloseBtn = Button(panel, "_goCloseBtn", {0, -600}, {300, 100}, "OK", [ref] {
    if (PopupGetPet* p = ref.get()) p->CloseNow();
  });
  // The close button is hidden as well, so the reveal cannot be closed with it until it is
  // switched on.
  popup->_goCloseBtn->SetActive(false);
}

}  // namespace

void BuildPetScreens(ScreenContext& context) {
  BuildPetScreen(context);
  BuildPetReveal();
}

}  // namespace kelvaris::screens
