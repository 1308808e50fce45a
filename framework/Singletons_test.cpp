/*
 * Exercises three kinds of singleton: a scene-object manager that registers on creation, a
 * component service that Instance() creates on demand, and a plain object built on first use. The
 * component tests each build an Engine of their own, and those that count log lines open a
 * LogCapture before it. The probes count in static members, which outlive a single test, so the
 * tests that compare counts reset them first.
 */
#include <gtest/gtest.h>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "framework/ComponentSingleton.h"
#include "framework/SceneObjectSingleton.h"
#include "framework/Singleton.h"

using engine::LogCapture;
using engine::LogLevel;
using engine::Object;
using engine::SceneObject;

namespace probe {

// In a namespace, so the logged class name shows the namespace is left out.
class ProbeManager : public SceneObjectSingleton<ProbeManager> {
 public:
  static inline int attached = 0;
  static inline int detached = 0;

 protected:
  void OnAttached() override { ++attached; }
  void OnDetached() override { ++detached; }
};

class ProbeService : public ComponentSingleton<ProbeService> {};

class ProbePlain : public Singleton<ProbePlain> {
 public:
  static inline int constructed = 0;
  ProbePlain() { ++constructed; }
};

}  // namespace probe

namespace {

using probe::ProbeManager;
using probe::ProbePlain;
using probe::ProbeService;

ProbeManager* AddManager(const char* name) { return SceneObject::Create(name)->AddComponent<ProbeManager>(); }

TEST(SceneObjectSingletonTest, FirstRegistersDuplicatesLogAndAreNeverPromoted) {
  ProbeManager::attached = ProbeManager::detached = 0;
  LogCapture log;
  engine::Engine eng;
  ProbeManager* first = AddManager("First");
  ProbeManager* second = AddManager("Second");
  EXPECT_EQ(ProbeManager::Instance().get(), first);
  EXPECT_EQ(ProbeManager::_inst().get(), first);
  // Only the second manager is refused, and the level count shows that nothing else was logged as
  // an error.
  EXPECT_EQ(log.Count("ProbeManager is already attached"), 1);
  EXPECT_EQ(log.CountLevel(LogLevel::Error), 1);

  Object::DestroyImmediate(second->gameObject());  // a duplicate's end changes nothing
  EXPECT_EQ(ProbeManager::Instance().get(), first);
  EXPECT_EQ(ProbeManager::detached, 0);

  // The second manager is gone by now, but the first is still registered, so the third is refused
  // as well and the count goes from 1 to 2.
  ProbeManager* third = AddManager("Third");
  EXPECT_EQ(log.Count("ProbeManager is already attached"), 2);
  // OnDestroy clears the reference and calls OnDetached. The third manager is not told, so
  // attached stays at 1 while detached becomes 1.
  Object::DestroyImmediate(first->gameObject());
  EXPECT_TRUE(third->IsAlive());
  EXPECT_FALSE(ProbeManager::Instance());  // the live duplicate is not promoted
  EXPECT_FALSE(ProbeManager::Loaded());
  EXPECT_EQ(ProbeManager::attached, 1);
  EXPECT_EQ(ProbeManager::detached, 1);
}

TEST(SceneObjectSingletonTest, LoadedFollowsCreationAndDestruction) {
  engine::Engine eng;
  EXPECT_FALSE(ProbeManager::Loaded());
  SceneObject* holder = SceneObject::Create("Holder");
  // Deactivated before the component is added; on an active object Awake would already have
  // registered the manager.
  holder->SetActive(false);
  holder->AddComponent<ProbeManager>();
  EXPECT_FALSE(ProbeManager::Loaded());  // its creation step waits for the first activation
  holder->SetActive(true);
  EXPECT_TRUE(ProbeManager::Loaded());
  Object::Destroy(holder);
  EXPECT_TRUE(ProbeManager::Loaded());  // destruction is deferred to the end of the frame
  eng.Step(0.02f);
  EXPECT_FALSE(ProbeManager::Loaded());
  EXPECT_FALSE(ProbeManager::Instance());
}

TEST(SceneObjectSingletonTest, SetAsSingletonIsRefusedWithoutMultipleInstances) {
  LogCapture log;
  engine::Engine eng;
  ProbeManager* first = AddManager("First");
  ProbeManager* second = AddManager("Second");
  // The static overload reaches the second manager through its object, and the next line calls the
  // first directly. Both are refused before the reference is touched, hence two log lines and the
  // first still registered.
  SceneObjectSingletonBase::SetAsSingleton(second->gameObject(), true);
  first->SetAsSingleton(false);
  EXPECT_EQ(log.Count("ProbeManager : AllowMultiInstance is false"), 2);
  EXPECT_EQ(ProbeManager::Instance().get(), first);
}

TEST(ComponentSingletonTest, InstanceCreatesOnePersistentHolderAndAnotherAfterItsDestruction) {
  engine::Engine eng;
  engine::SceneManager::Register("Next", [] {});
  ProbeService& a = ProbeService::Instance();
  EXPECT_EQ(&ProbeService::Instance(), &a);
  EXPECT_EQ(engine::FindObjectsOfType<ProbeService>(true).size(), 1u);
  EXPECT_TRUE(a.gameObject()->IsPersistent());

  engine::SceneManager::LoadScene("Next");
  eng.Step(0.02f);
  EXPECT_TRUE(a.IsAlive());  // survives the scene load
  EXPECT_EQ(&ProbeService::Instance(), &a);

  // The reference a must not be used after this. The next Instance() has to build a new holder,
  // and the count of 1 shows that the old one no longer exists.
  Object::DestroyImmediate(a.gameObject());
  ProbeService& b = ProbeService::Instance();
  EXPECT_TRUE(b.IsAlive());
  EXPECT_EQ(engine::FindObjectsOfType<ProbeService>(true).size(), 1u);
}

TEST(ComponentSingletonTest, APlacedComponentRegistersItselfAndADuplicateLogsStop) {
  LogCapture log;
  engine::Engine eng;
  auto* placed = SceneObject::Create("Placed")->AddComponent<ProbeService>();
  EXPECT_EQ(&ProbeService::Instance(), placed);
  EXPECT_EQ(engine::FindObjectsOfType<ProbeService>(true).size(), 1u);  // Instance created nothing
  // The duplicate is reported but not removed: it stays alive while Instance() keeps returning the
  // placed one.
  auto* duplicate = SceneObject::Create("Duplicate")->AddComponent<ProbeService>();
  EXPECT_EQ(log.Count("--------------stop"), 1);
  EXPECT_TRUE(duplicate->IsAlive());
  EXPECT_EQ(&ProbeService::Instance(), placed);
}

TEST(SingletonTest, ConstructsOnceAndAgainAfterTheInstanceIsCleared) {
  // Drops any instance made earlier in the process, so that the first Instance() below really
  // constructs one.
  ProbePlain::SetInstance(nullptr);
  ProbePlain::constructed = 0;
  ProbePlain& a = ProbePlain::Instance();
  EXPECT_EQ(&ProbePlain::Instance(), &a);
  EXPECT_EQ(ProbePlain::constructed, 1);
  // Destroys the object a refers to, so the next Instance() constructs again and the count reaches
  // 2.
  ProbePlain::SetInstance(nullptr);
  ProbePlain::Instance();
  EXPECT_EQ(ProbePlain::constructed, 2);
}

}  // namespace
