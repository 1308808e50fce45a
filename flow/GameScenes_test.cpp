// The game's two scenes and the restart: what each scene holds, the full restart that replaces the
// managers, the light reload that keeps them, and a restart asked for twice.
#include "flow/GameScenes.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "battle/feedback/Follower.h"
#include "battle/feedback/SpriteTarget.h"
#include "battle/units/MNEntity.h"
#include "data/player/MNData.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/Tween.h"
#include "flow/CvsInGame.h"
#include "flow/CvsLoading.h"
#include "flow/DontDestroyObject.h"
#include "flow/IntroUI.h"
#include "flow/MNGame.h"
#include "flow/MNTimer.h"
#include "flow/RandomTileSetting.h"
#include "flow/StageBtnRoot.h"
#include "framework/AppRestart.h"
#include "framework/LanguageManager.h"
#include "framework/MNHeroPool.h"
#include "framework/MNMonsterPool.h"
#include "framework/MNObjectPool.h"
#include "framework/MNRes.h"
#include "framework/MNSound.h"
#include "online/ChatUI.h"
#include "online/NetworkManager.h"
#include "screens/CvsInven.h"
#include "screens/PopupGetItem.h"
#include "screens/PopupGetSkill.h"
#include "testing/GameTest.h"

namespace {

using engine::Ref;
using engine::SceneObject;
namespace app = kelvaris::app;

// Looks the canvas up at each call, because a restart or reload replaces it and a pointer kept
// from before would be stale. Null when no active "IntroCanvas" exists.
IntroUI* Intro() {
  SceneObject* canvas = SceneObject::Find("IntroCanvas");
  return canvas ? canvas->GetComponent<IntroUI>() : nullptr;
}

// Walks the engine's roots, so inactive objects count too, unlike with SceneObject::Find. Roots
// waiting to be destroyed are left out: a registered root and a surplus copy that has taken itself
// out give 1, not 2.
int CountRoots(const std::string& name) {
  int n = 0;
  for (const auto& root : engine::Engine::Require().roots()) n += root->name() == name && !root->IsDestroyPending();
  return n;
}

class RestartTest : public kelvaris::testing::GameTest {
 protected:
  // The listener is added once the base fixture is constructed, so the scene set up there does not
  // appear in loads; the tests find just the loads they cause.
  explicit RestartTest(Options options = {.scenes = Scenes::Intro, .holdAds = true}) : GameTest(std::move(options)) {
    eng.onSceneLoaded.Add([this](const std::string& name) { loads.push_back(name); });
  }
  std::vector<std::string> loads;
};

TEST_F(RestartTest, TheIntroBringsTheRootWithItsManagers) {
  Frames(1);  // the root marks itself persistent in its first frame
  Ref<DontDestroyObject> root = DontDestroyObject::Instance();
  ASSERT_TRUE(root);
  EXPECT_TRUE(root->gameObject()->IsPersistent());
  for (const char* name :
       {"LanguageManager", "NetworkManager", "SpecDataManager", "GameDataManager", "MNData", "MNAppEvent"}) {
    EXPECT_NE(root->gameObject()->FindChild(name), nullptr) << name;
  }
  EXPECT_EQ(MNData::ins->gameObject()->root(), root->gameObject());
  ASSERT_NE(Intro(), nullptr);
  EXPECT_TRUE(Intro()->popupQuit);
  EXPECT_TRUE(Intro()->converter);
  EXPECT_FALSE(Intro()->startButtonObj->activeSelf());
  EXPECT_EQ(log.CountLevel(engine::LogLevel::Error), 0);
}

TEST_F(RestartTest, FullRestartKillsTweensReplacesTheManagersAndDropsTheIntrosTimedCalls) {
  Ref<MNData> oldData = MNData::ins;
  Ref<NetworkManager> oldNm = NetworkManager::Instance();
  Ref<IntroUI> oldIntro = Intro();
  bool completed = false;
  bool killed = false;
  float value = 0.0f;
  engine::tween::To<float>([&] { return value; }, [&](float v) { value = v; }, 1.0f, 1.0f)
      .OnComplete([&] { completed = true; })
      .OnKill([&] { killed = true; });
  bool timedCall = false;
  oldIntro->After(0.5f, [&] { timedCall = true; });

  app::FullRestart();
  // Checked before a frame is stepped: the tweens are killed inside FullRestart itself, not when
  // the scene is loaded.
  EXPECT_TRUE(killed);
  // Long enough for the old intro's half-second call to have come due: the end of this test gets
  // the same call in half as many frames.
  Frames(40);
  EXPECT_FALSE(completed);
  EXPECT_FALSE(timedCall);
  EXPECT_EQ(loads, std::vector<std::string>{"Intro"});
  // These Refs read null once their objects are destroyed, which shows that the old instances are
  // gone and not merely replaced as the registered ones.
  EXPECT_FALSE(oldData);
  EXPECT_FALSE(oldNm);
  EXPECT_FALSE(oldIntro);
  EXPECT_TRUE(MNData::ins);
  EXPECT_TRUE(NetworkManager::Instance());
  EXPECT_EQ(CountRoots("DontDestroyObject"), 1);

  // The new intro's own timed calls run.
  Intro()->After(0.5f, [&] { timedCall = true; });
  Frames(20);
  EXPECT_TRUE(timedCall);
}

TEST_F(RestartTest, ARestartAskedForAgainBeforeItsLoadDoesNothingMore) {
  struct Case {
    const char* name;
    bool firstFull;  // false: the light reload
    bool secondFull;
    bool secondActs;  // only a full restart after a reload still does something
    // True where either ask is a full restart; two light reloads keep the managers.
    bool managersReplaced;
  };
  const Case cases[] = {
      {"two full restarts", true, true, false, true},
      {"a full restart, then a reload", true, false, false, true},
      {"a reload, then a full restart", false, true, true, true},
      {"two reloads", false, false, false, false},
  };
  auto ask = [](bool full) { full ? app::FullRestart() : app::ReloadFirstScene(); };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Lets the current root run Start, which makes it persistent. Without that, a light reload
    // could take the managers away with the old scene, and the case of two reloads expects them to
    // stay.
    Frames(1);
    loads.clear();
    Ref<MNData> oldData = MNData::ins;
    ask(c.firstFull);
    // A tween started between the two asks of one frame is killed only by a second ask that acts.
    bool killed = false;
    float value = 0.0f;
    engine::tween::To<float>([&] { return value; }, [&](float v) { value = v; }, 1.0f, 1.0f).OnKill([&] {
      killed = true;
    });
    ask(c.secondFull);
    // True for a reload followed by a full restart; in the other three cases the tween lives on.
    EXPECT_EQ(killed, c.secondActs);
    Frames(2);
    // Two asks, one load: a second entry here would mean that both had been carried out.
    EXPECT_EQ(loads, std::vector<std::string>{"Intro"});
    EXPECT_EQ(!oldData, c.managersReplaced);
    EXPECT_TRUE(MNData::ins);
    EXPECT_EQ(CountRoots("DontDestroyObject"), 1);
    EXPECT_EQ(CountRoots("IntroCanvas"), 1);
    // Where the second ask did nothing, the tween is still running and refers to killed and value,
    // which end with this pass of the loop. It has to be killed while they exist.
    engine::tween::KillAll();
  }
}

class ReloadTest : public RestartTest {
 protected:
  ReloadTest() : RestartTest({.player = Player::New, .scenes = Scenes::Intro, .holdAds = true}) {}
};

TEST_F(ReloadTest, TheReloadedIntrosRootStepsAsideAndTheOldManagersServe) {
  MNData* data = fixture.data();
  // A mark on the old data: finding 777 after the reload shows that the object kept its contents,
  // not only its address.
  data->userData.gold = 777;
  Ref<IntroUI> oldIntro = Intro();
  bool timedCall = false;
  oldIntro->After(0.5f, [&] { timedCall = true; });

  app::ReloadFirstScene();
  Frames(20);
  EXPECT_EQ(loads, std::vector<std::string>{"Intro"});
  EXPECT_FALSE(oldIntro);
  EXPECT_NE(Intro(), nullptr);
  EXPECT_FALSE(timedCall);
  EXPECT_EQ(MNData::ins.get(), data);
  EXPECT_EQ(data->userData.gold, 777);
  // The reload built a second root, which found this one registered and had itself destroyed; the
  // first stays the registered instance.
  EXPECT_EQ(DontDestroyObject::Instance()->gameObject(), fixture.root());
  EXPECT_EQ(CountRoots("DontDestroyObject"), 1);
  EXPECT_EQ(log.CountLevel(engine::LogLevel::Error), 0);
}

class LobbySceneTest : public RestartTest {
 protected:
  LobbySceneTest() : RestartTest({.player = Player::New, .scenes = Scenes::Lobby, .loginBoard = true}) {}
};

TEST_F(LobbySceneTest, TheLobbyStartsWithItsServicesAndTheBlockerHidden) {
  EXPECT_TRUE(MNRes::ins);
  EXPECT_TRUE(MNObjectPool::instance);
  EXPECT_TRUE(MNMonsterPool::instance);
  EXPECT_TRUE(MNSound::ins);
  EXPECT_TRUE(PopupGetItem::Instance);
  EXPECT_TRUE(PopupGetSkill::Instance);
  // The stage controller wakes the blocker, which publishes itself and hides its root.
  SceneObject* blocker = SceneObject::Find("CvsLoading");
  EXPECT_EQ(blocker, nullptr);  // inactive: Find sees only active objects
  EXPECT_TRUE(CvsLoading::ins);
  EXPECT_EQ(CountRoots("CvsLoading"), 1);
  EXPECT_TRUE(CvsInGame::ins);
  MNRes::ShowSimpleAleart("hello");
  // The HUD reads the level cap at start-up, and this player has no settings rows: that is the one line.
  constexpr std::string_view kNoCap = "settings row user_level_max is missing";
  EXPECT_EQ(log.Count(kNoCap), 1);
  // Stricter than counting errors: each captured entry that lacks the expected text fails the
  // test, whatever its level. ADD_FAILURE does not stop the loop, so all the unexpected lines are
  // reported in one run.
  for (const auto& e : log.entries()) {
    if (e.text.find(kNoCap) == std::string::npos) ADD_FAILURE() << e.text;
  }

  // The battle, its parts and the pools' templates.
  ASSERT_TRUE(MNGame::ins);
  MNGame& game = *MNGame::ins;
  // The 15 here and the 4 below repeat kStageTypes and kMapSpawnPoints, which are local to
  // GameScenes.cpp, so a change there has to be made here too.
  ASSERT_EQ(game._tileSettingList.size(), 15u);
  for (const auto& map : game._tileSettingList) {
    ASSERT_TRUE(map);
    EXPECT_FALSE(map->_tsPosList.empty());
    EXPECT_EQ(map->_tsStartPos.size(), 4u);
  }
  EXPECT_TRUE(game._tileSetting);
  EXPECT_TRUE(game._heroEntity && game._hero && game._camFollower && game._heroPool && game._popupPvpResult);
  EXPECT_EQ(game._camFollower->playerObject.get(), game._hero.get());
  EXPECT_TRUE(MNEntity::ins);
  ASSERT_TRUE(MNTimer::ins);
  const MNTimer& timer = *MNTimer::ins;
  EXPECT_TRUE(timer._camInGame && timer._camUi && timer._goSafeModeCvs && timer._txtSafeModeStage);
  EXPECT_TRUE(timer._popupDayReward && timer._popupOfflineReward && timer._popupPvpEndResult);
  EXPECT_TRUE(CvsInven::ins && CvsInven::ins->_goDayGold && CvsInven::ins->_goDayJewel);
  EXPECT_TRUE(StageBtnRoot::ins);
  EXPECT_TRUE(ChatUI::TryInstance());
  EXPECT_TRUE(SpriteTarget::ins);
  EXPECT_TRUE(SceneObject::Find("MNUpdate"));
  // None of these keys is among the entries BuildPools writes out, so finding them shows that
  // FillBattlePools has added its own to the object pool.
  for (const char* item :
       {"DropCoin", "UI_DropJewel", "DropEqItem", "UI_DropPetStone", "ColliderAttack", "FX_FireBall"}) {
    EXPECT_TRUE(MNObjectPool::instance->GetPoolItem(item)) << item;
  }
  for (const char* item : {"Orc", "Boss_Golem", "Cow", "ScareCrow"}) {
    EXPECT_TRUE(MNMonsterPool::instance->GetPoolItem(item)) << item;
  }
  EXPECT_TRUE(game._heroPool->GetPoolItem("AIHero"));
  // Pools fill on first use: no monster stands registered before the first group.
  for (const auto& entry : MNMonsterPool::instance->ObjectPool)
    EXPECT_TRUE(entry->poolList.empty()) << entry->poolItemName;

  // A restart from the lobby takes the lobby away and brings the intro with new managers.
  app::FullRestart();
  Frames(2);
  EXPECT_EQ(loads, std::vector<std::string>{"Intro"});
  // The intro does not build these two, so they stay unset after the restart, while MNData comes
  // back as a new instance.
  EXPECT_FALSE(MNRes::ins);
  EXPECT_FALSE(MNSound::ins);
  EXPECT_NE(Intro(), nullptr);
  EXPECT_TRUE(MNData::ins);
  EXPECT_NE(MNData::ins->gameObject()->root(), nullptr);
}

}  // namespace
