/*
 * Plays through the rebirth screen in a test lobby: the stone and stat labels, the level-up with
 * its guide, the rebirth itself and the wing cells, plus the neighbouring upgrade tab. The fixture
 * does not open the screen, so a test first writes the player data it wants and then calls Open,
 * which makes the screen read it. Checks look at the labels and buttons, the live data and, where
 * saving matters, the stored copy. Several tests close and reopen the screen to see what starts
 * afresh with each opening.
 */
#include "screens/PopupRebirth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "data/player/BattleData.h"
#include "data/player/NewUserData.h"
#include "data/player/MNData.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "flow/MNGame.h"
#include "framework/SecurePrefsEx.h"
#include "screens/CellWing.h"
#include "screens/CvsInven.h"
#include "screens/HeroScreensBuild.h"
#include "screens/PopupUpgrade.h"
#include "sdk/IAPManager.h"
#include "testing/LobbyTest.h"
#include "ui_kit/UIFade.h"

namespace {

using kelvaris::screens::kPanelRebirth;

class PopupRebirthTest : public kelvaris::testing::LobbyTest {
 protected:
  // Level 5 puts the wing tests right at one unlock level, and the owned list stops at 7 so that
  // wing 8 still has to be bought.
  PopupRebirthTest()
      : LobbyTest({.player = {.rebirthLv = 5, .wings = {0, 1, 2, 3, 4, 5, 6, 7}, .eqWing = 0}}) {}

  // The half second lets the panel finish opening before anything is tapped. A failed ASSERT
  // leaves only this helper.
  void Open() {
    lobby.menu()->OnClickBottomButton(kPanelRebirth);
    lobby.Seconds(0.5f);
    ASSERT_TRUE(lobby.ui().IsShown("popupRebirth"));
  }
  // The frame lets the closing take effect, so the next Open enables the screen again.
  void Close() {
    lobby.menu()->PopupAllClose();
    lobby.Frames(1);
  }
  // Valid only after the first Open, since ins is set when the screen wakes.
  PopupRebirth& screen() const { return *PopupRebirth::ins.get(); }
  std::string Text(const engine::Ref<engine::ui::Text>& label) const { return label->text(); }
  // The cell of wing w (1..8).
  std::string Cell(int32_t w) const { return "popupRebirth/cells/" + std::to_string(w - 1) + "/"; }
  bool Shown(const std::string& path) { return lobby.ui().IsShown(path); }
  // Which of the cell's equip, unequip and buy buttons show.
  std::vector<bool> Buttons(int32_t w) {
    return {Shown(Cell(w) + "btnEq"), Shown(Cell(w) + "btnUnEq"), Shown(Cell(w) + "btnBuy")};
  }
  // Gives the wing number, not the picture index, or -1 when no picture shows. It also fails the
  // test when two pictures show at once.
  int32_t PreviewWing() {
    int32_t shown = -1;
    for (int32_t i = 0; i < 8; ++i) {
      if (Shown("popupRebirth/wingList/" + std::to_string(i))) {
        EXPECT_EQ(shown, -1) << "two wing pictures";
        shown = i + 1;
      }
    }
    return shown;
  }
  // Matches part of the logged entry, so the volume or other text around the clip name does not
  // matter. Tests clear the logs first to count only their own taps.
  int64_t Sounds(const std::string& clip) const {
    const auto sounds = lobby.sounds();
    return std::count_if(sounds.begin(), sounds.end(),
                         [&](const std::string& s) { return s.find(clip) != std::string::npos; });
  }
};

TEST_F(PopupRebirthTest, StonesAndStatsReadTheRebirthRules) {
  struct Case {
    int32_t wave;
    int64_t stones;
    int32_t level;
    const char *balance, *grant, *need;
    bool red;
    const char *atk, *next;
  };
  // The first row is one stone short of 50 and so red; the last has exactly the 152 it needs and
  // is not. The percentages are 5 a level: level 2 gives 10% and then 15%. Large amounts check the
  // thousands comma.
  const Case cases[] = {
      {125, 49, 0, " x49", " +225", " -50", true, "0%", "5%"},
      {10000, 35000, 2, " x35,000", " +35,000", " -152", false, "10%", "15%"},
      {0, 152, 2, " x152", " +0", " -152", false, "10%", "15%"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("wave " + std::to_string(c.wave));
    data.battleData.sceondBestWave = c.wave;
    data.userData.rebirthStone = c.stones;
    data.userData.rebirthLv = c.level;
    Open();
    EXPECT_EQ(Text(screen()._txtMyStoneCnt), c.balance);
    EXPECT_EQ(Text(screen()._txtStoneCnt), c.grant);
    EXPECT_EQ(Text(screen()._txtNeedCnt), c.need);
    EXPECT_EQ(screen()._txtNeedCnt->color() == engine::Color::red(), c.red);
    EXPECT_EQ(Text(screen()._level), "Lv. " + std::to_string(c.level));
    EXPECT_EQ(Text(screen()._nextLevel), "Lv. " + std::to_string(c.level + 1));
    // Attack and HP share one bonus, so both labels are held to the same text through member
    // pointers.
    for (auto field : {&PopupRebirth::_txtAtk, &PopupRebirth::_txtHp}) EXPECT_EQ(Text(screen().*field), c.atk);
    for (auto field : {&PopupRebirth::_txtNextAtk, &PopupRebirth::_txtNextHp}) {
      EXPECT_EQ(Text(screen().*field), c.next);
    }
    // The next case writes new data, which the screen picks up only on a fresh opening.
    Close();
  }
}

TEST_F(PopupRebirthTest, LevelUpSpendsTheCostAndShowsTheGuideOncePerOpening) {
  data.userData.rebirthLv = 0;
  data.userData.rebirthStone = 49;
  Open();
  lobby.ClearLogs();
  // 49 stones against a cost of 50: no level, no sound, no guide, and the stones stay.
  ASSERT_TRUE(lobby.ui().Click("popupRebirth/btnLevelUp"));
  EXPECT_EQ(data.GetRebirthLv(), 0);
  EXPECT_EQ(data.GetRebirthStone(), 49);
  EXPECT_EQ(Sounds("kw_sfx_levelup"), 0);
  EXPECT_FALSE(Shown("popupRebirth/goLvUpGuid"));

  // Exactly the costs of the first three level-ups, so each later tap in this opening can pay: 303
  // - 50 = 253, then 152, then 0.
  data.userData.rebirthStone = 50 + 101 + 152;
  lobby.ui().Click("popupRebirth/btnLevelUp");
  EXPECT_EQ(data.GetRebirthLv(), 1);
  EXPECT_EQ(data.GetRebirthStone(), 101 + 152);
  EXPECT_EQ(Text(screen()._level), "Lv. 1");
  EXPECT_EQ(Text(screen()._txtAtk), "5%");
  EXPECT_EQ(Text(screen()._txtNextHp), "10%");
  EXPECT_EQ(Text(screen()._txtMyStoneCnt), " x253");
  EXPECT_EQ(Text(screen()._txtNeedCnt), " -101");
  EXPECT_EQ(Sounds("kw_sfx_levelup"), 1);
  EXPECT_TRUE(Shown("popupRebirth/goLvUpGuid"));
  // The effect plays at its spot, five times its size.
  engine::Transform* at = screen()._tsFxPos.get();
  // The effect is looked up as a child of its spot, which also proves where it was attached.
  engine::SceneObject* fx = at->childCount() > 0 ? at->GetChild(0)->gameObject() : nullptr;
  ASSERT_NE(fx, nullptr);
  EXPECT_EQ(fx->name().find(PopupRebirth::kFxPoolName), 0u);
  EXPECT_TRUE(fx->activeSelf());
  EXPECT_EQ(fx->transform()->localScale(), engine::Vector3(5, 5, 5));
  // Reads the stored copy, so a level that was raised only in memory would fail here.
  auto saved = SecurePrefsEx::getClass<NewUserData>(MNData::DeviceKey(MNData::kUserDataKey));
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved->rebirthLv, 1);

  // The guide started with the first level-up. This second one, a second later, must not restart
  // its two seconds, so after 1.1 s more it is gone.
  lobby.Seconds(1.0f);
  lobby.ui().Click("popupRebirth/btnLevelUp");
  EXPECT_EQ(data.GetRebirthLv(), 2);
  lobby.Seconds(1.1f);
  EXPECT_FALSE(Shown("popupRebirth/goLvUpGuid"));
  lobby.ui().Click("popupRebirth/btnLevelUp");
  EXPECT_EQ(data.GetRebirthLv(), 3);
  // The third level-up comes after the guide has hidden and must not bring it back within the same
  // opening.
  EXPECT_FALSE(Shown("popupRebirth/goLvUpGuid"));

  Close();
  data.userData.rebirthStone = 1000;
  // Reopening clears the flag, so the guide is due again and runs its full time.
  Open();
  lobby.ui().Click("popupRebirth/btnLevelUp");
  EXPECT_TRUE(Shown("popupRebirth/goLvUpGuid"));
  lobby.Seconds(2.1f);
  EXPECT_FALSE(Shown("popupRebirth/goLvUpGuid"));
}

TEST_F(PopupRebirthTest, RebirthNeedsWaveFiftyOnTheMainLine) {
  MNGame* game = MNGame::ins.get();
  ASSERT_NE(game, nullptr);
  data.userData.rebirthStone = 7;
  // One wave below the limit, the nearest value that must be refused.
  data.battleData.sceondBestWave = 49;
  Open();
  // Kept across the Close and Open below, which reuse the same screen object.
  engine::ui::Image* button = screen()._btnRebirth->image();
  ASSERT_NE(button, nullptr);
  EXPECT_TRUE(button->isGrey());
  EXPECT_EQ(Text(screen()._txtBestWave), "local_107");
  lobby.ClearLogs();
  lobby.ui().Click("popupRebirth/btnRebirth");
  EXPECT_EQ(lobby.floats(), std::vector<std::string>{"local_107"});
  EXPECT_EQ(data.GetRebirthStone(), 7);
  Close();

  data.battleData.sceondBestWave = 50;
  // With the wave reached, only the side stage stands in the way now.
  game->_stageType = eStageType::Gold;
  Open();
  // The grey follows the wave alone, so the button looks ready here although the tap is still
  // refused with a message.
  EXPECT_FALSE(button->isGrey());
  EXPECT_EQ(Text(screen()._txtBestWave), "local_108 <color=orange>50</color>");
  lobby.ClearLogs();
  lobby.ui().Click("popupRebirth/btnRebirth");
  EXPECT_EQ(lobby.floats(), std::vector<std::string>{"local_160"});
  EXPECT_EQ(data.GetRebirthStone(), 7);
  EXPECT_EQ(data.GetSceondBestWave(), 50);

  // The screen stays open from the refused tap; the stage is checked at each tap, so no reopening
  // is needed.
  game->_stageType = eStageType::None;
  const int32_t rebirths = data.userData.rebirthCnt;
  lobby.ClearLogs();
  lobby.ui().Click("popupRebirth/btnRebirth");
  EXPECT_FALSE(screen().gameObject()->activeSelf());
  // Wave 50 grants 100 stones on top of the 7 already there.
  EXPECT_EQ(data.GetRebirthStone(), 7 + 100);
  // The cycle starts over (the restarted stage line may already count its first wave).
  EXPECT_LT(data.GetSceondBestWave(), PopupRebirth::kRebirthWave);
  EXPECT_EQ(data.userData.rebirthCnt, rebirths + 1);
  EXPECT_EQ(Sounds("kw_sfx_levelup"), 1);
  auto battle = SecurePrefsEx::getClass<BattleData>(MNData::DeviceKey(MNData::kBattleDataKey));
  ASSERT_TRUE(battle);
  // Compared with the live value, not with a fixed number, because the restarted line may have
  // moved it on; what matters is that the reset was saved.
  EXPECT_EQ(battle->_sceondBestWave, data.GetSceondBestWave());
  auto user = SecurePrefsEx::getClass<NewUserData>(MNData::DeviceKey(MNData::kUserDataKey));
  ASSERT_TRUE(user);
  EXPECT_EQ(user->rebirthStone, 107);
}

TEST_F(PopupRebirthTest, WingCellsUnlockAtTheirLevelAndWingEightIsBoughtFirst) {
  // Entry w - 1 belongs to wing w. These two lines pin what the test rests on: at level 5 wing 3
  // is just open and wing 4 is not.
  ASSERT_EQ(kelvaris::screens::kWingNeedLv[2], 5);
  ASSERT_GT(kelvaris::screens::kWingNeedLv[3], 5);
  Open();
  // No wing is equipped, so the preview starts without a picture.
  EXPECT_EQ(PreviewWing(), -1);
  EXPECT_EQ(lobby.ui().Text(Cell(3) + "txtNeedLv"), "<color=orange>Lv.5</color>\n local_42");
  EXPECT_FALSE(Shown(Cell(3) + "goLock"));  // exactly its level
  EXPECT_TRUE(Shown(Cell(4) + "goLock"));
  // Wing 8 has a stats block of its own, which wing 7 does not show.
  EXPECT_TRUE(Shown(Cell(8) + "goWingStats"));
  EXPECT_FALSE(Shown(Cell(7) + "goWingStats"));
  // The buy offer is there before any cell has been chosen.
  EXPECT_TRUE(Shown(Cell(8) + "btnBuy"));

  // A locked wing: shown on the preview, no buttons.
  lobby.ui().Click(Cell(4) + "btnCell");
  EXPECT_EQ(PreviewWing(), 4);
  EXPECT_EQ(Buttons(4), (std::vector<bool>{false, false, false}));

  lobby.ui().Click(Cell(3) + "btnCell");
  // Selecting an unlocked wing only offers it; the equip tap that follows is what changes the
  // data.
  EXPECT_EQ(Buttons(3), (std::vector<bool>{true, false, false}));
  lobby.ui().Click(Cell(3) + "btnEq");
  EXPECT_TRUE(data.IsEqWing(3));
  EXPECT_TRUE(Shown(Cell(3) + "goEq"));
  EXPECT_EQ(Buttons(3), (std::vector<bool>{false, true, false}));
  lobby.ui().Click(Cell(3) + "btnUnEq");
  EXPECT_EQ(data.GetEqWing(), 0);
  // The cell stays selected through the redraw, so equip is offered again without another tap.
  EXPECT_EQ(Buttons(3), (std::vector<bool>{true, false, false}));

  // Wing 8 unowned: buy only, whatever the level.
  data.userData.rebirthLv = 100;
  lobby.ui().Click(Cell(8) + "btnCell");
  // Moving the selection away takes the buttons off the old cell.
  EXPECT_EQ(Buttons(3), (std::vector<bool>{false, false, false}));
  EXPECT_EQ(Buttons(8), (std::vector<bool>{false, false, true}));
  lobby.ui().Click(Cell(8) + "btnBuy");
  // The tap only starts the purchase; the wing is owned once the purchase completes below.
  ASSERT_EQ(lobby.pendingPurchases(), std::vector<std::string>{"kelvaris_wing_8_100"});
  EXPECT_FALSE(Zandrel::IAPManager::Instance().purchaseRequests[0].ignoreServerCallback);
  lobby.CompletePurchase(true);
  EXPECT_TRUE(data.HasWing(8));
  // Wing 8 is still the selected cell, so the redraw after the grant swaps buy for equip by
  // itself.
  EXPECT_EQ(Buttons(8), (std::vector<bool>{true, false, false}));
  lobby.ui().Click(Cell(8) + "btnEq");
  EXPECT_TRUE(data.IsEqWing(8));

  Close();
  Open();
  // A fresh opening shows the equipped wing on the preview, whatever was selected before.
  EXPECT_EQ(PreviewWing(), 8);
}

TEST_F(PopupRebirthTest, UpgradeTabCountsQuestStepThreeAndShowsOneDescriptionPerOpening) {
  PopupUpgrade* upgrade = lobby.menu()->_goPopupList[CvsInven::kPanelUpgrade]->GetComponent<PopupUpgrade>();
  ASSERT_NE(upgrade, nullptr);
  // At step 3 an upgrade tap counts towards the quest; the HP button is used first, then attack.
  data.userData.questStep = 3;
  data.userData.questVal = 0;
  lobby.menu()->OnClickBottomButton(CvsInven::kPanelUpgrade);
  lobby.Seconds(0.5f);
  lobby.ui().Click("popupUpgrade/btnHpUpgrade");
  EXPECT_EQ(data.userData.questVal, 1);
  EXPECT_TRUE(Shown("popupUpgrade/goDesc1"));
  lobby.Seconds(0.5f);
  lobby.ui().Click("popupUpgrade/btnAtkUpgrade");
  // The attack tap comes in the same opening, so its own description stays away while the HP one
  // is still up.
  EXPECT_FALSE(Shown("popupUpgrade/goDesc0"));
  // Together with the half second before it, 1.1 s have passed since the HP description appeared,
  // and it has hidden by then.
  lobby.Seconds(0.6f);
  EXPECT_FALSE(Shown("popupUpgrade/goDesc1"));

  data.userData.questStep = 4;
  // Remembered instead of assumed, so the check below holds whatever the earlier taps counted: at
  // step 4 an upgrade adds nothing.
  const int32_t value = data.userData.questVal;
  // Closing and opening again allows one more description, this time the attack one.
  lobby.menu()->PopupAllClose();
  lobby.menu()->OnClickBottomButton(CvsInven::kPanelUpgrade);
  lobby.Seconds(0.5f);
  lobby.ui().Click("popupUpgrade/btnAtkUpgrade");
  EXPECT_EQ(data.userData.questVal, value);
  EXPECT_TRUE(Shown("popupUpgrade/goDesc0"));
  // The rebirth button opens the rebirth screen.
  lobby.Seconds(1.1f);
  EXPECT_FALSE(Shown("popupUpgrade/goDesc0"));
  lobby.ui().Click("popupUpgrade/btnRebirth");
  lobby.Seconds(0.5f);
  EXPECT_TRUE(Shown("popupRebirth"));
}

}  // namespace
