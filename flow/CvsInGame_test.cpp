// The in-game HUD in the lobby scene: start-up on every enable, the upgrade rows and their purchases, the
// level texts and bars, the stage fades, the cow-room bar and the guide-quest bar, read and clicked as a
// player would.
#include "flow/CvsInGame.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "battle/units/Entity.h"
#include "battle/units/HeroEntity.h"
#include "data/player/MNData.h"
#include "data/spec/SpecDataManager.h"
#include "data/spec/eSkillType.h"
#include "engine/audio/AudioSink.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/math/Color.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "flow/MNGame.h"
#include "flow/MNTimer.h"
#include "flow/StageBtnRoot.h"
#include "framework/CvsSimpleAleart.h"
#include "framework/LocalPrefsEx.h"
#include "framework/MNObjectPool.h"
#include "framework/MNRes.h"
#include "framework/Util.h"
#include "online/ConfigRecords.h"
#include "screens/CvsInven.h"
#include "engine/services/Attribution.h"
#include "sdk/MNAppEvent.h"
#include "testing/AppEvents.h"
#include "testing/GameTest.h"
#include "testing/SampleContent.h"
#include "testing/SavingData.h"
#include "testing/engine/AllocCounter.h"
#include "testing/engine/UiDriver.h"
#include "ui_kit/UIFade.h"

namespace {

using engine::audio::AudioEvent;
using engine::audio::AudioSink;
namespace ui = kelvaris::testing::ui;

using kelvaris::testing::SavingData;

// Puts each case in the lobby scene with a new player, the sample texts and a level cap of 100.
// Cases mostly write the player's fields directly and then call a refresh or click, so what the
// labels show afterwards comes from the HUD's own redraw.
class CvsInGameTest : public kelvaris::testing::GameTest {
 protected:
  CvsInGameTest()
      : GameTest({.spec = Spec::Sample,
                  .player = Player::New,
                  .languageManager = true,
                  .scenes = Scenes::Lobby,
                  .makeData = SavingData::Make}) {
    spec->SetServerLanguageData(kelvaris::testing::SampleTexts());
    SetCap("100");
    // The HUD is looked up only after this frame, so that cases start from a HUD that has run its
    // first refresh.
    Frames(1);  // the HUD's start-up
    hud = CvsInGame::ins.get();
  }

  // An empty cap installs no row at all, which tests a missing key and not a blank value.
  void SetCap(const char* cap) {
    ConfigData row;
    row.key = "user_level_max";
    row.value = cap;
    data->SetConfig(*cap ? std::vector<ConfigData>{row} : std::vector<ConfigData>{});
  }

  // The cast is unchecked and holds only because the constructor passes SavingData::Make as
  // makeData.
  SavingData& saving() { return static_cast<SavingData&>(*data); }
  // The count runs on through a case, so callers take it before a click and compare the
  // difference.
  static int LevelUpSounds() { return AudioSink::Current().Count("kw_sfx_levelup", AudioEvent::Kind::OneShot); }
  // The new object belongs to the scene, and it has no hero until a case assigns one.
  static MNGame* MakeGame(eStageType type = eStageType::None) {
    MNGame* game = engine::SceneObject::Create("MNGame")->AddComponent<MNGame>();
    game->_stageType = type;
    return game;
  }
  // The lobby's own time keeper, asleep: its count of cow-room seconds would move the time the case sets.
  static MNTimer* MakeTimer() {
    MNTimer* timer = MNTimer::ins.get();
    if (timer) timer->gameObject()->SetActive(false);
    return timer;
  }

  CvsInGame* hud = nullptr;
};

// The counters stand at 1 after the start-up and must read 2 after one off-and-on, so an enable
// that refreshed twice or not at all would fail.
TEST_F(CvsInGameTest, EveryEnableRefreshesOnceTheStoresExist) {
  // The first start-up ran in the lobby's first frame, before this case installed the texts and the cap.
  ASSERT_NE(hud, nullptr);
  EXPECT_EQ(ui::Text("CvsInGame/Gold/TxtGold"), "0");
  EXPECT_EQ(hud->skillIconRefreshCount, 1);
  EXPECT_EQ(hud->battleSlotRefreshCount, 1);
  EXPECT_EQ(engine::services::ScriptedAttribution::Current()->logins, 1);

  // The gold is set without telling the HUD, so the new text can only come from the enable below.
  data->userData.gold = 12345;
  // Drops what the start-up logged; the loop at the end then turns each entry of the second enable
  // into a failure.
  log.Clear();
  hud->gameObject()->SetActive(false);
  hud->gameObject()->SetActive(true);
  EXPECT_EQ(ui::Text("CvsInGame/Gold/TxtGold"), "12,345");
  EXPECT_EQ(hud->_goldTempCnt, 12345);
  EXPECT_EQ(ui::Text("CvsInGame/Upgrade/TxtUserLv"), "Lv.1");
  EXPECT_EQ(ui::Text("CvsInGame/Upgrade/Atk/TxtLevel"),
            "<color=orange>Lv.1</color>  Attack\n<color=#63D400>+2</color>");
  EXPECT_EQ(hud->skillIconRefreshCount, 2);
  EXPECT_EQ(hud->battleSlotRefreshCount, 2);
  EXPECT_EQ(engine::services::ScriptedAttribution::Current()->logins, 2);
  for (const auto& e : log.entries()) ADD_FAILURE() << e.text;
}

// A single level costs 100 times the current level, so level 3 costs 300. The two cases sit on
// either side of that limit: 300 gold buys and leaves 0, 299 buys nothing and stays.
TEST_F(CvsInGameTest, PricesColourTheRowsAndGoldDecidesThePurchase) {
  struct Case {
    const char* what;
    int64_t goldBelowPrice;
    engine::Color colour;
    bool dot, bought;
  };
  const Case cases[] = {
      {"gold equal to the price", 0, engine::Color::white(), true, true},
      {"one gold short", 1, engine::Color::red(), false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The levels are set again in each pass because the first one ends with attack at level 4,
    // which would raise the price to 400.
    data->userData.atkLevel = data->userData.hpLevel = data->userData.hpSpdLevel = 3;
    data->userData.gold = 300 - c.goldBelowPrice;
    hud->RefreshPrice(true, true);
    for (const char* row : {"Atk", "Hp", "HpSpd"}) {
      const engine::ui::Text* price =
          ui::Find(std::string("CvsInGame/Upgrade/") + row + "/BtnUp1/Text")->GetComponent<engine::ui::Text>();
      EXPECT_EQ(price->text(), "300") << row;
      EXPECT_EQ(price->color(), c.colour) << row;
      // 100 x (3 + 4 + ... + 102) is always out of reach here.
      const engine::ui::Text* price100 =
          ui::Find(std::string("CvsInGame/Upgrade/") + row + "/BtnUp100/Text")->GetComponent<engine::ui::Text>();
      EXPECT_EQ(price100->text(), "525,000") << row;
      EXPECT_EQ(price100->color(), engine::Color::red()) << row;
    }
    // The dot follows the affordable single-level price; the red price for 100 levels does not
    // hold it back.
    EXPECT_EQ(ui::IsShown("CvsInGame/Upgrade/UpgradeNoti"), c.dot);

    // Saves and sounds are counted from here, so that only the click is measured. A refused
    // purchase must cause neither.
    const int saves = saving().saves;
    const int sounds = LevelUpSounds();
    ASSERT_TRUE(ui::Click("CvsInGame/Upgrade/Atk/BtnUp1"));
    EXPECT_EQ(data->GetAtkLevel(), c.bought ? 4 : 3);
    EXPECT_EQ(data->GetGold(), c.bought ? 0 : 299);
    EXPECT_EQ(saving().saves, saves + (c.bought ? 1 : 0));
    EXPECT_EQ(LevelUpSounds(), sounds + (c.bought ? 1 : 0));
    EXPECT_EQ(ui::Text("CvsInGame/Gold/TxtGold"), c.bought ? "0" : "299");
  }
}

// Checks the value each row derives from its level: attack gives 2 per level (1500 gives 3,000),
// HP 50 (102 gives 5,100) and regeneration 5 (7 gives 35).
TEST_F(CvsInGameTest, RowsShowLevelNameAndValue) {
  data->userData.atkLevel = 1500;
  data->userData.hpLevel = 2;
  data->userData.hpSpdLevel = 7;
  data->userData.gold = 1000000;
  // The click is also what redraws the attack and regeneration rows, whose levels were set above
  // without a refresh.
  ASSERT_TRUE(ui::Click("CvsInGame/Upgrade/Hp/BtnUp100"));  // 100 x (2 + ... + 101) = 515,000
  EXPECT_EQ(data->GetHpLevel(), 102);
  EXPECT_EQ(data->GetGold(), 485000);
  EXPECT_EQ(ui::Text("CvsInGame/Upgrade/Atk/TxtLevel"),
            "<color=orange>Lv.1500</color>  Attack\n<color=#63D400>+3,000</color>");
  EXPECT_EQ(ui::Text("CvsInGame/Upgrade/Hp/TxtLevel"),
            "<color=orange>Lv.102</color>  HP\n<color=#63D400>+5,100</color>");
  EXPECT_EQ(ui::Text("CvsInGame/Upgrade/HpSpd/TxtLevel"),
            "<color=orange>Lv.7</color>  HP Regeneration\n<color=#63D400>+35</color>");
  // The price has moved on with the level: 100 x 102.
  EXPECT_EQ(ui::Text("CvsInGame/Upgrade/Hp/BtnUp1/Text"), "10,200");

  // A count below 1 from the scene is refused.
  hud->OnClickAtkUpgrade(-5);
  EXPECT_EQ(data->GetAtkLevel(), 1500);
  EXPECT_EQ(data->GetGold(), 485000);
}

// Goes through a normal gain, a level-up and the cap, then moves the level and the cap to either
// side of each other.
TEST_F(CvsInGameTest, LevelTextsAndBarAtTheCap) {
  engine::ui::Slider* bar = hud->_sldExp.get();
  // The HUD puts its instance number into its tween names, so the test has to build the same name
  // to find the tween.
  const std::string id = std::to_string(hud->GetInstanceID());
  hud->RefreshExp(4, 0.4f, false);
  EXPECT_TRUE(engine::tween::IsTweening("EXP_SLD" + id));
  Frames(6);  // 0.3 s
  EXPECT_FLOAT_EQ(bar->value(), 0.4f);
  EXPECT_EQ(ui::Text("CvsInGame/TxtLevel"), "Lv.4");
  // No frame runs before the checks, so the bar must be set to 0 in the call itself and not by a
  // tween.
  hud->RefreshExp(5, 0.7f, true);  // a level-up empties the bar at once
  EXPECT_EQ(bar->value(), 0.0f);
  EXPECT_EQ(ui::Text("CvsInGame/TxtLevel"), "Lv.5");

  data->userData.level = 100;
  // The player is at level 100 but the label keeps the 5 of the call before, which shows that this
  // path leaves the text alone.
  hud->RefreshExp(100, 0.5f, false);  // at the cap without a level-up: the bar only
  EXPECT_EQ(ui::Text("CvsInGame/TxtLevel"), "Lv.5");
  EXPECT_EQ(bar->value(), 0.0f);

  // A half-full bar first, so that the 0 below can only come from RefreshPrice.
  bar->SetValue(0.5f);
  hud->RefreshPrice(true, true);
  EXPECT_EQ(ui::Text("CvsInGame/Upgrade/TxtUserLv"), "MAX Lv.100");
  EXPECT_EQ(bar->value(), 0.0f);
  // One level under the cap of 100 drops the MAX prefix again.
  data->userData.level = 99;
  hud->RefreshPrice(true, true);
  EXPECT_EQ(ui::Text("CvsInGame/Upgrade/TxtUserLv"), "Lv.99");
  SetCap("");  // a missing cap reads 0: every level is at the cap
  hud->RefreshPrice(true, true);
  EXPECT_EQ(ui::Text("CvsInGame/Upgrade/TxtUserLv"), "MAX Lv.99");
}

// The percentage is cut and not rounded: 0.257 gives 25.7 and shows as 25. A defence of 0 gives
// empty text and not "0%".
TEST_F(CvsInGameTest, MonsterDefenceIsAWholePercentOrEmpty) {
  EXPECT_EQ(ui::Text("CvsInGame/TxtMonDefense"), "");  // no stage controller
  MNGame* game = MakeGame();
  game->_monsterDefensePer = 0.257f;
  hud->RefreshPrice(false, false);
  EXPECT_EQ(ui::Text("CvsInGame/TxtMonDefense"), "Monster defense 25%");
  game->_monsterDefensePer = 0.0f;
  hud->RefreshPrice(false, false);
  EXPECT_EQ(ui::Text("CvsInGame/TxtMonDefense"), "");
}

// The gauge moves by a tween that is under way after 3 frames (0.15 s) and done after 6 (0.3 s). A
// value of 1.7 ends at 1.
TEST_F(CvsInGameTest, WaveGaugeClampsAndZeroIsAtOnce) {
  engine::ui::Slider* gauge = hud->_sldEnemy.get();
  hud->UpdateWaveGauege(1.7f);
  EXPECT_TRUE(engine::tween::IsTweening("CVS_ENEMY_" + std::to_string(hud->GetInstanceID())));
  Frames(3);
  EXPECT_GT(gauge->value(), 0.0f);
  EXPECT_LT(gauge->value(), 1.0f);
  Frames(3);
  EXPECT_FLOAT_EQ(gauge->value(), 1.0f);

  for (float per : {-0.2f, 0.0f}) {
    SCOPED_TRACE(per);
    // Starts a tween towards 0.6 and lets it run for two frames, so that the zero or negative
    // value arrives while it is moving.
    hud->UpdateWaveGauege(0.6f);
    Frames(2);
    hud->UpdateWaveGauege(per);  // the running tween is killed, not completed
    EXPECT_EQ(gauge->value(), 0.0f);
    // Ten frames outlast the gauge's tween; one that had survived would lift the value off 0
    // again.
    Frames(10);
    EXPECT_EQ(gauge->value(), 0.0f);
  }
}

// The boss's own RefreshHpBar drives the HUD here, so the case covers the path from the unit to
// the bar as well as the bar itself.
TEST_F(CvsInGameTest, BossBarReplacesTheGaugeAndShowsNegativeHpAsZero) {
  MakeGame();
  Entity* boss = engine::SceneObject::Create("Boss")->AddComponent<Entity>();
  boss->_unitType = eUnitType::Boss;
  boss->_stats._hpMax = 1234567;
  boss->_stats._hp = 617284;
  // Gives the gauge a running tween, without which the check that it was killed would prove
  // nothing.
  hud->UpdateWaveGauege(0.5f);
  boss->RefreshHpBar();  // the gauge's tween is killed
  EXPECT_FALSE(engine::tween::IsTweening("CVS_ENEMY_" + std::to_string(hud->GetInstanceID())));
  EXPECT_TRUE(engine::tween::IsTweening("CVS_ENEMY_BOSS" + std::to_string(hud->GetInstanceID())));
  EXPECT_FALSE(ui::IsShown("CvsInGame/SldEnemy"));
  EXPECT_TRUE(ui::IsShown("CvsInGame/SldBossHp"));
  EXPECT_EQ(ui::Text("CvsInGame/SldBossHp/TxtBossHp"), "617,284/1,234,567");
  Frames(6);
  // 617284 of 1234567 is about 0.5000004, hence the tolerance and not an exact half.
  EXPECT_NEAR(hud->_sldBossHp->value(), 0.5f, 1e-6f);

  // Health below zero must show as 0 in both text and bar. The bar is read without a frame in
  // between, so it may not tween there.
  boss->_stats._hp = -40;
  boss->RefreshHpBar();
  EXPECT_EQ(ui::Text("CvsInGame/SldBossHp/TxtBossHp"), "0/1,234,567");
  EXPECT_EQ(hud->_sldBossHp->value(), 0.0f);

  // One call closes both special bars and brings the wave gauge back, whichever of them was open.
  hud->OffBossHpBar();
  EXPECT_TRUE(ui::IsShown("CvsInGame/SldEnemy"));
  EXPECT_FALSE(ui::IsShown("CvsInGame/SldBossHp"));
  EXPECT_FALSE(ui::IsShown("CvsInGame/CowRoomTopBar"));
}

// StageEnd darkens the cover in 0.25 s and calls back at full black; StageStart clears it and
// calls back when it is gone. At 4 frames (0.2 s) the end must still be pending.
TEST_F(CvsInGameTest, StageFadesCoverAndClearTheBattleThenCallBack) {
  engine::render::SpriteRenderer* cover = hud->_imgFade.get();
  // Counters and not flags, so that a callback that ran twice would be noticed.
  int ended = 0, started = 0;
  cover->SetColor(engine::Color::black().WithAlpha(0.0f));
  hud->StageEnd([&] { ++ended; });
  Frames(4);
  EXPECT_EQ(ended, 0);
  Frames(2);  // 0.25 s
  EXPECT_EQ(ended, 1);
  EXPECT_FLOAT_EQ(cover->color().a, 1.0f);

  // Stage gold and mana get values that StageStart has to replace: the gold goes to 0 and the mana
  // bar to full.
  hud->_goldStageTempCnt = 500;
  hud->_sldMana->SetValue(0.2f);
  cover->SetColor(engine::Color::black().WithAlpha(0.3f));
  hud->StageStart([&] { ++started; });
  EXPECT_EQ(hud->_goldStageTempCnt, 0);
  EXPECT_EQ(hud->_sldMana->value(), 1.0f);
  EXPECT_FLOAT_EQ(cover->color().a, 1.0f);  // opaque at once, whatever it was
  Frames(6);
  EXPECT_EQ(started, 1);
  EXPECT_EQ(cover->color(), engine::Color::black().WithAlpha(0.0f));
  // The frames carry the fade to its end, the moment at which an unchecked empty callback would be
  // called.
  hud->StageStart(nullptr);  // no callback is fine
  Frames(6);
}

// Follows one clock through the bar: a frame is 0.05 s, and the frame counts below add up to the
// times in the comments. Changing one of them shifts the later ones against the three-second
// passes.
TEST_F(CvsInGameTest, CowRoomBarAlternatesEveryThreeSecondsAndASetItemShowsAtOnce) {
  MNGame* game = MakeGame(eStageType::CowStage);
  MNTimer* timer = MakeTimer();
  // Floors count from 0 here and from 1 on screen, so index 2 shows as floor 3.
  game->_cowRoomIdx = 2;
  // Time left over from an earlier visit, which opening the bar must reset to 0.
  timer->_cowRoomPlayTime = 50.0f;
  const auto left = [] { return ui::Text("CvsInGame/CowRoomTopBar/TxtLeft"); };
  const auto right = [] { return ui::Text("CvsInGame/CowRoomTopBar/TxtRight"); };

  hud->OnCowRoomTopBar();
  EXPECT_TRUE(ui::IsShown("CvsInGame/CowRoomTopBar"));
  EXPECT_EQ(timer->_cowRoomPlayTime, 0.0f);
  EXPECT_EQ(left(), "Floor 3 Clear time");
  EXPECT_EQ(right(), "00:00");

  Frames(20);  // 1 s: the time keeper's second
  // Part seconds are cut: 65.9 shows as 01:05 and not 01:06.
  timer->_cowRoomPlayTime = 65.9f;
  hud->RefreshCowRoomPlayTime();
  EXPECT_EQ(right(), "01:05");

  Frames(10);  // 1.5 s: a set item found
  game->_setItemCnt = 1;
  // Comes halfway between two passes, so the text must change by this call and not by the
  // alternation.
  hud->RefreshCowRoomUI(false);
  EXPECT_EQ(left(), "Set items found");
  EXPECT_EQ(right(), "1 pcs");

  // The pass at 3 s must not flip the display back to floor and time, which would take the found
  // item off the screen after 1.5 s.
  Frames(30);  // 3 s: the set items stay up, now as the current display
  EXPECT_EQ(left(), "Set items found");
  // False stands for the set-item display, true for floor and time.
  EXPECT_FALSE(hud->_cowRoomUiType);
  Frames(60);  // 6 s: floor and time again
  EXPECT_EQ(left(), "Floor 3 Clear time");
  EXPECT_EQ(right(), "01:05");

  // Leaving the cow room ends the alternation at its next pass.
  game->_stageType = eStageType::None;
  Frames(120);
  EXPECT_EQ(left(), "Floor 3 Clear time");
  hud->OffBossHpBar();
  EXPECT_FALSE(ui::IsShown("CvsInGame/CowRoomTopBar"));
  EXPECT_TRUE(ui::IsShown("CvsInGame/SldEnemy"));
}

// Covers each step from 1 to 11 and the first value outside at both ends. Steps 4 and 6 name a
// fixed stage, the monster steps show counter and target.
TEST_F(CvsInGameTest, QuestBarByStep) {
  struct Case {
    int32_t step;
    bool shown, shortcut;
    const char* text;
  };
  const Case cases[] = {
      {-1, false, false, nullptr},
      {1, true, false, "Defeat monsters (0/10)"},
      {2, true, true, "Auto-equip your items"},
      {3, true, true, "Upgrade a stat"},
      {4, true, false, "Reach stage 5"},
      {5, true, false, "Defeat monsters (0/30)"},
      {6, true, false, "Reach stage 10"},
      {7, true, true, "Enter the relic stage"},
      {8, true, true, "Equip a relic"},
      {9, true, false, "Defeat monsters (0/1000)"},
      {10, true, false, "Defeat monsters (0/3000)"},
      {11, true, false, "Defeat monsters (0/5000)"},
      {12, false, false, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.step);
    // No refresh is called here, so setting the step has to redraw the bar by itself.
    data->SetQuestStep(c.step);
    EXPECT_EQ(ui::IsShown("CvsInGame/QuestBar"), c.shown);
    // A hidden bar keeps its old text and buttons, since the redraw stops before them; there is
    // nothing more to compare.
    if (!c.shown) continue;
    EXPECT_EQ(ui::Text("CvsInGame/QuestBar/TxtQuestDesc"), c.text);
    EXPECT_EQ(ui::IsShown("CvsInGame/QuestBar/BtnQuestMove"), c.shortcut);
    EXPECT_EQ(ui::IsShown("CvsInGame/QuestBar/BtnQuestRes"), !c.shortcut);
    EXPECT_TRUE(hud->_imgQuestResBtn->isGrey());  // every counter is 0 here
  }
}

// Tries the claim with the counter at its target (10 of 10) and one short of it (999 of 1000).
TEST_F(CvsInGameTest, ClaimPaysOnlyACompletedStep) {
  data->SetQuestStep(1);
  for (int i = 0; i < 10; ++i) data->AddQuestValue();
  EXPECT_FALSE(hud->_imgQuestResBtn->isGrey());
  // Read after the counting, so that only a save made by the claim can change it.
  const int saves = saving().saves;
  ASSERT_TRUE(ui::Click("CvsInGame/QuestBar/BtnQuestRes"));
  EXPECT_EQ(data->GetQuestStep(), 2);
  EXPECT_EQ(data->GetJewel(), 100);
  EXPECT_EQ(ui::Text("CvsInGame/Jewel/TxtJewel"), "100");
  // The new step and the jewels go into one save.
  EXPECT_EQ(saving().saves, saves + 1);
  EXPECT_TRUE(ui::IsShown("CvsInGame/QuestBar/BtnQuestMove"));
  EXPECT_EQ(ui::Text("CvsInGame/QuestBar/TxtQuestDesc"), "Auto-equip your items");

  data->SetQuestStep(9);
  for (int i = 0; i < 999; ++i) data->AddQuestValue();
  EXPECT_TRUE(hud->_imgQuestResBtn->isGrey());
  EXPECT_EQ(ui::Text("CvsInGame/QuestBar/TxtQuestDesc"), "Defeat monsters (999/1000)");
  // The grey button still accepts the click, so the refusal has to come from the handler: step,
  // jewels and saves stay as they were.
  ASSERT_TRUE(ui::Click("CvsInGame/QuestBar/BtnQuestRes"));
  EXPECT_EQ(data->GetQuestStep(), 9);
  EXPECT_EQ(data->GetJewel(), 100);
  EXPECT_EQ(saving().saves, saves + 1);

  // A one-time step already done shows the claim button, not the shortcut.
  data->SetQuestStep(7);
  // One count is enough for this step, so the claim button appears at once in its normal colour.
  data->AddQuestValue();
  EXPECT_FALSE(ui::IsShown("CvsInGame/QuestBar/BtnQuestMove"));
  EXPECT_TRUE(ui::IsShown("CvsInGame/QuestBar/BtnQuestRes"));
  EXPECT_FALSE(hud->_imgQuestResBtn->isGrey());
}

// The clicks are recorded by the menu in order, which checks step and tab pair by pair.
TEST_F(CvsInGameTest, ShortcutOpensTheTabOfTheStep) {
  // The shortcut finds the menu and the stage list through their global instances, so creating the
  // objects is enough to connect them.
  CvsInven* menu = engine::SceneObject::CreateUI("CvsInven")->AddComponent<CvsInven>();
  StageBtnRoot* stages = engine::SceneObject::CreateUI("StageBtnRoot")->AddComponent<StageBtnRoot>();
  engine::SceneObject* list = engine::SceneObject::CreateUI("StageList", stages->gameObject());
  engine::SceneObject* content = engine::SceneObject::CreateUI("Content", list);
  list->rectTransform()->SetSizeDelta(engine::Vector2(400.0f, 400.0f));
  // The content is 1600 taller than the view. Without that excess there would be no range for the
  // scroll position to cover.
  content->rectTransform()->SetSizeDelta(engine::Vector2(400.0f, 2000.0f));
  auto* scroll = list->AddComponent<engine::ui::ScrollRect>();
  scroll->content = content->rectTransform();
  // The list starts at the opposite end from where step 7 sends it, so that the movement can be
  // seen.
  scroll->SetVerticalNormalizedPosition(1.0f);
  stages->_scrollRect = scroll;

  for (int32_t step : {2, 3, 7, 8}) {
    // The counter is still 0 at each step, which keeps the shortcut button visible for the click.
    data->SetQuestStep(step);
    ASSERT_TRUE(ui::Click("CvsInGame/QuestBar/BtnQuestMove")) << step;
  }
  EXPECT_EQ(menu->bottomButtonTabs, (std::vector<int32_t>{1, 0, 4, 3}));
  // 0.25 s is half of the scroll time: the list must still be on its way, which rules out a jump.
  Frames(5);
  EXPECT_GT(scroll->verticalNormalizedPosition(), 0.0f);
  Frames(5);  // 0.5 s
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.0f, 1e-6f);
}

// A HUD without its scene references skips what they show and says so once per field.
TEST(CvsInGameBareTest, MissingReferencesAreSkippedAndLoggedOnce) {
  // A plain test without the fixture above, because the lobby scene would supply the very
  // references this HUD has to lack.
  kelvaris::testing::GameFixture game(
      {.spec = kelvaris::testing::GameFixture::Spec::Sample, .player = kelvaris::testing::GameFixture::Player::New});
  CvsInGame* hud = engine::SceneObject::CreateUI("CvsInGame")->AddComponent<CvsInGame>();
  game.data()->userData.gold = 1000;
  // Called twice with the same gaps, so that the counts of 1 below show the second call staying
  // quiet.
  hud->RefreshPrice(true, true);
  hud->RefreshPrice(true, true);
  // The remembered gold is updated even though there is no label to show it.
  EXPECT_EQ(hud->_goldTempCnt, 1000);
  EXPECT_EQ(game.log().Count("CvsInGame: no _txtGold"), 1);
  EXPECT_EQ(game.log().Count("CvsInGame: no _txtAtkPrice100"), 1);
  bool ended = false;
  hud->StageEnd([&] { ended = true; });
  // No frame has run, so without a cover the callback must come from within StageEnd.
  EXPECT_TRUE(ended);  // nothing to fade: the stage switch goes on
  // The purchase itself does not depend on the labels: 1000 gold covers the 100 for level 1.
  hud->OnClickAtkUpgrade(1);
  EXPECT_EQ(game.data()->GetAtkLevel(), 2);
  EXPECT_EQ(game.log().CountLevel(engine::LogLevel::Error), 0);
}

// ---- Skill bar and auto skill

class CvsInGameSkillTest : public CvsInGameTest {
 protected:
  // Adds a stage and a living hero to the lobby. The start-up left a routine waiting for a stage
  // to exist; the frame at the end lets it run out here, since otherwise it would switch auto
  // skill off in the middle of a case.
  CvsInGameSkillTest() {
    game = MakeGame();
    hero = engine::SceneObject::Create("Hero")->AddComponent<HeroEntity>();
    hero->_stats._hp = 100;
    game->_heroEntity = hero;
    // The event sender is added only where the scene has none, so that there are never two.
    if (!MNAppEvent::ins) engine::SceneObject::Create("MNAppEvent")->AddComponent<MNAppEvent>();
    Frames(1);  // the start-up found no ad time: auto skill is off from here
  }
  // A missing key reads -1, which keeps it apart from a stored 0 for off.
  static int32_t Key(const char* key) { return LocalPrefsEx::getInt(key, -1); }
  bool TickShown() const { return hud->_goAutoCheck->activeSelf(); }
  std::string TimeText() const { return std::string(hud->_txtAutoSkillTime->text()); }

  MNGame* game = nullptr;
  HeroEntity* hero = nullptr;
};

// This refresh runs each frame, so it is tested for its colours and locks and also for not
// touching the heap.
TEST_F(CvsInGameSkillTest, SkillButtonsShowWhatIsCastableWithoutAllocating) {
  ASSERT_EQ(hud->_imgSkill.size(), 4u);
  hud->UpdateSkill({true, false, true, false}, 0.25f);
  for (size_t i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    const bool castable = i % 2 == 0;
    EXPECT_EQ(hud->_imgSkillBg[i]->color(), castable ? engine::Color::white() : engine::Color::gray());
    EXPECT_EQ(hud->_imgSkillLock[i]->activeSelf(), !castable);
  }
  EXPECT_FLOAT_EQ(hud->_sldMana->value(), 0.25f);

  // Built before the count is read, so that the vector's own allocation is left out. The call
  // above has also taken care of any first-use allocation.
  const std::vector<bool> all(4, true);
  const long before = kelvaris::testing::AllocationCount().load();
  for (int i = 0; i < 100; ++i) hud->UpdateSkill(all, 0.5f);
  // A build without allocation counting has no figure to compare and skips only this check.
  if (kelvaris::testing::kAllocationCountingEnabled) {
    EXPECT_EQ(kelvaris::testing::AllocationCount().load() - before, 0);
  }
  // Button 1 was locked by the first call and must be released again.
  EXPECT_FALSE(hud->_imgSkillLock[1]->activeSelf());
}

// The table counts slots from 1 and the buttons from 0, so button 0 reads key 1. A stored -1 and a
// missing slot must give the same icon.
TEST_F(CvsInGameSkillTest, IconsComeFromTheSlotTableAnEmptySlotAsTheAtlasGivesIt) {
  data->_skillSlotDic = {{1, static_cast<int32_t>(eSkillType::FireBall)}, {2, -1}, {4, 3}};  // slot 3 missing
  hud->RefreshSkillIcon();
  const MNRes& res = *MNRes::ins;
  EXPECT_EQ(hud->_imgSkill[0]->sprite(), res.GetSkillIcon(eSkillType::FireBall));
  // Guards the comparison above, which would also pass if both sides were null.
  EXPECT_NE(hud->_imgSkill[0]->sprite(), nullptr);
  EXPECT_EQ(hud->_imgSkill[1]->sprite(), res.GetSkillIcon(static_cast<eSkillType>(-1)));
  EXPECT_EQ(hud->_imgSkill[2]->sprite(), res.GetSkillIcon(static_cast<eSkillType>(-1)));
  EXPECT_EQ(hud->_imgSkill[3]->sprite(), res.GetSkillIcon(static_cast<eSkillType>(3)));
}

// A switch saves and moves the grey mark; the preset in use and a fallen hero both stop it before
// anything changes.
TEST_F(CvsInGameSkillTest, PresetButtonsSwitchUnlessInUseOrTheHeroIsDown) {
  ASSERT_EQ(hud->_imgBattleSlotBtnList.size(), 3u);
  auto greyed = [&] {
    std::vector<bool> out;
    for (const auto& button : hud->_imgBattleSlotBtnList) out.push_back(button->isGrey());
    return out;
  };
  // Grey marks the preset in use, which is the first one for a new player.
  EXPECT_EQ(greyed(), (std::vector<bool>{true, false, false}));

  const int itemSaves = saving().itemSaves;
  ASSERT_TRUE(ui::Click("CvsInGame/BattleSlots/BtnSlot0"));
  EXPECT_EQ(saving().itemSaves, itemSaves) << "the preset in use: not even a save";

  ASSERT_TRUE(ui::Click("CvsInGame/BattleSlots/BtnSlot2"));
  EXPECT_EQ(data->GetUserEqSlotIdx(), 2);
  EXPECT_EQ(saving().itemSaves, itemSaves + 1);
  EXPECT_EQ(greyed(), (std::vector<bool>{false, false, true}));

  // Zero health is what makes the stage report the hero as down.
  hero->_stats._hp = 0;
  // The alert's panel is taken from the end of the pool before the click, relying on the pool to
  // hand out its last entry. An empty pool has to stop the case, as back() on it is undefined.
  const auto& panels = MNObjectPool::instance->GetPoolItem(CvsSimpleAleart::kPoolKey)->poolList;
  ASSERT_FALSE(panels.empty());
  CvsSimpleAleart* panel = panels.back()->GetComponent<CvsSimpleAleart>();
  ASSERT_TRUE(ui::Click("CvsInGame/BattleSlots/BtnSlot1"));
  EXPECT_EQ(data->GetUserEqSlotIdx(), 2);
  EXPECT_EQ(saving().itemSaves, itemSaves + 1);
  EXPECT_EQ(panel->_txtDesc->text(), "Cannot switch while the hero is down.");
}

// With one second left, the countdown has to clear the stored time, the label, the hero's flag,
// the tick and the saved switch together.
TEST_F(CvsInGameSkillTest, TheLastAdSecondSwitchesAutoSkillOffAlsoWithTheGamePaused) {
  LocalPrefsEx::setInt("AUTO_ADS_TIME", 1);
  hud->OnAutoSkill();
  hud->UpdateAutoSkillTime(1);
  EXPECT_TRUE(hero->_autoSkill);
  EXPECT_TRUE(TickShown());
  EXPECT_EQ(Key("AUTO_SKILL"), 1);
  EXPECT_EQ(TimeText(), kelvaris::Util::GetReplaceTime3(1));

  // With game time stopped, only a countdown on real time can still reach the end.
  engine::Time::SetTimeScale(0.0f);
  // 19 frames are 0.95 s; the two after them reach 1.05 s and pass the full second.
  Frames(19);
  EXPECT_TRUE(hero->_autoSkill) << "not yet a real second";
  Frames(2);
  // The time scale is global, so it is put back before the checks and does not stay at 0 for what
  // follows.
  engine::Time::SetTimeScale(1.0f);
  EXPECT_EQ(Key("AUTO_ADS_TIME"), 0);
  EXPECT_EQ(TimeText(), "");
  EXPECT_FALSE(hero->_autoSkill);
  EXPECT_FALSE(TickShown());
  EXPECT_EQ(Key("AUTO_SKILL"), 0);
}

TEST_F(CvsInGameSkillTest, AnEnableWithoutAdTimeSwitchesOffOnceTheStageExists) {
  auto reenable = [&] {
    hud->gameObject()->SetActive(false);
    hud->gameObject()->SetActive(true);
  };
  // The fixture's stage has to go first, and the destroyed object needs a frame to disappear; with
  // a stage present the switch-off would not have to wait.
  engine::Object::Destroy(game->gameObject());
  Frames(1);
  ASSERT_FALSE(MNGame::ins);

  LocalPrefsEx::setInt("AUTO_SKILL", 1);
  LocalPrefsEx::setInt("AUTO_ADS_TIME", 0);
  reenable();
  // The tick is drawn from the saved key right away, before the delayed switch-off gets its turn.
  EXPECT_TRUE(TickShown());
  Frames(3);
  EXPECT_EQ(Key("AUTO_SKILL"), 1) << "waits for the stage";
  // This stage has no hero, so the key and the tick must be cleared without one.
  MakeGame();
  Frames(1);
  EXPECT_EQ(Key("AUTO_SKILL"), 0);
  EXPECT_FALSE(TickShown());

  // Ad removal: the switch stays and no time is shown.
  data->userData.adFree = true;
  LocalPrefsEx::setInt("AUTO_SKILL", 1);
  // Time is left on purpose: the label must stay empty because of the ad removal and not because
  // the time is 0.
  LocalPrefsEx::setInt("AUTO_ADS_TIME", 30);
  reenable();
  Frames(3);
  EXPECT_EQ(Key("AUTO_SKILL"), 1);
  EXPECT_TRUE(TickShown());
  EXPECT_EQ(TimeText(), "");
}

// A click without ad time opens the offer and leaves the hero alone; with time, or with ads
// removed, it goes to the hero.
TEST_F(CvsInGameSkillTest, TheToggleOffersTheAdWithoutTimeAndTogglesOtherwise) {
  engine::SceneObject* offer = hud->_goAutoAdsPopup->gameObject();
  LocalPrefsEx::setInt("AUTO_ADS_TIME", 0);
  ASSERT_TRUE(ui::Click("CvsInGame/AutoSkill/BtnAutoSkill"));
  EXPECT_TRUE(offer->activeSelf());
  // The click is reported even though it led only to the offer, since the event is sent before the
  // time is checked.
  EXPECT_EQ(kelvaris::testing::SentEvents("FIRST_AUTO_BTN_CLICK").size(), 1u);

  // Time left, or ad removal: the hero's switch, mirrored by the tick; no offer.
  for (bool adFree : {false, true}) {
    SCOPED_TRACE(adFree);
    // The first click left the offer open, so it is closed before each pass.
    offer->SetActive(false);
    data->userData.adFree = adFree;
    // The ad-free pass has no time at all, so ad removal alone must be enough.
    LocalPrefsEx::setInt("AUTO_ADS_TIME", adFree ? 0 : 30);
    hero->_autoSkill = true;
    hud->_goAutoCheck->SetActive(false);
    ASSERT_TRUE(ui::Click("CvsInGame/AutoSkill/BtnAutoSkill"));
    EXPECT_FALSE(offer->activeSelf());
    EXPECT_EQ(TickShown(), hero->_autoSkill);
  }
}

}  // namespace
