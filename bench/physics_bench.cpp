// Trigger physics per fixed step: N moving circles on the four battle layers (bodies 9/10, attack
// circles 11/12; 11 meets 9, 12 meets 10), at a constant density, so the cost should grow about linearly
// with N. Also the skeleton advance of N units playing their attack loop, for comparison.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "testing/engine/AllocCounter.h"


namespace {

// Serves as both the time step in move() and the frame time given to Engine::Step, so motion and
// engine time advance together.
constexpr float kFixed = 0.02f;

class Counter : public engine::Component {
 public:
  // Points at the one total all circles share. It has to be set right after AddComponent, since
  // the callback writes through it without a null check.
  long* enters = nullptr;

 protected:
  void OnTriggerEnter2D(engine::Collider2D*) override { ++*enters; }
};

struct Mover {
  engine::Transform* t;
  float vx, vy;
};

void BM_TriggerStep(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  // Declared before the engine so that it outlives the components that hold its address.
  long enters = 0;
  engine::Engine eng;
  auto& physics = eng.System<engine::Physics2D>();
  // Clears the four layers first and then opens the two wanted pairs; in the reverse order the
  // zero masks would close them again.
  for (int layer : {9, 10, 11, 12}) physics.SetLayerCollisionMask(layer, 0);
  physics.IgnoreLayerCollision(11, 9, false);
  physics.IgnoreLayerCollision(12, 10, false);

  // About one circle per 6 square units, whatever the count.
  const float side = std::sqrt(static_cast<float>(n) * 6.0f);
  // The fixed seed gives each run the same positions, speeds and radii for a given N.
  std::mt19937 rng(42);
  std::uniform_real_distribution<float> pos(0.0f, side), vel(-3.0f, 3.0f), rad(0.4f, 1.2f);
  std::vector<Mover> movers;
  for (int i = 0; i < n; ++i) {
    engine::SceneObject* o = engine::SceneObject::Create("u");
    // Deals the layers out in turn: i = 0, 1, 2, 3 gives 9, 10, 11, 12, then 9 again.
    o->layer = 9 + i % 4;
    o->transform()->SetPosition({pos(rng), pos(rng), 0});
    o->AddComponent<Counter>()->enters = &enters;
    // Bodies get a radius of 0.4 to 1.2, attack circles twice that, 0.8 to 2.4.
    o->AddComponent<engine::CircleCollider2D>()->SetRadius(o->layer >= 11 ? rad(rng) * 2.0f : rad(rng));
    movers.push_back({o->transform(), vel(rng), vel(rng)});
  }
  auto move = [&] {
    for (Mover& m : movers) {
      engine::Vector3 p = m.t->localPosition();
      p.x += m.vx * kFixed;
      p.y += m.vy * kFixed;
      // Only the velocity flips and the position is not clamped: a circle overshoots an edge by at
      // most 3 * 0.02 = 0.06, and its next step carries it back.
      if (p.x < 0 || p.x > side) m.vx = -m.vx;
      if (p.y < 0 || p.y > side) m.vy = -m.vy;
      m.t->SetLocalPosition(p);
    }
  };
  for (int i = 0; i < 50; ++i) {  // let the buffers grow to the scene's size
    move();
    eng.Step(kFixed);
  }
  long allocations = kelvaris::testing::AllocationCount().load();
  long enterStart = enters;
  for (auto _ : state) {
    // Moving the circles is inside the timed loop, so its cost, linear in N, is part of the
    // result.
    move();
    eng.Step(kFixed);
  }
  const double steps = static_cast<double>(state.iterations());
  state.counters["allocs_per_step"] = static_cast<double>(kelvaris::testing::AllocationCount().load() - allocations) / steps;
  state.counters["enters_per_step"] = static_cast<double>(enters - enterStart) / steps;
  // A snapshot after the last step, not an average as the two counters above are.
  state.counters["pairs"] = physics.overlapCount();
  // Gives Complexity() the N of each run, from which it fits the growth over 250, 1000 and 4000.
  state.SetComplexityN(n);
}
BENCHMARK(BM_TriggerStep)->Arg(250)->Arg(1000)->Arg(4000)->Unit(benchmark::kMicrosecond)->Complexity();

void BM_SkeletonAdvance(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  long events = 0;
  engine::Engine eng;
  auto data = std::make_shared<engine::SkeletonData>(
      "unit", std::vector<std::string>{"01"},
      std::vector<engine::AnimationData>{{"Attack", 0.8f, true, {{"Attack_Start", 0.3f, 0, 0.0f, ""}, {"AniEnd_Attack", 0.75f, 0, 0.0f, ""}}}});
  for (int i = 0; i < n; ++i) {
    auto* s = engine::SceneObject::Create("u")->AddComponent<engine::SkeletonAnimation>();
    s->SetSkeletonData(data);
    s->Initialize();
    s->state()->onEvent.Add([&events](engine::TrackEntry&, const engine::AnimationEvent&) { ++events; });
    // Speeds run from 1.0 to 1.6 in steps of 0.1, so the units drift apart instead of all raising
    // their events in the same frame.
    s->SetAnimation(0, "Attack", true)->SetTimeScale(1.0f + static_cast<float>(i % 7) * 0.1f);
  }
  for (int i = 0; i < 10; ++i) eng.Step(1.0f / 60.0f);
  long allocations = kelvaris::testing::AllocationCount().load();
  for (auto _ : state) eng.Step(1.0f / 60.0f);
  state.counters["allocs_per_frame"] =
      static_cast<double>(kelvaris::testing::AllocationCount().load() - allocations) / static_cast<double>(state.iterations());
  benchmark::DoNotOptimize(events);
}
BENCHMARK(BM_SkeletonAdvance)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
