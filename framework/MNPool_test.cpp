#include "framework/MNPool.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "framework/MNHeroPool.h"
#include "framework/MNObjectPool.h"
#include "framework/MNPoolHandle.h"
#include "framework/MNPoolUse.h"
#include "framework/PushObject.h"

namespace {

using engine::SceneObject;

class MNPoolTest : public ::testing::Test {
 protected:
  MNPoolTest() {
    engine::Resources::Register("Fx", [](SceneObject&) {});
    engine::Resources::Register("Prefabs/FX/Spark", [](SceneObject&) {});
  }

  // A pool on an inactive object, configured, then woken.
  template <class Pool>
  Pool* MakePool(std::vector<PooledObject> entries) {
    SceneObject* obj = SceneObject::Create("Pool");
    obj->SetActive(false);
    MNPool::Entries list;
    for (auto& e : entries) list.push_back(std::make_shared<PooledObject>(std::move(e)));
    Pool* pool = obj->AddComponent<Pool>(std::move(list));
    obj->SetActive(true);
    return pool;
  }

  static size_t FreeCount(const MNPool& pool, const std::string& name) {
    return pool.GetPoolItem(name)->poolList.size();
  }

  engine::Engine eng;
};

TEST_F(MNPoolTest, PopPushAndGrowInReturnOrder) {
  auto* pool = MakePool<MNHeroPool>({{"Fx", "", 0}, {"", "Prefabs/FX/Spark", 2}});

  // A template names its item.
  ASSERT_NE(pool->GetPoolItem("Spark"), nullptr);
  EXPECT_EQ(FreeCount(*pool, "Spark"), 2u);

  // Count 0: the first pop makes the first copy, inactive, at the scene root.
  SceneObject* a = pool->PopFromPool("Fx");
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->name(), "Fx");
  EXPECT_FALSE(a->activeSelf());
  EXPECT_EQ(a->parent(), nullptr);
  a->SetActive(true);
  SceneObject* b = pool->PopFromPool("Fx");  // grows again
  ASSERT_NE(b, nullptr);
  EXPECT_NE(a, b);

  // Given back A then B: handed out A first, then B; no parent means under the pool.
  EXPECT_TRUE(pool->PushToPool("Fx", a));
  EXPECT_TRUE(pool->PushToPool("Fx", b));
  EXPECT_EQ(a->parent(), pool->gameObject());
  EXPECT_FALSE(a->activeSelf());
  SceneObject* holder = SceneObject::Create("Holder");
  EXPECT_EQ(pool->PopFromPool("Fx", holder), a);
  EXPECT_EQ(a->parent(), holder);
  EXPECT_EQ(pool->PopFromPool("Fx"), b);

  // Unknown names: none, and the object is left as it is.
  EXPECT_EQ(pool->PopFromPool("Nope"), nullptr);
  EXPECT_FALSE(pool->PushToPool("Nope", a));
  EXPECT_EQ(a->parent(), holder);
  EXPECT_EQ(pool->GetPoolItem("Nope"), nullptr);
}

TEST_F(MNPoolTest, DoublePushKeepsOneEntryAndTheFirstEntryOfANameWins) {
  auto* pool = MakePool<MNHeroPool>({{"Fx", "", 1}, {"Fx", "", 3}});
  EXPECT_EQ(pool->gameObject()->childCount(), 4);  // both made their start-up copies
  EXPECT_EQ(FreeCount(*pool, "Fx"), 1u);           // only the first answers

  SceneObject* a = pool->PopFromPool("Fx");
  EXPECT_TRUE(pool->PushToPool("Fx", a));
  EXPECT_TRUE(pool->PushToPool("Fx", a));
  EXPECT_EQ(FreeCount(*pool, "Fx"), 1u);
  EXPECT_EQ(pool->PopFromPool("Fx"), a);
  SceneObject* next = pool->PopFromPool("Fx");
  EXPECT_NE(next, a);
}

TEST_F(MNPoolTest, ACopyDestroyedWhileFreeNoLongerBlocksItsItem) {
  auto* pool = MakePool<MNHeroPool>({{"Fx", "", 2}});
  SceneObject* first = pool->GetPoolItem("Fx")->poolList[0].get();
  SceneObject* second = pool->GetPoolItem("Fx")->poolList[1].get();

  engine::Object::Destroy(first);  // still there until the end of the frame
  EXPECT_EQ(pool->PopFromPool("Fx"), second);
  eng.Step(0.02f);

  pool->PushToPool("Fx", second);
  engine::Object::DestroyImmediate(second);  // destroyed after it was given back
  SceneObject* fresh = pool->PopFromPool("Fx");
  ASSERT_NE(fresh, nullptr);
  EXPECT_EQ(fresh->name(), "Fx");
  EXPECT_TRUE(pool->GetPoolItem("Fx")->poolList.empty());

  // A copy that cannot be made answers none and leaves nothing behind.
  engine::LogCapture log;
  auto* broken = MakePool<MNHeroPool>({{"Missing", "", 0}});
  EXPECT_EQ(broken->PopFromPool("Missing"), nullptr);
  EXPECT_TRUE(log.Contains("no template Missing"));
  EXPECT_TRUE(broken->GetPoolItem("Missing")->poolList.empty());
}

TEST_F(MNPoolTest, EachPopIsANewUseOfTheCopy) {
  auto* pool = MakePool<MNHeroPool>({{"Fx", "", 1}});
  SceneObject* made = pool->GetPoolItem("Fx")->poolList[0].get();
  ASSERT_NE(made->GetComponent<MNPoolUse>(), nullptr) << "on from creation, so a warm pop adds nothing";
  EXPECT_EQ(MNPoolUse::Of(made), 0u);

  SceneObject* a = pool->PopFromPool("Fx");
  MNPoolHandle first(a);
  EXPECT_EQ(first.generation(), 1u);
  pool->PushToPool("Fx", a);
  pool->PushToPool("Fx", a);  // a second return starts nothing
  EXPECT_EQ(first.get(), a) << "back in the pool, not yet handed out again";
  ASSERT_EQ(pool->PopFromPool("Fx"), a);
  EXPECT_EQ(first.get(), nullptr) << "another use now";
  MNPoolHandle second(a);
  EXPECT_EQ(second.generation(), 2u);
  SceneObject* grown = pool->PopFromPool("Fx");  // made on demand
  EXPECT_EQ(MNPoolUse::Of(grown), 1u);
  engine::Object::DestroyImmediate(a);
  EXPECT_FALSE(second.IsMine());
  EXPECT_FALSE(MNPoolHandle().IsMine());

  // An item added after creation makes its copies at once; a taken name is not added.
  EXPECT_TRUE(pool->AddPoolItem(std::make_shared<PooledObject>("", "Prefabs/FX/Spark", 2)));
  EXPECT_EQ(FreeCount(*pool, "Spark"), 2u);
  EXPECT_NE(pool->PopFromPool("Spark"), nullptr);
  EXPECT_FALSE(pool->AddPoolItem(std::make_shared<PooledObject>("Fx", "", 3)));
  EXPECT_FALSE(pool->AddPoolItem(nullptr));
}

TEST_F(MNPoolTest, PushObjectReturnsItsCopyAfterEachActivation) {
  engine::Resources::Register("DamageText", [](SceneObject& root) {
    auto* push = root.AddComponent<PushObject>();
    push->_name = "DamageText";
    push->_destroyDelay = 0.5f;
  });
  auto* pool = MakePool<MNObjectPool>({{"DamageText", "", 1}});
  ASSERT_EQ(MNObjectPool::instance.get(), pool);
  auto step = [&](int frames) {
    for (int i = 0; i < frames; ++i) eng.Step(0.1f);
  };

  // The return scheduled when the copy was made (t = 0.5) is replaced by a fresh one at activation.
  step(3);
  SceneObject* text = pool->PopFromPool("DamageText");
  text->SetActive(true);
  step(3);  // t = 0.6
  EXPECT_TRUE(text->activeSelf());
  step(2);  // t = 0.8
  EXPECT_FALSE(text->activeSelf());
  EXPECT_EQ(text->parent(), pool->gameObject());
  EXPECT_EQ(pool->PopFromPool("DamageText"), text);

  // PushObj returns at once and cancels the timed return.
  text->SetActive(true);
  auto* push = text->GetComponent<PushObject>();
  push->PushObj();
  EXPECT_FALSE(text->activeSelf());
  EXPECT_FALSE(push->IsInvoking("PushObj"));

  // Scaled time: a time scale of 0 holds the return.
  text = pool->PopFromPool("DamageText");
  text->SetActive(true);
  engine::Time::SetTimeScale(0.0f);
  step(10);
  EXPECT_TRUE(text->activeSelf());
  engine::Time::SetTimeScale(1.0f);
  step(6);
  EXPECT_FALSE(text->activeSelf());
}

}  // namespace
