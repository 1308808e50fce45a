/*
 * Drives Physics2D through a real Engine and compares the exact text log of trigger callbacks,
 * which checks who hears, in which order and at which stage. Circle() builds an object with a
 * logger and a collider, Engine::Step runs the physics, and the log is then compared before the
 * next change. The circles of a scene share one log, and the order they are created in fixes the
 * expected order of its lines. A random crowd is also checked against a brute-force overlap set.
 */
#include "engine/physics/Physics2D.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/physics/CircleCollider2D.h"

using namespace engine;
using Log = std::vector<std::string>;

namespace {

constexpr float kStep = 0.02f;  // one fixed step per frame

// Records the trigger callbacks its object receives as "<object> enter|exit <other object>".
class TriggerLog : public Component {
 public:
  explicit TriggerLog(Log* log) : log_(log) {}
  std::function<void(Collider2D*)> onEnter;

 protected:
  void OnTriggerEnter2D(Collider2D* other) override {
    log_->push_back(name() + " enter " + other->name());
    // Runs after the line is logged, so callbacks the handler causes appear below the enter that
    // set it off.
    if (onEnter) onEnter(other);
  }
  void OnTriggerExit2D(Collider2D* other) override { log_->push_back(name() + " exit " + other->name()); }

 private:
  // Not owned. The tests declare the Log before the Engine that holds the circles, so it is
  // destroyed after that engine.
  Log* log_;
};

// Creation order matters to callers: the physics sorts pairs by the collider's instance id, so the
// circle made first is the one expected to hear first.
CircleCollider2D* Circle(Log& log, const std::string& name, float x, float y, float r, int layer = 0) {
  SceneObject* o = SceneObject::Create(name);
  o->layer = layer;
  o->transform()->SetPosition({x, y, 0});
  o->AddComponent<TriggerLog>(&log);
  auto* c = o->AddComponent<CircleCollider2D>();
  c->SetRadius(r);
  return c;
}

void MoveTo(Collider2D* c, float x, float y) { c->transform()->SetPosition({x, y, 0}); }

// Each case builds A (created first, the lower instance id) and B, steps once, then acts and steps once
// more; the log is compared after each stage.
struct TriggerCase {
  // Becomes part of the generated test name, so it must be unique and hold only letters, digits
  // and underscores.
  const char* name;
  float bx;
  float by;
  Log afterFirstStep;
  std::function<void(CircleCollider2D* a, CircleCollider2D* b)> act;
  Log afterAct;        // callbacks the action itself caused
  Log afterNextStep;   // callbacks of the following step
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of its raw
// bytes.
void PrintTo(const TriggerCase& c, std::ostream* os) { *os << c.name; }

class TriggerTableTest : public ::testing::TestWithParam<TriggerCase> {};

TEST_P(TriggerTableTest, DeliversEnterAndExit) {
  const TriggerCase& tc = GetParam();
  Log log;
  Engine eng;
  CircleCollider2D* a = Circle(log, "A", 0, 0, 1);
  CircleCollider2D* b = Circle(log, "B", tc.bx, tc.by, 1);
  eng.Step(kStep);
  EXPECT_EQ(log, tc.afterFirstStep);
  log.clear();
  // Exits caused by disabling or destroying arrive inside this call, while moves, resizes and
  // layer changes stay silent until the next step. Comparing the log before and after that step
  // tells the two apart.
  tc.act(a, b);
  EXPECT_EQ(log, tc.afterAct);
  log.clear();
  eng.Step(kStep);
  EXPECT_EQ(log, tc.afterNextStep);
}

const Log kBothEnter{"A enter B", "B enter A"};
const Log kBothExit{"A exit B", "B exit A"};

INSTANTIATE_TEST_SUITE_P(
    Physics2D, TriggerTableTest,
    ::testing::Values(
        TriggerCase{"OverlapEntersOnceThenStays", 1.5f, 0, kBothEnter, [](auto*, auto*) {}, {}, {}},
        TriggerCase{"TouchingCountsAsOverlap", 2.0f, 0, kBothEnter, [](auto*, auto*) {}, {}, {}},
        TriggerCase{"JustApartDoesNot", 2.001f, 0, {}, [](auto*, auto*) {}, {}, {}},
        TriggerCase{"SeparationExitsBoth", 1.5f, 0, kBothEnter, [](auto*, auto* b) { MoveTo(b, 5, 0); }, {},
                    kBothExit},
        TriggerCase{"TeleportIntoRangeEnters", 9, 9, {}, [](auto*, auto* b) { MoveTo(b, 0, 1); }, {}, kBothEnter},
        TriggerCase{"GrowingRadiusEnters", 3, 0, {}, [](auto*, auto* b) { b->SetRadius(2.5f); }, {}, kBothEnter},
        TriggerCase{"ShrinkingRadiusExits", 1.5f, 0, kBothEnter, [](auto*, auto* b) { b->SetRadius(0.2f); }, {},
                    kBothExit},
        TriggerCase{"OffsetCountsInWorldSpace", 3, 0, {}, [](auto*, auto* b) { b->SetOffset({-1.5f, 0}); }, {},
                    kBothEnter},
        TriggerCase{"ObjectScaleScalesTheCircle", 3, 0, {},
                    [](auto*, auto* b) { b->transform()->SetLocalScale({2, 0.5f, 1}); }, {}, kBothEnter},
        TriggerCase{"DisablingExitsTheSurvivorAtOnce", 1.5f, 0, kBothEnter,
                    [](auto*, auto* b) { b->SetEnabled(false); }, {"A exit B"}, {}},
        TriggerCase{"DeactivatingTheObjectExitsTheSurvivor", 1.5f, 0, kBothEnter,
                    [](auto* a, auto*) { a->gameObject()->SetActive(false); }, {"B exit A"}, {}},
        TriggerCase{"EnablingEntersNextStep", 1.5f, 0, kBothEnter,
                    [](auto*, auto* b) {
                      // Disabling ends the pair at once and A hears the exit. Enabling only
                      // registers B again, with no memory of the old pair, so the next step
                      // reports a new enter to both sides.
                      b->SetEnabled(false);
                      b->SetEnabled(true);
                    },
                    {"A exit B"}, kBothEnter},
        TriggerCase{"DestroyImmediateExitsTheSurvivor", 1.5f, 0, kBothEnter,
                    [](auto*, auto* b) { Object::DestroyImmediate(b->gameObject()); }, {"A exit B"}, {}},
        TriggerCase{"DestroyingTheColliderOnlyExitsToo", 1.5f, 0, kBothEnter,
                    [](auto*, auto* b) { Object::DestroyImmediate(b); }, {"A exit B"}, {}},
        TriggerCase{"OwnLayerOverridesTheObjectLayer", 1.5f, 0, kBothEnter,
                    [](auto*, auto* b) {
                      // Both objects stay on layer 0, so it is B's own layer 5 that stops them
                      // meeting. Both colliders are still simulated, so both hear the exit, unlike
                      // when one is disabled.
                      Engine::Require().System<Physics2D>().IgnoreLayerCollision(0, 5);
                      b->SetLayer(5);
                    },
                    {}, kBothExit}),
    [](const ::testing::TestParamInfo<TriggerCase>& info) { return std::string(info.param.name); });

TEST(Physics2DTest, DeferredDestroyExitsAtTheEndOfThatFrame) {
  Log log;
  Engine eng;
  Circle(log, "A", 0, 0, 1);
  CircleCollider2D* b = Circle(log, "B", 1, 0, 1);
  eng.Step(kStep);
  log.clear();
  // Destroy is deferred, so nothing is logged until the step below carries it out. B then leaves
  // through OnDisable, which tells only the survivor A.
  Object::Destroy(b->gameObject());
  EXPECT_TRUE(log.empty());
  eng.Step(kStep);
  EXPECT_EQ(log, (Log{"A exit B"}));
}

TEST(Physics2DTest, ObjectLayerChangesFollowTheMatrix) {
  Log log;
  Engine eng;
  auto& physics = eng.System<Physics2D>();
  physics.IgnoreLayerCollision(9, 10);
  CircleCollider2D* a = Circle(log, "A", 0, 0, 1, 9);
  CircleCollider2D* b = Circle(log, "B", 1, 0, 1, 10);
  eng.Step(kStep);
  EXPECT_TRUE(log.empty());
  // A plain field write that notifies nobody; it takes effect because each step reads the layer
  // again when it refreshes the bodies.
  b->gameObject()->layer = 12;
  eng.Step(kStep);
  EXPECT_EQ(log, kBothEnter);
  log.clear();
  // The pair (10, 12) is allowed just as (9, 12) was, so the pair carries over with what its sides
  // were told and no second enter is sent.
  a->gameObject()->layer = 10;
  eng.Step(kStep);
  EXPECT_TRUE(log.empty()) << "10 and 12 still meet";
  b->gameObject()->layer = 9;
  eng.Step(kStep);
  EXPECT_EQ(log, kBothExit);
}

// The battle setup: attack circles meet only the opposing side's bodies.
TEST(Physics2DTest, LayerMatrixDecidesWhichCirclesMeet) {
  Engine eng;
  auto& physics = eng.System<Physics2D>();
  // A zero mask clears the layer's row and its column, so layer 0 no longer meets these four
  // either. That is why the case (0, 9) below expects no meeting.
  for (int layer : {9, 10, 11, 12}) physics.SetLayerCollisionMask(layer, 0);
  physics.IgnoreLayerCollision(11, 9, false);
  physics.IgnoreLayerCollision(12, 10, false);
  struct Case {
    int a, b;
    bool meet;
  };
  // Layer 40 is outside 0..31: its bit is 0, so the matrix reports it as ignored and the
  // simulation treats the body as invalid.
  for (const Case& c : {Case{11, 9, true}, Case{9, 11, true}, Case{12, 10, true}, Case{12, 9, false},
                        Case{11, 10, false}, Case{9, 10, false}, Case{9, 9, false}, Case{11, 12, false},
                        Case{0, 0, true}, Case{0, 9, false}, Case{40, 40, false}}) {
    EXPECT_EQ(!physics.GetIgnoreLayerCollision(c.a, c.b), c.meet) << c.a << " / " << c.b;
    Log log;
    {
      Engine inner;
      auto& p = inner.System<Physics2D>();
      for (int layer = 0; layer < Physics2D::kLayerCount; ++layer) {
        // Each call writes a row and the matching column. The source matrix is symmetric, so later
        // rows write the same values over earlier ones and the copy comes out exact.
        p.SetLayerCollisionMask(layer, physics.GetLayerCollisionMask(layer));
      }
      Circle(log, "A", 0, 0, 1, c.a);
      // A distance of 0.5 is well inside the reach of 2, so only the matrix can keep the two
      // apart.
      Circle(log, "B", 0.5f, 0, 1, c.b);
      inner.Step(kStep);
    }
    EXPECT_EQ(!log.empty(), c.meet) << c.a << " / " << c.b;
  }
  EXPECT_EQ(physics.GetLayerCollisionMask(12), Physics2D::LayerBit(10));
}

// As the game expects: a disabled component still hears its object's triggers (it may enable itself).
TEST(Physics2DTest, DisabledComponentsStillHear) {
  Log log;
  Engine eng;
  CircleCollider2D* a = Circle(log, "A", 0, 0, 1);
  Circle(log, "B", 1, 0, 1);
  // Deliver goes through all components of the object without looking at their enabled state, so
  // A's line is still expected.
  a->GetComponent<TriggerLog>()->SetEnabled(false);
  eng.Step(kStep);
  EXPECT_EQ(log, kBothEnter);
}

TEST(Physics2DTest, CollidersOfOneObjectNeverMeet) {
  Log log;
  Engine eng;
  CircleCollider2D* a = Circle(log, "A", 0, 0, 1);
  // The two circles share a centre and would overlap, but pairs with the same object are skipped
  // before the distance test.
  a->gameObject()->AddComponent<CircleCollider2D>()->SetRadius(2);
  eng.Step(kStep);
  EXPECT_TRUE(log.empty());
}

// Pairs go out by (lower id, higher id); within a pair the lower id hears first; exits before enters.
TEST(Physics2DTest, DeliveryOrderFollowsInstanceIds) {
  Log log;
  Engine eng;
  // C is created first, so its pairs lead despite its name. At the start C-A is 1 apart and C-B
  // 1.5, but A-B is 2.5, over the reach of 2.
  CircleCollider2D* c = Circle(log, "C", 0, 0, 1);
  CircleCollider2D* a = Circle(log, "A", 1, 0, 1);
  Circle(log, "B", -1.5f, 0, 1);
  eng.Step(kStep);
  EXPECT_EQ(log, (Log{"C enter A", "A enter C", "C enter B", "B enter C"}));
  log.clear();
  MoveTo(a, -2.5f, 0);  // meets B
  MoveTo(c, 5, 0);      // leaves A and B
  eng.Step(kStep);
  EXPECT_EQ(log, (Log{"C exit A", "A exit C", "C exit B", "B exit C", "A enter B", "B enter A"}));
}

TEST(Physics2DTest, HandlerThatDisablesTheOtherDropsItsPendingEnter) {
  Log log;
  Engine eng;
  CircleCollider2D* a = Circle(log, "A", 0, 0, 1);
  CircleCollider2D* b = Circle(log, "B", 1, 0, 1);
  // A hears first, and its told bit is set before the handler runs. Deactivating B therefore sends
  // A the exit inside the handler and erases the pair, so the lookup for B's half of the enter
  // finds nothing.
  a->GetComponent<TriggerLog>()->onEnter = [b](Collider2D*) { b->gameObject()->SetActive(false); };
  eng.Step(kStep);
  EXPECT_EQ(log, (Log{"A enter B", "A exit B"}));
  EXPECT_EQ(eng.System<Physics2D>().overlapCount(), 0);
}

TEST(Physics2DTest, HandlerThatDestroysItsOwnObjectIsSafe) {
  Log log;
  Engine eng;
  CircleCollider2D* a = Circle(log, "A", 0, 0, 1);
  Circle(log, "B", 1, 0, 1);
  Circle(log, "C", -1.5f, 0, 1);
  // The pairs A-B and A-C are both new when this runs; B and C are 2.5 apart and never meet.
  // Removing A erases both pairs, and since neither B nor C had been told of an enter, neither is
  // sent an exit.
  a->GetComponent<TriggerLog>()->onEnter = [a](Collider2D*) { Object::DestroyImmediate(a->gameObject()); };
  eng.Step(kStep);
  // B had not heard its enter yet, so it hears no exit; A's pair with C never reached anyone.
  EXPECT_EQ(log, (Log{"A enter B"}));
  EXPECT_EQ(eng.System<Physics2D>().overlapCount(), 0);
}

// A seeded crowd with mixed sizes (some large enough to skip the grid) and negative coordinates: the
// pairs the callbacks report must equal a brute-force overlap set after every step, and two runs of
// the same scene must report the same callbacks in the same order.
Log RunCrowd(unsigned seed, bool checkAgainstBruteForce) {
  Log log;
  Engine eng;
  auto& physics = eng.System<Physics2D>();
  physics.IgnoreLayerCollision(1, 2);
  std::mt19937 rng(seed);
  std::uniform_real_distribution<float> pos(-20.0f, 20.0f), vel(-0.6f, 0.6f), rad(0.2f, 1.5f);
  std::vector<CircleCollider2D*> circles;
  std::vector<std::pair<float, float>> velocity;
  SceneObject* holder = SceneObject::Create("holder");
  holder->transform()->SetLocalEulerAngles({0, 0, 30});
  holder->transform()->SetLocalScale({1.5f, 0.8f, 1});
  for (int i = 0; i < 150; ++i) {
    // Six of the 150 circles get radius 12. With a mean radius of roughly 1.3 the default cell is
    // about 5.2 wide, so a circle 24 across covers at least 5 x 5 cells, over the limit of 16, and
    // is tested outside the grid.
    float r = i % 25 == 0 ? 12.0f : rad(rng);
    CircleCollider2D* c = Circle(log, "c" + std::to_string(i), pos(rng), pos(rng), r, i % 4);
    // Root objects take a shortcut in RefreshBody that reads the local transform. These 15
    // children force the other path, through WorldCenter and WorldRadius.
    if (i % 10 == 5) {  // under a rotated, scaled parent, with an offset
      c->gameObject()->SetParent(holder, true);
      c->SetOffset({0.5f, -0.25f});
    }
    circles.push_back(c);
    velocity.emplace_back(vel(rng), vel(rng));
  }
  // Holds (hearer, other) pairs, so one overlap is two entries and a callback missing on one side
  // shows up.
  std::set<std::pair<std::string, std::string>> reported;
  size_t seen = 0;
  for (int step = 0; step < 40; ++step) {
    eng.Step(kStep);
    for (size_t k = seen; k < log.size(); ++k) {
      const std::string& line = log[k];
      // For "c1 enter c2" the spaces are at 2 and 8, giving the key (c1, c2). This relies on
      // object names without spaces.
      size_t s1 = line.find(' '), s2 = line.find(' ', s1 + 1);
      auto key = std::make_pair(line.substr(0, s1), line.substr(s2 + 1));
      if (line.compare(s1 + 1, 5, "enter") == 0) {
        EXPECT_TRUE(reported.insert(key).second) << "double enter " << line;
      } else {
        EXPECT_EQ(reported.erase(key), 1u) << "exit without enter " << line;
      }
    }
    seen = log.size();
    if (checkAgainstBruteForce) {
      std::set<std::pair<std::string, std::string>> expected;
      for (auto* x : circles) {
        for (auto* y : circles) {
          if (x == y || !x->isSimulated() || !y->isSimulated()) continue;
          if (physics.GetIgnoreLayerCollision(x->layer(), y->layer())) continue;
          Vector2 d = x->WorldCenter() - y->WorldCenter();
          float rs = x->WorldRadius() + y->WorldRadius();
          // The same float formula as the physics uses, touching included, so borderline pairs
          // should not differ through rounding.
          if (d.x * d.x + d.y * d.y <= rs * rs) expected.insert({x->name(), y->name()});
        }
      }
      std::vector<std::pair<std::string, std::string>> missing, extra;
      std::set_difference(expected.begin(), expected.end(), reported.begin(), reported.end(),
                          std::back_inserter(missing));
      std::set_difference(reported.begin(), reported.end(), expected.begin(), expected.end(),
                          std::back_inserter(extra));
      EXPECT_TRUE(missing.empty() && extra.empty())
          << "step " << step << ": " << missing.size() << " pairs missed (first " << (missing.empty() ? "" : missing[0].first + "/" + missing[0].second) << "), "
          << extra.size() << " reported in excess (first " << (extra.empty() ? "" : extra[0].first + "/" + extra[0].second) << ")";
    }
    // Circles move only after the comparison, so the brute-force pass sees the same transforms the
    // step used.
    for (size_t i = 0; i < circles.size(); ++i) {
      Vector3 p = circles[i]->transform()->position();
      circles[i]->transform()->SetPosition({p.x + velocity[i].first, p.y + velocity[i].second, 0});
    }
    if (step == 20) {
      // The leaving side hears nothing; its partners hear their exits inside SetActive.
      circles[3]->gameObject()->SetActive(false);
      // No exit line will come for the entries where c3 is the hearer, so they are dropped by
      // hand. The partners' exit lines are already in the log and are read after the next step.
      std::erase_if(reported, [](const auto& p) { return p.first == "c3"; });
    }
  }
  return log;
}

TEST(Physics2DTest, GridMatchesBruteForceAndRunsRepeatExactly) {
  Log first = RunCrowd(7, true);
  // Guards against a scene so sparse that the comparisons would pass with hardly anything to
  // compare.
  EXPECT_GT(first.size(), 100u);
  // Compared with a second run rather than a stored log, because the standard distributions may
  // give other numbers with another standard library.
  EXPECT_EQ(RunCrowd(7, false), first);
}

TEST(Physics2DTest, CellSizeDoesNotChangeTheResult) {
  auto run = [](float cell) {
    Log log;
    Engine eng;
    eng.System<Physics2D>().SetCellSize(cell);
    // A 6 x 5 layout with radii 0.4, 0.9 and 1.4, lying on both sides of zero so that negative
    // cells are used too.
    for (int i = 0; i < 30; ++i) Circle(log, "c" + std::to_string(i), static_cast<float>(i % 6) * 1.7f - 4, static_cast<float>(i / 6) * 1.3f - 3, 0.4f + static_cast<float>(i % 3) * 0.5f);
    eng.Step(kStep);
    return log;
  };
  Log reference = run(2.0f);
  EXPECT_FALSE(reference.empty());
  // 0 picks the size from the mean radius. At 0.25 a circle of radius 0.9 covers at least 8 x 8
  // cells and leaves the grid; at 1000 all circles crowd into the few cells around the origin.
  for (float cell : {0.0f, 0.25f, 1.0f, 7.5f, 1000.0f}) EXPECT_EQ(run(cell), reference) << cell;
}

TEST(Physics2DTest, OverlapCircleFindsTriggersOnTheGivenLayers) {
  Log log;
  Engine eng;
  auto& physics = eng.System<Physics2D>();
  CircleCollider2D* far = Circle(log, "Far", 10, 0, 1, 10);
  CircleCollider2D* near = Circle(log, "Near", 2, 0, 1, 10);
  CircleCollider2D* edge = Circle(log, "Edge", 0, 4, 1, 10);
  CircleCollider2D* other = Circle(log, "Other", 0, 0, 1, 9);
  // Starts with a stale entry to show that the query clears the vector.
  std::vector<Collider2D*> found{far};
  // The reach is 3 + 1 = 4: Near at 2 is inside, Edge at exactly 4 touches, and Far at 10 is out.
  EXPECT_EQ(physics.OverlapCircle({0, 0}, 3, Physics2D::LayerBit(10), found), 2);
  EXPECT_EQ(found, (std::vector<Collider2D*>{near, edge}));  // instance-id order; cleared first
  EXPECT_EQ(physics.OverlapCircle({0, 0}, 3, Physics2D::LayerBit(9) | Physics2D::LayerBit(10), found), 3);
  EXPECT_EQ(found, (std::vector<Collider2D*>{near, edge, other}));
  // The query reads the transforms itself, not the copies made by the last step. With a reach of
  // 2, Far at 1 and Near at exactly 2 now match.
  MoveTo(far, 1, 0);  // current positions, no step needed
  EXPECT_EQ(physics.OverlapCircle({0, 0}, 1, Physics2D::LayerBit(10), found), 2);
  EXPECT_EQ(found, (std::vector<Collider2D*>{far, near}));
  // Disabling unregisters the collider at once, so even a mask of all layers no longer finds it.
  other->SetEnabled(false);
  EXPECT_EQ(physics.OverlapCircle({0, 0}, 1, Physics2D::kAllLayers, found), 2);
  EXPECT_EQ(physics.OverlapCircle({NAN, 0}, 1, Physics2D::kAllLayers, found), 0);
}

TEST(Physics2DTest, BadNumbersMeetNothing) {
  Log log;
  Engine eng;
  CircleCollider2D* a = Circle(log, "A", 0, 0, 1);
  CircleCollider2D* b = Circle(log, "B", 1, 0, 1);
  b->SetRadius(NAN);
  EXPECT_EQ(b->radius(), 0.0f);
  MoveTo(a, NAN, 0);
  eng.Step(kStep);
  // Finite, so the body stays valid; its cell coordinates are clamped to the grid limit before the
  // cast to int, which could not hold them.
  MoveTo(a, 1e30f, -1e30f);
  eng.Step(kStep);
  EXPECT_TRUE(log.empty());
  a->SetLayer(99);
  // Puts A exactly on B, so only the invalid layer 99 keeps them from meeting.
  MoveTo(a, 1, 0);
  eng.Step(kStep);
  EXPECT_TRUE(log.empty());
  // Back on layer 0 the pair meets although B's radius is 0: the distance 0 is within 1 + 0.
  a->UseObjectLayer();
  eng.Step(kStep);
  EXPECT_EQ(log, kBothEnter);
}

}  // namespace
