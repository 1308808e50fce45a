/*
 * Builds the menu's scene objects under the lobby canvas and stores references to them in the
 * CvsInven component, which drives them from then on. The three entry points share the menu's
 * _goPopupList: BuildMenuPanels sizes it and enters the screens it has, and BuildMenuBar puts
 * plain panels into the tab slots that are still empty, so it has to follow every builder that
 * claims a slot. Click handlers hold an engine::Ref rather than a raw pointer and look their
 * target up at the click, so a button that outlives its target does nothing.
 */
#include "screens/CvsInvenBuild.h"

#include <string>
#include <string_view>
#include <utility>

#include "battle/effects/FX_LevelUp.h"
#include "engine/core/Debug.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "flow/StageBtnRoot.h"
#include "screens/CvsInven.h"
#include "screens/PopupGetItem.h"
#include "screens/PopupItem.h"
#include "screens/ScreenBuild.h"
#include "ui_kit/PopupQuestion.h"
#include "ui_kit/UIFade.h"

namespace kelvaris::screens {

namespace {

using engine::Ref;

constexpr Vector2 kDot{30, 30};
constexpr Vector2 kSideButton{100, 100};

// A hidden full-size panel for a screen or an offer that fills it.
SceneObject* HiddenPanel(SceneObject* parent, std::string_view field, Vector2 size = {900, 1300}) {
  // Callers read a UIFade off this panel with GetComponent, so Panel has to supply it; nothing is
  // added here.
  SceneObject* panel = Panel(parent, field, {0, 0}, size);
  panel->SetActive(false);
  return panel;
}

// Dots start hidden because their state comes later, from the menu's refresh methods. The {40, 40}
// offset is the same for the 100-wide side buttons and the 200-wide tabs.
SceneObject* Dot(SceneObject* button, std::string_view field) {
  SceneObject* dot = Icon(button, field, {40, 40}, kDot)->gameObject();
  dot->SetActive(false);
  return dot;
}

// A button that calls the menu while it lives.
engine::ui::Button* MenuButton(SceneObject* parent, std::string_view field, Vector2 position, Vector2 size,
                               Ref<CvsInven> menu, void (CvsInven::*action)()) {
  engine::ui::Button* button = MakeButton(parent, field, position, size);
  // A null action leaves the button without a listener, ready for another screen to bind its own.
  if (action) {
    button->onClick.Add([menu, action] {
      if (CvsInven* m = menu.get()) (m->*action)();
    });
  }
  return button;
}

// A question panel: a title, a text, the confirm button and a close button.
PopupQuestion* Question(SceneObject* canvas, std::string_view field) {
  // Confirm goes through the question's own OnClickBtn, while close merely deactivates the panel,
  // so no answer is passed on when the player closes it.
  SceneObject* panel = HiddenPanel(canvas, field, {800, 500});
  auto* question = panel->AddComponent<PopupQuestion>();
  question->_txtTitle = Label(panel, "_txtTitle", {0, 170}, {700, 60});
  question->_txtDesc = Label(panel, "_txtDesc", {0, 40}, {700, 160});
  const Ref<PopupQuestion> ref(question);
  MakeButton(panel, "_btnConfirm", {-180, -160}, {300, 100}, "OK")->onClick.Add([ref] {
    if (PopupQuestion* q = ref.get()) q->OnClickBtn();
  });
  MakeButton(panel, "_btnClose", {180, -160}, {300, 100}, "X")->onClick.Add([ref] {
    if (PopupQuestion* q = ref.get()) q->gameObject()->SetActive(false);
  });
  return question;
}

// The special-stage panel keeps time from the start; its entry list is the menu's panel 4, shown only
// while its tab is open, so it covers nothing of the HUD below the menu until then.
void BuildStages(ScreenContext& context) {
  // Needs _goPopupList sized already, since the slot is written by index. When the list is not
  // found the slot stays null, which the menu reads as no panel there.
  StageBtnRoot* stages = StageBtnRoot::Build(context.canvas);
  engine::Transform* list = stages->transform()->Find("Scroll");
  if (!list) {
    Debug::LogError("BuildLobbyScreens: the special-stage panel has no entry list");
    return;
  }
  // This object does not come from Panel, so the group and the fade are added by hand. Only the
  // list is switched off; its parent stays active and keeps time.
  SceneObject* panel = list->gameObject();
  panel->AddComponent<engine::ui::CanvasGroup>();
  panel->AddComponent<UIFade>();
  panel->SetActive(false);
  context.menu->_goPopupList[CvsInven::kPanelStages] = panel;
}

}  // namespace

void BuildMenuButtons(ScreenContext& context) {
  CvsInven& menu = *context.menu;
  const Ref<CvsInven> ref(&menu);
  SceneObject* side = Node(context.canvas, "_side", {-480, 25}, {100, 650});
  struct Side {
    const char* field;
    void (CvsInven::*action)();
  };
  // The shop, arena, post-box and options buttons open screens that bind them themselves.
  const Side buttons[] = {{"_btnShop", nullptr},
                          {"_btnPvp", nullptr},
                          {"_btnEvent", &CvsInven::OnClickEvent},
                          {"_btnOfferWall", &CvsInven::OnClcickOfferWall},
                          {"_btnPost", nullptr},
                          {"_btnOption", nullptr}};
  // Six buttons 110 apart run from y = 275 down to -275; at 100 high each they fill the 650 of the
  // side node exactly, with gaps of 10.
  float y = 275;
  for (const Side& s : buttons) {
    MenuButton(side, s.field, {0, y}, kSideButton, ref, s.action);
    y -= 110;
  }
  // Finds a button made by the loop above; the result is used directly, so the name must be one
  // from the table.
  auto button = [&](const char* name) { return side->transform()->Find(NodeName(name))->gameObject(); };
  menu._goShopNoti = Dot(button("_btnShop"), "_goShopNoti");
  SceneObject* pvp = button("_btnPvp");
  menu._goPvpNoti = Dot(pvp, "_goPvpNoti");
  // Has the button's full size and is created after the dot, so it covers both. It is not switched
  // off here; CheckPvpOpen decides whether it shows.
  menu._goPvpLock = Icon(pvp, "_goPvpLock", {0, 0}, kSideButton)->gameObject();
  menu._goPostNoti = Dot(button("_btnPost"), "_goPostNoti");
  menu._goOptionNoti = Dot(button("_btnOption"), "_goOptionNoti");

  // The offer buttons reopen their panels; the offer timers show and hide them.
  SceneObject* packs = Node(context.canvas, "_packBtnList", {480, 135}, {100, 430});
  for (int32_t i = 0; i < CvsInven::kPackCount; ++i) {
    const auto at = static_cast<size_t>(i);
    // The y values come to 165, 55, -55 and -165 for packs 0 to 3.
    engine::ui::Button* open =
        MakeButton(packs, std::to_string(i), {0, 165.0f - 110.0f * static_cast<float>(i)}, kSideButton);
    open->onClick.Add([ref, at] {
      if (CvsInven* m = ref.get()) {
        // The panel is looked up at the click, not captured, because _packList is filled by
        // BuildMenuPanels and may still be empty here.
        if (UIFade* offer = m->_packList[at].get()) offer->SetActiveFx(true);
      }
    });
    SceneObject* obj = open->gameObject();
    menu._packTimeList[at] = Label(obj, "_packTimeList", {0, -35}, {100, 30});
    // Hidden until CheckPackTimer finds time left on this offer.
    obj->SetActive(false);
    menu._packBtnList[at] = obj;
  }
}

void BuildMenuPanels(ScreenContext& context) {
  CvsInven& menu = *context.menu;
  // Must come before the slot writes below and in BuildStages, which index the list without
  // growing it.
  menu._goPopupList.resize(CvsInven::kPanelSlots);
  // Without an item screen the slot stays null and BuildMenuBar gives it a plain panel.
  if (PopupItem* item = menu._popupItem.get()) menu._goPopupList[CvsInven::kPanelItem] = item->gameObject();
  menu._popupGetItem = PopupGetItem::Instance;
  BuildStages(context);

  SceneObject* packs = Node(context.canvas, "_packList", {0, 0}, {900, 1300});
  for (int32_t i = 0; i < CvsInven::kPackCount; ++i) {
    menu._packList[static_cast<size_t>(i)] = HiddenPanel(packs, std::to_string(i))->GetComponent<UIFade>();
  }
  // Pairs each member pointer with its node name, so one loop builds and stores all four panels.
  for (auto [field, name] :
       {std::pair{&CvsInven::_goWingPackPopup, "_goWingPackPopup"}, std::pair{&CvsInven::_goNata, "_goNata"},
        std::pair{&CvsInven::_goEvent1, "_goEvent1"}, std::pair{&CvsInven::_goEvent2, "_goEvent2"}}) {
    menu.*field = HiddenPanel(context.canvas, name)->GetComponent<UIFade>();
  }

  // A strip at the top, clear of the screens' buttons, since it shows at the first entries by itself.
  SceneObject* save = Panel(context.canvas, "_goPopupSave", {0, 750}, {800, 180});
  save->SetActive(false);
  Label(save, "_txtDesc", {-100, 0}, {560, 160});
  MenuButton(save, "_btnOk", {300, 0}, {160, 100}, Ref<CvsInven>(&menu), &CvsInven::OnClickSavePopupOk);
  menu._goPopupSave = save;
  menu._popupReview = Question(context.canvas, "_popupReview");
  menu._popupQuit = Question(context.canvas, "_popupQuit");
  menu._goLevelUp = FX_LevelUp::Build(context.canvas, "LEVEL UP")->gameObject();
}

void BuildMenuBar(ScreenContext& context) {
  CvsInven& menu = *context.menu;
  if (menu._goPopupList.size() < CvsInven::kPanelSlots) menu._goPopupList.resize(CvsInven::kPanelSlots);
  // Slot 4 is left out because BuildStages fills it; the slots not named here stay null unless a
  // screen sets them.
  for (int32_t slot : {CvsInven::kPanelUpgrade, CvsInven::kPanelItem, CvsInven::kPanelSkill, CvsInven::kPanelRelics,
                       CvsInven::kPanelEventShop}) {
    auto& panel = menu._goPopupList[static_cast<size_t>(slot)];
    if (!panel) panel = HiddenPanel(context.canvas, "_goPopupList" + std::to_string(slot), {1000, 1500});
  }

  const Ref<CvsInven> ref(&menu);
  SceneObject* bar = Node(context.canvas, "_tabBar", {0, -900}, {1080, 120});
  SceneObject* tabs[5] = {};
  for (int32_t i = 0; i < 5; ++i) {
    // Centres run from -432 to 432 in steps of 216, leaving 16 between tabs 200 wide; the outer
    // edges reach 532 of the bar's half width of 540.
    engine::ui::Button* tab =
        MakeButton(bar, "_tab" + std::to_string(i), {-432.0f + 216.0f * static_cast<float>(i), 0}, {200, 110});
    tab->onClick.Add([ref, i] {
      // The tab number is also the panel slot, so the tab order must match the kPanel constants 0
      // to 4; the dots below index tabs by those same constants.
      if (CvsInven* m = ref.get()) m->OnClickBottomButton(i);
    });
    tabs[i] = tab->gameObject();
  }
  menu._goEqNoti = Dot(tabs[CvsInven::kPanelItem], "_goEqNoti");
  menu._goSkillNoti = Dot(tabs[CvsInven::kPanelSkill], "_goSkillNoti");
  menu._goRelicsNoti = Dot(tabs[CvsInven::kPanelRelics], "_goRelicsNoti");
  menu._tsRelicsIcon = Icon(tabs[CvsInven::kPanelRelics], "_tsRelicsIcon", {0, 0}, {80, 80})->transform();
}

}  // namespace kelvaris::screens
