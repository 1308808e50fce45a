/*
 * Builds the skill screen as a new panel on the menu canvas, and fills in the reveal panel, which
 * must already exist. Both parts create nodes, store them in the fields of their component and
 * leave the component reachable from the menu. What is shown at a given moment is for the
 * components to decide; here the optional parts are just put in their starting state. Button
 * clicks go through a Ref and do nothing once their target is gone.
 */
#include "screens/SkillScreensBuild.h"

#include <string>
#include <utility>

#include "engine/core/Debug.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "flow/SceneParts.h"
#include "screens/CellSkill.h"
#include "screens/CvsInven.h"
#include "screens/PopupGetSkill.h"
#include "screens/PopupSkill.h"
#include "screens/ScreenBuild.h"
#include "ui_kit/UIFade.h"

namespace kelvaris::screens {

namespace {

using engine::Ref;

constexpr Vector2 kSkillCell{170, 170};
constexpr float kCellGap = 15;
// Five columns take 5 * 170 + 4 * 15 = 910 of the root's 950 width; a sixth would need 1095. Four
// rows take 725 of its 780 height.
constexpr int32_t kCellColumns = 5;

// The slot chooser over the description: four slot buttons with the pictures of what they hold, and a
// close button that leaves the slots as they are.
void BuildChooser(PopupSkill& screen, SceneObject* panel) {
  SceneObject* chooser = Panel(panel, "_goEqSelectRoot", {0, -250}, {960, 420});
  const Ref<PopupSkill> ref(&screen);
  // Slots count from 1 but the pictures are stored from 0, so slot 1 has its picture in
  // _imgSkillSlotList[0]. The buttons stand at x -330, -110, 110 and 330.
  for (int32_t slot = 1; slot <= PopupSkill::kSlotCount; ++slot) {
    engine::ui::Button* button = MakeButton(
        chooser, "_btnEqSlot" + std::to_string(slot), {-330.0f + 220.0f * static_cast<float>(slot - 1), -20},
        {200, 200}, "", [ref, slot] {
          if (PopupSkill* s = ref.get()) s->OnClickEqSlot(slot);
        });
    screen._imgSkillSlotList.emplace_back(Icon(button->gameObject(), "_imgSkillSlot", {0, 0}, {150, 150}));
  }
  Ref<SceneObject> self(chooser);
  MakeButton(chooser, "_btnClose", {420, 160}, {90, 90}, "X", [self] {
    if (SceneObject* c = self.get()) c->SetActive(false);
  });
  chooser->SetActive(false);
  screen._goEqSelectRoot = chooser;
}

void BuildPopupSkill(ScreenContext& context) {
  // The prefab is registered before the screen is given its name, because the cells are later made
  // from that name.
  CellSkill::RegisterPrefab();
  SceneObject* panel = Panel(context.canvas, "_popupSkill", {0, -100}, {1000, 1500});
  auto* screen = panel->AddComponent<PopupSkill>();
  context.menu->_popupSkill = screen;
  screen->_cellTemplate = CellSkill::kPrefab;

  // The cells are made from the skill rows when the screen is first created; the grid places them.
  SceneObject* cells = Node(panel, "_tsCellRoot", {0, 330}, {950, 780});
  auto* grid = cells->AddComponent<engine::ui::GridLayoutGroup>();
  grid->cellSize = kSkillCell;
  grid->spacing = Vector2(kCellGap, kCellGap);
  grid->constraint = engine::ui::GridLayoutGroup::Constraint::FixedColumnCount;
  grid->constraintCount = kCellColumns;
  screen->_tsCellRoot = cells->transform();

  screen->_imgInfoIcon = Icon(panel, "_imgInfoIcon", {-390, -130}, {140, 140});
  screen->_txtSkillName = Label(panel, "_txtSkillName", {20, -90}, {600, 50});
  // The mana label sits under a node of its own, so hiding _manaRoot hides the cost as a whole.
  screen->_manaRoot = Node(panel, "_manaRoot", {400, -90}, {160, 50});
  screen->_txtNeedMana = Label(screen->_manaRoot.get(), "_txtNeedMana", {0, 0}, {160, 50});
  screen->_txtInfoDesc = Label(panel, "_txtInfoDesc", {60, -220}, {820, 160});

  const Ref<PopupSkill> ref(screen);
  // Equip, Unequip, Get and the event text share the spot at (0, -420), so they would overlap if
  // more than one were shown. Just the event text is hidden here; the screen has to choose among
  // the others.
  screen->_goEqBtn = MakeButton(panel, "_goEqBtn", {0, -420}, {320, 110}, "Equip", [ref] {
                       if (PopupSkill* s = ref.get()) s->OnClickEq();
                     })->gameObject();
  screen->_goUnEqBtn = MakeButton(panel, "_goUnEqBtn", {0, -420}, {320, 110}, "Unequip", [ref] {
                         if (PopupSkill* s = ref.get()) s->OnClickUnEq();
                       })->gameObject();
  // How a skill not owned yet is got lies with the shop and the offers; the button only says so.
  screen->_goGetBtn = MakeButton(panel, "_goGetBtn", {0, -420}, {320, 110}, "Get")->gameObject();
  screen->_goEventDesc = Label(panel, "_goEventDesc", {0, -420}, {800, 90})->gameObject();
  screen->_goEventDesc->SetActive(false);
  Ref<SceneObject> self(panel);
  MakeButton(panel, "_btnClose", {430, 700}, {100, 100}, "X", [self] {
    if (SceneObject* p = self.get()) UIFade::SetActiveFx(*p, false);
  });
  // Built after the panel's other children, so that it lies over them when it opens.
  BuildChooser(*screen, panel);

  CvsInven& menu = *context.menu;
  // Grows the list to its full slot count and keeps the entries already there. A longer list is
  // left alone.
  if (menu._goPopupList.size() < CvsInven::kPanelSlots) menu._goPopupList.resize(CvsInven::kPanelSlots);
  menu._goPopupList[CvsInven::kPanelSkill] = panel;
  // Opens from its tab.
  panel->SetActive(false);
}

// One skill's icon, level, count and bar at a place of the reveal.
struct RevealParts {
  engine::ui::Image* icon;
  engine::ui::Text* level;
  engine::ui::Text* count;
  engine::ui::Slider* bar;
};

// Offsets and sizes grow with scale, so one layout serves both views: at scale 2 the icon is 220
// wide at y 40, and the level stands at y 180.
RevealParts BuildRevealParts(SceneObject* parent, float scale) {
  RevealParts parts{};
  parts.icon = Icon(parent, "_imgSkillIcon", {0, 20 * scale}, {110 * scale, 110 * scale});
  parts.level = Label(parent, "_txtLevel", {0, 90 * scale}, {180 * scale, 36 * scale});
  parts.bar = kelvaris::scenes::MakeBar("sld", parent, {160 * scale, 16 * scale}, {0, -60 * scale});
  // The count has the same centre as the bar and is made after it, so the number lies on top of
  // the bar.
  parts.count = Label(parent, "_txtCnt", {0, -60 * scale}, {180 * scale, 30 * scale});
  return parts;
}

void BuildSkillReveal(ScreenContext& context) {
  // The panel belongs to the reward popups and is not created here. Without it the function
  // returns before it touches the menu's _popupGetSkill.
  PopupGetSkill* popup = PopupGetSkill::Instance.get();
  if (!popup) {
    Debug::LogWarning("BuildSkillScreens: no skill reveal panel to build");
    return;
  }
  SceneObject* panel = popup->gameObject();
  panel->rectTransform()->SetSizeDelta({1000, 1300});
  // It takes the pointer while it shows.
  if (!panel->GetComponent<engine::ui::Image>()) panel->AddComponent<engine::ui::Image>();
  if (!panel->GetComponent<engine::ui::CanvasGroup>()) panel->AddComponent<engine::ui::CanvasGroup>();
  if (!panel->GetComponent<UIFade>()) panel->AddComponent<UIFade>();

  popup->_oneRoot = Node(panel, "_oneRoot", {0, 100}, {400, 400});
  // A single skill is shown at double size under its own root; the list below uses scale 1.
  const RevealParts one = BuildRevealParts(popup->_oneRoot.get(), 2.0f);
  popup->_imgSkillIcon = one.icon;
  popup->_txtLevel = one.level;
  popup->_txtCnt = one.count;
  popup->_sld = one.bar;

  // Four cells of 220 with gaps of 20 take 940 of the 1000 width, and four rows of 210 take
  // exactly 900, which is room for sixteen.
  const Grid grid{{0, 100}, {1000, 900}, {220, 210}, 20};
  popup->_multiRoot = List(panel, "_multiRoot", kSkillRevealCells, grid, [&](SceneObject& cell, int32_t) {
    const RevealParts parts = BuildRevealParts(&cell, 1.0f);
    // The five lists grow together, so index i means the same cell in all of them. Keep these
    // lines in step when adding a part.
    popup->_goCell.emplace_back(&cell);
    popup->_imgSkillIconList.emplace_back(parts.icon);
    popup->_txtLevelList.emplace_back(parts.level);
    popup->_txtCntList.emplace_back(parts.count);
    popup->_sldList.emplace_back(parts.bar);
    // Cells start hidden, so a short list leaves no empty frames behind.
    cell.SetActive(false);
  });

  Ref<SceneObject> self(panel);
  popup->_goClosePanel = MakeButton(panel, "_goClosePanel", {0, -560}, {300, 100}, "OK", [self] {
                           if (SceneObject* p = self.get()) UIFade::SetActiveFx(*p, false);
                         })->gameObject();
  // Hidden at first, so the panel offers no close button until other code shows it.
  popup->_goClosePanel->SetActive(false);
  context.menu->_popupGetSkill = popup;
}

}  // namespace

// The skill screen does not depend on the reveal, so it is complete even when the reveal panel is
// missing.
void BuildSkillScreens(ScreenContext& context) {
  BuildPopupSkill(context);
  BuildSkillReveal(context);
}

}  // namespace kelvaris::screens
