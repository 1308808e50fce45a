// The arena match: the count-in, the finishing order of each mode, the time-out ranking, the finish's
// slow motion, zoom and knock-back on real time, the hand-over to the lobby, and what never finishes a
// match twice.
#include "online/PvpController.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "battle/feedback/Follower.h"
#include "battle/units/AIEntity.h"
#include "battle/units/EnemyEntity.h"
#include "battle/units/HeroEntity.h"
#include "battle/units/eState.h"
#include "data/player/MNData.h"
#include "data/spec/SpecDataManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "flow/MNGame.h"
#include "flow/RandomTileSetting.h"
#include "framework/LanguageManager.h"
#include "online/CvsPvp.h"
#include "screens/CvsInven.h"
#include "testing/BattleScene.h"

namespace {

using engine::SceneObject;
using engine::Vector3;
using kelvaris::testing::BattleScene;

constexpr float kFrame = BattleScene::kFrame;
// Differs from both zoom sizes, 7 and 11.5, so an untouched camera can be told from a zoomed one.
constexpr float kStartOrtho = 10.0f;

// Gives each test its own scene with a hero on start point 0, a follower camera, the HUD and the
// inventory screen. The usual path is Match or Fighting to set up, Fall to finish, then
// scene.RunFor past the hand-over and a look at shown.
class PvpControllerTest : public ::testing::Test {
 protected:
  PvpControllerTest() {
    scene.BuildMap(4, 0, 3);
    hero = BattleScene::AddUnit<HeroEntity>(eTeamType::My, eUnitType::Hero, Point(0), {.skeleton = "hero_0"});
    game._heroEntity = hero;
    SceneObject* cam = SceneObject::Create("CamFollower");
    camera = cam->AddComponent<engine::render::Camera>();
    camera->orthographicSize = kStartOrtho;
    follower = cam->AddComponent<Follower>();
    follower->playerObject = hero->gameObject();
    game._camFollower = follower;
    hud = CvsPvp::Build();
    scene.Step();  // the HUD's first frame turns its canvas off
    canvas = scene.inven->gameObject()->AddComponent<engine::ui::Canvas>();
    group = scene.inven->gameObject()->AddComponent<engine::ui::CanvasGroup>();
    scene.inven->_canvas = canvas;
    scene.inven->_canvasGroup = group;
    // Switched off and faded out, so that the hand-over's turning them on can be seen.
    canvas->SetEnabled(false);
    group->SetAlpha(0.0f);
  }

  Vector3 Point(int32_t i) const { return scene.tileSetting->_tsStartPos[static_cast<size_t>(i)]->position(); }

  // A match of the type as the stage controller makes it; its result goes to `shown`.
  PvpController& Match(eStageType type) {
    game._stageType = type;
    game.pvpController = std::make_shared<PvpController>(type);
    // Replaces the start point a battle royale draws at random. The Ready offset was already set
    // from the drawn one.
    game.pvpController->PositionIndex = 0;
    // Records the controller, stage serial and HUD as they are during the call, to prove that the
    // popup comes before the match is dropped, the stage ended and the HUD hidden.
    game.pvpController->OnShowResultPopup = [this](PvpType mode, const std::vector<HeroEntity*>& order) {
      shown.push_back({mode, order, game.pvpController != nullptr, game._stageSerial, hud->Cvs()->enabled()});
    };
    hud->Show();
    // The reference is good until the hand-over or a reset drops the match; after that the tests
    // read shown instead.
    return *game.pvpController;
  }
  AIEntity* Opponent(int32_t point) {
    return BattleScene::AddUnit<AIEntity>(eTeamType::AI, eUnitType::Hero, Point(point), {.skeleton = "hero_0"});
  }
  // The match with its opponents enrolled, run through the count-in.
  PvpController& Fighting(eStageType type, int32_t opponents) {
    PvpController& match = Match(type);
    // The count has to fill the field, 1 for one against one or 3 for a battle royale, or no
    // count-in starts. The extra 0.1 s below covers the frame CountIn waits before its 3 s.
    for (int32_t i = 1; i <= opponents; ++i) {
      ais.push_back(Opponent(i));
      match.EnrollEntity(ais.back());
    }
    scene.RunFor(PvpController::kCountIn + 0.1f);
    EXPECT_EQ(match.pvpState(), PvpState::Fight);
    return match;
  }
  // Goes through Death() and not straight to OnDead, so a revive can still step in, as
  // NeverFinishedTwice relies on.
  static void Fall(HeroEntity* fighter) {
    fighter->_stats._hp = 0;
    fighter->Death();
  }
  std::vector<HeroEntity*> Order(const PvpController& match) const {
    std::vector<HeroEntity*> out;
    for (const auto& ref : match._resultEntityList) out.push_back(ref.get());
    return out;
  }

  struct Shown {
    PvpType mode;
    std::vector<HeroEntity*> order;
    bool controllerSet;
    int32_t stageSerial;
    bool hudShown;
  };

  // Declared before game, which is bound to scene.game during member initialisation and so needs
  // the scene to exist first.
  BattleScene scene;
  MNGame& game = *scene.game;
  HeroEntity* hero = nullptr;
  Follower* follower = nullptr;
  engine::render::Camera* camera = nullptr;
  CvsPvp* hud = nullptr;
  engine::ui::Canvas* canvas = nullptr;
  engine::ui::CanvasGroup* group = nullptr;
  std::vector<AIEntity*> ais;
  std::vector<Shown> shown;
};

TEST_F(PvpControllerTest, CreationByStageType) {
  const struct {
    eStageType type;
    PvpType mode;
    float limit;
  } rows[] = {{eStageType::PVPRoom, PvpType::OneOnOne, 40.0f},
              {eStageType::PVPRoomMulti, PvpType::BattleRoyale, 40.0f},
              {eStageType::Training, PvpType::Training, 10.0f}};
  for (const auto& row : rows) {
    SCOPED_TRACE(static_cast<int>(row.type));
    // Lives on the stack without a shared_ptr, which is enough for the constructor and SetState;
    // enrolling would find an empty weak pointer.
    PvpController match(row.type);
    EXPECT_EQ(match.pvpType(), row.mode);
    EXPECT_EQ(match.pvpState(), PvpState::Ready);
    EXPECT_FLOAT_EQ(match.TimeLimit, row.limit);
    EXPECT_EQ(match.alive, 0);
    EXPECT_EQ(match.TotalDamage, 0u);
    EXPECT_TRUE(match.GetEntities().empty());
  }
  // Ready looks from the player's side; Fight centres; Finished keeps the offset.
  PvpController match(eStageType::PVPRoom);
  // The expected offset is the opposite of the start direction times 3: p = 0 gives (3, 0, 0) and
  // p = 2 gives (0, -3, 0).
  for (int32_t p : {0, 1, 2, 3}) {
    match.PositionIndex = p;
    match.SetState(PvpState::Ready);
    EXPECT_EQ(follower->offSet, PvpController::startPositionDirections[static_cast<size_t>(p)] * -3.0f);
  }
  match.SetState(PvpState::Fight);
  EXPECT_EQ(follower->offSet, Vector3::zero());
  follower->offSet = Vector3(1, 2, 0);
  match.SetState(PvpState::Finished);
  EXPECT_EQ(follower->offSet, Vector3(1, 2, 0));
}

// Plays the match twice in one scene, first with the opponent falling and then with the hero, so
// leftovers of the first round are cleared at the top of the loop.
TEST_F(PvpControllerTest, OneAgainstOneFinishingOrder) {
  for (bool playerFalls : {false, true}) {
    SCOPED_TRACE(playerFalls);
    shown.clear();
    ais.clear();
    hero->ResetHero();
    hero->SetAnimation(eState::Freeze, true);
    PvpController& match = Match(eStageType::PVPRoom);
    // The match is dropped at its hand-over: the hook goes with it, before the next round's fall.
    const auto hook = hero->OnDead.Add([&match](HeroEntity* dead) { match.OnEntityDead(dead); });
    AIEntity* ai = Opponent(1);
    match.EnrollEntity(ai);
    EXPECT_EQ(match.alive, 2);
    // The first second lies within the 3 s count-in, so the hero is still frozen; 2.1 s more
    // brings the total to 3.1 s, just past it.
    scene.RunFor(1.0f);
    EXPECT_EQ(match.pvpState(), PvpState::Ready);
    EXPECT_EQ(hero->GetState(), eState::Freeze);
    scene.RunFor(2.1f);
    EXPECT_EQ(match.pvpState(), PvpState::Fight);
    EXPECT_NE(hero->GetState(), eState::Freeze) << "released";
    EXPECT_NE(ai->GetState(), eState::Freeze);

    Fall(playerFalls ? hero : ai);
    EXPECT_EQ(match.alive, 1);
    EXPECT_EQ(match.pvpState(), PvpState::Finished);
    const std::vector<HeroEntity*> expected =
        playerFalls ? std::vector<HeroEntity*>{hero, ai} : std::vector<HeroEntity*>{ai, hero};
    EXPECT_EQ(Order(match), expected);
    EXPECT_EQ((playerFalls ? ai : hero)->GetState(), eState::Freeze) << "the survivor stands still";
    EXPECT_TRUE(ai->OnDead.Empty());
    // Goes past the hand-over at 2.5 s, which destroys the match, so the checks after it use shown
    // and not match.
    scene.RunFor(2.6f);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].mode, PvpType::OneOnOne);
    EXPECT_EQ(shown[0].order, expected);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
    hero->OnDead.Remove(hook);
    scene.RunFor(0.5f);
  }
}

TEST_F(PvpControllerTest, BattleRoyaleCountInAndCamera) {
  PvpController& match = Match(eStageType::PVPRoomMulti);
  hero->OnDead.Add([&match](HeroEntity* dead) { match.OnEntityDead(dead); });
  for (int32_t i = 1; i <= 2; ++i) {
    ais.push_back(Opponent(i));
    match.EnrollEntity(ais.back());
  }
  scene.RunFor(4.0f);
  EXPECT_EQ(match.pvpState(), PvpState::Ready) << "no count-in before the third";
  EXPECT_EQ(match.alive, 0);
  ais.push_back(Opponent(3));
  match.EnrollEntity(ais.back());
  EXPECT_EQ(match.alive, 4);
  scene.RunFor(3.1f);
  ASSERT_EQ(match.pvpState(), PvpState::Fight);

  // The camera followed the hero and three opponents remain, so it moves to the front of entities.
  // After ais[0] falls two remain and ais[1] is in front.
  Fall(hero);
  EXPECT_EQ(match.alive, 3);
  EXPECT_EQ(follower->playerObject.get(), ais[0]->gameObject()) << "the first remaining fighter";
  Fall(ais[0]);
  EXPECT_EQ(follower->playerObject.get(), ais[1]->gameObject());
  EXPECT_EQ(match.pvpState(), PvpState::Fight);
  Fall(ais[2]);
  EXPECT_EQ(match.pvpState(), PvpState::Finished);
  EXPECT_EQ(Order(match), (std::vector<HeroEntity*>{hero, ais[0], ais[2], ais[1]}));
  EXPECT_EQ(ais[1]->GetState(), eState::Freeze);
}

TEST_F(PvpControllerTest, TimeOutRanksByHpShare) {
  const struct {
    const char* name;
    bool heroLow;
    bool tie;
  } rows[] = {{"hero higher", false, false}, {"opponent higher", true, false}, {"tie", false, true}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    shown.clear();
    ais.clear();
    hero->ResetHero();
    PvpController& match = Fighting(eStageType::PVPRoom, 1);
    AIEntity* ai = ais[0];
    hero->_stats._hp = hero->GetMaxHp();
    ai->_stats._hp = ai->GetMaxHp();
    // The uneven rows set shares of 0.25 against 1. In the tie both are 1, and the hero must still
    // come out as the winner, listed last.
    if (!row.tie) (row.heroLow ? static_cast<Entity*>(hero) : ai)->_stats._hp /= 4;
    match.TimeLimit = 0.1f;
    scene.RunFor(0.2f);
    ASSERT_EQ(match.pvpState(), PvpState::Finished);
    const std::vector<HeroEntity*> expected =
        row.heroLow ? std::vector<HeroEntity*>{hero, ai} : std::vector<HeroEntity*>{ai, hero};
    EXPECT_EQ(Order(match), expected);
    // About 1.1 s after the finish, when a fall would have the game at 0.08 speed and the camera
    // at 7.
    scene.RunFor(1.0f);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f) << "no slow motion";
    EXPECT_FLOAT_EQ(camera->orthographicSize, kStartOrtho) << "no zoom";
    EXPECT_TRUE(shown.empty());
    // Now about 2.3 s after the finish, still short of the hand-over; the next 0.3 s crosses 2.5
    // s.
    scene.RunFor(1.2f);
    EXPECT_TRUE(shown.empty());
    scene.RunFor(0.3f);
    ASSERT_EQ(shown.size(), 1u) << "the hand-over 2.5 s after the time-out";
    EXPECT_EQ(shown[0].order, expected);
    scene.RunFor(0.5f);
  }
}

TEST_F(PvpControllerTest, FinishTimelineKnockBackAndHandOver) {
  PvpController& match = Fighting(eStageType::PVPRoom, 1);
  AIEntity* ai = ais[0];
  const Vector3 d = ai->GetPosition();
  const float dir = static_cast<float>(ai->GetDirection());
  const Vector3 s = hero->gameObject()->transform()->position();
  const Vector3 cameraAt = follower->transform()->position();
  const int32_t serial = game._stageSerial;
  Fall(ai);
  EXPECT_EQ(follower->offSet, (s + d - Vector3(2.5f * dir, 0, 0)) / 2.0f - cameraAt);

  // Takes times counted from the fall and runs the difference, so runTo(0.3f) after runTo(0.2f)
  // plays 0.1 s. The times have to rise from call to call.
  auto runTo = [&, elapsed = 0.0f](float t) mutable {
    scene.RunFor(t - elapsed);
    elapsed = t;
  };
  // The 0.1 s rise is over and the slow motion at 0.25 s has not begun, so the fighter hangs in
  // its pause.
  runTo(0.2f);
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
  EXPECT_EQ(ai->GetPosition(), d + Vector3(-2.5f * dir, 2.0f, 0)) << "knocked up and back";
  runTo(0.3f);
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.08f);
  runTo(0.56f);
  EXPECT_FLOAT_EQ(camera->orthographicSize, 7.0f);
  runTo(1.3f);
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.08f);
  EXPECT_FLOAT_EQ(camera->orthographicSize, 7.0f);
  runTo(1.5f);
  EXPECT_GT(engine::Time::timeScale(), 0.08f);
  EXPECT_GT(camera->orthographicSize, 7.0f);
  // Speed and zoom both settled at 2.35 s, which leaves a short gap before the hand-over in which
  // the match is still held.
  runTo(2.4f);
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
  EXPECT_FLOAT_EQ(camera->orthographicSize, 11.5f);
  EXPECT_EQ(ai->GetPosition(), d + Vector3(-5.0f * dir, 0, 0)) << "then down behind";
  EXPECT_TRUE(shown.empty());
  EXPECT_NE(game.pvpController, nullptr);

  // Pointed away from the hero on purpose, so the later check shows that the hand-over brings the
  // camera back.
  follower->playerObject = ai->gameObject();
  runTo(2.56f);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_TRUE(shown[0].controllerSet) << "the popup reads the match";
  EXPECT_EQ(shown[0].stageSerial, serial) << "before the stage ends";
  EXPECT_TRUE(shown[0].hudShown);
  EXPECT_EQ(game.pvpController, nullptr);
  EXPECT_EQ(game._stageSerial, serial + 1) << "EndStage";
  EXPECT_FALSE(hud->Cvs()->enabled());
  EXPECT_TRUE(hud->gameObject()->activeSelf());
  EXPECT_TRUE(canvas->enabled());
  EXPECT_TRUE(group->interactable());
  EXPECT_EQ(follower->offSet, Vector3::zero());
  EXPECT_EQ(follower->playerObject.get(), hero->gameObject());
  runTo(3.2f);
  EXPECT_FLOAT_EQ(group->alpha(), 1.0f);
  (void)match;
}

TEST_F(PvpControllerTest, TrainingEndsOnlyByItsTimeOut) {
  PvpController& match = Match(eStageType::Training);
  auto* dummy = BattleScene::AddUnit<EnemyEntity>(eTeamType::Enemy, eUnitType::Unit, Point(1));
  // Fails the test if it is ever called, which proves that enrolling clears earlier hit listeners.
  dummy->OnHit.Add([](int64_t) { ADD_FAILURE() << "replaced at enrolment"; });
  match.EnrollEntity(dummy);
  EXPECT_EQ(match.alive, 0);
  scene.RunFor(3.1f);
  ASSERT_EQ(match.pvpState(), PvpState::Fight);
  // The second hit is above the signed 32-bit limit of 2147483647, so a narrower total would show
  // here: 1200 + 3400000000 + 5 = 3400001205.
  for (int64_t hit : {int64_t{1200}, int64_t{3400000000}, int64_t{5}}) dummy->OnHit.Invoke(hit);
  EXPECT_EQ(match.TotalDamage, 3400001205u);
  EXPECT_TRUE(hero->OnDead.Empty()) << "the hero is not hooked";
  // About 9.9 s of the 10 s fight have passed after this, counted from the end of the count-in;
  // 0.2 s more goes past the limit.
  scene.RunFor(9.8f);
  EXPECT_EQ(match.pvpState(), PvpState::Fight);
  scene.RunFor(0.2f);
  EXPECT_EQ(match.pvpState(), PvpState::Finished);
  EXPECT_TRUE(match._resultEntityList.empty());
  scene.RunFor(2.6f);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].mode, PvpType::Training);
  EXPECT_TRUE(shown[0].order.empty());
}

TEST_F(PvpControllerTest, HudTexts) {
  SceneObject::Create("LanguageManager")->AddComponent<LanguageManager>();
  scene.spec->SetServerLanguageData({{100279, "local_279", "Damage"}});
  PvpController& match = Match(eStageType::PVPRoom);
  match.EnrollEntity(Opponent(1));
  // Still inside the count-in, so the limit stands untouched at 40. The next 1.5 s leave roughly
  // 38.6 s, which the HUD shows as 39.
  scene.RunFor(2.9f);
  EXPECT_EQ(hud->timeLimitText->text(), "40") << "the count-in";
  EXPECT_EQ(hud->_txtTotalDamage->text(), "");
  scene.RunFor(1.5f);
  EXPECT_EQ(hud->timeLimitText->text(), "39");
  game.pvpController.reset();

  PvpController& training = Match(eStageType::Training);
  training.EnrollEntity(BattleScene::AddUnit<EnemyEntity>(eTeamType::Enemy, eUnitType::Unit, Point(1)));
  training.TotalDamage = 1234567;
  scene.Step();
  EXPECT_EQ(hud->timeLimitText->text(), "10");
  EXPECT_EQ(hud->_txtTotalDamage->text(), "Damage: 1,234,567");
}

TEST_F(PvpControllerTest, NeverFinishedTwice) {
  // A pet revive is no fall.
  scene.withPet(18, 0.0f, 0.0f);
  PvpController& match = Fighting(eStageType::PVPRoom, 1);
  hero->OnDead.Add([&match](HeroEntity* dead) { match.OnEntityDead(dead); });
  // The pet revives the hero, so the fall is not reported and alive stays at 2.
  Fall(hero);
  EXPECT_FALSE(hero->IsDeath());
  EXPECT_EQ(match.alive, 2);
  EXPECT_TRUE(match._resultEntityList.empty());

  // A unit the match does not hold.
  AIEntity* stranger = Opponent(3);
  match.OnEntityDead(stranger);
  EXPECT_EQ(match.alive, 2);
  EXPECT_TRUE(scene.log().Contains("a fall outside the match ignored"));

  // The last fall and the time-out in one step: the fall finishes it, with its slow motion.
  match.TimeLimit = 0.0f;
  ais[0]->_pvpReborn = true;  // its one revive is used
  // Finishes the match within the call, before the timer gets a physics step to notice that its
  // limit is 0.
  Fall(ais[0]);
  scene.RunFor(0.4f);
  EXPECT_EQ(Order(match), (std::vector<HeroEntity*>{ais[0], hero}));
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.08f) << "finished by the fall";
  // Late calls after the finish: neither may lengthen the result or schedule a second hand-over,
  // which the next 2.5 s would reveal.
  match.SetPvpToFinished(true);
  match.OnEntityDead(hero);
  EXPECT_EQ(match._resultEntityList.size(), 2u);
  scene.RunFor(2.5f);
  EXPECT_EQ(shown.size(), 1u);
}

// Covers two ways a finish is cut short: killing its tweens, where the kill handler restores the
// speed, and dropping the match, where the delayed callback finds it gone and restores the speed
// instead.
TEST_F(PvpControllerTest, NothingOfTheMatchOutlivesARestart) {
  for (bool dropped : {false, true}) {
    SCOPED_TRACE(dropped);
    shown.clear();
    ais.clear();
    hero->ResetHero();
    PvpController& match = Fighting(eStageType::PVPRoom, 1);
    Fall(ais[0]);
    scene.RunFor(0.5f);
    ASSERT_FLOAT_EQ(engine::Time::timeScale(), 0.08f);
    const int32_t serial = game._stageSerial;
    if (dropped) {
      game.pvpController.reset();  // a new stage took over
    } else {
      engine::tween::KillAll();  // what a restart does first
      EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
    }
    // Runs well past the planned hand-over, which must neither show a result nor end the stage.
    scene.RunFor(3.0f);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_TRUE(shown.empty());
    EXPECT_EQ(game._stageSerial, serial);
    game.pvpController.reset();
    (void)match;
  }
}

}  // namespace
