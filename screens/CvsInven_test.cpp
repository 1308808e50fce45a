// The menu canvas in the loaded lobby: tabs and the back key, the timed offers, the dots, the gold fly-out,
// the scroll grant, the save notice, the creation steps and the offer wall.
#include "screens/CvsInven.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "battle/loot/UIDropCoin.h"
#include "data/player/MNData.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/services/Offerwall.h"
#include "engine/ui/Text.h"
#include "flow/CvsInGame.h"
#include "framework/LocalPrefsEx.h"
#include "framework/NumberUtil.h"
#include "framework/Preference.h"
#include "screens/PopupGetItem.h"
#include "screens/PopupGetScroll.h"
#include "screens/PopupUpdateNote.h"
#include "screens/ScreenBuild.h"
#include "sdk/ManagerIDFA.h"
#include "sdk/OfferwallManager.h"
#include "testing/LobbyTest.h"
#include "ui_kit/MessagePop.h"
#include "ui_kit/PopupQuestion.h"
#include "ui_kit/UIFade.h"

namespace {

using engine::SceneObject;

// Runs in the lobby of LobbyTest with a player whose best wave of 11 is just enough for the locked
// tabs. Open, PackShown and PackButton read activeSelf, which flips at once, while tests that ask
// lobby.ui().IsShown run some frames first.
class CvsInvenTest : public kelvaris::testing::LobbyTest {
 protected:
  CvsInvenTest() : LobbyTest({.player = {.level = 20, .gold = 1000, .bestWave = 11}}) {
    menu = lobby.menu();
    lobby.Frames(1);
  }

  bool Open(int32_t slot) const { return menu->_goPopupList[static_cast<size_t>(slot)]->activeSelf(); }
  bool Tap(const std::string& path) { return lobby.ui().Click(path); }
  // Runs two frames after the press, so the menu has handled it before a check reads the result.
  void Back() {
    lobby.ui().PressBack();
    lobby.Frames(2);
  }
  bool QuitShown() const { return menu->_popupQuit->gameObject()->activeSelf(); }
  bool PackShown(int32_t idx) const { return menu->_packList[static_cast<size_t>(idx)]->gameObject()->activeSelf(); }
  bool PackButton(int32_t idx) const { return menu->_packBtnList[static_cast<size_t>(idx)]->activeSelf(); }
  // The gold pieces flying now.
  int32_t Pieces() const {
    int32_t n = 0;
    // A spent piece may still exist switched off, so existence is no proof of flight and only
    // pieces active in the hierarchy count.
    for (UIDropCoin* coin : engine::FindObjectsOfType<UIDropCoin>())
      n += coin->gameObject()->activeInHierarchy() ? 1 : 0;
    return n;
  }

  CvsInven* menu = nullptr;
};

// Waves 10 and 11 stand on the two sides of the lock for tabs 3 and 4. The open item panel is the
// witness: it must survive a refused press and close when the press opens the tab's own panel.
TEST_F(CvsInvenTest, TabsToggleTheirPanelAndTheLockedTabsWaitForWaveEleven) {
  ASSERT_EQ(menu->_goPopupList.size(), static_cast<size_t>(CvsInven::kPanelSlots));
  ASSERT_TRUE(Tap("tabBar/tab1"));
  EXPECT_TRUE(Open(CvsInven::kPanelItem));
  lobby.Frames(6);
  EXPECT_TRUE(lobby.ui().IsShown("popupItem"));

  struct Case {
    int32_t bestWave;
    int32_t tab;
    bool opens;
  };
  for (const Case& c : {Case{10, 3, false}, Case{10, 4, false}, Case{11, 3, true}, Case{11, 4, true}}) {
    SCOPED_TRACE(c.tab);
    data.battleData.bestWave = c.bestWave;
    menu->OnClickBottomButton(CvsInven::kPanelItem);
    // OnClickBottomButton toggles, so the call above closes the item panel if it was already open,
    // and this one opens it again. Either way the case starts with it open.
    if (!Open(CvsInven::kPanelItem)) menu->OnClickBottomButton(CvsInven::kPanelItem);
    ASSERT_TRUE(Open(CvsInven::kPanelItem));
    ASSERT_TRUE(Tap("tabBar/tab" + std::to_string(c.tab)));
    // Locked, the tab does not even close the open panel.
    EXPECT_EQ(Open(CvsInven::kPanelItem), !c.opens);
    EXPECT_EQ(Open(c.tab), c.opens);
  }
  // The special-stage tab owns the panel's entry list.
  EXPECT_EQ(menu->_goPopupList[CvsInven::kPanelStages]->name(), "Scroll");
  lobby.Frames(6);
  EXPECT_TRUE(lobby.ui().IsShown("StageBtnRoot/Scroll"));
  // The tab of the open panel only closes it.
  ASSERT_TRUE(Tap("tabBar/tab4"));
  for (int32_t slot = 0; slot < CvsInven::kPanelSlots; ++slot) {
    // A slot without an object has nothing to close and is passed over.
    if (SceneObject* panel = menu->_goPopupList[static_cast<size_t>(slot)].get()) {
      EXPECT_FALSE(panel->activeSelf()) << slot;
    }
  }
  EXPECT_FALSE(lobby.ui().IsShown("StageBtnRoot/Scroll"));
}

// Follows how a back press is spent: an open popup takes it first, then an open panel, and only
// with neither does the quit question appear. One press does one of these, so it takes two to get
// from an open panel to the question.
TEST_F(CvsInvenTest, BackClosesThePanelsThenAsksToQuitAndWaitsForAnyPopup) {
  ASSERT_TRUE(Tap("tabBar/tab0"));
  Back();
  EXPECT_FALSE(Open(CvsInven::kPanelUpgrade));
  EXPECT_FALSE(QuitShown()) << "a press that closed panels asks nothing";

  Back();
  EXPECT_TRUE(QuitShown());
  ASSERT_TRUE(Tap("popupQuit/btnClose"));
  // Closing the question must leave the game running; the confirm button at the end is what
  // requests the quit.
  EXPECT_FALSE(engine::Application::quitRequested());

  // With a popup up, one press closes only the popup.
  ASSERT_TRUE(Tap("tabBar/tab1"));
  lobby.Frames(6);
  MessagePop* pop = MessagePop::ShowPop("odds", "text", std::nullopt, nullptr, std::nullopt, nullptr, true);
  ASSERT_NE(pop, nullptr);
  lobby.Frames(10);
  Back();
  lobby.Frames(10);
  EXPECT_FALSE(UEPopup::HasPopup());
  EXPECT_TRUE(Open(CvsInven::kPanelItem));
  EXPECT_FALSE(QuitShown());

  Back();
  Back();
  ASSERT_TRUE(QuitShown());
  ASSERT_TRUE(Tap("popupQuit/btnConfirm"));
  EXPECT_TRUE(engine::Application::quitRequested());
}

// A lobby frame is 0.05 s, so 20 frames make one timer step. The timers are stored in prefs as
// whole seconds left, and 0 means that none is running.
TEST_F(CvsInvenTest, OffersStartOnceAndTheirTimersCountOnTheButtons) {
  // The pet pack is not offered once every pet is owned; a running timer is left as it is.
  for (const auto& pet : data.petData.pets) pet->lv = 1;
  menu->OpenPack(2);
  EXPECT_EQ(lobby.PrefInt("PET_PACK_TIMER"), 0);
  EXPECT_FALSE(PackShown(2));
  LocalPrefsEx::setInt("THUNDER_PACK_TIMER", 5);
  menu->OpenPack(1);
  EXPECT_EQ(lobby.PrefInt("THUNDER_PACK_TIMER"), 5);
  EXPECT_FALSE(PackShown(1));
  menu->OpenPack(3);
  EXPECT_EQ(lobby.PrefInt("SKILL_PACK_TIMER"), CvsInven::kPackSeconds);
  EXPECT_TRUE(PackShown(3));

  // 1 → "00:00" at the next one-second step, hidden from the frame after.
  LocalPrefsEx::setInt("THUNDER_PACK_TIMER", 1);
  // 0.96 plus one frame of 0.05 s gives 1.01, so the step falls in exactly the next frame. It
  // takes pack 1 from 1 to 0 and pack 3 from 900 to 899, shown as 14:59.
  menu->_timeTick = 0.96f;
  lobby.Frames(1);
  EXPECT_TRUE(PackButton(1));
  EXPECT_EQ(menu->_packTimeList[1]->text(), "00:00");
  EXPECT_EQ(lobby.PrefInt("THUNDER_PACK_TIMER"), 0);
  EXPECT_EQ(menu->_packTimeList[3]->text(), "14:59");
  lobby.Frames(1);
  EXPECT_FALSE(PackButton(1));
  EXPECT_TRUE(PackButton(3));

  // Prefs are written once a second, and the button reopens its offer.
  lobby.ClearLogs();
  // 40 frames are 2 s and therefore two steps: pack 3 goes from 899 to 897, with one write per
  // step. A write per frame would give 40.
  lobby.Frames(40);
  int32_t writes = 0;
  for (const auto& w : lobby.prefWrites()) writes += w.key == "SKILL_PACK_TIMER" ? 1 : 0;
  EXPECT_EQ(writes, 2);
  EXPECT_EQ(lobby.PrefInt("SKILL_PACK_TIMER"), CvsInven::kPackSeconds - 3);
  // The panel is switched off directly, so only the button can have brought it back.
  menu->_packList[3]->gameObject()->SetActive(false);
  ASSERT_TRUE(Tap("packBtnList/3"));
  EXPECT_TRUE(PackShown(3));
}

// The first call stores its marker and starts the timer in both cases; an ad-free player just does
// not get the panel opened.
TEST_F(CvsInvenTest, TheFirstGrowPackOfferRunsOnceAndFreezesForHeroThree) {
  struct Case {
    bool adFree;
    bool panel;
  };
  for (const Case& c : {Case{false, true}, Case{true, false}}) {
    SCOPED_TRACE(c.adFree);
    // Without the marker the call counts as the first again, and the hidden panel makes PackShown
    // report this case alone.
    lobby.game().plain()->DeleteKey("GROW_PACK_1_OPEN");
    menu->_packList[0]->gameObject()->SetActive(false);
    data.userData.adFree = c.adFree;
    menu->FirstOpenGrowPack1();
    EXPECT_EQ(lobby.PrefInt("GROW_PACK_1_OPEN"), 1);
    EXPECT_EQ(lobby.PrefInt("GROW_PACK_1_TIMER"), CvsInven::kFirstGrowPackSeconds);
    EXPECT_EQ(PackShown(0), c.panel);
  }
  data.userData.adFree = false;
  // 100 differs from the full time, so a second start would show up as a reset.
  LocalPrefsEx::setInt("GROW_PACK_1_TIMER", 100);
  menu->FirstOpenGrowPack1();
  EXPECT_EQ(lobby.PrefInt("GROW_PACK_1_TIMER"), 100) << "offered once";

  // Owning this hero holds the countdown and hides the button: 60 frames are 3 s, yet the timer
  // stays at 100. Once the hero is gone, 21 frames (1.05 s) bring one step to 99, so the timer
  // resumes where it stopped.
  data.userData.heroes = {0, CvsInven::kGrowPackBlockingHero};
  lobby.Frames(60);
  EXPECT_EQ(lobby.PrefInt("GROW_PACK_1_TIMER"), 100);
  EXPECT_FALSE(PackButton(0));
  data.userData.heroes = {0};
  lobby.Frames(21);
  EXPECT_TRUE(PackButton(0));
  EXPECT_EQ(lobby.PrefInt("GROW_PACK_1_TIMER"), 99);
}

// From best wave 40 the arena dot is lit while PVP_FIRST_NOTI is 0 or when PVP_NEW_TIER_SHOW is 1.
// Keys 0 and 0 light it, 1 and 0 leave it dark, 1 and 1 light it again. The item dot does not
// depend on the wave.
TEST_F(CvsInvenTest, DotsFollowTheirKeysAndTheArenaLock) {
  struct Case {
    int32_t bestWave;
    int32_t firstPvp;
    int32_t newTier;
    int32_t itemType;  // the only "ITEM_NEW_NOTI_" key at 1, -1 for none
    bool pvpDot;
    bool eqDot;
  };
  const Case cases[] = {
      {39, 0, 1, 4, false, true},  // the lock wins over both keys
      {40, 0, 0, -1, true, false},
      {40, 1, 0, 0, false, true},
      {40, 1, 1, 2, true, true},
  };
  for (const Case& c : cases) {
    // Packs the case into one number for the failure output: the first case reads 3901, the last
    // 4011.
    SCOPED_TRACE(c.bestWave * 100 + c.firstPvp * 10 + c.newTier);
    data.battleData.bestWave = c.bestWave;
    LocalPrefsEx::setInt("PVP_FIRST_NOTI", c.firstPvp);
    LocalPrefsEx::setInt("PVP_NEW_TIER_SHOW", c.newTier);
    // The comparison writes 1 for the case's type and 0 for the other four, which also clears the
    // key set by the case before; -1 matches none.
    for (int32_t t = 0; t < 5; ++t) LocalPrefsEx::setInt("ITEM_NEW_NOTI_" + std::to_string(t), t == c.itemType);
    // No other refresh runs before the checks, so this call alone has to update the item dot along
    // with the arena's lock and dot.
    menu->CheckPvpOpen();
    EXPECT_EQ(menu->_goPvpLock->activeSelf(), c.bestWave < 40);
    EXPECT_EQ(menu->_goPvpNoti->activeSelf(), c.pvpDot);
    EXPECT_EQ(menu->_goEqNoti->activeSelf(), c.eqDot);
  }
  for (const char* key : {"SHOP_NOTI", "SKILL_NEW_NOTI_", "RELICS_NOTI"}) LocalPrefsEx::setInt(key, 1);
  // Replaces the 1 that the loop has just written.
  LocalPrefsEx::setInt("RELICS_NOTI", 2);
  menu->RefreshNoti();
  EXPECT_TRUE(menu->_goShopNoti->activeSelf());
  EXPECT_TRUE(menu->_goSkillNoti->activeSelf());
  EXPECT_FALSE(menu->_goRelicsNoti->activeSelf()) << "only 1 means something new";

  data.ExistMail = true;
  // One call lights both dots and floats the notice. The full list is compared below, so a
  // repeated notice would fail too.
  menu->RefreshPostNoti();
  EXPECT_TRUE(menu->_goPostNoti->activeSelf() && menu->_goOptionNoti->activeSelf());
  EXPECT_EQ(lobby.floats(), std::vector<std::string>{"Post_desc_1"});
}

// 10 in 3 pieces gives shares of 3 and a last piece of 10 - 3 * 2 = 4; 12 in 12 gives twelve ones.
// A negative count falls back to one piece, so -2 carries the 7 whole.
TEST_F(CvsInvenTest, GoldPiecesCarryExactlyTheCoin) {
  struct Case {
    int32_t coin;
    int32_t aniCnt;
    std::vector<int64_t> credits;
  };
  const Case cases[] = {{10, 3, {3, 3, 4}}, {12, 12, std::vector<int64_t>(12, 1)}, {7, -2, {7}}};
  CvsInGame* hud = CvsInGame::ins.get();
  ASSERT_NE(hud, nullptr);
  // The battle stops, and what its kills dropped lands first: only the menu's pieces credit from here on.
  SceneObject* driver = SceneObject::Find("MNUpdate");
  ASSERT_NE(driver, nullptr);
  driver->SetActive(false);
  lobby.Frames(140);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.aniCnt);
    hud->goldAdds.clear();
    const int64_t gold = data.GetGold();
    menu->CreateCoin({0, 0, 0}, c.coin, c.aniCnt);
    lobby.Frames(140);
    // The list checks the split and its order, with the remainder last; the balance checks that
    // the gold reached the player's data.
    EXPECT_EQ(hud->goldAdds, c.credits);
    EXPECT_EQ(data.GetGold(), gold + c.coin);
  }

  // A drawn count of pieces, 0.12 s apart.
  menu->CreateCoin({0, 0, 0}, 100, 0);
  // Six frames sample from 0.05 to 0.30 s. Pieces leave at 0, 0.12 and 0.24 s, and a fourth would
  // leave at 0.36 s, after the last sample.
  std::vector<int32_t> flying;
  for (int32_t frame = 0; frame < 6; ++frame) {
    lobby.Frames(1);
    flying.push_back(Pieces());
  }
  ASSERT_GE(flying.back(), 2);
  ASSERT_LE(flying.back(), 4);
  // Frames end at 0.05, 0.10, ... s: piece i shows from the first frame at or past 0.12 i s.
  EXPECT_EQ(flying[0], 1);
  EXPECT_EQ(flying[2], 2);
  hud->goldAdds.clear();
  lobby.Frames(140);
  // The number of pieces is random, so the single credits cannot be known in advance; their sum is
  // fixed.
  int64_t sum = 0;
  for (int64_t credit : hud->goldAdds) sum += credit;
  EXPECT_EQ(sum, 100);
}

TEST_F(CvsInvenTest, ScrollsAreShownAddedAndSavedWithBothRecords) {
  // The toast is built here and starts switched off, so finding it active later proves that
  // GetScrollCnt showed it.
  auto* toast = SceneObject::CreateUI("Toast", menu->gameObject())->AddComponent<PopupGetScroll>();
  toast->_txtCnt = SceneObject::CreateUI("Cnt", toast->gameObject())->AddComponent<engine::ui::Text>();
  toast->gameObject()->SetActive(false);
  menu->_popupGetScroll = toast;
  const int32_t before = data.GetEnhanceScroll();
  // Drops the earlier writes, so the keys found below were saved from the grant on.
  lobby.game().secure()->ClearWrites();
  menu->GetScrollCnt(40);
  lobby.Frames(1);
  EXPECT_TRUE(toast->gameObject()->activeSelf());
  EXPECT_EQ(toast->_txtCnt->text(), "x40");
  EXPECT_EQ(data.GetEnhanceScroll(), before + 40);
  std::vector<std::string> saved;
  for (const auto& w : lobby.game().secure()->writes()) saved.push_back(w.key);
  const std::string uid = std::to_string(data.GetUid());
  // The record keys carry the user id as a suffix. Both must be among the writes, in whatever
  // order.
  for (std::string_view record : {MNData::kItemDataKey, MNData::kUserDataKey}) {
    EXPECT_NE(std::find(saved.begin(), saved.end(), std::string(record) + uid), saved.end()) << record;
  }

  // Sums the five type lists, since a random draw does not tell which list an item lands in.
  auto owned = [&] {
    size_t n = 0;
    for (int32_t type = 0; type < 5; ++type) n += data.GetItemTypeList(type).size();
    return n;
  };
  const size_t ownedBefore = owned();
  menu->GetRandomItem(11, true);
  // No frame runs between the draw and this check: the items are owned as soon as the call
  // returns.
  EXPECT_EQ(owned(), ownedBefore + 11);
}

// Switching the canvas off and on makes one entry. SAVE_DESC ends at kSaveNoticeConfirms after six
// entries, so the two entries without a notice add nothing to it.
TEST_F(CvsInvenTest, TheSaveNoticeShowsAtTheFirstFourEntries) {
  SceneObject* canvas = menu->gameObject();
  for (int32_t entry = 0; entry < 6; ++entry) {
    SCOPED_TRACE(entry);
    canvas->SetActive(false);
    canvas->SetActive(true);
    const bool shown = entry < CvsInven::kSaveNoticeConfirms;
    EXPECT_EQ(menu->_goPopupSave->activeSelf(), shown);
    if (shown) {
      ASSERT_TRUE(Tap("goPopupSave/btnOk"));
    }
    EXPECT_FALSE(menu->_goPopupSave->activeSelf());
  }
  EXPECT_EQ(lobby.PrefInt("SAVE_DESC"), CvsInven::kSaveNoticeConfirms);
}

// The cases separate the two popups. Unseen notes at level 40 without hero 8 show both, level 39
// is one short of the offer, and at level 45 owning hero 8 keeps the offer away.
TEST_F(CvsInvenTest, CreationOpensThePatchNotesAndTheHeroEightOffer) {
  struct Case {
    bool seenNotes;
    int32_t level;
    bool hasHero8;
    bool notes;
    bool nata;
  };
  const Case cases[] = {
      {false, 40, false, true, true}, {true, 39, false, false, false}, {true, 45, true, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    // The stored number is compared with the running version: 0 makes the notes new, the current
    // number makes them seen.
    Preference::SavePreference(Pref::PATCH_NOTE, c.seenNotes ? NumberUtil::GetVersionAsNumber() : 0);
    data.userData.level = c.level;
    data.userData.heroes = c.hasHero8 ? std::vector<int32_t>{0, 8} : std::vector<int32_t>{0};
    SceneObject* root = SceneObject::CreateUI("Menu");
    // The object stays off while its fields are filled, so the menu's creation code runs at
    // SetActive(true) with the popups in place.
    root->SetActive(false);
    auto* fresh = root->AddComponent<CvsInven>();
    SceneObject* notes = SceneObject::CreateUI("Notes", root);
    notes->SetActive(false);
    fresh->_popupUpdateNote = notes->AddComponent<PopupUpdateNote>();
    fresh->_goNata = kelvaris::screens::Panel(root, "_goNata", {0, 0}, {100, 100})->GetComponent<UIFade>();
    fresh->_goNata->gameObject()->SetActive(false);
    root->SetActive(true);
    // The newest menu takes over ins from the lobby's own.
    EXPECT_EQ(CvsInven::ins.get(), fresh);
    EXPECT_EQ(notes->activeSelf(), c.notes);
    EXPECT_EQ(fresh->_goNata->gameObject()->activeSelf(), c.nata);
    // Removed at once, so the next case's menu does not share the scene with this one.
    engine::Object::DestroyImmediate(root);
  }
}

TEST_F(CvsInvenTest, TheOfferWallRunsBehindTheBlockerAndAlwaysDropsIt) {
  // No offer wall in the scene: the failure notice at once.
  ASSERT_TRUE(Tap("side/btnOfferWall"));
  // No frame has run since the tap: without a wall the callback finishes inside the click.
  EXPECT_FALSE(lobby.BlockerShown());
  EXPECT_EQ(lobby.floats(), std::vector<std::string>{"Ad_load_fail"});

  auto* wall = SceneObject::Create("Offerwall")->AddComponent<OfferwallManager>();
  lobby.Frames(2);  // started, then connected
  ASSERT_TRUE(wall->IsConnected());
  auto& sdk = *engine::services::ScriptedOfferwall::Current();
  for (bool shown : {true, false}) {
    SCOPED_TRACE(shown);
    // Empties the recorded float texts, or the notice from the step before would be counted again.
    lobby.ClearLogs();
    // Decides whether the wall has something to show. The request goes out once either way, and
    // the blocker stays up until the answer.
    sdk.script.content = shown;
    const int requests = sdk.Count("RequestContent");
    ASSERT_TRUE(Tap("side/btnOfferWall"));
    EXPECT_TRUE(lobby.BlockerShown());
    EXPECT_EQ(sdk.Count("RequestContent"), requests + 1);
    lobby.Frames(2);  // the answer, then the wall's close
    EXPECT_FALSE(lobby.BlockerShown());
    EXPECT_EQ(lobby.floats(), shown ? std::vector<std::string>{} : std::vector<std::string>{"Ad_load_fail"});
  }
}

}  // namespace
