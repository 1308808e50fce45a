/*
 * Creates the objects of three screens, stores them in the fields their screen classes use, and
 * wires the buttons. BuildHeroScreens first makes the menu's popup list long enough, then runs the
 * three builders; the upgrade and rebirth builders put their panels into that list, while the hero
 * panel is attached to the equipment screen, which must exist by then. The panels start hidden.
 * Tables of member pointers pair fields or HUD calls with object names, so a new entry needs no
 * extra code path.
 */
#include "screens/HeroScreensBuild.h"

#include <string>
#include <utility>

#include "engine/anim/SkeletonGraphic.h"
#include "engine/core/Debug.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "flow/CvsInGame.h"
#include "flow/StageParts.h"
#include "framework/MNObjectPool.h"
#include "screens/CellWing.h"
#include "screens/CvsInven.h"
#include "screens/PopupItem.h"
#include "screens/PopupRebirth.h"
#include "screens/PopupUpgrade.h"
#include "screens/ScreenBuild.h"
#include "screens/UIHeroChange.h"
#include "ui_kit/UIFade.h"

namespace kelvaris::screens {

namespace {

using engine::Ref;

constexpr Vector2 kScreenSize{1000, 1500};

SceneObject* Hidden(SceneObject* obj) {
  obj->SetActive(false);
  return obj;
}

template <class T, class F>
void OnClick(engine::ui::Button* button, T* target, F action) {
  // The handler stores a Ref and tests it on each click, because a raw pointer would dangle if the
  // screen were destroyed before the button.
  const Ref<T> ref(target);
  button->onClick.Add([ref, action] {
    if (T* t = ref.get()) action(*t);
  });
}

// The hero screen lies over the equipment screen, below its close button.
void BuildHeroChange(ScreenContext& context) {
  PopupItem* items = context.menu->_popupItem.get();
  // Without an equipment screen the hero screen is skipped, yet BuildHeroScreens goes on with the
  // other two.
  if (!items) {
    Debug::LogError("BuildLobbyScreens: no equipment screen to hold the hero screen");
    return;
  }
  SceneObject* host = items->gameObject();
  SceneObject* panel = Hidden(Panel(host, "_goHeroChange", {0, -50}, {900, 1200}));
  auto* screen = panel->AddComponent<UIHeroChange>();
  const Grid cells{{0, 300}, {900, 400}, {160, 160}, 10};
  List(panel, "_heroCells", UIHeroChange::kHeroCount, cells, [&](SceneObject& cell, int32_t i) {
    OnClick(MakeButton(&cell, "_btnCell", {0, 0}, {160, 160}, "Hero " + std::to_string(i)), screen,
            [i](UIHeroChange& s) { s.OnClickCell(i); });
    // The three lists run in parallel: entry i of each belongs to hero i, the number the click
    // passes on. That holds as long as List visits the cells in ascending order.
    screen->_goSelect.emplace_back(Icon(&cell, "_goSelect", {0, 0}, {160, 160})->gameObject());
    screen->goLock.emplace_back(Icon(&cell, "goLock", {0, 0}, {160, 160})->gameObject());
    screen->_goEq.emplace_back(Icon(&cell, "_goEq", {55, 55}, {40, 40})->gameObject());
  });
  SceneObject* descs = Node(panel, "_txtDesc", {200, -100}, {400, 300});
  for (int32_t i = 0; i < UIHeroChange::kHeroCount; ++i) {
    screen->_txtDesc.emplace_back(Label(descs, std::to_string(i), {0, 0}, {400, 300})->gameObject());
  }
  screen->_skeleton = Node(panel, "_skeleton", {-200, -100}, {300, 350})->AddComponent<engine::SkeletonGraphic>();
  // The buttons get their actions when the screen wakes.
  screen->_btnBuy = MakeButton(panel, "_btnBuy", {-150, -450}, {250, 100}, "Buy");
  screen->_btnEq = MakeButton(panel, "_btnEq", {150, -450}, {250, 100}, "Equip");
  using PriceField = Ref<engine::ui::Text> UIHeroChange::*;
  // Price numbers jump from 5 to 8; the table has no fields for 6 and 7. The six labels share one
  // place under the buy button, so two visible at once would overlap.
  const std::pair<PriceField, const char*> prices[] = {
      {&UIHeroChange::_txtHeroPrice1, "_txtHeroPrice1"}, {&UIHeroChange::_txtHeroPrice2, "_txtHeroPrice2"},
      {&UIHeroChange::_txtHeroPrice3, "_txtHeroPrice3"}, {&UIHeroChange::_txtHeroPrice4, "_txtHeroPrice4"},
      {&UIHeroChange::_txtHeroPrice5, "_txtHeroPrice5"}, {&UIHeroChange::_txtHeroPrice8, "_txtHeroPrice8"}};
  for (const auto& [field, name] : prices) screen->*field = Label(panel, name, {-150, -530}, {250, 40});
  screen->_txtHeroPrice3->SetText("1,500");

  // The hero notice belongs to the equipment screen and is read now, so that screen's builder has
  // to set it beforehand.
  screen->_goNoti = items->_goHeroNoti;
  items->_goHeroChange = panel;
  context.menu->_heroChange = screen;
  UIHeroChange::ins = screen;
  MakeButton(host, "_btnHeroChange", {-300, 700}, {150, 100}, "Heroes")->onClick.Add([panel = Ref<SceneObject>(panel)] {
    if (SceneObject* p = panel.get()) UIFade::SetActiveFx(*p, true);
  });
}

void BuildUpgrade(ScreenContext& context) {
  SceneObject* panel = Hidden(Panel(context.canvas, "_popupUpgrade", {0, -100}, kScreenSize));
  auto* upgrade = panel->AddComponent<PopupUpgrade>();
  // The HUD buys the level; the tab counts the guide quest and shows the row's description.
  using HudUpgrade = void (CvsInGame::*)(int32_t);
  const std::pair<HudUpgrade, const char*> rows[] = {{&CvsInGame::OnClickAtkUpgrade, "_btnAtkUpgrade"},
                                                     {&CvsInGame::OnClickHpUpgrade, "_btnHpUpgrade"},
                                                     {&CvsInGame::OnClickHpSpdUpgrade, "_btnHpSpdUpgrade"}};
  for (int32_t i = 0; i < 3; ++i) {
    const float y = 300.0f - 150.0f * static_cast<float>(i);
    // The member pointer is copied into the handler because rows is a local array that is gone by
    // the time of a click.
    const HudUpgrade buy = rows[i].first;
    OnClick(MakeButton(panel, rows[i].second, {250, y}, {250, 100}, "+1"), upgrade, [i, buy](PopupUpgrade& u) {
      // The purchase comes before the tab's own handling, which runs even when there is no HUD to
      // buy from.
      if (CvsInGame* hud = CvsInGame::ins.get()) (hud->*buy)(1);
      u.OnClickUpgrade(i);
    });
    upgrade->_goDesc[static_cast<size_t>(i)] =
        Hidden(Label(panel, "_goDesc" + std::to_string(i), {-200, y}, {500, 100})->gameObject());
  }
  const Ref<CvsInven> menu(context.menu);
  MakeButton(panel, "_btnRebirth", {0, -400}, {300, 100}, "Rebirth")->onClick.Add([menu] {
    if (CvsInven* m = menu.get()) m->OnClickBottomButton(kPanelRebirth);
  });
  context.menu->_goPopupList[CvsInven::kPanelUpgrade] = panel;
}

void BuildWingCell(SceneObject& cell, int32_t i, PopupRebirth& screen) {
  auto* wing = cell.AddComponent<CellWing>();
  // Wing numbers start at 1 while the level table starts at 0: cell 3 is wing 4 and needs rebirth
  // level 10.
  wing->_idx = i + 1;
  wing->_needLv = kWingNeedLv[static_cast<size_t>(i)];
  wing->_btnCell = MakeButton(&cell, "_btnCell", {0, 40}, {200, 180});
  SceneObject* pictures = Node(&cell, "_goIdx", {0, 40}, {160, 160});
  // A cell receives the full stack of eight pictures at one spot, not just its own; their names
  // and indexes count from 0, unlike _idx.
  for (int32_t w = 0; w < static_cast<int32_t>(kWingNeedLv.size()); ++w) {
    wing->_goIdx.emplace_back(Icon(pictures, std::to_string(w), {0, 0}, {160, 160})->gameObject());
  }
  wing->_txtNeedLv = Label(&cell, "_txtNeedLv", {0, 40}, {200, 80});
  wing->_goLock = Icon(&cell, "_goLock", {0, 40}, {200, 180})->gameObject();
  wing->_goEq = Icon(&cell, "_goEq", {70, 110}, {40, 40})->gameObject();
  wing->_goWingStats = Hidden(Label(&cell, "_goWingStats", {0, -30}, {200, 30})->gameObject());
  wing->_btnEq = MakeButton(&cell, "_btnEq", {0, -100}, {180, 60}, "Equip");
  wing->_btnUnEq = MakeButton(&cell, "_btnUnEq", {0, -100}, {180, 60}, "Unequip");
  wing->_btnBuy = MakeButton(&cell, "_btnBuy", {0, -100}, {180, 60});
  wing->_txtPrice = Label(wing->_btnBuy->gameObject(), "_txtPrice", {0, 0}, {180, 60});
  // The three buttons occupy the same place, so they start hidden and the one that fits the wing's
  // state has to be switched on later. The price label is a child of the buy button and disappears
  // with it.
  for (engine::ui::Button* button : {wing->_btnEq.get(), wing->_btnUnEq.get(), wing->_btnBuy.get()}) {
    button->gameObject()->SetActive(false);
  }
  screen._cells.emplace_back(wing);
}

void BuildRebirth(ScreenContext& context) {
  SceneObject* panel = Hidden(Panel(context.canvas, "_popupRebirth", {0, -100}, kScreenSize));
  auto* screen = panel->AddComponent<PopupRebirth>();
  using TextField = Ref<engine::ui::Text> PopupRebirth::*;
  const std::pair<TextField, const char*> left[] = {
      {&PopupRebirth::_level, "_level"}, {&PopupRebirth::_txtAtk, "_txtAtk"}, {&PopupRebirth::_txtHp, "_txtHp"}};
  const std::pair<TextField, const char*> middle[] = {{&PopupRebirth::_nextLevel, "_nextLevel"},
                                                      {&PopupRebirth::_txtNextAtk, "_txtNextAtk"},
                                                      {&PopupRebirth::_txtNextHp, "_txtNextHp"}};
  const std::pair<TextField, const char*> right[] = {{&PopupRebirth::_txtMyStoneCnt, "_txtMyStoneCnt"},
                                                     {&PopupRebirth::_txtStoneCnt, "_txtStoneCnt"},
                                                     {&PopupRebirth::_txtNeedCnt, "_txtNeedCnt"}};
  // One pass fills a line across the three tables, at y = 600, 540 and 480, so entries with the
  // same index appear side by side, for example _txtAtk beside _txtNextAtk. The tables must keep
  // three entries.
  for (int32_t row = 0; row < 3; ++row) {
    const float y = 600.0f - 60.0f * static_cast<float>(row);
    screen->*left[row].first = Label(panel, left[row].second, {-300, y}, {250, 50});
    screen->*middle[row].first = Label(panel, middle[row].second, {0, y}, {250, 50});
    screen->*right[row].first = Label(panel, right[row].second, {300, y}, {250, 50});
  }
  screen->_txtBestWave = Label(panel, "_txtBestWave", {0, 420}, {800, 50});

  engine::ui::Button* rebirth = MakeButton(panel, "_btnRebirth", {-200, 330}, {300, 100}, "Rebirth");
  rebirth->targetGraphic = rebirth->gameObject()->GetComponent<engine::ui::Image>();
  screen->_btnRebirth = rebirth;
  OnClick(rebirth, screen, [](PopupRebirth& s) { s.OnClickRebirth(); });
  OnClick(MakeButton(panel, "_btnLevelUp", {200, 330}, {300, 100}, "Level up"), screen,
          [](PopupRebirth& s) { s.OnClickLevelUp(); });

  SceneObject* preview = Node(panel, "_skeleton", {-250, 50}, {300, 400});
  screen->_skeleton = preview->AddComponent<engine::SkeletonGraphic>();
  SceneObject* wings = Node(panel, "_wingList", {-250, 50}, {300, 300});
  for (int32_t w = 0; w < static_cast<int32_t>(kWingNeedLv.size()); ++w) {
    screen->_wingList.emplace_back(Icon(wings, std::to_string(w), {0, 0}, {300, 300})->gameObject());
  }
  screen->_tsFxPos = Node(panel, "_tsFxPos", {-250, 50}, {10, 10})->transform();
  screen->_goLvUpGuid = Hidden(Label(panel, "_goLvUpGuid", {200, 150}, {400, 60})->gameObject());

  const Grid cells{{0, -380}, {900, 560}, {200, 270}, 10};
  List(panel, "_cells", static_cast<int32_t>(kWingNeedLv.size()), cells,
       [&](SceneObject& cell, int32_t i) { BuildWingCell(cell, i, *screen); });
  // back() is the cell of wing 8, the last one List made, so this must follow the List call; the
  // buy buttons of wings 1 to 7 get no purchase action here.
  OnClick(screen->_cells.back()->_btnBuy.get(), screen, [](PopupRebirth& s) { s.OnClickBuy(); });
  context.menu->_goPopupList[static_cast<size_t>(kPanelRebirth)] = panel;

  // The template and the effect get the same pool name, so that a finished effect goes back to the
  // pool it was taken from. Without a pool the screen is still built, just without this template.
  if (MNObjectPool* pool = MNObjectPool::instance.get()) {
    scenes::AddPoolTemplate(*pool, PopupRebirth::kFxPoolName,
                            scenes::SelfReturningEffect(PopupRebirth::kFxPoolName, scenes::kEffectLife));
  } else {
    Debug::LogWarning("BuildLobbyScreens: no object pool for the rebirth level-up effect");
  }
}

}  // namespace

void BuildHeroScreens(ScreenContext& context) {
  // The upgrade and rebirth builders write into this list by index, which would run past its end
  // if it were shorter. Growing it leaves existing entries alone.
  if (context.menu->_goPopupList.size() < CvsInven::kPanelSlots) {
    context.menu->_goPopupList.resize(CvsInven::kPanelSlots);
  }
  BuildHeroChange(context);
  BuildUpgrade(context);
  BuildRebirth(context);
}

}  // namespace kelvaris::screens
