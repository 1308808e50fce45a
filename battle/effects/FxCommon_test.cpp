// The steps the pooled skill effects share: the hit recipe, the contact list, movement and facing, timers
// bound to one use, and the returns.
#include "battle/effects/FxCommon.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "battle/BattleLog.h"
#include "battle/effects/FxHitList.h"
#include "battle/effects/FxSkill.h"
#include "battle/units/Entity.h"
#include "data/player/MNData.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tween.h"
#include "framework/LocalPrefsEx.h"
#include "framework/MNObjectPool.h"
#include "framework/MNPoolHandle.h"
#include "framework/Util.h"
#include "testing/BattleScene.h"

namespace {

using engine::Vector3;
using kelvaris::testing::BattleScene;

constexpr std::string_view kTestFx = "FX_TestSkill";

// A contact effect as the family effects build them: a hit list cleared by Init, a hit per contact, an id'd
// end timer killed by the next Init, and a cancel that returns it whatever its state.
class TestFx : public FxSkill {
 public:
  engine::Ref<Entity> _myEntity;
  float _damagePer = 1.0f;
  FxHitList _hitList;
  int ends = 0;

  void Init(Entity* caster, float damagePer) {
    if (endId_.empty()) endId_ = FxCommon::TweenId(kTestFx, *this);
    _myEntity = caster;
    _damagePer = damagePer;
    _hitList.Clear();
    engine::tween::Kill(endId_);
    FxCommon::After(*this, 1.5f, endId_, [this] {
      ++ends;
      FxCommon::ReturnToPool(kTestFx, gameObject());
    });
  }
  void Touch(Entity* unit) {
    if (!_hitList.Contact(unit, true)) return;
    if (Entity* caster = _myEntity.get()) FxCommon::HitOne(*caster, *unit, FxHitStyles::FireBall, _damagePer);
  }
  void RemoveObject() override {
    engine::tween::Kill(endId_);
    FxCommon::ReturnToPool(kTestFx, gameObject());
  }
  const std::string& endId() const { return endId_; }

 private:
  std::string endId_;
};

// Frozen units stay where they are placed.
Entity* Unit(eTeamType team, float x, int64_t hp = 1000000) {
  Entity* u = BattleScene::AddUnit<Entity>(team, eUnitType::Unit, {x, 0, 0});
  u->_stats._hpMax = hp;
  u->_stats._hp = hp;
  u->_curState = eState::Freeze;
  return u;
}

class FxCommonTest : public ::testing::Test {
 protected:
  FxCommonTest() {
    scene.AddTemplate(*scene.objectPool, std::string(kTestFx),
                      [](engine::SceneObject& root) { root.AddComponent<TestFx>(); });
    caster = Unit(eTeamType::My, -20);
    caster->_stats._damage = 1000;
  }
  TestFx* Pop() {
    engine::SceneObject* obj = scene.objectPool->PopFromPool(kTestFx);
    obj->SetActive(true);
    return obj->GetComponent<TestFx>();
  }
  size_t FreeCopies() const { return scene.objectPool->GetPoolItem(kTestFx)->poolList.size(); }
  std::vector<int64_t> HitDamages() const {
    std::vector<int64_t> out;
    for (const BattleLog::Record& r : BattleLog::Records()) {
      if (r.kind == BattleLog::Kind::Hit) out.push_back(r.value);
    }
    return out;
  }

  BattleScene scene;
  Entity* caster = nullptr;
};

TEST_F(FxCommonTest, HitRecipeScalesInSinglePrecisionAndHidesTheCritical) {
  struct Case {
    float criticalPer;
    float factor;
    int64_t damage;
  };
  // 1000 × 2 (critical) × 1.37 = 2740; 1000 × 0.3333 truncates to 333.
  for (const Case& c : {Case{0, 1.5f, 1500}, Case{100, 1.37f, 2740}, Case{0, 0.3333f, 333}}) {
    caster->_stats._criticalPer = c.criticalPer;
    const HitInfo hit = FxCommon::MakeHit(*caster, FxHitStyles::FireBoom, c.factor);
    EXPECT_EQ(hit.Damage(), c.damage) << c.factor;
    EXPECT_FALSE(hit._isCritical);
    EXPECT_EQ(hit._fontColor, engine::Color(1.0f, 0.6f, 0.0f, 1.0f));
    EXPECT_EQ(hit._fontSize, 90);
    EXPECT_EQ(hit._entity.get(), caster);
  }

  // The set bonus: more than 3 set items of the type triple the damage; 3 do not, another type does not.
  caster->_stats._criticalPer = 0;
  for (int32_t n : {3, 4}) {
    scene.data->_setItemCntDic[eSkillType::FireBoom] = n;
    HitInfo hit = FxCommon::MakeHit(*caster, FxHitStyles::FireBoom, 1.0f);
    FxCommon::ApplySetBonus(hit, *caster, eSkillType::FireBoom);
    EXPECT_EQ(hit.Damage(), n > 3 ? 3000 : 1000) << n;
    HitInfo other = FxCommon::MakeHit(*caster, FxHitStyles::FireBoom, 1.0f);
    FxCommon::ApplySetBonus(other, *caster, eSkillType::FireOrb);
    EXPECT_EQ(other.Damage(), 1000);
  }
}

TEST_F(FxCommonTest, EachApplicationRollsItsOwnCritical) {
  caster->_stats._criticalPer = 50;
  Entity* target = Unit(eTeamType::Enemy, 0);
  for (int i = 0; i < 40; ++i) FxCommon::HitOne(*caster, *target, FxHitStyles::FireBall, 1.0f);
  const std::vector<int64_t> damages = HitDamages();
  ASSERT_EQ(damages.size(), 40u);
  EXPECT_EQ(std::set<int64_t>(damages.begin(), damages.end()), (std::set<int64_t>{1000, 2000}));
}

TEST_F(FxCommonTest, ContactListHitsEachUnitOnceAndInitClearsIt) {
  Entity* a = Unit(eTeamType::Enemy, 0);
  Entity* b = Unit(eTeamType::Enemy, 1);
  TestFx* fx = Pop();
  fx->Init(caster, 1.0f);
  for (Entity* u : {a, b, a, b, a}) fx->Touch(u);
  fx->Touch(nullptr);
  EXPECT_EQ(HitDamages().size(), 2u);
  EXPECT_EQ(fx->_hitList.size(), 2u);
  EXPECT_FALSE(fx->_hitList.PushHitEntity(a));

  fx->Init(caster, 1.0f);
  EXPECT_TRUE(fx->_hitList.empty());
  fx->Touch(a);
  EXPECT_EQ(HitDamages().size(), 3u);
}

// The shake setting changes the camera only: the same contacts give the same hit log.
TEST(FxCommonShake, CameraShakeSettingLeavesTheHitsAlone) {
  std::vector<BattleLog::Record> logs[2];
  bool cameraMoved[2] = {false, false};
  for (int shakeOff : {0, 1}) {
    BattleScene scene;
    LocalPrefsEx::setInt("CAMERA_SHAKE", shakeOff);
    scene.AddTemplate(*scene.objectPool, std::string(kTestFx),
                      [](engine::SceneObject& root) { root.AddComponent<TestFx>(); });
    Entity* caster = Unit(eTeamType::My, -20);
    caster->_stats._damage = 1000;
    caster->_stats._criticalPer = 50;
    std::vector<Entity*> targets;
    for (int i = 0; i < 6; ++i) targets.push_back(Unit(eTeamType::Enemy, static_cast<float>(i)));
    const Vector3 camera = scene.camera->transform()->position();
    BattleLog::Clear();
    for (int round = 0; round < 3; ++round) {
      engine::SceneObject* obj = scene.objectPool->PopFromPool(kTestFx);
      obj->SetActive(true);
      auto* fx = obj->GetComponent<TestFx>();
      fx->Init(caster, 1.0f);
      for (Entity* t : targets) {
        fx->Touch(t);
        scene.Step();
        cameraMoved[shakeOff] = cameraMoved[shakeOff] || scene.camera->transform()->position() != camera;
      }
      fx->RemoveObject();
    }
    for (const BattleLog::Record& r : BattleLog::Records()) {
      if (r.kind == BattleLog::Kind::Hit) logs[shakeOff].push_back(r);
    }
  }
  EXPECT_TRUE(cameraMoved[0]);
  EXPECT_FALSE(cameraMoved[1]);
  ASSERT_EQ(logs[0].size(), 18u);
  EXPECT_EQ(BattleLog::Hash(logs[0]), BattleLog::Hash(logs[1]));
}

TEST(FxCommonMove, SteeringTakesTheShorterArcAndLandsOnTheAngle) {
  BattleScene scene;
  engine::Transform* node = engine::SceneObject::Create("Fx")->transform();
  struct Case {
    float from;
    Vector3 point;  // seen from the origin
    float maxStep;  // rate × dt
    float expected;
  };
  // The angle toward (−1, 0) is 90 (up turned left), toward (1, 0) 270, toward (sin 10°…) 10.
  const Vector3 at10{-0.17364818f, 0.98480775f, 0};
  for (const Case& c : {Case{350, at10, 10, 0}, Case{350, at10, 30, 10}, Case{10, {1, 0, 0}, 45, 325},
                        Case{0, {-1, 0, 0}, 89, 89}, Case{0, {-1, 0, 0}, 90.5f, 90}}) {
    node->SetPosition({0, 0, 0});
    FxCommon::SetFacing(*node, c.from);
    FxCommon::Steer(*node, c.point, c.maxStep, 1.0f);
    const float got = FxCommon::Facing(*node);
    EXPECT_NEAR(engine::Mathf::DeltaAngle(got, c.expected), 0.0f, 1e-3f) << c.from << " by " << c.maxStep;
  }
  // The up direction of a facing is the travel direction: 90 travels toward −x.
  FxCommon::SetFacing(*node, 90);
  FxCommon::Advance(*node, 2.0f, 0.5f);
  EXPECT_NEAR(node->position().x, -1.0f, 1e-5f);
  EXPECT_NEAR(node->position().y, 0.0f, 1e-5f);
}

TEST(FxCommonMove, ApproachArrivesBelowATenthAndAimAndStepFacesZeroAfter) {
  BattleScene scene;
  engine::Transform* node = engine::SceneObject::Create("Fx")->transform();
  // dt 0 keeps it where it is, so the distance alone decides.
  for (float d : {0.1f, 0.0999f, 0.5f}) {
    node->SetPosition({0, 0, 3});
    EXPECT_EQ(FxCommon::Approach(*node, {d, 0, 0}, 0.0f), d < 0.1f) << d;
  }
  node->SetPosition({0, 0, 3});
  EXPECT_FALSE(FxCommon::Approach(*node, {1, 0, 0}, 0.02f));
  EXPECT_NEAR(node->position().x, 0.6f, 1e-5f);
  EXPECT_TRUE(FxCommon::Approach(*node, {1, 0, 0}, 0.02f));
  EXPECT_EQ(node->position(), Vector3(1, 0, 3)) << "z is carried along";

  node->SetPosition({0, 0, 0});
  FxCommon::AimAndStep(*node, {3, 3, 0}, 1.0f, 1.0f);
  EXPECT_NEAR(node->position().x, 0.70710678f, 1e-5f);
  EXPECT_NEAR(node->position().y, 0.70710678f, 1e-5f);
  EXPECT_NEAR(engine::Mathf::DeltaAngle(FxCommon::Facing(*node), 0.0f), 0.0f, 1e-4f);
}

TEST_F(FxCommonTest, TimersBelongToOneUseAndANewInitKillsThePendingEnd) {
  TestFx* fx = Pop();
  fx->Init(caster, 1.0f);
  scene.RunFor(1.0f);
  fx->Init(caster, 1.0f);  // popped again before its end: the new life runs its full 1.5 s
  scene.RunFor(1.0f);
  EXPECT_EQ(fx->ends, 0);
  scene.RunFor(0.6f);
  EXPECT_EQ(fx->ends, 1);
  EXPECT_FALSE(fx->gameObject()->activeSelf());

  // A timer of an earlier use never reaches a later one, even without an id.
  TestFx* first = Pop();
  int calls = 0;
  FxCommon::After(*first, 0.5f, "", [&] { ++calls; });
  scene.objectPool->PushToPool(kTestFx, first->gameObject());
  TestFx* again = Pop();
  ASSERT_EQ(again, first) << "the pool hands the same copy out";
  scene.RunFor(1.0f);
  EXPECT_EQ(calls, 0);

  // Nor one whose object was returned and stays in the pool.
  FxCommon::After(*again, 0.5f, "", [&] { ++calls; });
  scene.objectPool->PushToPool(kTestFx, again->gameObject());
  scene.RunFor(1.0f);
  EXPECT_EQ(calls, 0);
}

TEST_F(FxCommonTest, ReturnsAreIdempotentAndLogWhenTheyCannotBeDone) {
  TestFx* fx = Pop();
  fx->Init(caster, 1.0f);
  const size_t free = FreeCopies();
  // The caster's clean-up: deactivated first, then cancelled; a second cancel changes nothing.
  fx->gameObject()->SetActive(false);
  fx->RemoveObject();
  fx->RemoveObject();
  EXPECT_EQ(FreeCopies(), free + 1);
  scene.RunFor(2.0f);
  EXPECT_EQ(fx->ends, 0) << "the cancel killed the end timer";

  // Through the template's PushObject, which knows its own pool name.
  engine::SceneObject* boom = kelvaris::Util::StartFX({}, "FX_FireBoom", 1.0f, 1, nullptr);
  ASSERT_NE(boom, nullptr);
  EXPECT_TRUE(FxCommon::ReturnByPushObject(boom));
  EXPECT_FALSE(boom->activeSelf());

  const size_t warnings = scene.log().CountLevel(engine::LogLevel::Warning);
  EXPECT_FALSE(FxCommon::ReturnByPushObject(fx->gameObject()));
  EXPECT_FALSE(FxCommon::ReturnToPool("FX_NoSuchPool", fx->gameObject()));
  EXPECT_EQ(scene.log().CountLevel(engine::LogLevel::Warning), warnings + 2);

  // An area attack goes back only while it is still this use's.
  engine::SceneObject* area = scene.objectPool->PopFromPool("ColliderAttack");
  MNPoolHandle handle(area);
  scene.objectPool->PushToPool("ColliderAttack", area);
  ASSERT_EQ(scene.objectPool->PopFromPool("ColliderAttack"), area);  // now someone else's
  area->SetActive(true);
  FxCommon::ReturnAreaAttack(handle);
  EXPECT_TRUE(area->activeSelf());
  EXPECT_FALSE(handle);
}

TEST_F(FxCommonTest, EnhancedFlagIsSetAndClearedOnTheCaster) {
  FxCommon::SetEnhanceSkillPlaying(caster, true);
  EXPECT_TRUE(caster->_isEnhanceSkillPlaying);
  FxCommon::SetEnhanceSkillPlaying(caster, false);
  EXPECT_FALSE(caster->_isEnhanceSkillPlaying);
  FxCommon::SetEnhanceSkillPlaying(nullptr, true);  // a caster gone: nothing
}

}  // namespace
