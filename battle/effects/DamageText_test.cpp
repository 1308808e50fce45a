// Damage numbers: layouts, the live count and its cap through the hit intake, the kept hop sequence.
#include "battle/effects/DamageText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "battle/units/Entity.h"
#include "battle/units/HitInfo.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/random/Random.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/tween/Tween.h"
#include "flow/MNGame.h"
#include "framework/MNObjectPool.h"
#include "testing/BattleScene.h"

namespace {

using engine::Color;
using engine::Vector3;
using engine::render::FontStyle;
using kelvaris::testing::BattleScene;

// Puts the built template into the scene's pool, so most tests take their numbers from there as
// the game does.
class DamageTextTest : public ::testing::Test {
 protected:
  DamageTextTest() { scene.AddTemplate(*scene.objectPool, "DamageText", DamageText::Build, 1); }

  // A number taken from the pool and placed, as the hit intake does.
  DamageText* Pop(Vector3 at = {2, 3, 0}) {
    engine::SceneObject* obj = scene.objectPool->PopFromPool("DamageText", nullptr);
    // The height of 3 in the default position is the base for the expected heights: 3.6 for a
    // normal number and 4.22 for a critical one.
    obj->transform()->SetPosition(at);
    return obj->GetComponent<DamageText>();
  }
  // Pooled numbers are inactive and drop out of this search, which lets the cap test expect an
  // empty list once all have ended.
  static std::vector<DamageText*> Running() { return engine::FindObjectsOfType<DamageText>(); }

  BattleScene scene;
};

TEST_F(DamageTextTest, LayoutTable) {
  const Color hit(0.2f, 0.4f, 0.6f, 1.0f);
  const Color critical = Color::FromBytes(248, 255, 56);
  const struct {
    const char* what;
    const char* kind;
    const char* text;
    Color color;
    std::string shown;
    Color expectedColor;
    FontStyle style;
    float raised;
    // Doubles as the expected auto sizing, since the critical layout switches both on together.
    bool picture;
  } cases[] = {
      {"normal: a blank, then the number", "", "", hit, " 1,234", hit, FontStyle::Normal, 0.6f, false},
      {"the zero colour takes the template's", "", "", Color::clear(), " 1,234", Color(0.9f, 0.8f, 0.7f, 1.0f),
       FontStyle::Normal, 0.6f, false},
      {"any other kind goes in front", "MISS", "", hit, "MISS 1,234", hit, FontStyle::Normal, 0.6f, false},
      {"critical: the number alone, yellow italics, 1.22 up", "CRIT", "", Color::red(), "1,234", critical,
       FontStyle::Italic, 1.22f, true},
      {"KILL without a number", "KILL", "", hit, "KILL", hit, FontStyle::Normal, 0.6f, false},
      {"the text wins over the kind", "CRIT", "Blocked", hit, "Blocked", hit, FontStyle::Normal, 0.6f, false},
  };
  // No time passes inside the loop, so no number ends and returns to the pool between two cases.
  for (const auto& c : cases) {
    DamageText* number = Pop();
    // Differs from the default white, so the zero-colour case proves that the template's own value
    // was read.
    number->txtColor = Color(0.9f, 0.8f, 0.7f, 1.0f);
    number->ActDamage(1234, c.color, c.kind, 33, c.text, 0);
    const engine::render::TextMesh& mesh = *number->_txtMesh;
    EXPECT_TRUE(number->gameObject()->activeSelf()) << c.what;
    EXPECT_EQ(mesh.text(), c.shown) << c.what;
    EXPECT_EQ(mesh.color(), c.expectedColor) << c.what;
    EXPECT_EQ(mesh.fontStyle, c.style) << c.what;
    EXPECT_EQ(mesh.enableAutoSizing, c.picture) << c.what;
    EXPECT_EQ(mesh.fontSize, 33) << c.what;
    EXPECT_EQ(number->goCriticalSpr->activeSelf(), c.picture) << c.what;
    // Holds for the critical case too: ActDamage clears the alpha after choosing the layout, and
    // the sequence then fades the picture in.
    EXPECT_EQ(number->sprCritical->color(), Color(1, 1, 1, 0)) << c.what << ": the picture starts transparent";
    EXPECT_NEAR(number->transform()->localPosition().y, 3.0f + c.raised, 1e-5f) << c.what;
    EXPECT_EQ(number->_root->localPosition(), Vector3::zero()) << c.what;
  }
}

TEST_F(DamageTextTest, TheCriticalPictureFadesInAndOutAndTheNumberGoesBack) {
  DamageText* number = Pop();
  number->ActDamage(99, Color::red(), "CRIT", 45, "", 0);
  EXPECT_EQ(scene.game->_damageTextCnt, 1);
  // At 0.3 s the picture's fade-in (0 to 0.15 s) is over and the fade-out (from 0.5 s) has not
  // begun, so picture and text are both opaque.
  scene.RunFor(0.3f);
  EXPECT_EQ(number->sprCritical->color(), Color::white());
  EXPECT_EQ(number->_txtMesh->color().a, 1.0f);
  // Now at 0.6 s, 0.1 s into the 0.15 s fade-out: partly transparent but still active.
  scene.RunFor(0.3f);
  EXPECT_TRUE(number->gameObject()->activeSelf());
  EXPECT_LT(number->sprCritical->color().a, 1.0f);
  EXPECT_EQ(number->sprCritical->color().r, 1.0f) << "only the alpha changes";
  // Reaches 0.7 s, past the end at 0.65 s.
  scene.RunFor(0.1f);
  EXPECT_FALSE(number->gameObject()->activeSelf()) << "back in the pool 0.65 s after it started";
  EXPECT_EQ(number->sprCritical->color(), Color(1, 1, 1, 0));
  EXPECT_EQ(number->_txtMesh->color(), Color::FromBytes(248, 255, 56, 0));
  // The hop lands back at height 0 and the sink takes it 0.1 lower. Pooling does not reset this;
  // the next ActDamage does.
  EXPECT_NEAR(number->_root->localPosition().y, -0.1f, 1e-5f);
  EXPECT_EQ(scene.game->_damageTextCnt, 0);
  EXPECT_FALSE(number->counted());
}

// Through the hit intake: a number starts only while at most 30 run.
TEST_F(DamageTextTest, TheThirtySecondHitShowsNoneUntilANumberEnds) {
  auto* unit = engine::SceneObject::Create("Unit")->AddComponent<Entity>();
  unit->_teamType = eTeamType::Enemy;
  // Health far above what these hits take keeps the unit alive through the whole test.
  unit->_stats._hp = std::numeric_limits<int64_t>::max() / 2;
  unit->_stats._hpMax = unit->_stats._hp;
  auto hit = [&] {
    HitInfo info;
    info.Damage(10);
    unit->BeHit(info);
  };
  // All hits land before any time passes. The 31st still sees 30 running and starts a number; the
  // 32nd sees 31 and shows none.
  for (int i = 0; i < 32; ++i) hit();
  EXPECT_EQ(Running().size(), 31u);
  EXPECT_EQ(scene.game->_damageTextCnt, 31);

  // At 0.5 s the numbers are still short of their 0.65 s life, so the extra hit is refused as
  // well.
  scene.RunFor(0.5f);
  hit();
  EXPECT_EQ(Running().size(), 31u) << "still 31 running";
  // All started together, so by 0.7 s they have all ended and the count falls from 31 to 0 at
  // once.
  scene.RunFor(0.2f);
  EXPECT_EQ(scene.game->_damageTextCnt, 0);
  EXPECT_TRUE(Running().empty());
  hit();
  EXPECT_EQ(Running().size(), 1u);
  EXPECT_EQ(scene.game->_damageTextCnt, 1);
}

TEST_F(DamageTextTest, AReusedNumberReplaysItsFirstHopWithTheSameSequence) {
  DamageText* number = Pop();
  scene.random().ScriptInts({1});
  // Floats in the order they are drawn: 0.65 is the sideways offset taken by ActDamage, 0.4 the
  // hop height taken by BuildSequence.
  scene.random().ScriptFloats({0.65f, 0.4f});
  number->ActDamage(5, Color::white(), "", 40, "", 0);
  const int tweens = engine::tween::ActiveCount();
  // Just before the middle of the 0.5 s hop, where the number is well off the ground and both axes
  // can be compared with the second run.
  scene.RunFor(0.24f);
  const Vector3 midHop = number->_root->localPosition();
  EXPECT_GT(midHop.x, 0.0f);
  EXPECT_GT(midHop.y, 0.0f) << "hopping";
  scene.RunFor(0.5f);
  ASSERT_FALSE(number->gameObject()->activeSelf());

  // The pool hands the same copy out again; its own draw (the other side) has no effect.
  ASSERT_EQ(Pop(), number);
  scene.random().ScriptInts({2});
  // One float is enough here: the height is drawn only while building a sequence, and this run
  // restarts the kept one.
  scene.random().ScriptFloats({-0.62f});
  number->ActDamage(7, Color::white(), "", 40, "", 0);
  EXPECT_EQ(engine::tween::ActiveCount(), tweens) << "the kept sequence, restarted";
  EXPECT_EQ(number->_root->localPosition(), Vector3::zero());
  EXPECT_EQ(number->_txtMesh->color().a, 1.0f);
  scene.RunFor(0.24f);
  // The same time into the second run gives the same point, so side, distance and height all come
  // from the first use.
  EXPECT_EQ(number->_root->localPosition(), midHop);
  // At 0.51 s the hop has landed but the sink has begun, so only the sideways position is checked:
  // 0.65 from the first run, not -0.62.
  scene.RunFor(0.27f);
  EXPECT_NEAR(number->_root->localPosition().x, 0.65f, 1e-5f);
  scene.RunFor(0.2f);
  EXPECT_FALSE(number->gameObject()->activeSelf());
  EXPECT_EQ(scene.game->_damageTextCnt, 0);
}

TEST_F(DamageTextTest, TheDirectionSetsTheSide) {
  const struct {
    int side;  // the drawn side: 1 right, 2 left
    float drawn;
    int direction;
    float landing;
  } cases[] = {{1, 0.65f, -1, -0.65f}, {2, -0.65f, 1, 0.65f}, {2, -0.65f, 0, -0.65f}, {1, 0.62f, 0, 0.62f}};
  for (const auto& c : cases) {
    // A fresh object for each case, because a pooled copy would replay the hop of the case before
    // it and ignore the new direction.
    engine::SceneObject* obj = engine::SceneObject::Create("Number");
    DamageText::Build(*obj);
    DamageText* number = obj->GetComponent<DamageText>();
    scene.random().ScriptInts({c.side});
    scene.random().ScriptFloats({c.drawn, 0.3f});
    number->ActDamage(1, Color::white(), "", 40, "", c.direction);
    // After the landing at 0.5 s and before the end at 0.65 s.
    scene.RunFor(0.52f);
    EXPECT_NEAR(number->_root->localPosition().x, c.landing, 1e-5f) << c.direction << " " << c.drawn;
  }
}

TEST(DamageTextNoStageTest, OutsideTheLobbySceneTheNumberRunsUncounted) {
  BattleScene scene;
  scene.AddTemplate(*scene.objectPool, "DamageText", DamageText::Build, 1);
  engine::Object::Destroy(scene.game->gameObject());
  // Lets the pending destruction finish, so that MNGame::ins is empty before the number starts.
  scene.Step();
  ASSERT_FALSE(MNGame::ins);
  engine::SceneObject* obj = scene.objectPool->PopFromPool("DamageText", nullptr);
  DamageText* number = obj->GetComponent<DamageText>();
  // With no game there is nothing to count in, so the flag stays false and End skips the
  // decrement.
  number->ActDamage(3, Color::white(), "", 40, "", 0);
  EXPECT_FALSE(number->counted());
  scene.RunFor(0.7f);
  EXPECT_FALSE(obj->activeSelf()) << "still ends and goes back";
}

}  // namespace
