// The in-game HUD's scene layout: the canvas "CvsInGame" with every display the HUD keeps current, its
// buttons bound, the HUD camera and the cover over the battle view.
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "flow/CvsInGame.h"
#include "flow/GameScenes.h"
#include "flow/SceneParts.h"
#include "screens/CvsSkillRoot.h"
#include "ui_kit/UIFade.h"

namespace kelvaris::scenes {

namespace {

using engine::Ref;
using engine::SceneObject;
using engine::Vector2;
using engine::ui::Text;

// Needs a button with a child object named "Text" that carries a Text component. Neither lookup is
// checked, so use it only on buttons built that way.
Text* Caption(engine::ui::Button* button) { return button->gameObject()->FindChild("Text")->GetComponent<Text>(); }

// A button that calls the HUD while it lives.
engine::ui::Button* HudButton(const std::string& name, SceneObject* parent, Vector2 position, Ref<CvsInGame> hud,
                              void (CvsInGame::*action)()) {
  // The caption starts empty, since HudButton has no text parameter; a caller that wants words
  // sets them afterwards through the child label.
  engine::ui::Button* button = MakeButton(name, parent, position, "");
  // The handler captures the Ref and the member pointer by value, because both parameters are gone
  // by the time of a click. The HUD is looked up anew on each click, and a click that finds none
  // does nothing.
  button->onClick.Add([hud, action] {
    if (CvsInGame* h = hud.get()) (h->*action)();
  });
  return button;
}

// One stat row: its level text and the buttons for 1 and 100 upgrades, whose captions are the prices.
void BuildStatRow(CvsInGame& hud, SceneObject* parent, const char* name, float y, void (CvsInGame::*buy)(int32_t),
                  Ref<Text> CvsInGame::*level, Ref<Text> CvsInGame::*price, Ref<Text> CvsInGame::*price100) {
  // The row alone carries the vertical offset, so the label and both buttons stay at y 0 inside it
  // and move together when y changes.
  SceneObject* row = SceneObject::CreateUI(name, parent);
  row->rectTransform()->SetAnchoredPosition(Vector2(0.0f, y));
  // The level, price and price100 parameters are pointers to members: the caller names which
  // fields of the HUD this row fills, so one function serves all three stats.
  hud.*level = MakeLabel("TxtLevel", row, Vector2(-250.0f, 0.0f));
  const Ref<CvsInGame> ref(&hud);
  // Count 1 gives "BtnUp1" at x 150 with its caption kept in the price field, and count 100 gives
  // "BtnUp100" at x 400 with its caption kept in price100. A third count would need its own name,
  // position and field, as each choice below only tells 1 from the rest.
  for (int32_t count : {1, 100}) {
    engine::ui::Button* button =
        MakeButton(count == 1 ? "BtnUp1" : "BtnUp100", row, Vector2(count == 1 ? 150.0f : 400.0f, 0.0f), "");
    // The count is captured by value, so each button keeps its own amount after the loop has moved
    // on.
    button->onClick.Add([ref, buy, count] {
      if (CvsInGame* h = ref.get()) (h->*buy)(count);
    });
    hud.*(count == 1 ? price : price100) = Caption(button);
  }
}

// The three rows sit 120 apart inside an area at y -500: offsets 0, -120 and -240 put them at
// -500, -620 and -740 on the canvas. A further row would go at -360.
void BuildUpgradeArea(CvsInGame& hud, SceneObject* canvas) {
  SceneObject* area = SceneObject::CreateUI("Upgrade", canvas);
  area->rectTransform()->SetAnchoredPosition(Vector2(0.0f, -500.0f));
  hud._txtUserLv = MakeLabel("TxtUserLv", area, Vector2(0.0f, 150.0f));
  hud._goUpgradeNoti = MakePanel("UpgradeNoti", area, Vector2(30.0f, 30.0f), Vector2(500.0f, 150.0f));
  BuildStatRow(hud, area, "Atk", 0.0f, &CvsInGame::OnClickAtkUpgrade, &CvsInGame::_txtAtkLevel,
               &CvsInGame::_txtAtkPrice, &CvsInGame::_txtAtkPrice100);
  BuildStatRow(hud, area, "Hp", -120.0f, &CvsInGame::OnClickHpUpgrade, &CvsInGame::_txtHpLevel, &CvsInGame::_txtHpPrice,
               &CvsInGame::_txtHpPrice100);
  BuildStatRow(hud, area, "HpSpd", -240.0f, &CvsInGame::OnClickHpSpdUpgrade, &CvsInGame::_txtHpSpdLevel,
               &CvsInGame::_txtHpSpdPrice, &CvsInGame::_txtHpSpdPrice100);
}

// The enemy bar, the boss bar and the cow room bar all sit at y 800, in the same place. The last
// two are switched off here so that they don't cover the first; code that shows one of them has to
// hide the others.
void BuildStageBars(CvsInGame& hud, SceneObject* canvas) {
  hud._txtMonDefensePer = MakeLabel("TxtMonDefense", canvas, Vector2(0.0f, 700.0f));
  hud._sldEnemy = MakeBar("SldEnemy", canvas, Vector2(600.0f, 30.0f), Vector2(0.0f, 800.0f));
  engine::ui::Slider* boss = MakeBar("SldBossHp", canvas, Vector2(600.0f, 30.0f), Vector2(0.0f, 800.0f));
  hud._sldBossHp = boss;
  // The label is a child of the boss bar, so it appears and disappears with it and needs no
  // switching of its own.
  hud._txtBossHp = MakeLabel("TxtBossHp", boss->gameObject(), Vector2(0.0f, 0.0f));
  boss->gameObject()->SetActive(false);
  SceneObject* cow = SceneObject::CreateUI("CowRoomTopBar", canvas);
  cow->rectTransform()->SetAnchoredPosition(Vector2(0.0f, 800.0f));
  hud._goCowRoomTopBar = cow;
  hud._txtCowroomLeft = MakeLabel("TxtLeft", cow, Vector2(-200.0f, 0.0f));
  hud._txtCowroomRight = MakeLabel("TxtRight", cow, Vector2(200.0f, 0.0f));
  // Switched off only after its labels are made and stored, so the HUD can fill them in while the
  // bar is still hidden.
  cow->SetActive(false);
}

// The move button and the claim button are both placed at x 300, so they are meant to take turns
// there; the HUD keeps the object of each to switch them separately.
void BuildQuestBar(CvsInGame& hud, SceneObject* canvas) {
  SceneObject* root = MakePanel("QuestBar", canvas, Vector2(900.0f, 120.0f), Vector2(0.0f, 550.0f));
  hud._goQuestRoot = root;
  hud._txtQuestDesc = MakeLabel("TxtQuestDesc", root, Vector2(-150.0f, 0.0f));
  const Ref<CvsInGame> ref(&hud);
  hud._goQuestMoveBtn =
      HudButton("BtnQuestMove", root, Vector2(300.0f, 0.0f), ref, &CvsInGame::OnClickQuestMove)->gameObject();
  engine::ui::Button* claim = HudButton("BtnQuestRes", root, Vector2(300.0f, 0.0f), ref, &CvsInGame::OnClickQuestRes);
  hud._goQuestResBtn = claim->gameObject();
  // The claim button's image is kept besides its object, so its look can change without another
  // component lookup.
  hud._imgQuestResBtn = claim->gameObject()->GetComponent<engine::ui::Image>();
}

// The four skill buttons (background, icon and lock mark each), the equipment-preset buttons and the
// auto-skill toggle with its tick, its time text and the ad offer.
void BuildSkillBar(CvsInGame& hud, SceneObject* canvas) {
  const Ref<CvsInGame> ref(&hud);
  SceneObject* skills = SceneObject::CreateUI("Skills", canvas);
  skills->rectTransform()->SetAnchoredPosition(Vector2(0.0f, -380.0f));
  // The holder the debug options switch the skill buttons off and on through.
  skills->AddComponent<CvsSkillRoot>();
  // Slots count from 1, both in the button names and in what OnClickSkill receives. The x position
  // is -450 + 300 * (slot - 1), which gives -450, -150, 150 and 450.
  for (int32_t slot = 1; slot <= 4; ++slot) {
    engine::ui::Button* button = MakeButton("BtnSkill" + std::to_string(slot), skills,
                                            Vector2(-450.0f + 300.0f * static_cast<float>(slot - 1), 0.0f), "");
    button->onClick.Add([ref, slot] {
      if (CvsInGame* h = ref.get()) h->OnClickSkill(slot);
    });
    // The three lists grow together, one entry each per pass, so the same index means the same
    // button in all of them: slot 1 is index 0, slot 4 is index 3. Running this twice on one HUD
    // would append a second set.
    hud._imgSkillBg.emplace_back(button->gameObject()->GetComponent<engine::ui::Image>());
    hud._imgSkill.emplace_back(SceneObject::CreateUI("Icon", button->gameObject())->AddComponent<engine::ui::Image>());
    hud._imgSkillLock.emplace_back(SceneObject::CreateUI("Lock", button->gameObject()));
  }
  SceneObject* slots = SceneObject::CreateUI("BattleSlots", canvas);
  slots->rectTransform()->SetAnchoredPosition(Vector2(-400.0f, 420.0f));
  // Presets count from 0, unlike the skill slots, so the number passed to OnClickSlot equals the
  // index in _imgBattleSlotBtnList. Inside a holder at x -400 they land at -400, -80 and 240.
  for (int32_t preset = 0; preset < 3; ++preset) {
    engine::ui::Button* button =
        MakeButton("BtnSlot" + std::to_string(preset), slots, Vector2(320.0f * static_cast<float>(preset), 0.0f), "");
    button->onClick.Add([ref, preset] {
      if (CvsInGame* h = ref.get()) h->OnClickSlot(preset);
    });
    hud._imgBattleSlotBtnList.emplace_back(button->gameObject()->GetComponent<engine::ui::Image>());
  }
  SceneObject* autoSkill = SceneObject::CreateUI("AutoSkill", canvas);
  autoSkill->rectTransform()->SetAnchoredPosition(Vector2(450.0f, -200.0f));
  engine::ui::Button* toggle =
      HudButton("BtnAutoSkill", autoSkill, Vector2(0.0f, 0.0f), ref, &CvsInGame::OnClickAutoCheck);
  // The tick hangs under the toggle, so it moves with it, and it starts hidden, which shows
  // auto-skill as off until the HUD says otherwise.
  SceneObject* tick = SceneObject::CreateUI("AutoCheck", toggle->gameObject());
  tick->SetActive(false);
  hud._goAutoCheck = tick;
  hud._txtAutoSkillTime = MakeLabel("TxtAutoSkillTime", autoSkill, Vector2(0.0f, -80.0f));
  hud._goAutoAdsPopup = FadePanel("PopupAutoAds", canvas, Vector2(800.0f, 600.0f), Vector2(0.0f, 0.0f));
}

}  // namespace

void BuildHud() {
  auto* camera = SceneObject::Create("UICamera")->AddComponent<engine::render::Camera>();
  camera->depth = 1.0f;

  // The cover starts opaque: the battle shows once the first stage starts.
  auto* cover = SceneObject::Create("BattleFade")->AddComponent<engine::render::SpriteRenderer>();
  cover->SetColor(engine::Color::black());
  // A high order keeps the cover above battle sprites with lower ones; a sprite meant to be hidden
  // by it must stay below 1000.
  cover->sortingOrder = 1000;

  SceneObject* canvas = MakeCanvas("CvsInGame");
  // The references are set before the HUD wakes.
  canvas->SetActive(false);
  auto* hud = canvas->AddComponent<CvsInGame>();
  hud->_uiCam = camera;
  hud->_imgFade = cover;

  SceneObject* gold = MakePanel("Gold", canvas, Vector2(60.0f, 60.0f), Vector2(-400.0f, 900.0f));
  hud->_tsGold = gold->transform();
  hud->_txtGold = MakeLabel("TxtGold", gold, Vector2(200.0f, 0.0f));
  SceneObject* jewel = MakePanel("Jewel", canvas, Vector2(60.0f, 60.0f), Vector2(100.0f, 900.0f));
  hud->_tsJewel = jewel->transform();
  hud->_txtJewel = MakeLabel("TxtJewel", jewel, Vector2(200.0f, 0.0f));

  hud->_txtLevel = MakeLabel("TxtLevel", canvas, Vector2(-400.0f, -250.0f));
  hud->_sldExp = MakeBar("SldExp", canvas, Vector2(700.0f, 20.0f), Vector2(100.0f, -250.0f));
  hud->_sldMana = MakeBar("SldMana", canvas, Vector2(700.0f, 20.0f), Vector2(100.0f, -300.0f));
  BuildUpgradeArea(*hud, canvas);
  BuildStageBars(*hud, canvas);
  BuildQuestBar(*hud, canvas);
  BuildSkillBar(*hud, canvas);
  SceneObject* noSkill = SceneObject::CreateUI("NoSkill", canvas);
  noSkill->SetActive(false);
  hud->_goNoSkill = noSkill;
  // The ad-gold offer; its ad and reward belong to the menu screens.
  hud->_goAdsCoinBtn = FadePanel("AdsCoinBtn", canvas, Vector2(150.0f, 150.0f), Vector2(450.0f, 700.0f));

  // This has to stay the last step. The HUD was added to an inactive canvas, and switching the
  // canvas on lets it wake, so a field filled after this line could still be empty when the HUD
  // first reads it.
  canvas->SetActive(true);
}

}  // namespace kelvaris::scenes
