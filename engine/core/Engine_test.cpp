/*
 * Checks the engine's promises about order and lifetime by building small scenes, driving them
 * with Step, and comparing what was recorded or what handles still point at. The lifecycle cases
 * are table driven: each lambda fills a shared string log through Probe components, and one test
 * body compares that log with the expected list. Tests construct a local Engine first, because
 * SceneObject, Time, SceneManager and the other static accessors work on the current engine. Logs
 * handed to components are declared ahead of the engine, so they are still valid when its
 * destructor tears objects down. The last two tests cover log redaction and event listeners and
 * need no engine.
 */
#include "engine/core/Engine.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/FrameRunner.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "testing/engine/Probe.h"

using namespace engine;
using kelvaris::testing::Probe;
using Log = std::vector<std::string>;

namespace {

// Lifecycle scenarios: each builds a small scene, drives it, and compares the recorded hooks.
struct LifecycleCase {
  // Doubles as the suffix of the generated test name, so it must be unique within the table and
  // hold only letters, digits and underscores, as googletest requires.
  const char* name;
  // Receives only the log; a case that has to drive frames reaches the engine through
  // Engine::Current().
  std::function<void(Log&)> run;
  Log expected;
};

// Googletest finds this overload by argument-dependent lookup and prints the case name in failures
// instead of a raw byte dump of the struct.
void PrintTo(const LifecycleCase& c, std::ostream* os) { *os << c.name; }

class LifecycleTest : public ::testing::TestWithParam<LifecycleCase> {};

TEST_P(LifecycleTest, RecordsHooksInOrder) {
  Log log;  // outlives the engine: destroy hooks write to it
  Engine eng;
  GetParam().run(log);
  // The comparison happens while the engine is still alive, so hooks fired by its teardown never
  // show up in an expected list.
  EXPECT_EQ(log, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Engine, LifecycleTest,
    ::testing::Values(
        LifecycleCase{"AwakeInsideAddComponentWhenActive",
                      [](Log& log) {
                        auto* o = SceneObject::Create("A");
                        o->AddComponent<Probe>(&log, "a");
                        log.push_back("after-add");
                      },
                      {"a.Awake", "a.OnEnable", "after-add"}},
        LifecycleCase{"AwakeDeferredToFirstActivation",
                      [](Log& log) {
                        auto* o = SceneObject::Create("A");
                        // Deactivating before the component is added is what holds Awake back; the
                        // log marker proves that nothing ran inside AddComponent.
                        o->SetActive(false);
                        o->AddComponent<Probe>(&log, "a");
                        log.push_back("after-add");
                        o->SetActive(true);
                      },
                      {"after-add", "a.Awake", "a.OnEnable"}},
        LifecycleCase{"InactiveParentDefersChildAwake",
                      [](Log& log) {
                        auto* p = SceneObject::Create("P");
                        p->SetActive(false);
                        // The child's own active flag stays on. It is inactive only through its
                        // parent, so activating the parent alone is enough to wake it.
                        auto* c = SceneObject::Create("C", p);
                        c->AddComponent<Probe>(&log, "c");
                        log.push_back("built");
                        p->SetActive(true);
                      },
                      {"built", "c.Awake", "c.OnEnable"}},
        LifecycleCase{"DisableCascadesThroughSubtree",
                      [](Log& log) {
                        auto* p = SceneObject::Create("P");
                        p->AddComponent<Probe>(&log, "p");
                        auto* c = SceneObject::Create("C", p);
                        c->AddComponent<Probe>(&log, "c");
                        auto* hidden = SceneObject::Create("H", p);
                        hidden->AddComponent<Probe>(&log, "h");
                        // Turned off by its own flag, so toggling the parent changes nothing for
                        // it: no "h" entry may appear on either side of the "|" marker.
                        hidden->SetActive(false);
                        log.clear();
                        p->SetActive(false);
                        log.push_back("|");
                        p->SetActive(true);
                      },
                      {"p.OnDisable", "c.OnDisable", "|", "p.OnEnable", "c.OnEnable"}},
        LifecycleCase{"StartOnceBeforeFirstUpdate",
                      [](Log& log) {
                        auto* o = SceneObject::Create("A");
                        o->AddComponent<Probe>(&log, "a");
                        log.clear();
                        // A zero-length frame still runs Start, Update and LateUpdate. The second
                        // call shows that Start is not repeated.
                        Engine::Current()->Step(0.0f);
                        Engine::Current()->Step(0.0f);
                      },
                      {"a.Start", "a.Update", "a.LateUpdate", "a.Update", "a.LateUpdate"}},
        LifecycleCase{"DisabledComponentGetsNoStartUntilEnabled",
                      [](Log& log) {
                        auto* o = SceneObject::Create("A");
                        auto* p = o->AddComponent<Probe>(&log, "a");
                        // Disabled after Awake but before any frame, so Start is still owed. The
                        // first Step must leave the log empty, and the Step after enabling
                        // delivers Start just ahead of Update.
                        p->SetEnabled(false);
                        log.clear();
                        Engine::Current()->Step(0.0f);
                        log.push_back("|");
                        p->SetEnabled(true);
                        Engine::Current()->Step(0.0f);
                      },
                      {"|", "a.OnEnable", "a.Start", "a.Update", "a.LateUpdate"}},
        LifecycleCase{"DestroyIsDeferredToEndOfFrame",
                      [](Log& log) {
                        auto* o = SceneObject::Create("A");
                        o->AddComponent<Probe>(&log, "a");
                        auto* c = SceneObject::Create("C", o);
                        c->AddComponent<Probe>(&log, "c");
                        Engine::Current()->Step(0.0f);
                        log.clear();
                        Object::Destroy(o);
                        log.push_back("queued");
                        // The queued object still gets a full Update and LateUpdate in this frame.
                        // Teardown then runs in two passes over the tree, with OnDisable for
                        // parent and child before either OnDestroy. The extra Step shows that
                        // nothing fires twice.
                        Engine::Current()->Step(0.0f);
                        Engine::Current()->Step(0.0f);
                      },
                      {"queued", "a.Update", "c.Update", "a.LateUpdate", "c.LateUpdate", "a.OnDisable",
                       "c.OnDisable", "a.OnDestroy", "c.OnDestroy"}},
        LifecycleCase{"DestroyImmediateRunsHooksNow",
                      [](Log& log) {
                        auto* o = SceneObject::Create("A");
                        o->AddComponent<Probe>(&log, "a");
                        Object::DestroyImmediate(o);
                        log.push_back("after");
                      },
                      {"a.Awake", "a.OnEnable", "a.OnDisable", "a.OnDestroy", "after"}},
        LifecycleCase{"NeverAwokenComponentGetsNoOnDestroy",
                      [](Log& log) {
                        auto* o = SceneObject::Create("A");
                        // With no Awake there is nothing to balance, so destruction must skip both
                        // OnDisable and OnDestroy.
                        o->SetActive(false);
                        o->AddComponent<Probe>(&log, "a");
                        Object::DestroyImmediate(o);
                        log.push_back("after");
                      },
                      {"after"}},
        LifecycleCase{"PauseAndQuitReachActiveComponents",
                      [](Log& log) {
                        auto* o = SceneObject::Create("A");
                        o->AddComponent<Probe>(&log, "a");
                        auto* off = SceneObject::Create("B");
                        off->AddComponent<Probe>(&log, "b");
                        off->SetActive(false);
                        log.clear();
                        Engine::Current()->SetPaused(true);
                        // Repeating the current state must be a no-op: the expected log holds a
                        // single "a.Pause" for the two calls.
                        Engine::Current()->SetPaused(true);
                        Engine::Current()->SetPaused(false);
                        Engine::Current()->Quit();
                      },
                      {"a.Pause", "a.Resume", "a.Quit"}}),
    [](const ::testing::TestParamInfo<LifecycleCase>& info) { return std::string(info.param.name); });

TEST(EngineTest, RefReadsNullOnlyAfterTheDeferredDestroy) {
  Engine eng;
  auto* o = SceneObject::Create("A");
  auto* t = o->transform();
  Ref<SceneObject> ro(o);
  Ref<Transform> rt(t);
  Ref<Component> rc(rt);  // converted handles share the life block
  Object::Destroy(o);
  // Destroy only queues the object, so handles stay valid until the destroy step near the end of
  // the next frame.
  EXPECT_TRUE(ro);
  eng.Step(0.0f);
  EXPECT_FALSE(ro);
  EXPECT_EQ(rt.get(), nullptr);
  EXPECT_TRUE(rc == nullptr);
}

TEST(EngineTest, DelayedDestroyWaitsForScaledTime) {
  Engine eng;
  Ref<SceneObject> o(SceneObject::Create("A"));
  // Due at scaled time 0.5. The frames bring the clock to 0.3, hold it there while the scale is 0
  // even though a real second passes, then bring it to 0.55, which is past due.
  Object::Destroy(o.get(), 0.5f);
  eng.Step(0.3f);
  EXPECT_TRUE(o);
  Time::SetTimeScale(0.0f);
  eng.Step(1.0f);
  EXPECT_TRUE(o);
  Time::SetTimeScale(1.0f);
  eng.Step(0.25f);
  EXPECT_FALSE(o);
}

TEST(EngineTest, DestroyingAComponentLeavesItsObject) {
  Log log;  // outlives the engine: destroy hooks write to it
  Engine eng;
  auto* o = SceneObject::Create("A");
  auto* p = o->AddComponent<Probe>(&log, "a");
  Ref<Probe> rp(p);
  Object::DestroyImmediate(p);
  EXPECT_FALSE(rp);
  EXPECT_EQ(o->GetComponent<Probe>(), nullptr);
  EXPECT_TRUE(o->IsAlive());
  // A transform is never destroyed alone.
  LogCapture cap;
  // Refused with one logged error, leaving the object with its transform.
  Object::DestroyImmediate(o->transform());
  EXPECT_NE(o->transform(), nullptr);
  EXPECT_EQ(cap.CountLevel(LogLevel::Error), 1);
}

TEST(EngineTest, SceneLoadKeepsOnlyPersistentObjects) {
  Log log;  // outlives the engine: destroy hooks write to it
  Engine eng;
  int builtB = 0;
  // Registration order sets the scene index, so "A" is 0 and "B" is 1.
  SceneManager::Register("A", [&] { SceneObject::Create("fromA")->AddComponent<Probe>(&log, "fromA"); });
  SceneManager::Register("B", [&] { ++builtB; SceneObject::Create("fromB"); });
  EXPECT_TRUE(SceneManager::LoadScene("A"));
  eng.Step(0.0f);
  EXPECT_EQ(SceneManager::GetActiveSceneName(), "A");
  auto* keep = SceneObject::Create("Keep");
  SceneObject::Create("KeepChild", keep);
  // Marking the parent carries its subtree along; the child is looked up by path after the load to
  // prove it.
  SceneObject::DontDestroyOnLoad(keep);
  Ref<SceneObject> fromA(SceneObject::Find("fromA"));
  // Stops here if the lookup failed, since the later check that the handle went null would
  // otherwise prove nothing.
  ASSERT_TRUE(fromA);

  EXPECT_TRUE(SceneManager::LoadScene(1));  // by index
  EXPECT_TRUE(fromA);                        // the load waits for the end of the frame
  eng.Step(0.0f);
  EXPECT_FALSE(fromA);
  EXPECT_EQ(SceneManager::GetActiveSceneName(), "B");
  EXPECT_EQ(SceneManager::GetActiveSceneIndex(), 1);
  EXPECT_EQ(builtB, 1);
  EXPECT_NE(SceneObject::Find("Keep/KeepChild"), nullptr);
  EXPECT_NE(SceneObject::Find("fromB"), nullptr);

  LogCapture cap;
  EXPECT_FALSE(SceneManager::LoadScene("Nope"));
  // Two scenes are registered, so 7 is out of range. Like the unknown name, it returns false and
  // logs one error.
  EXPECT_FALSE(SceneManager::LoadScene(7));
  EXPECT_EQ(cap.CountLevel(LogLevel::Error), 2);
}

// Records the order of the frame's phases.
class PhaseProbe : public Component {
 public:
  // The log is borrowed, not owned, and is written to as late as OnDestroy, so it must outlive the
  // component.
  explicit PhaseProbe(Log* log) : log_(log) {}
  void Update() override { log_->push_back("Update"); }
  void LateUpdate() override { log_->push_back("LateUpdate"); }
  void FixedUpdate() override { log_->push_back("FixedUpdate"); }
  void OnDestroy() override { log_->push_back("Destroy"); }

 private:
  Log* log_;
};

TEST(EngineTest, FramePhasesRunInOrder) {
  Log log;  // outlives the engine: destroy hooks write to it
  Engine eng;
  const std::pair<Phase, const char*> phases[] = {
      {Phase::Network, "Network"},       {Phase::Physics, "Physics"},     {Phase::AfterPhysics, "AfterPhysics"},
      {Phase::Routines, "Routines"},     {Phase::TimedCalls, "TimedCalls"}, {Phase::Tweens, "Tweens"},
      {Phase::Animation, "Animation"},   {Phase::EndOfFrame, "EndOfFrame"}, {Phase::StoreFlush, "StoreFlush"}};
  // The init-capture copies the name pointer into the hook, because C++17 does not let a lambda
  // capture a structured binding directly.
  for (auto [phase, name] : phases) eng.AddHook(phase, [&log, n = name] { log.push_back(n); });
  SceneManager::Register("S", [&] { log.push_back("SceneLoad"); });
  auto* o = SceneObject::Create("A");
  o->AddComponent<PhaseProbe>(&log);
  eng.Step(0.0f);  // starts the probe
  log.clear();
  Object::Destroy(o);
  SceneManager::LoadScene("S");
  // Exactly one fixed step long, so the fixed-step entries appear once. Both the destroy and the
  // load are already pending, which shows that the queue is emptied before the new scene is built.
  eng.Step(0.02f);
  EXPECT_EQ(log, (Log{"Network", "FixedUpdate", "Physics", "AfterPhysics", "Update", "Routines", "TimedCalls",
                      "Tweens", "Animation", "LateUpdate", "EndOfFrame", "Destroy", "SceneLoad", "StoreFlush"}));
}

TEST(EngineTest, HooksOrderedAndRemovableWhileRunning) {
  Log log;  // outlives the engine: destroy hooks write to it
  Engine eng;
  Engine::HookId second = 0;
  // Registered first but given order 10, so it must still run after the two hooks with the default
  // order 0.
  eng.AddHook(Phase::Tweens, [&] { log.push_back("late"); }, 10);
  // Captures the id by reference, since the hook it removes is only added on the next line.
  // Removing a hook that is still waiting in the running phase must keep it from being called.
  eng.AddHook(Phase::Tweens, [&] { log.push_back("first"); eng.RemoveHook(second); });
  second = eng.AddHook(Phase::Tweens, [&] { log.push_back("second"); });
  eng.Step(0.0f);
  EXPECT_EQ(log, (Log{"first", "late"}));
}

TEST(EngineTest, TimeFollowsScaleAndFixedSteps) {
  Log log;  // outlives the engine: destroy hooks write to it
  Engine eng;
  SceneObject::Create("A")->AddComponent<PhaseProbe>(&log);
  eng.Step(0.0f);
  log.clear();
  eng.Step(0.05f);  // 2 fixed steps (0.04 of 0.05)
  // Fixed steps fall at 0.02 and 0.04, leaving 0.01 over for the next frame. The log is not
  // cleared again, so the later counts are running totals.
  EXPECT_EQ(std::count(log.begin(), log.end(), "FixedUpdate"), 2);
  eng.Step(0.03f);  // 0.08 reached: 2 more
  // The carried 0.01 plus 0.03 makes two more steps, at 0.06 and 0.08. The last lands right on the
  // frame's end, so that boundary has to count despite float rounding.
  EXPECT_EQ(std::count(log.begin(), log.end(), "FixedUpdate"), 4);
  Time::SetTimeScale(0.0f);
  // Scale 0 freezes scaled time and fixed steps, while the unscaled clocks take the whole second:
  // 0.05 + 0.03 + 1.0 = 1.08.
  eng.Step(1.0f);
  EXPECT_EQ(std::count(log.begin(), log.end(), "FixedUpdate"), 4);
  EXPECT_FLOAT_EQ(Time::deltaTime(), 0.0f);
  EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 1.0f);
  EXPECT_NEAR(Time::time(), 0.08, 1e-6);
  EXPECT_NEAR(Time::unscaledTime(), 1.08, 1e-6);
  EXPECT_NEAR(Time::realtimeSinceStartup(), 1.08, 1e-6);
  EXPECT_EQ(Time::frameCount(), 4);
}

TEST(EngineTest, PrefabsBuildWholeThenWake) {
  Log log;  // outlives the engine: destroy hooks write to it
  Engine eng;
  // The builder must finish before any Awake runs, so "built" comes first in the log, followed by
  // the root's hooks and then the child's. The trailing true marks a UI prefab, which is why the
  // instance has a rectTransform.
  Resources::Register("Prefabs/UI/Popups/MessagePop", [&](SceneObject& root) {
    root.AddComponent<Probe>(&log, "root");
    auto* btn = SceneObject::CreateUI("BtnOk", &root);
    btn->AddComponent<Probe>(&log, "btn");
    log.push_back("built");
  }, true);
  EXPECT_EQ(Resources::Load("Prefabs/Missing"), nullptr);
  const Prefab* tpl = Resources::Load("Prefabs/UI/Popups/MessagePop");
  ASSERT_NE(tpl, nullptr);
  auto* canvas = SceneObject::CreateUI("Canvas");
  SceneObject* pop = Instantiate(tpl, canvas);
  ASSERT_NE(pop, nullptr);
  EXPECT_EQ(log, (Log{"built", "root.Awake", "root.OnEnable", "btn.Awake", "btn.OnEnable"}));
  EXPECT_NE(pop->rectTransform(), nullptr);
  // The instance is named after the last segment of the prefab path.
  EXPECT_EQ(SceneObject::Find("Canvas/MessagePop/BtnOk")->Path(), "Canvas/MessagePop/BtnOk");
  EXPECT_EQ(canvas->GetComponentInChildren<Probe>(), pop->GetComponent<Probe>());
  std::vector<Probe*> all;
  canvas->GetComponentsInChildren<Probe>(all);
  EXPECT_EQ(all.size(), 2u);
  EXPECT_EQ(FindObjectsOfType<Probe>().size(), 2u);
  // The upward search starts at the object itself, so the button finds its own probe and not the
  // one on the popup root.
  EXPECT_EQ(pop->FindChild("BtnOk")->GetComponentInParent<Probe>(), pop->FindChild("BtnOk")->GetComponent<Probe>());
  LogCapture cap;
  EXPECT_EQ(Instantiate(nullptr), nullptr);
  EXPECT_EQ(cap.CountLevel(LogLevel::Error), 1);
}

TEST(EngineTest, FindSkipsInactiveAndFindChildDoesNot) {
  Engine eng;
  auto* a = SceneObject::Create("A");
  auto* b = SceneObject::Create("B", a);
  b->SetActive(false);
  EXPECT_EQ(SceneObject::Find("A/B"), nullptr);
  EXPECT_EQ(a->FindChild("B"), b);
  // An object's own components are checked before its children, so the first Transform found
  // belongs to the root.
  EXPECT_EQ(FindObjectOfType<Transform>(true)->gameObject(), a);
}

TEST(EngineTest, SiblingOrderAndReparenting) {
  Engine eng;
  auto* p = SceneObject::Create("P");
  auto* a = SceneObject::Create("a", p);
  auto* b = SceneObject::Create("b", p);
  auto* c = SceneObject::Create("c", p);
  // The order goes from a, b, c to c, a, b, and moving b to index 0 then gives b, c, a.
  c->SetAsFirstSibling();
  EXPECT_EQ(p->GetChild(0), c);
  EXPECT_EQ(a->GetSiblingIndex(), 1);
  b->SetSiblingIndex(0);
  EXPECT_EQ(p->GetChild(0), b);
  LogCapture cap;
  // Refused with one logged error, and p stays a root with its children untouched.
  p->SetParent(a);  // a cycle is refused
  EXPECT_EQ(p->parent(), nullptr);
  EXPECT_EQ(cap.CountLevel(LogLevel::Error), 1);
  a->SetParent(nullptr);
  EXPECT_EQ(p->childCount(), 2);
  EXPECT_EQ(a->root(), a);
}

TEST(EngineTest, AppInfoComesFromSettings) {
  Engine eng(Settings(nlohmann::json{{"app", {{"version", "1.2.345"}, {"platform", "IPhonePlayer"}}},
                                     {"device", {{"id", "dev-42"}, {"language", "Korean"}}}}));
  EXPECT_EQ(Application::version(), "1.2.345");
  EXPECT_EQ(Application::platform(), "IPhonePlayer");
  // Not given in the JSON above, so this value comes from the defaults.
  EXPECT_EQ(Application::identifier(), "com.kelvaris.client");
  EXPECT_EQ(SystemInfo::deviceUniqueIdentifier(), "dev-42");
  EXPECT_EQ(Application::systemLanguage(), SystemLanguage::Korean);
  Application::SetTargetFrameRate(45);
  EXPECT_EQ(Application::targetFrameRate(), 45);
  // Nothing is launched; the address is only added to a list that tests can read.
  Application::OpenURL("https://example.invalid/help");
  EXPECT_EQ(Application::openedUrls().size(), 1u);
  Application::Quit();
  // Quit was requested beforehand, so the run ends after one frame instead of covering the 10
  // seconds asked for.
  RunResult r = RunFastForward(eng, 10.0);
  EXPECT_TRUE(r.quit);
  EXPECT_EQ(r.frames, 1);
  EXPECT_TRUE(eng.quitDone());
}

TEST(EngineTest, FastForwardRunsFixedFrames) {
  Engine eng;
  RunResult r = RunFastForward(eng, 2.0);
  // Two simulated seconds at 60 frames per second.
  EXPECT_EQ(r.frames, 120);
  EXPECT_EQ(Time::frameCount(), 120);
}

TEST(DebugTest, SecretsAreRedacted) {
  LogCapture cap;
  Debug::AddSecret("tok-123456");
  Debug::LogError("bearer tok-123456 refused");
  Debug::RemoveSecret("tok-123456");
  Debug::Log("tok-123456");
  // Guards the indexing below. The first entry was masked as it was logged, and the second stays
  // readable because the secret had been removed by then.
  ASSERT_EQ(cap.entries().size(), 2u);
  EXPECT_EQ(cap.entries()[0].text, "bearer [redacted] refused");
  EXPECT_EQ(cap.entries()[0].level, LogLevel::Error);
  EXPECT_EQ(cap.entries()[1].text, "tok-123456");
}

TEST(EventTest, ListenersMayRemoveThemselves) {
  Event<int> ev;
  int sum = 0;
  Event<int>::Handle h = 0;
  // The handle is declared earlier and captured by reference, because its value is known only once
  // Add returns. Removing itself mid-call must not make Invoke skip the next listener: the first
  // call adds 1 + 10, the second only 10, giving 21.
  h = ev.Add([&](int v) { sum += v; ev.Remove(h); });
  ev.Add([&](int v) { sum += 10 * v; });
  ev.Invoke(1);
  ev.Invoke(1);
  EXPECT_EQ(sum, 21);
  EXPECT_EQ(ev.Count(), 1u);
}

}  // namespace
