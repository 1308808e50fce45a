// The stage controller: the main line's advances and set-backs, the switch requests, the arena rooms'
// set-up, the give-up, the titles, a missing map, the rebirth and the creation.
#include "flow/MNGame.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/units/AIEntity.h"
#include "battle/units/HeroEntity.h"
#include "battle/units/MNEntity.h"
#include "battle/units/PetEntity.h"
#include "battle/units/eState.h"
#include "data/player/MNData.h"
#include "data/spec/SpecDataManager.h"
#include "engine/core/Application.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "flow/CvsLoading.h"
#include "flow/MNTimer.h"
#include "flow/RandomTileSetting.h"
#include "framework/LanguageManager.h"
#include "framework/LocalPrefsEx.h"
#include "framework/MNHeroPool.h"
#include "framework/MNRes.h"
#include "online/ChatUI.h"
#include "online/PvpController.h"
#include "screens/CvsInven.h"
#include "sdk/MNAppEvent.h"
#include "testing/AppEvents.h"
#include "testing/BattleScene.h"

namespace {

using engine::SceneObject;
using kelvaris::testing::BattleScene;

// Gives each test a fresh scene with a built map, a hero set as the controller's own, and an event
// component, which the analytics checks rely on.
class MNGameTest : public ::testing::Test {
 protected:
  MNGameTest() {
    scene.BuildMap(4, 0, 3);
    hero = BattleScene::AddUnit<HeroEntity>(eTeamType::My, eUnitType::Hero, {}, {.skeleton = "hero_0"});
    game._heroEntity = hero;
    events = SceneObject::Create("MNAppEvent")->AddComponent<MNAppEvent>();
  }

  // Fade-out, the 0.05 s pause and the fade-in (the test HUD has no cover, so its fades end at once).
  void Settle(float seconds = 0.2f) { scene.RunFor(seconds); }
  // Writes the wave straight into the save data, so a test can start from a given wave without
  // playing a stage.
  void Wave(int64_t wave) { data.battleData.wave = wave; }
  engine::ui::Text* Label(const char* name) {
    return SceneObject::CreateUI(name)->AddComponent<engine::ui::Text>();
  }

  // Has to stay above game and data: members are initialised in declaration order, and both
  // references are taken from the scene.
  BattleScene scene;
  MNGame& game = *scene.game;
  MNData& data = *scene.data;
  HeroEntity* hero = nullptr;
  MNAppEvent* events = nullptr;
};

// Checks how far the wave moves for a clear, for a defeat and for a special stage, and that the
// map is set up again after each switch.
TEST_F(MNGameTest, MainLineAdvancesAndSetsBack) {
  const struct {
    const char* name;
    int32_t heroIdx;
    bool wing8;
    // All rows start at wave 10, so the expected steps are 7 with hero 8 and wing 8, 3 with hero
    // 6, and 1 with neither.
    int64_t after;
  } clears[] = {{"hero 8 and wing 8", 8, true, 17}, {"hero 6", 6, false, 13}, {"neither", 0, false, 11}};
  for (const auto& c : clears) {
    SCOPED_TRACE(c.name);
    data.userData.GetEqHeroList() = {c.heroIdx, c.heroIdx, c.heroIdx};
    data.userData.wingEqIdx = c.wing8 ? 8 : 0;
    Wave(10);
    // The scene is shared by the rows, so the summons are compared with the count before this
    // clear and not with a fixed number.
    const int32_t summons = scene.summonRequests;
    EXPECT_TRUE(game.EndStage(true));
    // EndStage returns while the switch is still under way, so the flag must be up here and down
    // again only after Settle.
    EXPECT_TRUE(game._isFadeTweening);
    Settle();
    EXPECT_EQ(data.GetWave(), c.after);
    EXPECT_FALSE(game._isFadeTweening);
    EXPECT_EQ(scene.summonRequests, summons + 1) << "the next stage's first group";
    EXPECT_TRUE(scene.tileSetting->gameObject()->activeSelf());
  }
  data.userData.GetEqHeroList() = {0, 0, 0};
  data.userData.wingEqIdx = 0;

  // The first pair is the lower limit: a defeat at wave 1 stays at 1, while one at 37 goes back to
  // 36.
  for (const auto& [before, after] : {std::pair<int64_t, int64_t>{1, 1}, {37, 36}}) {
    SCOPED_TRACE(before);
    Wave(before);
    game.OnDownWave();
    Settle();
    EXPECT_EQ(data.GetWave(), after);
    EXPECT_EQ(scene.tileSetting->_groupIdx, 0) << "the map set up again";
  }

  // A special stage entered at 25 leads back to 25, cleared or lost.
  for (bool clear : {true, false}) {
    SCOPED_TRACE(clear);
    Wave(25);
    game._stageType = eStageType::Gold;
    // The cast turns the first branch into void, because EndStage returns a value that this test
    // does not need and both branches of the operator must agree in type.
    clear ? (void)game.EndStage(true) : game.OnDownWave();
    Settle();
    EXPECT_EQ(data.GetWave(), 25);
    EXPECT_EQ(game.GetStageType(), eStageType::None);
  }
  const auto deaths = kelvaris::testing::SentEvents("HERO_DIE");
  // Three defeats were played: at wave 1, at wave 37 and in the Gold stage. The clears send no
  // such event, so the Gold one is the last, at index 2.
  ASSERT_EQ(deaths.size(), 3u);
  EXPECT_EQ(kelvaris::testing::Attr(deaths[2], "STAGE_TYPE"), "Gold");
  EXPECT_EQ(kelvaris::testing::Attr(deaths[2], "DIE_WAVE"), "25");
}

TEST_F(MNGameTest, DeathInASpecialStageOffersItsPackOnce) {
  // The skill book stage comes twice, with another type in between, to show that the offer is
  // remembered for each stage type and not just for the latest defeat.
  for (eStageType type : {eStageType::SkillBook, eStageType::ThunderSkill, eStageType::SkillBook}) {
    game._stageType = type;
    game.OnDownWave();
    Settle();
  }
  // Three defeats give two offers: pack 3 for the skill book and pack 1 for the thunder stage. The
  // second skill book defeat adds nothing.
  EXPECT_EQ(scene.inven->openedPacks, (std::vector<int32_t>{3, 1}));
  EXPECT_EQ(LocalPrefsEx::getInt("SKILL_STAGE_DOWN_PACK_SHOW_CHECK", 0), 3);
  EXPECT_EQ(LocalPrefsEx::getInt("THUNDER_STAGE_DOWN_PACK_SHOW_CHECK", 0), 1);
  // A running skill-pack timer holds the offer back.
  LocalPrefsEx::setInt("SKILL_STAGE_DOWN_PACK_SHOW_CHECK", 0);
  // The shown mark was cleared just before, so the timer is the only thing left that can stop the
  // offer.
  LocalPrefsEx::setInt("SKILL_PACK_TIMER", 100);
  game._stageType = eStageType::SkillBook;
  game.OnDownWave();
  Settle();
  EXPECT_EQ(scene.inven->openedPacks.size(), 2u);
}

// Follows _stageSerial, which goes up by one for each switch that really runs, to tell accepted
// requests from dropped and waiting ones.
TEST_F(MNGameTest, SwitchRequests) {
  data.userData.questStep = 7;
  const int32_t quest = data.GetQuestValue();
  const int32_t serial = game._stageSerial;
  game.InitStage(eStageType::Relics);
  // Made before a frame has passed, so the Relics request is still pending and this one must be
  // dropped, not queued.
  game.InitStage(eStageType::Gold);
  Settle();
  EXPECT_EQ(game.GetStageType(), eStageType::Relics) << "the first request wins";
  // At quest step 7 the entry into Relics adds exactly one to the quest value.
  EXPECT_EQ(data.GetQuestValue(), quest + 1);
  EXPECT_EQ(game._stageSerial, serial + 1);

  // None is not a stage that can be requested. The call must leave the pending flag down, so that
  // the Gold request further on is still taken.
  game.InitStage(eStageType::None);
  EXPECT_TRUE(scene.log().Contains("InitStage(None) ignored"));
  EXPECT_FALSE(game._isStageInitCheck);

  // Asked while the hero lies dead: the death's own fallback first, then the requested stage.
  hero->_stats._hp = 0;
  game.InitStage(eStageType::Gold);
  Settle();
  EXPECT_EQ(game.GetStageType(), eStageType::Relics);
  EXPECT_EQ(game._stageSerial, serial + 1) << "waiting";
  // The fallback takes effect inside the call: the type is None and the serial is up by one before
  // any frame runs.
  game.OnDownWave();
  EXPECT_EQ(game.GetStageType(), eStageType::None);
  EXPECT_EQ(game._stageSerial, serial + 2);
  // Longer than the usual wait, because two switches have to finish: the fallback, which revives
  // the hero, and then the Gold request that was waiting for that.
  Settle(0.3f);
  EXPECT_FALSE(hero->IsDeath()) << "reset at the fallback stage's start";
  EXPECT_EQ(game.GetStageType(), eStageType::Gold);
  EXPECT_EQ(game._stageSerial, serial + 3);
}

TEST_F(MNGameTest, LeavingAnArenaRoomAndEnteringTheCowRoom) {
  // The type is set directly, so the controller is in an arena room without the entry having been
  // played.
  game._stageType = eStageType::PVPRoom;
  HeroEntity* ai = BattleScene::AddUnit<HeroEntity>(eTeamType::AI, eUnitType::Hero, {3, 0, 0});
  ASSERT_TRUE(scene.entities->IsListed(ai, scene.entities->_heroEntityList));
  game.InitStage(eStageType::Gold);
  // A Ref reads as null once its object is destroyed, whereas the raw pointer would dangle and
  // could not be tested.
  const engine::Ref<HeroEntity> aiRef = ai;
  scene.Step();  // the switch runs in the next frame
  EXPECT_EQ(aiRef.get(), nullptr) << "removed before the fade";
  EXPECT_TRUE(game._isFadeTweening);
  Settle();
  EXPECT_EQ(game.GetStageType(), eStageType::Gold);

  engine::ui::Text* title = Label("TxtWave");
  // The old text and the item count of 3 are there to be cleared; without them the empty title and
  // the zero after the entry would prove nothing.
  title->SetText("old");
  game._txtWave = title;
  game._setItemCnt = 3;
  game.EndStage(true);
  Settle();
  game.InitStage(eStageType::CowStage);
  Settle();
  EXPECT_EQ(game.GetStageType(), eStageType::CowStage);
  EXPECT_EQ(game._setItemCnt, 0);
  EXPECT_EQ(title->text(), "");
  game.RefreshWaveGauge(false);
  EXPECT_EQ(game._killMonster, 0) << "the cow room keeps no gauge";
  game._stageType = eStageType::None;
  // Fifty kills are enough to reach the stage's total, and the count has to stop exactly there.
  for (int i = 0; i < 50; ++i) game.RefreshWaveGauge(false);
  EXPECT_EQ(game._killMonster, scene.tileSetting->_totalMonCnt) << "limited to the stage's monsters";
}

// Goes through the title of each kind of stage with one label, so a title left over from the row
// before would show up as a failure.
TEST_F(MNGameTest, StageTitles) {
  SceneObject::Create("LanguageManager")->AddComponent<LanguageManager>();
  // Supplies the words that the titles are built from. Gold has no row in this test and is
  // expected to leave its title empty.
  scene.spec->SetServerLanguageData({{100016, "stage", "Stage"},
                                     {100232, "local_232", "Thunder"},
                                     {800142, "event", "Event"},
                                     {800224, "scroll", "Scroll"},
                                     {800302, "exp", "Experience"}});
  game._txtWave = Label("TxtWave");
  scene.timer->_txtSafeModeStage = Label("TxtSafeModeStage");
  Wave(12);
  // The main line must come first: it writes "12 Stage" into the safe-mode label, and each later
  // row then shows that the special stages leave that text alone.
  const struct {
    eStageType type;
    const char* title;
  } rows[] = {{eStageType::None, "12 Stage"},      {eStageType::ThunderSkill, "Thunder"},
              {eStageType::HalloweenEvent, "Event"}, {eStageType::ScrollStage, "Scroll"},
              {eStageType::ExpStage, "Experience"},  {eStageType::Gold, ""}};
  for (const auto& row : rows) {
    SCOPED_TRACE(static_cast<int>(row.type));
    game._stageType = row.type;
    game.StartStage();
    EXPECT_EQ(game._txtWave->text(), row.title);
    EXPECT_EQ(scene.timer->_txtSafeModeStage->text(), "12 Stage") << "only the main line writes it";
  }
}

// Adds what the arena set-up spawns from: a template for the opposing hero and one for its
// companions.
class MNGameArenaTest : public MNGameTest {
 protected:
  MNGameArenaTest() {
    // The base constructor has already built the scene, so the pool exists here. The opponent gets
    // the same skeleton as the player's hero.
    scene.AddTemplate(*scene.heroPool, "AIHero", [](SceneObject& root) {
      BattleScene::BuildUnitParts(root, {.skeleton = "hero_0"});
      MNHeroPool::BuildAIHero(root);
    });
    scene.AddTemplate(*scene.heroPool, "Pet_20", [](SceneObject& root) { root.AddComponent<PetEntity>(); });
  }
  // Puts a new match in place of the controller's old one. The index is overwritten after
  // construction because the four-player mode draws its own at random, and the tests need a known
  // one.
  PvpController& Match(eStageType type, int32_t position) {
    game._stageType = type;
    game.pvpController = std::make_shared<PvpController>(type);
    game.pvpController->PositionIndex = position;
    return *game.pvpController;
  }
  engine::Vector3 Point(int32_t i) const { return scene.tileSetting->_tsStartPos[static_cast<size_t>(i)]->position(); }
};

// Plays the set-up twice with the same hero, first with four fighters and then one-on-one, to
// check the placing and the move of the death subscription.
TEST_F(MNGameArenaTest, BattleRoyaleAtPositionTwo) {
  PvpController& match = Match(eStageType::PVPRoomMulti, 2);
  game.CheckPVPState();
  EXPECT_EQ(hero->GetPosition(), Point(2));
  // Point 2 is not mirrored, so the hero keeps direction 1.
  EXPECT_EQ(hero->GetDirection(), 1);
  EXPECT_EQ(hero->GetState(), eState::Freeze);
  ASSERT_EQ(match.entities.size(), 3u);
  // Counting on from position 2 in a ring of four gives 3, 0 and 1, and the match lists its
  // opponents in that order.
  const int32_t points[] = {3, 0, 1};
  for (size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(points[i]);
    auto* ai = dynamic_cast<AIEntity*>(match.entities[i].get());
    ASSERT_NE(ai, nullptr);
    EXPECT_EQ(ai->GetPosition(), Point(points[i]));
    EXPECT_EQ(ai->GetDirection(), points[i] % 2 == 1 ? -1 : 1) << "points 1 and 3 mirrored";
    EXPECT_EQ(ai->_petList.size(), 5u);
  }
  // Raises the event without hurting the hero, so only the subscription is tested.
  hero->OnDead.Invoke(hero);
  ASSERT_EQ(match._resultEntityList.size(), 1u) << "the hero's death goes to the match";

  // The next match binds the hero anew; the old one hears nothing more.
  const std::shared_ptr<PvpController> first = game.pvpController;
  // The copy held in first keeps the earlier match alive. Without it this call would free that
  // match, the reference would dangle, and a handler left behind would go unnoticed because its
  // weak_ptr would be empty.
  PvpController& next = Match(eStageType::PVPRoom, 0);
  game.CheckPVPState();
  ASSERT_EQ(next.entities.size(), 1u);
  // From position 0 the single opponent stands at point 1 and faces the other way.
  EXPECT_EQ(next.entities[0]->GetPosition(), Point(1));
  EXPECT_EQ(next.entities[0]->GetDirection(), -1);
  EXPECT_EQ(hero->GetPosition(), Point(0));
  hero->OnDead.Invoke(hero);
  EXPECT_EQ(next._resultEntityList.size(), 1u);
  // Still one entry: the earlier match would have two if its handler had stayed on the hero.
  EXPECT_EQ(match._resultEntityList.size(), 1u);
}

// The four-player index is random, so repeated draws check only its range; the other two modes
// have the fixed index 0.
TEST_F(MNGameArenaTest, PositionIndexByMode) {
  for (int i = 0; i < 20; ++i) {
    const int32_t p = PvpController(eStageType::PVPRoomMulti).PositionIndex;
    EXPECT_TRUE(p >= 0 && p <= 3) << p;
  }
  EXPECT_EQ(PvpController(eStageType::PVPRoom).PositionIndex, 0);
  EXPECT_EQ(PvpController(eStageType::Training).PositionIndex, 0);
}

// Covers three cases in turn: a special stage, the main line, where giving up does nothing, and an
// arena room, where the end is delayed.
TEST_F(MNGameTest, GiveUp) {
  Wave(25);
  game._stageType = eStageType::SkillBook;
  game.GiveUp();
  Settle();
  EXPECT_EQ(game.GetStageType(), eStageType::None);
  EXPECT_EQ(data.GetWave(), 25);
  // The same stage type does offer a pack after a defeat, so the empty list shows that giving up
  // takes a different path.
  EXPECT_TRUE(scene.inven->openedPacks.empty()) << "no pack offer";
  EXPECT_TRUE(kelvaris::testing::SentEvents("HERO_DIE").empty()) << "no analytics";

  const int32_t serial = game._stageSerial;
  game.GiveUp();
  Settle();
  EXPECT_EQ(game._stageSerial, serial) << "nothing on the main line";

  // An arena room: the lobby canvas fades out with the entry and comes back with the give-up.
  auto* canvas = scene.inven->gameObject()->AddComponent<engine::ui::Canvas>();
  auto* group = scene.inven->gameObject()->AddComponent<engine::ui::CanvasGroup>();
  scene.inven->_canvas = canvas;
  scene.inven->_canvasGroup = group;
  // The lobby needs its canvas and group before this request, since both are read during the
  // entry's fade.
  game.InitStage(eStageType::PVPRoom);
  scene.Step();
  // One frame is enough to stop the lobby from taking input, although its fade has only begun.
  EXPECT_FALSE(group->interactable());
  Settle(0.6f);
  EXPECT_FALSE(canvas->enabled());
  EXPECT_FLOAT_EQ(group->alpha(), 0.0f);
  ASSERT_NE(game.pvpController, nullptr);
  game.GiveUp();
  EXPECT_NE(game.pvpController, nullptr) << "the match hands over 2.5 s later";
  // Just past the 2.5 s delay, so the match is gone by the next line; the lobby's fade back in
  // needs the further wait after it.
  Settle(2.6f);
  EXPECT_EQ(game.pvpController, nullptr);
  Settle(0.6f);
  EXPECT_TRUE(canvas->enabled());
  EXPECT_TRUE(group->interactable());
  EXPECT_FLOAT_EQ(group->alpha(), 1.0f);
  EXPECT_EQ(game.GetStageType(), eStageType::None);
  EXPECT_EQ(data.GetWave(), 25);
}

TEST_F(MNGameTest, MissingMapAndRebirth) {
  // Leaves the main line's map as the only one in the list, so the Gold request finds none and has
  // to fall back.
  game._tileSettingList = {scene.tileSetting};
  game.InitStage(eStageType::Gold);
  Settle();
  EXPECT_EQ(game.GetStageType(), eStageType::None) << "plays the main line";
  EXPECT_TRUE(scene.log().Contains("no map for the stage type Gold"));
  EXPECT_EQ(game._tileSetting.get(), scene.tileSetting);

  // Starts from a wave other than 1, so the 1 expected below must have been written along the way.
  Wave(0);
  const int32_t summons = scene.summonRequests;
  game.OnReBirth();
  Settle();
  EXPECT_EQ(data.GetWave(), 1);
  EXPECT_EQ(scene.summonRequests, summons + 1);
}

// Builds its own controller instead of using the fixture's, because the wake-up and the first
// frames are what is tested.
TEST(MNGameCreation, FrameRateBlockerAndFirstStage) {
  BattleScene scene;
  scene.game->gameObject()->SetActive(false);  // only the controller made here
  // With this setting on, the controller is expected to choose the frame rate of 45 checked below.
  LocalPrefsEx::setInt("LOW_MODE_SETTING", 1);
  SceneObject* blocker = SceneObject::CreateUI("CvsLoading");
  blocker->SetActive(false);
  auto* loading = blocker->AddComponent<CvsLoading>();
  SceneObject* obj = SceneObject::Create("Game");
  // Kept inactive while its references are set: adding the component to an active object would
  // wake it before the blocker and the map were in place.
  obj->SetActive(false);
  auto* game = obj->AddComponent<MNGame>();
  game->_cvsLoading = loading;
  game->_tileSetting = scene.tileSetting;
  obj->SetActive(true);
  EXPECT_EQ(MNGame::ins.get(), game);
  EXPECT_EQ(engine::Application::targetFrameRate(), 45);
  EXPECT_EQ(engine::Application::vSyncCount(), 0);
  EXPECT_EQ(CvsLoading::ins.get(), loading) << "the blocker woke";

  scene.Step();
  // The first stage needs MNRes, which does not exist yet; the map appears one frame after it is
  // created.
  EXPECT_FALSE(scene.tileSetting->gameObject()->activeSelf()) << "waits for the resources";
  SceneObject::Create("MNRes")->AddComponent<MNRes>();
  scene.Step();
  EXPECT_TRUE(scene.tileSetting->gameObject()->activeSelf()) << "the first stage";
  scene.RunFor(0.1f);
  // TryInstance only looks, so the check does not itself create the chat.
  EXPECT_EQ(ChatUI::TryInstance(), nullptr) << "the wait for the chat creates none";
  auto* chat = SceneObject::Create("Chat")->AddComponent<ChatUI>();
  scene.RunFor(0.1f);
  const engine::services::ChatClient* client = chat->chatClient.get();
  EXPECT_NE(client, nullptr) << "the chat connects";
  // Switching the object off and on must not start a second connection, which the unchanged client
  // pointer proves.
  obj->SetActive(false);
  obj->SetActive(true);
  scene.RunFor(0.1f);
  EXPECT_EQ(chat->chatClient.get(), client) << "once";
}

}  // namespace
