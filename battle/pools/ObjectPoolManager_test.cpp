// Typed pools: building from the scene lists, pops and returns, fixed and growing pools, the errors,
// delayed and particle-stop returns, and the use generation.
#include "battle/pools/ObjectPoolManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "battle/BattleLog.h"
#include "battle/pools/PoolObject.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "framework/MNHeroPool.h"
#include "framework/MNPoolHandle.h"
#include "testing/engine/AllocCounter.h"

namespace {

using engine::SceneObject;
using ObjectPool::PoolInfo;

// One engine with a captured log and a manager whose lists are still empty. The two templates
// differ on purpose: Fx is bare, so the pool has to add its own PoolObject, while Spark already
// carries one. Members are destroyed in reverse order, so the log outlives the engine.
struct Scene {
  engine::LogCapture log;
  engine::Engine eng;
  ObjectPoolManager* manager = nullptr;

  Scene() {
    engine::Resources::Register("Fx", [](SceneObject&) {});
    engine::Resources::Register("Spark", [](SceneObject& root) { root.AddComponent<ObjectPool::PoolObject>(); });
    manager = SceneObject::Create("ObjectPoolManager")->AddComponent<ObjectPoolManager>();
  }
  // The scene lists, built by the manager's first frame.
  void Start(std::vector<PoolInfo> pools = {}, std::vector<ObjectPool::UIPoolInfo> uiPools = {}) {
    manager->poolInfo = std::move(pools);
    manager->uiPoolInfo = std::move(uiPools);
    // Adding the component does not build the pools; that waits for the first frame, which is why
    // the lists can still be set just above.
    EXPECT_FALSE(manager->IsPoolReady());
    Step();
    EXPECT_TRUE(manager->IsPoolReady());
  }
  // One step is 0.02 s of game time; the timed cases below count in these steps.
  void Step() { eng.Step(0.02f); }
  static const engine::Prefab* Template(const char* path) { return engine::Resources::Load(path); }
  // at() throws for a name without a pool, so a mistyped name fails the test instead of creating
  // an entry.
  ObjectPool::Pool& Pool(const char* name) { return manager->poolDictionary.at(name); }
  // The position is fixed at (1, 2, 0), which the rotation case checks.
  SceneObject* Get(PoolObjectType kind) { return manager->GetObjectFromPool(kind, {1, 2, 0}); }
};

PoolInfo Entry(PoolObjectType kind, int32_t size, bool fixed) { return {kind, Scene::Template("Fx"), size, fixed}; }

// One row of the table: the name is shown when a check fails, and run gets a Scene of its own.
struct Case {
  const char* name;
  std::function<void(Scene&)> run;
};

// Each case runs in a fresh Scene started with empty lists, so its pools are just the ones it adds
// with AddCustomPool and nothing carries over from the case before.
TEST(ObjectPoolManagerTest, BehavesAsTheSceneExpects) {
  const Case cases[] = {
      {"a fixed pool of 3 serves 3, then none, then the returned copy",
       [](Scene& s) {
         s.manager->AddCustomPool(Entry(PoolObjectType::FX_Heal, 3, true));
         SceneObject* got[3];
         for (auto*& g : got) g = s.Get(PoolObjectType::FX_Heal);
         EXPECT_NE(got[0], got[1]);
         EXPECT_NE(got[1], got[2]);
         // All three copies are out and the pool may not grow, so the fourth request gets none.
         EXPECT_EQ(s.Get(PoolObjectType::FX_Heal), nullptr);
         EXPECT_EQ(s.log.CountLevel(engine::LogLevel::Error), 0) << "an empty fixed pool is silent";
         s.manager->ReturnObjectToPool(got[1]);
         EXPECT_FALSE(got[1]->activeSelf());
         // got[1] is the one free copy, so the pool has no other to give.
         EXPECT_EQ(s.Get(PoolObjectType::FX_Heal), got[1]);
         EXPECT_EQ(s.Pool("FX_Heal").poolSize, 3);
       }},
      {"a growing pool of 0 makes a copy per request while none is free, and counts them",
       [](Scene& s) {
         s.manager->AddCustomPool(Entry(PoolObjectType::FX_Hit, 0, false));
         EXPECT_EQ(s.Pool("FX_Hit").poolSize, 0);
         SceneObject* a = s.Get(PoolObjectType::FX_Hit);
         SceneObject* b = s.Get(PoolObjectType::FX_Hit);
         ASSERT_TRUE(a && b);
         EXPECT_NE(a, b);
         // The count starts at 0 and each request found the stack empty: 0 + 1 + 1 = 2.
         EXPECT_EQ(s.Pool("FX_Hit").poolSize, 2);
         EXPECT_TRUE(s.Pool("FX_Hit").availableObjStack.empty()) << "copies made on demand join when returned";
         s.manager->ReturnObjectToPool(a);
         s.manager->ReturnObjectToPool(b);
         // a went onto the stack first and b on top of it. Reusing b makes no new copy, so the
         // count stays at 2.
         EXPECT_EQ(s.Get(PoolObjectType::FX_Hit), b) << "last returned, first out";
         EXPECT_EQ(s.Pool("FX_Hit").poolSize, 2);
       }},
      {"a copy returned twice sits in the stack once",
       [](Scene& s) {
         s.manager->AddCustomPool(Entry(PoolObjectType::FX_Hit, 1, false));
         SceneObject* a = s.Get(PoolObjectType::FX_Hit);
         s.manager->ReturnObjectToPool(a);
         s.manager->ReturnObjectToPool(a);
         EXPECT_EQ(s.Pool("FX_Hit").availableObjStack.size(), 1u);
         EXPECT_EQ(s.Get(PoolObjectType::FX_Hit), a);
         // With a out again the stack is empty, so the pool has to grow. Had the second return
         // pushed a again, this request would hand the same copy to two users.
         EXPECT_NE(s.Get(PoolObjectType::FX_Hit), a);
       }},
      {"a copy given to another pool is logged and left out and active",
       [](Scene& s) {
         s.manager->AddCustomPool(Entry(PoolObjectType::FX_Hit, 1, false));
         s.manager->AddCustomPool(Entry(PoolObjectType::FX_Heal, 0, false));
         SceneObject* a = s.Get(PoolObjectType::FX_Hit);
         auto* copy = a->GetComponent<ObjectPool::PoolObject>();
         // The pool is called directly because the manager looks the pool up by the copy's
         // poolName and would have sent it to FX_Hit.
         s.Pool("FX_Heal").ReturnObjectToPool(copy);
         EXPECT_TRUE(s.log.Contains("Trying to add object to incorrect pool FX_Hit FX_Heal"));
         EXPECT_TRUE(a->activeSelf());
         // The refused copy still counts as out, so its own pool can take it back later.
         EXPECT_FALSE(copy->isPooled);
         EXPECT_TRUE(s.Pool("FX_Heal").availableObjStack.empty());
         EXPECT_TRUE(s.Pool("FX_Hit").availableObjStack.empty());
       }},
      {"no rotation given: the identity; a given one is kept, with the position",
       [](Scene& s) {
         s.manager->AddCustomPool(Entry(PoolObjectType::FX_Hit, 2, false));
         SceneObject* a = s.Get(PoolObjectType::FX_Hit);
         // Leaves a turned copy in the pool. It comes back on top of the stack, so the next
         // request gets this same copy and must overwrite the 90 degrees.
         a->transform()->SetRotation(engine::Quaternion::Euler(0, 0, 90));
         s.manager->ReturnObjectToPool(a);
         a = s.Get(PoolObjectType::FX_Hit);
         EXPECT_EQ(a->transform()->rotation(), engine::Quaternion::identity());
         EXPECT_EQ(a->transform()->position(), engine::Vector3(1, 2, 0));
         const auto turned = engine::Quaternion::Euler(0, 0, 45);
         // a is still out, so this is the second of the two copies.
         SceneObject* b = s.manager->GetObjectFromPool(PoolObjectType::FX_Hit, {3, 4, 0}, turned);
         EXPECT_EQ(b->transform()->rotation(), turned);
       }},
      {"a delayed return waits 1.5 s of game time",
       [](Scene& s) {
         s.manager->AddCustomPool(Entry(PoolObjectType::FX_Hit, 1, false));
         SceneObject* a = s.Get(PoolObjectType::FX_Hit);
         s.manager->ReturnObjectToPool(a, 1.5f);
         EXPECT_TRUE(a->activeSelf());
         // 74 steps of 0.02 s make 1.48 s, just short of the 1.5 s wait.
         for (int i = 0; i < 74; ++i) s.Step();  // 1.48 s
         EXPECT_TRUE(a->activeSelf());
         // Two more steps reach 1.52 s. The second leaves room for rounding, as the float sum
         // after 75 steps need not be exactly 1.5.
         s.Step();
         s.Step();
         EXPECT_FALSE(a->activeSelf());
         EXPECT_EQ(s.Pool("FX_Hit").availableObjStack.size(), 1u);
       }},
      {"a particle system that stops returns its copy",
       [](Scene& s) {
         // The system does not loop and lasts 0.1 s, about five steps, and the Callback stop
         // action makes it report its stop. The template has no PoolObject; MakeCopy adds one once
         // the system exists, so its Awake finds the system and listens to it.
         engine::Resources::Register("Burst", [](SceneObject& root) {
           auto* ps = root.AddComponent<engine::render::ParticleSystem>();
           ps->main.loop = false;
           ps->main.duration = 0.1f;
           ps->main.stopAction = engine::render::ParticleSystemStopAction::Callback;
         });
         s.manager->AddCustomPool(PoolInfo{PoolObjectType::FX_StunStar, Scene::Template("Burst"), 1, true});
         SceneObject* a = s.Get(PoolObjectType::FX_StunStar);
         s.Step();
         EXPECT_TRUE(a->activeSelf());
         // Ten more steps bring the total to 0.22 s, well past the 0.1 s duration.
         for (int i = 0; i < 10; ++i) s.Step();
         EXPECT_FALSE(a->activeSelf());
         // In a fixed pool of 1, getting a again shows that it went back onto the stack and was
         // not merely switched off.
         EXPECT_EQ(s.Get(PoolObjectType::FX_StunStar), a);
       }},
      {"unknown names and objects: logged none on request, ignored on return",
       [](Scene& s) {
         // This Scene has no pools at all, so even a valid kind is unknown. The typed request logs
         // the member's name, the same text as a request by string.
         EXPECT_EQ(s.Get(PoolObjectType::FX_Hit), nullptr);
         EXPECT_TRUE(s.log.Contains("Invalid pool name specified: FX_Hit"));
         EXPECT_EQ(s.manager->GetObjectFromPool("Nope", {}), nullptr);
         EXPECT_TRUE(s.log.Contains("Invalid pool name specified: Nope"));
         SceneObject* plain = SceneObject::Create("Plain");
         s.manager->ReturnObjectToPool(plain);
         s.manager->ReturnObjectToPool(nullptr);
         EXPECT_TRUE(plain->activeSelf());
         // This object does have a PoolObject, but it names a pool the manager lacks. The return
         // goes through the manager's Instance, finds nothing and leaves the object active.
         auto* stray = SceneObject::Create("Stray")->AddComponent<ObjectPool::PoolObject>();
         stray->poolName = "Elsewhere";
         stray->ReturnObject();
         EXPECT_TRUE(stray->gameObject()->activeSelf());
       }},
      {"a template's own pool object is kept; copies destroyed while free are skipped",
       [](Scene& s) {
         s.manager->AddCustomPool(PoolInfo{PoolObjectType::FX_Heal, Scene::Template("Spark"), 2, true});
         auto& stack = s.Pool("FX_Heal").availableObjStack;
         ASSERT_EQ(stack.size(), 2u);
         // back() is the copy the next request would take, and front() is the one below it.
         SceneObject* top = stack.back()->gameObject();
         SceneObject* under = stack.front()->gameObject();
         // A second PoolObject added by MakeCopy would make this four.
         EXPECT_EQ(top->components().size(), 3u) << "transform, its own pool object, the use";
         // Destroy takes effect later, so top is still on the stack and still resolves when the
         // next request comes. The request has to notice the pending destruction and go on to the
         // copy below.
         engine::Object::Destroy(top);
         EXPECT_EQ(s.Get(PoolObjectType::FX_Heal), under);
         // The step lets the destruction finish. Both copies have left the stack by now, and the
         // pool is fixed, so the request gets none.
         s.Step();
         EXPECT_EQ(s.Get(PoolObjectType::FX_Heal), nullptr);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Built inside the loop so that each case has its own engine, log and pools.
    Scene scene;
    scene.Start();
    c.run(scene);
  }
}

// Gives Start a list with two pairs of equal kinds, neither of them adjacent, and checks both the
// reports and which entry of a pair survives.
TEST(ObjectPoolManagerTest, TheSceneListsAreBuiltOnTheFirstFrameAndADuplicateIsReported) {
  Scene s;
  std::vector<PoolInfo> pools;
  // Six placeholders of kind None; five are given another kind below and entry 3 stays None, so
  // None itself forms no pair.
  for (int i = 0; i < 6; ++i) pools.push_back(Entry(PoolObjectType::None, 0, true));
  pools[0].poolType = PoolObjectType::FX_Hit;
  pools[1].poolType = PoolObjectType::FX_Heal;
  pools[2] = Entry(PoolObjectType::FX_StunStar, 1, true);
  pools[5] = Entry(PoolObjectType::FX_StunStar, 4, false);
  pools[3].poolType = PoolObjectType::None;
  pools[4] = Entry(PoolObjectType::FX_Hit, 0, true);
  // Pairs with one kind: 0 & 4 (FX_Hit), 2 & 5 (FX_StunStar), 3 alone.
  s.Start(pools, {{UIPoolObjectType::UI_Sparkle, Scene::Template("Fx"), 2, true}});
  EXPECT_TRUE(s.log.Contains("Pool 2 & 5 have the same name. Assign different names."));
  EXPECT_TRUE(s.log.Contains("Pool 0 & 4 have the same name. Assign different names."));
  // Exactly two reports: a pair is not reported again in reverse order, and entry 3 matches
  // nothing.
  EXPECT_EQ(s.log.Count("have the same name"), 2);
  // Entries are added in list order, so entry 5 with size 4 replaces entry 2 with size 1, and its
  // growing setting comes with it.
  EXPECT_EQ(s.Pool("FX_StunStar").poolSize, 4) << "the later entry wins";
  EXPECT_FALSE(s.Pool("FX_StunStar").fixedSize);
  EXPECT_EQ(s.Pool("UI_Sparkle").poolSize, 2);
  EXPECT_NE(s.manager->GetObjectFromPool(UIPoolObjectType::UI_Sparkle, {}), nullptr);
}

// Follows one copy through pop, return and pop again, and checks what a handle taken at each pop
// says about it.
TEST(ObjectPoolManagerTest, EachPopStartsANewUseAndWarmPopsAndReturnsLogWithTheirGeneration) {
  BattleLog::SetMode(BattleLog::Mode::Recording);
  Scene s;
  s.Start();
  // Read once, because no step follows and all three records therefore carry the same frame.
  const int32_t f = engine::Time::frameCount();
  s.manager->AddCustomPool(Entry(PoolObjectType::FX_Hit, 1, false));
  SceneObject* a = s.Get(PoolObjectType::FX_Hit);
  // The handle keeps the generation current when it is made, here 1 from the first pop.
  MNPoolHandle first(a);
  EXPECT_EQ(first.generation(), 1u);
  s.manager->ReturnObjectToPool(a);
  // A return does not change the generation; only the next pop does, and that is what makes the
  // old handle stale.
  EXPECT_TRUE(first.IsMine()) << "given back, not yet handed out again";
  ASSERT_EQ(s.Get(PoolObjectType::FX_Hit), a);
  EXPECT_FALSE(first.IsMine());
  MNPoolHandle second(a);
  EXPECT_EQ(second.get(), a);
  EXPECT_EQ(second.generation(), 2u);

  using K = BattleLog::Kind;
  // The fifth value is the generation: the first pop raises it to 1, the return logs 1 unchanged,
  // and the second pop logs 2.
  const std::vector<BattleLog::Record> expected = {
      {f, K::PoolPop, 1, 1, 1, 0}, {f, K::PoolReturn, 1, 1, 1, 0}, {f, K::PoolPop, 1, 1, 2, 0}};
  EXPECT_EQ(BattleLog::Records(), expected) << BattleLog::Dump();
  // The generation still matches, but the object is gone, so the handle must give up its claim.
  engine::Object::DestroyImmediate(a);
  EXPECT_FALSE(second.IsMine());
  // The mode is shared by the whole process, so it is put back for the tests that follow.
  BattleLog::SetMode(BattleLog::Mode::Off);
}

// Checks that a pool with free copies serves and takes them back without touching the heap, for
// the typed pools and the named MNHeroPool alike.
TEST(ObjectPoolManagerTest, WarmPopsAndReturnsAllocateNothing) {
  // Without counting the difference would be 0 whatever the pools did, so the test is skipped
  // rather than passed.
  if (!kelvaris::testing::kAllocationCountingEnabled) GTEST_SKIP() << "allocation counting is off here";
  Scene s;
  s.Start({Entry(PoolObjectType::FX_Hit, 2, true)});
  SceneObject* poolObj = SceneObject::Create("Pool");
  poolObj->SetActive(false);
  auto* named = poolObj->AddComponent<MNHeroPool>(MNPool::Entries{std::make_shared<PooledObject>("Fx", "", 2)});
  poolObj->SetActive(true);
  auto traffic = [&] {
    // Each round takes both copies of the fixed pool and gives both back, so the next round finds
    // the stack full again and no copy is ever made.
    for (int i = 0; i < 100; ++i) {
      SceneObject* a = s.Get(PoolObjectType::FX_Hit);
      SceneObject* b = s.Get(PoolObjectType::FX_Hit);
      s.manager->ReturnObjectToPool(a);
      s.manager->ReturnObjectToPool(b);
      SceneObject* c = named->PopFromPool("Fx");
      c->SetActive(true);
      named->PushToPool("Fx", c);
    }
  };
  traffic();  // warm-up: the engine's lists grow to their working size
  // Recording is left out because it stores a record per event; these two modes are the ones
  // expected to cost no allocation.
  for (auto mode : {BattleLog::Mode::Off, BattleLog::Mode::Counting}) {
    BattleLog::SetMode(mode);
    // Taken after the mode change, so that only the traffic is measured.
    const long before = kelvaris::testing::AllocationCount().load();
    traffic();
    EXPECT_EQ(kelvaris::testing::AllocationCount().load() - before, 0) << static_cast<int>(mode);
  }
  BattleLog::SetMode(BattleLog::Mode::Off);
}

}  // namespace
